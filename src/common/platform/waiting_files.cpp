/*
 * Puts in place the files that registered runs still have listed in QVBCPEN under a name that the
 * current run wants. settle finds them in a list read once, then placeAs checks each against its
 * run's own list, read again under that run's lock. takeSettledOffTheirLists afterwards writes the
 * shortened lists back, and unmarkSettled removes the marks of the folders that have nothing left
 * to place.
 */
#include "common/platform/waiting_files.h"

#include <filesystem>

#include "common/platform/waiting_list.h"
#include "common/text.h"

namespace qvbc {
namespace {

// The key leaves out folder and case, so that one file reached by two paths is found under both:
// "/pagos/Uno.txt" gives "UNO.TXT".
std::string ownName(const std::string& target) {
    return upper(std::filesystem::path(target).filename().string());
}

}  // namespace

WaitingFiles::WaitingFiles(Session& session) : session_(session) {}

WaitingFiles::ByName WaitingFiles::read() {
    ByName listed;
    session_.db().each<QVBCPEN>(Sql("SELECT * FROM QVBCPEN"), [&](const QVBCPEN& row) {
        for (ListedFile& file : filesOf(row)) {
            // Taken first, because file.target is moved away below.
            std::string name = ownName(file.target);
            listedRuns_.insert(row.CORRIDA);
            listed.emplace(std::move(name),
                           Listed{std::move(file.target), row.CORRIDA, std::move(file.identity), row.CARPETA});
        }
    });
    return listed;
}

WaitingFiles::Held& WaitingFiles::holdListOf(const std::string& run, const std::string& target) {
    const auto [entry, isNew] = held_.try_emplace(run);
    Held& held = entry->second;
    // A list already held is not read again: its files in memory lack those settled since, which
    // the table still has until takeSettledOffTheirLists.
    if (!isNew) return held;
    // Within this run's own transaction, which holds the list until it ends.
    if (!lockPatiently(session_, {.why = placingElsewhere}, runLock(run))) {
        // Otherwise the next call would take this empty entry for a list that is locked and read.
        held_.erase(entry);
        throw Failure(cat("Otro programa sigue poniendo en su lugar el archivo ", target,
                          ", de un pago ya registrado.|No se generó el archivo. Intente de nuevo cuando el otro"
                          " termine."));
    }
    session_.db().each<QVBCPEN>(Sql("SELECT * FROM QVBCPEN WHERE CORRIDA = ?", run), [&](const QVBCPEN& row) {
        for (ListedFile& file : filesOf(row)) {
            held.files[row.CARPETA].insert_or_assign(std::move(file.target), std::move(file.identity));
        }
    });
    return held;
}

void WaitingFiles::settle(const std::string& target) {
    if (!listed_) listed_ = read();
    const auto [from, to] = listed_->equal_range(ownName(target));
    for (auto each = from; each != to;) {
        const Listed& listed = each->second;
        // Another folder's, unless this is its folder under another name, as two machines map one share: then it
        // holds the mark that the listed run left there.
        if (listed.target != target && !session_.files().marked(folderOf(target), listed.run)) {
            ++each;
            continue;
        }
        const std::optional<LeftOver> outcome = placeAs(target, listed);
        if (outcome == LeftOver::NotFound) {
            throw Failure(stopsTheRun(missing(target, paymentOf(session_.db(), listed.run)), whatToDoWhenMissing));
        }
        if (outcome == LeftOver::NoFolder) {
            throw Failure(stopsTheRun(noFolder(target), whatToDoWhenMissing));
        }
        // Also reached when placeAs answers nothing, as the file is then no longer waiting.
        each = listed_->erase(each);
    }
}

std::optional<LeftOver> WaitingFiles::placeAs(const std::string& target, const Listed& listed) {
    Held& held = holdListOf(listed.run, listed.target);
    std::map<std::string, std::string>& inFolder = held.files[listed.folder];
    // Looked up by the path as the list spells it, though the file is placed at this run's own
    // path for it.
    const auto still = inFolder.find(listed.target);
    // Another program has put it in place meanwhile.
    if (still == inFolder.end()) return std::nullopt;
    LeftOver outcome{};
    try {
        outcome = session_.files().placeLeftOver(target, still->second);
    } catch (const Failure& failure) {
        throw Failure(stopsTheRun(failure.what(), whatToDoWhenRefused));
    }
    if (outcome == LeftOver::NotFound || outcome == LeftOver::NoFolder) return outcome;
    if (outcome == LeftOver::Placed) held.renamedIn.insert(folderOf(target));
    inFolder.erase(still);
    // With two files listed in a folder, the first one placed leaves the mark there; only the
    // second empties the folder.
    if (inFolder.empty()) emptied_.emplace_back(folderOf(target), listed.run);
    held.changed = true;
    return outcome;
}

void WaitingFiles::takeSettledOffTheirLists() {
    Database& db = session_.db();
    for (auto& [run, held] : held_) {
        // Before the list is rewritten: a rename lost in a crash would otherwise leave a file that
        // no list names.
        for (const std::string& folder : held.renamedIn) session_.files().makeLasting(folder);
        if (!held.changed) continue;
        std::map<std::string, std::vector<ListedFile>> left;
        for (const auto& [folder, files] : held.files) {
            // A folder gets an entry in `left` only through a file, so an emptied one drops out of
            // the list.
            for (const auto& [target, identity] : files) left[folder].push_back({target, identity});
        }
        relist(db, run, left);
    }
    held_.clear();
}

// Answers from what read collected, so a run stays listed here even after its files are settled.
bool WaitingFiles::listed(std::string_view run) const {
    return listedRuns_.contains(run);
}

void WaitingFiles::unmarkSettled() noexcept {
    for (const auto& [folder, run] : emptied_) session_.files().unmark(folder, run);
    emptied_.clear();
}

}  // namespace qvbc
