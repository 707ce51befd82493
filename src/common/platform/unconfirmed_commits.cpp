#include "common/platform/unconfirmed_commits.h"

#include "common/platform/waiting_list.h"
#include "common/text.h"

namespace qvbc {
namespace {

// Where a program keeps the runs whose commit it could not confirm, for its next start.
constexpr std::string_view unconfirmedRuns = "QVBCCOR.txt";

// The runs that this program could not confirm, one to a line: the run's number, a tab, its first file.
std::vector<std::pair<std::string, std::string>> unconfirmed(Files& machine) {
    std::vector<std::pair<std::string, std::string>> runs;
    const std::optional<std::string> kept = machine.read(machine.inHome(unconfirmedRuns));
    for (const std::string& line : split(kept.value_or(""), '\n')) {
        const std::size_t tab = line.find('\t');
        if (tab != std::string::npos) runs.emplace_back(line.substr(0, tab), line.substr(tab + 1));
    }
    return runs;
}

void keepUnconfirmed(Files& machine, const std::vector<std::pair<std::string, std::string>>& runs) {
    std::string lines;
    for (const auto& [run, file] : runs) lines.append(run).append("\t").append(file) += '\n';
    const std::string name = machine.inHome(unconfirmedRuns);
    if (lines.empty() && !machine.exists(name)) return;
    const std::unique_ptr<StagedFile> staged = machine.stage(name, lines);
    staged->publish();
    machine.makeLasting(staged->folder());
}

}  // namespace

void rememberUnconfirmed(Files& machine, const std::string& run, const std::string& file) {
    std::vector<std::pair<std::string, std::string>> runs = unconfirmed(machine);
    runs.emplace_back(run, file);
    keepUnconfirmed(machine, runs);
}

std::vector<std::string> confirmRuns(Session& session) {
    Files& machine = session.files();
    std::vector<std::pair<std::string, std::string>> runs;
    try {
        runs = unconfirmed(machine);
    } catch (const Failure&) {
        return {};
    }
    if (runs.empty()) return {};
    Database& db = session.db();
    std::vector<std::string> told;
    std::vector<std::pair<std::string, std::string>> still;
    for (const auto& [run, file] : runs) {
        try {
            Database::Transaction asking(db);
            // Free once the transaction that entered the receipt has ended, one way or the other.
            if (!db.lock(runLock(run), patienceWithALostLine, {})) {
                still.emplace_back(run, file);
                told.push_back(cat("Todavía no se sabe si quedó registrado el pago del archivo ", file,
                                   ". No lo haga de nuevo: la próxima vez que se abra el programa se sabrá."));
                continue;
            }
            if (!db.exists(Sql("SELECT 1 FROM QVBCCOR WHERE CORRIDA = ?", run))) continue;
            told.push_back(
                cat("El pago del archivo ", file,
                    ", que no se supo si había quedado registrado, sí quedó registrado: sus archivos están"
                    " en su lugar o esperan ponerse en él. No haga de nuevo ese pago."));
            if (!db.exists(Sql("SELECT 1 FROM QVBCPEN WHERE CORRIDA = ?", run))) {
                db.execute(Sql("DELETE FROM QVBCCOR WHERE CORRIDA = ?", run));
            }
            asking.commit();
        } catch (const SqlError&) {
            still.emplace_back(run, file);
        }
    }
    try {
        keepUnconfirmed(machine, still);
    } catch (const Failure&) {
        // Told once more at the next start, which is no harm.
    }
    return told;
}

}  // namespace qvbc
