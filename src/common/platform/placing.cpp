#include "common/platform/placing.h"

#include <array>
#include <charconv>
#include <map>
#include <random>

#include "common/tables.h"
#include "common/text.h"

namespace qvbc {
namespace {

// Unique among the runs of every program on the company, whatever their clocks say.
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

std::string filesWaiting(std::size_t count, std::string_view first, std::string_view outcome) {
    if (count == 1) return cat("El pago quedó registrado, pero un archivo espera su lugar.|", first, outcome);
    return cat("El pago quedó registrado, pero ", count, " archivos esperan su lugar. El primero:|", first,
               outcome);
}

}  // namespace

Placing::Placing(Database& db, const std::vector<std::unique_ptr<StagedFile>>& staged)
    : db_(db), run_(newRunNumber()), staged_(staged) {
    std::map<std::string, QVBCPEN> byFolder;
    for (const std::unique_ptr<StagedFile>& each : staged) {
        const std::string folder = each->folder();
        QVBCPEN& row = byFolder[folder];
        row.CORRIDA = run_;
        row.CARPETA = folder;
        // The name goes on from the folder's, with whatever the system puts between them.
        row.ARCHIVOS.append(each->identity()).append("\t").append(each->target().substr(folder.size())) += '\n';
    }
    std::vector<QVBCPEN> rows;
    rows.reserve(byFolder.size());
    for (auto& [folder, row] : byFolder) rows.push_back(std::move(row));
    db_.insertAll(rows);
}

void Placing::finish(Files& machine) {
    if (staged_.empty()) return;
    const std::vector<std::string> troubles = placeAll(machine, staged_);
    if (troubles.empty()) {
        try {
            db_.execute(Sql("DELETE FROM QVBCPEN WHERE CORRIDA = ?", run_));
        } catch (const SqlError&) {
            // The files are in place: the next start finds the list's copies gone, and takes it away then.
        }
        return;
    }
    throw Failure(filesWaiting(troubles.size(), troubles.front(),
                               troubles.size() == 1
                                   ? ". La próxima vez que se abra el programa lo pondrá en su lugar."
                                   : ". La próxima vez que se abra el programa los pondrá en su lugar."));
}

std::optional<std::string> finishWaitingFiles(Database& db, Files& machine) {
    std::map<std::string, std::vector<QVBCPEN>> runs;
    db.each<QVBCPEN>(Sql("SELECT * FROM QVBCPEN"), [&](const QVBCPEN& row) { runs[row.CORRIDA].push_back(row); });
    if (runs.empty()) return std::nullopt;

    std::size_t placed = 0;
    std::size_t waiting = 0;
    std::string first;
    for (const auto& [run, folders] : runs) {
        Database::Transaction transaction(db);
        // Its own run, or another program's start, may have finished it meanwhile: then it is no longer listed.
        if (db.execute(Sql("DELETE FROM QVBCPEN WHERE CORRIDA = ?", run)) == 0) continue;
        bool allPlaced = true;
        for (const QVBCPEN& folder : folders) {
            bool renamed = false;
            for (const std::string& line : split(folder.ARCHIVOS, '\n')) {
                const std::size_t tab = line.find('\t');
                if (tab == std::string::npos) continue;
                try {
                    if (machine.placeLeftOver(folder.CARPETA + line.substr(tab + 1), line.substr(0, tab))) {
                        renamed = true;
                        ++placed;
                    }
                } catch (const Failure& failure) {
                    if (waiting++ == 0) first = failure.what();
                    allPlaced = false;
                }
            }
            if (renamed) machine.makeLasting(folder.CARPETA);
        }
        // What could not be put in place stays listed for the next start.
        if (allPlaced) transaction.commit();
    }
    if (waiting > 0) {
        return cat(waiting == 1 ? "Un archivo de un pago ya registrado sigue sin poder ponerse en su lugar.|"
                                : cat(waiting,
                                      " archivos de un pago ya registrado siguen sin poder ponerse en su"
                                      " lugar. El primero:|"),
                   first, ". La próxima vez que se abra el programa se intentará de nuevo.");
    }
    if (placed == 0) return std::nullopt;
    return cat(placed == 1 ? std::string("Se puso en su lugar el archivo")
                           : cat("Se pusieron en su lugar los ", placed, " archivos"),
               " de un pago ya registrado que el programa no alcanzó a terminar. No haga de nuevo ese pago.");
}

}  // namespace qvbc
