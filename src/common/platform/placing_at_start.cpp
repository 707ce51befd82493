/*
 * Gives the listed files of committed runs another try at their places, and gathers what the clerk
 * is told into one text; or drops the lists of a period's runs together with their receipts. Both
 * functions work run by run and take hold of a run before they read its rows. The first commits a
 * transaction for each run, so that one run's trouble leaves the others' work standing. The second
 * commits nothing itself and leaves that to its caller.
 */
#include "common/platform/placing_at_start.h"

#include <algorithm>
#include <set>

#include "common/platform/unconfirmed_commits.h"
#include "common/platform/waiting_list.h"
#include "common/text.h"

namespace qvbc {

std::optional<std::string> finishWaitingFiles(Session& session) {
    Database& db = session.db();
    // Read before anything is held, so it only says which runs to visit; what a run still lists is
    // read again under its hold.
    std::set<std::string> runs;
    for (const std::vector<std::string>& row : db.texts(Sql("SELECT DISTINCT CORRIDA FROM QVBCPEN"))) {
        runs.insert(row.at(0));
    }

    std::size_t placed = 0;
    std::vector<std::string> troubles;
    std::vector<std::string> missingCopies;
    bool folderMissing = false;
    bool busy = false;
    for (const std::string& run : runs) {
        // Whatever one run's list meets, the others' are put in place all the same.
        try {
            // Lives for one turn of the loop: a continue or an exception destroys it before the
            // next run is tried.
            std::optional<Database::Transaction> holding;
            if (!holdList(session, run, holding)) {
                busy = true;
                continue;
            }
            // Its own run, or another program, may have finished it meanwhile: then it is no longer listed.
            const std::vector<QVBCPEN> rows = db.all<QVBCPEN>(Sql("SELECT * FROM QVBCPEN WHERE CORRIDA = ?", run));
            if (rows.empty()) continue;
            std::map<std::string, std::vector<ListedFile>> left;
            Outcome outcome = placeListed(session, run, rows, left);
            // What placeListed could not settle comes back in `left` and replaces the run's list,
            // in the same transaction that holds it.
            relist(db, run, left);
            holding->commit();
            // Added up only after the commit: a run whose relisting or commit throws counts as one
            // trouble and adds nothing to the files placed.
            placed += outcome.placed;
            std::ranges::move(outcome.troubles, std::back_inserter(troubles));
            std::ranges::move(outcome.missing, std::back_inserter(missingCopies));
            folderMissing = folderMissing || outcome.folderMissing;
        } catch (const SqlError& refusal) {
            troubles.push_back(
                cat("No se pudieron poner en su lugar los archivos de un pago ya registrado: ", reasonOf(refusal)));
        } catch (const Failure& failure) {
            troubles.emplace_back(failure.what());
        }
    }
    std::vector<std::string> told;
    if (!troubles.empty()) {
        told.push_back(cat(troubles.size() == 1
                               ? std::string("Un archivo de un pago ya registrado sigue sin poder ponerse en su"
                                             " lugar.|")
                               : cat(troubles.size(),
                                     " archivos de un pago ya registrado siguen sin poder ponerse en su lugar. El"
                                     " primero:|"),
                           troubles.front(), ". La próxima vez que se abra el programa se intentará de nuevo.",
                           folderMissing ? cat("|", whatToDoWhenMissing) : std::string()));
    }
    if (!missingCopies.empty()) {
        told.push_back(
            cat(missingCopies.size() == 1
                    ? std::string()
                    : cat(missingCopies.size(), " archivos de pagos ya registrados no se encuentran. El primero:|"),
                missingCopies.front(), "|", whatToDoWhenMissing));
    }
    // Success is kept quiet while there are troubles: 2 placed and 1 refused tells only the
    // refusal, but 2 placed and 1 missing copy tells both.
    if (troubles.empty() && placed > 0) {
        told.push_back(cat(placed == 1 ? std::string("Se puso en su lugar el archivo")
                                       : cat("Se pusieron en su lugar los ", placed, " archivos"),
                           " de un pago ya registrado que el programa no alcanzó a terminar. No haga de nuevo ese"
                           " pago."));
    }
    if (busy) {
        told.emplace_back(
            "Otro programa tiene ocupados los archivos de un pago ya registrado que esperan su lugar. La próxima vez"
            " que se abra el programa se intentará de nuevo. No haga de nuevo ese pago.");
    }
    // Asked even when no run had files listed. It stands outside the loop's try, so what it throws
    // goes to the caller.
    std::ranges::move(confirmRuns(session), std::back_inserter(told));
    if (told.empty()) return std::nullopt;
    return join(told, "|");
}

std::size_t forgetWaitingFiles(Session& session, const PayrollKey& period) {
    Database& db = session.db();
    std::size_t forgotten = 0;
    for (const std::vector<std::string>& row :
         db.texts(Sql("SELECT CORRIDA FROM QVBCCOR WHERE TIPO_NOM = ? AND CLASE_NOM = ? AND ANO = ? AND MES = ? AND"
                      " PERIODO = ?",
                      period.TIPO_NOM, period.CLASE_NOM, period.ANO, period.MES, period.PERIODO))) {
        const std::string& run = row.at(0);
        if (!lockPatiently(session, placingElsewhere, runLock(run))) {
            // The caller must let this failure undo its transaction, because runs earlier in the
            // loop have already had their rows deleted.
            throw Failure(
                "Otro programa está poniendo en su lugar los archivos de un pago de ese período.|No se borró nada."
                " Intente de nuevo cuando el otro termine.");
        }
        // Counted before the rows go, and by file, since a row can stand for several: rows of 3
        // and 2 files add 5.
        db.each<QVBCPEN>(Sql("SELECT * FROM QVBCPEN WHERE CORRIDA = ?", run),
                         [&](const QVBCPEN& listed) { forgotten += filesOf(listed).size(); });
        // List and receipt go together, as a row in either table makes clearWhatKilledRunsLeft
        // take the run for committed.
        db.execute(Sql("DELETE FROM QVBCPEN WHERE CORRIDA = ?", run));
        db.execute(Sql("DELETE FROM QVBCCOR WHERE CORRIDA = ?", run));
    }
    return forgotten;
}

}  // namespace qvbc
