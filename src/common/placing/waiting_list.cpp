#include "common/placing/waiting_list.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <filesystem>
#include <random>

#include "common/placing/waiting_messages.h"
#include "common/text.h"

namespace qvbc {
namespace {

constexpr std::string_view separators = std::filesystem::path::preferred_separator == '/' ? "/" : "/\\";
constexpr std::size_t npos = std::string_view::npos;

}  // namespace

std::string newRunNumber() {
    std::random_device random;
    std::string number;
    for (int i = 0; i < 4; ++i) {
        std::array<char, 8> digits{};
        const auto end = std::to_chars(digits.begin(), digits.end(), random(), 16).ptr;
        number.append(8 - (end - digits.begin()), '0').append(digits.begin(), end);
    }
    return number;
}

std::string folderOf(const std::string& target) {
    // As the system's own parse of the name gives it, without that parse for each of a payroll's thousand files.
    const std::size_t separator = target.find_last_of(separators);
    if (separator == std::string::npos || separator == 0 || separators.find(target[separator - 1]) != npos) {
        return std::filesystem::path(target).parent_path().string();
    }
    return target.substr(0, separator);
}

bool isOfFolder(std::string_view target, std::string_view folder) {
    // The name goes on from the folder's with one separator, and has none after it; a folder that is a root or ends
    // in a separator is left to folderOf().
    if (folder.empty() || separators.find(folder.back()) != npos || target.size() <= folder.size() + 1) {
        return false;
    }
    return target.starts_with(folder) && separators.find(target[folder.size()]) != npos &&
           target.find_first_of(separators, folder.size() + 1) == npos;
}

std::string listedFolder(const std::string& folder) {
    return folder.ends_with(' ') ? folder + "/" : folder;
}

std::vector<ListedFile> filesOf(const QVBCPEN& row) {
    std::vector<ListedFile> files;
    for (const std::string& line : split(row.ARCHIVOS, '\n')) {
        const std::size_t tab = line.find('\t');
        if (tab == std::string::npos) continue;
        // The copy's identity, and then what its run recorded of it.
        const std::size_t blank = line.find(' ');
        const std::size_t identity = std::min(blank, tab);
        files.push_back({row.CARPETA + line.substr(tab + 1), line.substr(0, identity),
                         identity < tab ? line.substr(identity + 1, tab - identity - 1) : std::string()});
    }
    return files;
}

// The name goes on from the folder's, with whatever the system puts between them.
void list(QVBCPEN& row, const ListedFile& file) {
    row.ARCHIVOS.append(file.identity);
    if (!file.recorded.empty()) row.ARCHIVOS.append(" ").append(file.recorded);
    row.ARCHIVOS.append("\t").append(std::string_view(file.target).substr(row.CARPETA.size())) += '\n';
}

// The run's list as it stands once these, which are still to be put in place, are all that is left of it.
void relist(Database& db, const std::string& run, const std::map<std::string, std::vector<ListedFile>>& left) {
    db.execute(Sql("DELETE FROM QVBCPEN WHERE CORRIDA = ?", run));
    std::vector<QVBCPEN> rows;
    for (const auto& [folder, files] : left) {
        if (files.empty()) continue;
        QVBCPEN& row = rows.emplace_back();
        row.CORRIDA = run;
        row.CARPETA = folder;
        for (const ListedFile& file : files) list(row, file);
    }
    if (!rows.empty()) db.insertAll(rows);
}

Outcome placeListed(Session& session, const std::string& run, const std::vector<QVBCPEN>& rows,
                    std::map<std::string, std::vector<ListedFile>>& left) {
    Outcome outcome;
    Files& machine = session.files();
    std::optional<RegisteredPayment> payment;
    for (const QVBCPEN& row : rows) {
        std::vector<ListedFile> files = filesOf(row);
        if (files.empty()) continue;
        const std::string folder = folderOf(files.front().target);
        std::vector<ListedFile>& stillListed = left[row.CARPETA];
        std::vector<ListedFile> renamed;
        // Put there by a program whose renames may not have reached the disk: they are made to last before the
        // list lets them go.
        std::vector<ListedFile> inPlace;
        for (ListedFile& file : files) {
            try {
                switch (machine.placeLeftOver(file.target, run, file.identity, file.recorded)) {
                    case LeftOver::OwnLinesPlaced:
                        if (!payment) payment = paymentOf(session.db(), run);
                        outcome.ownLinesOnly.push_back(ownLinesOnly(file.target, *payment));
                        [[fallthrough]];
                    case LeftOver::Placed: renamed.push_back(std::move(file)); continue;
                    case LeftOver::AlreadyInPlace: inPlace.push_back(std::move(file)); continue;
                    case LeftOver::Lost:
                        if (!payment) payment = paymentOf(session.db(), run);
                        outcome.missing.push_back(missing(file.target, run, *payment));
                        break;
                    case LeftOver::NotFound:
                        if (!payment) payment = paymentOf(session.db(), run);
                        // An older program's list recorded nothing by which to tell.
                        if (file.recorded.empty()) {
                            outcome.missing.push_back(missing(file.target, run, *payment));
                        } else {
                            outcome.unknown.push_back(cannotTell(file.target, run, *payment));
                        }
                        break;
                    case LeftOver::NoFolder:
                        outcome.troubles.push_back(noFolder(file.target, run));
                        outcome.folderMissing = true;
                        break;
                }
            } catch (const Failure& failure) {
                outcome.troubles.emplace_back(failure.what());
            }
            stillListed.push_back(std::move(file));
        }
        if (!renamed.empty() || !inPlace.empty()) {
            try {
                machine.makeLasting(folder);
                if (outcome.firstPlaced.empty() && !renamed.empty()) outcome.firstPlaced = renamed.front().target;
                outcome.placed += renamed.size();
            } catch (const Failure& failure) {
                // In place, but not for sure after a crash: the next start finds them in place and says so then.
                outcome.troubles.push_back(
                    notLasting((renamed.empty() ? inPlace : renamed).front().target, failure.what()));
                std::ranges::move(renamed, std::back_inserter(stillListed));
                std::ranges::move(inPlace, std::back_inserter(stillListed));
            }
        }
        if (stillListed.empty()) {
            left.erase(row.CARPETA);
            // Under whatever code of the company's it was made.
            if (const std::optional<Mark> mark = Mark::ofListedRun(machine.marksIn(folder), run, row.CARPETA)) {
                outcome.emptied.push_back({folder, *mark});
            }
        }
    }
    return outcome;
}

}  // namespace qvbc
