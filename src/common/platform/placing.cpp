#include "common/platform/placing.h"

#include <algorithm>

#include "common/platform/unconfirmed_commits.h"
#include "common/platform/waiting_list.h"
#include "common/text.h"

namespace qvbc {
namespace {

std::string filesWaiting(std::size_t count, std::string_view first, std::string_view outcome) {
    if (count == 1) return cat("El pago quedó registrado, pero un archivo espera su lugar.|", first, outcome);
    return cat("El pago quedó registrado, pero ", count, " archivos esperan su lugar. El primero:|", first,
               outcome);
}

std::string placedAtTheNextStart(std::size_t files) {
    return cat(files == 1 ? ". La próxima vez que se abra el programa lo pondrá en su lugar."
                          : ". La próxima vez que se abra el programa los pondrá en su lugar.",
               " No haga de nuevo la transferencia.");
}

}  // namespace

Placing::Placing(Session& session, const std::vector<std::unique_ptr<StagedFile>>& staged)
    : session_(session), run_(newRunNumber()), staged_(staged) {
    if (staged.empty()) return;
    const std::size_t longestFolder = QVBCPEN::table().column("CARPETA")->width;
    std::map<std::string, QVBCPEN> byFolder;
    for (const std::unique_ptr<StagedFile>& each : staged) {
        const std::string folder = each->folder();
        // Cut, it would name a folder that the next start could not find.
        if (length(folder) > longestFolder) {
            throw Failure(cat("No se puede escribir el archivo ", each->target(),
                              ": el nombre de su carpeta pasa de ", longestFolder, " caracteres."));
        }
        QVBCPEN& row = byFolder[folder];
        row.CORRIDA = run_;
        row.CARPETA = folder;
        list(row, each->identity(), each->target());
    }
    std::vector<QVBCPEN> rows;
    rows.reserve(byFolder.size());
    for (auto& [folder, row] : byFolder) {
        listedLength_[folder] = length(row.ARCHIVOS);
        rows.push_back(std::move(row));
    }
    const Glo& glo = session_.glo();
    QVBCCOR receipt;
    receipt.CORRIDA = run_;
    receipt.TIPO_NOM = glo.TIPO_NOM;
    receipt.CLASE_NOM = glo.CLASE_NOM;
    receipt.ANO = glo.ANO;
    receipt.MES = glo.MES;
    receipt.PERIODO = glo.PRD;
    receipt.BANCO = glo.BCO;
    Database& db = session_.db();
    // Free, being the run's own; held until the commit says whether the list is there.
    db.lock(runLock(run_), {}, {});
    db.insert(receipt);
    db.insertAll(rows);
}

bool Placing::committedAfterAll() {
    if (staged_.empty()) return false;
    Database& db = session_.db();
    // The first attempt may only find out that the line is gone; the second then makes a new one.
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            const Database::Transaction asking(db);
            // Once the list's lock is free, the transaction that entered it has ended, one way or the other.
            if (!patiently(
                    session_,
                    "Se perdió la conexión con la base de datos al registrar el pago. Este programa espera a saber"
                    " si quedó registrado.",
                    [&](std::chrono::milliseconds patience) { return db.lock(runLock(run_), patience, {}); },
                    patienceWithALostLine)) {
                break;
            }
            // Only the run's commit writes its receipt, and only the run takes it away: another program may have
            // put its files in place and emptied its list already.
            return db.exists(Sql("SELECT 1 FROM QVBCCOR WHERE CORRIDA = ?", run_));
        } catch (const Failure&) {
        }
    }
    for (const std::unique_ptr<StagedFile>& each : staged_) each->keep();
    rememberUnknownOutcome();
    throw Failure(
        "No se sabe si el pago quedó registrado: se perdió la conexión con la base de datos al confirmarlo.|No haga"
        " de nuevo la transferencia. Abra de nuevo el programa: si el pago quedó registrado, pondrá sus archivos en"
        " su lugar y lo dirá; si no lo dice, el pago no quedó registrado.");
}

void Placing::rememberUnknownOutcome() {
    try {
        rememberUnconfirmed(session_, run_, staged_.front()->target());
    } catch (const Failure&) {
        // The copies still wait for the next start, which puts them in place if the payment was registered.
    }
}

void Placing::finish() {
    if (staged_.empty()) return;
    Database& db = session_.db();
    Files& machine = session_.files();
    // The ledger now says that these payments were made, so one file's trouble must not lose the others.
    for (const std::unique_ptr<StagedFile>& each : staged_) each->keep();
    const auto unreached = [&](std::string_view reason) {
        return Failure(
            filesWaiting(staged_.size(),
                         cat("No se pudo poner en su lugar el archivo ", staged_.front()->target(), ": ", reason),
                         placedAtTheNextStart(staged_.size())));
    };
    std::optional<Database::Transaction> holding;
    std::map<std::string, std::vector<ListedFile>> left;
    std::vector<std::string> troubles;
    try {
        if (!holdList(session_, run_, holding)) throw unreached("otro programa tiene ocupada la base de datos");
        std::map<std::string, std::size_t> listedNow;
        for (const std::vector<std::string>& row :
             db.texts(Sql("SELECT CARPETA, LENGTH(ARCHIVOS) FROM QVBCPEN WHERE CORRIDA = ?", run_))) {
            listedNow[row.at(0)] = static_cast<std::size_t>(toNumber(row.at(1)));
        }
        if (listedNow == listedLength_) {
            for (PlacingTrouble& trouble : placeAll(machine, staged_)) {
                const StagedFile& file = *staged_[trouble.file];
                left[file.folder()].push_back({file.target(), file.identity()});
                troubles.push_back(std::move(trouble.why));
            }
        } else {
            // Another program has put some of them in place meanwhile, and taken them off the list.
            const Outcome outcome = placeListed(
                session_, run_, db.all<QVBCPEN>(Sql("SELECT * FROM QVBCPEN WHERE CORRIDA = ?", run_)), left);
            troubles = outcome.troubles;
            std::ranges::copy(outcome.missing, std::back_inserter(troubles));
        }
    } catch (const SqlError& refusal) {
        // Nothing is renamed before the list is read.
        throw unreached(reasonOf(refusal));
    }
    try {
        relist(db, run_, left);
        if (left.empty()) db.execute(Sql("DELETE FROM QVBCCOR WHERE CORRIDA = ?", run_));
        holding->commit();
    } catch (const SqlError&) {
        // What is in place, the next start finds in place, and takes off the list then.
    }
    if (troubles.empty()) return;
    throw Failure(filesWaiting(troubles.size(), troubles.front(), placedAtTheNextStart(troubles.size())));
}

void afterTheCommit(const std::function<void()>& work) {
    const auto told = [](std::string_view reason) {
        return Failure(cat("El pago quedó registrado y sus archivos están en su lugar, pero después ", reason,
                           "|No haga de nuevo la transferencia."));
    };
    try {
        work();
    } catch (const SqlError& refusal) {
        throw told(cat(reasonOf(refusal), "."));
    } catch (const Failure& failure) {
        throw told(cat("falló esto:|", failure.what()));
    }
}

}  // namespace qvbc
