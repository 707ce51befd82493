#include "common/placing/placing_at_start.h"

#include <algorithm>
#include <map>
#include <set>

#include "common/placing/company.h"
#include "common/placing/locks.h"
#include "common/placing/marks.h"
#include "common/placing/unconfirmed_commits.h"
#include "common/placing/waiting_list.h"
#include "common/placing/waiting_messages.h"
#include "common/text.h"

namespace qvbc {

namespace {

// How many files each run lists, by run, as the start first finds them.
std::map<std::string, std::size_t> listedRuns(Database& db) {
    std::map<std::string, std::size_t> runs;
    db.each<QVBCPEN>(Sql("SELECT * FROM QVBCPEN"),
                     [&](const QVBCPEN& row) { runs[row.CORRIDA] += filesOf(row).size(); });
    return runs;
}

// The runs whose ledger rows are of the period, or of its rows of that bank alone, each with every payroll, period
// and bank of its rows; none for a run that paid only the period of its receipt.
std::map<std::string, std::vector<PaidRows>> runsOf(Database& db, const PayrollKey& period,
                                                    const std::optional<std::string>& bank) {
    std::map<std::string, std::vector<PaidRows>> runs;
    const auto ofThePeriod = [&](std::string_view table) {
        return cat(table, ".TIPO_NOM = ? AND ", table, ".CLASE_NOM = ? AND ", table, ".ANO = ? AND ", table,
                   ".MES = ? AND ", table, ".PERIODO = ?", bank ? cat(" AND ", table, ".BANCO = ?") : "");
    };
    std::vector<Sql::Value> values;
    for (int twice = 0; twice < 2; ++twice) {
        values.insert(values.end(), {period.TIPO_NOM, period.CLASE_NOM, period.ANO, period.MES, period.PERIODO});
        if (bank) values.emplace_back(*bank);
    }
    const Sql sql = Sql::withValues(
        cat("SELECT CORRIDA, 0, TIPO_NOM, CLASE_NOM, ANO, MES, PERIODO, BANCO FROM QVBCCOR WHERE ",
            ofThePeriod("QVBCCOR"),
            " AND NOT EXISTS (SELECT 1 FROM QVBCPER WHERE QVBCPER.CORRIDA = QVBCCOR.CORRIDA) UNION"
            " SELECT CORRIDA, 1, TIPO_NOM, CLASE_NOM, ANO, MES, PERIODO, BANCO FROM QVBCPER WHERE CORRIDA IN"
            " (SELECT CORRIDA FROM QVBCPER WHERE ",
            ofThePeriod("QVBCPER"), ") ORDER BY 1, 3, 4, 5, 6, 7, 8"),
        std::move(values));
    db.eachText(sql, [&](const std::vector<std::string>& row) {
        std::vector<PaidRows>& paid = runs[row.at(0)];
        if (row.at(1) == "1") paid.push_back({{row.at(2), row.at(3), row.at(4), row.at(5), row.at(6)}, row.at(7)});
    });
    return runs;
}

// Holds, at once, the folders of the listed files that no other program holds, in the order of their names, as a
// run does, so that a run of this machine that adds its lines to one of those files waits for them to be in place.
// One that another program holds is not waited for: that program may be the run whose files these are, about to
// let go of it, and each copy goes in place only over the file that it was built on all the same.
std::vector<std::unique_ptr<Files::FolderHold>> holdTheFoldersOf(Session& session,
                                                                 const std::vector<QVBCPEN>& rows) {
    std::set<std::string> folders;
    for (const QVBCPEN& row : rows) {
        const std::vector<ListedFile> files = filesOf(row);
        if (!files.empty()) folders.insert(folderOf(files.front().target));
    }
    std::vector<std::unique_ptr<Files::FolderHold>> holds;
    for (const std::string& folder : folders) {
        if (auto hold = session.files().holdFolder(folder, {})) holds.push_back(std::move(hold));
    }
    return holds;
}

std::size_t filesIn(const std::map<std::string, std::vector<ListedFile>>& lists) {
    std::size_t files = 0;
    for (const auto& [folder, listed] : lists) files += listed.size();
    return files;
}

}  // namespace

std::optional<std::string> finishWaitingFiles(Session& session) {
    Database& db = session.db();
    // Without the company's code nothing is put in place (company.h).
    companyCode(session);
    const std::map<std::string, std::size_t> runs = listedRuns(db);

    std::size_t placed = 0;
    std::string firstPlaced;
    std::vector<std::string> troubles;
    std::size_t kept = 0;  // the files that the troubles keep from their places
    std::vector<std::string> missingCopies;
    std::vector<std::string> unknownCopies;  // gone, where the program cannot tell whether their files hold them
    std::vector<std::string> ownLinesOnly;
    bool folderMissing = false;
    bool refused = false;  // a folder refused a copy's rename, or its disk the sync
    bool busy = false;
    bool busyWriting = false;
    RegisteredPayment troubled;
    RegisteredPayment lost;
    RegisteredPayment untold;
    for (const auto& [run, files] : runs) {
        // Whatever one run's list meets, the others' are put in place all the same.
        try {
            std::optional<Database::Transaction> holding;
            if (!holdTheCompanysFiles(
                    session, holding,
                    {.title = filesWait,
                     .why = "Otro programa está registrando un pago en la base de datos de la compañía."
                            " Este programa espera a que termine para poner en su lugar los archivos de"
                            " un pago ya registrado."})) {
                busyWriting = true;
                break;
            }
            if (!lockPatiently(session, {.title = filesWait, .why = placingElsewhere}, runLock(run))) {
                busy = true;
                continue;
            }
            // Its own run, or another program, may have finished it meanwhile: then it is no longer listed.
            const std::vector<QVBCPEN> rows = db.all<QVBCPEN>(Sql("SELECT * FROM QVBCPEN WHERE CORRIDA = ?", run));
            if (rows.empty()) continue;
            // Held while the files are put in place (locks.h).
            const std::vector<std::unique_ptr<Files::FolderHold>> holds = holdTheFoldersOf(session, rows);
            std::map<std::string, std::vector<ListedFile>> left;
            Outcome outcome = placeListed(session, run, rows, left);
            // None of the run's copies waits there: should the list not change now, it names files in place.
            unmark(session.files(), outcome.emptied);
            relist(db, run, left);
            holding->commit();
            if (firstPlaced.empty()) firstPlaced = outcome.firstPlaced;
            placed += outcome.placed;
            // Those still listed wait for a trouble, or their copies are nowhere to be seen.
            kept += filesIn(left) - outcome.missing.size() - outcome.unknown.size();
            folderMissing = folderMissing || outcome.folderMissing;
            refused = refused || !outcome.troubles.empty();
            // The clerk is told what to do of the payment whose file is named first.
            if (troubles.empty() && !outcome.troubles.empty()) troubled = paymentOf(db, run);
            if (missingCopies.empty() && !outcome.missing.empty()) lost = paymentOf(db, run);
            if (unknownCopies.empty() && !outcome.unknown.empty()) untold = paymentOf(db, run);
            std::ranges::move(outcome.troubles, std::back_inserter(troubles));
            std::ranges::move(outcome.missing, std::back_inserter(missingCopies));
            std::ranges::move(outcome.unknown, std::back_inserter(unknownCopies));
            std::ranges::move(outcome.ownLinesOnly, std::back_inserter(ownLinesOnly));
        } catch (const SqlError& refusal) {
            troubles.push_back(
                cat("No se pudieron poner en su lugar los archivos de un pago ya registrado: ", reasonOf(refusal)));
            kept += files;
        } catch (const Failure& failure) {
            troubles.emplace_back(failure.what());
            kept += files;
        }
    }
    std::vector<std::string> told;
    if (const std::optional<std::string> word = takeTheWordOfItsPlace(session)) told.push_back(*word);
    if (!troubles.empty()) {
        kept = std::max(kept, troubles.size());
        told.push_back(cat(kept == 1 ? std::string("Un archivo de un pago ya registrado sigue sin poder ponerse en"
                                                   " su lugar.|")
                                     : cat(kept,
                                           " archivos de un pago ya registrado siguen sin poder ponerse en su"
                                           " lugar. El primero:|"),
                           troubles.front(), ". La próxima vez que se abra el programa se intentará de nuevo.",
                           // Its folder gone, nothing tells whether its file took its payment first.
                           folderMissing ? cat("|", whatToDoWhenItCannotTell(troubled))
                           : refused     ? cat("|", whatToDoWhenRefused(troubled, troubles.front()))
                                         : std::string()));
    }
    // Those known lost, and those whose files may hold them or not, each with what to do.
    for (const auto& [copies, whatToDo] : {std::pair{&missingCopies, whatToDoWhenMissing(lost)},
                                           std::pair{&unknownCopies, whatToDoWhenItCannotTell(untold)}}) {
        if (copies->empty()) continue;
        told.push_back(
            cat(copies->size() == 1
                    ? std::string()
                    : cat(copies->size(), " archivos de pagos ya registrados no se encuentran. El primero:|"),
                copies->front(), "|", whatToDo));
    }
    // Each is told, since the clerk may have sent the file or be about to: it holds what it held by then, and
    // the payment's lines after it.
    for (const std::string& each : ownLinesOnly) told.push_back(cat(each, " No haga de nuevo ese pago."));
    if (troubles.empty() && placed > ownLinesOnly.size()) {
        told.push_back(cat(placed == 1 ? std::string("Se puso en su lugar el archivo")
                                       : cat("Se pusieron en su lugar los ", placed, " archivos"),
                           " de un pago ya registrado que el programa no alcanzó a terminar",
                           placed == 1 ? ": " : "; el primero: ", firstPlaced, ". No haga de nuevo ese pago."));
    }
    if (busy) {
        told.emplace_back(
            "Otro programa tiene ocupados los archivos de un pago ya registrado que esperan su lugar. La próxima vez"
            " que se abra el programa se intentará de nuevo. No haga de nuevo ese pago.");
    }
    if (busyWriting) {
        told.emplace_back(
            "Otro programa siguió registrando un pago en la base de datos de la compañía mientras este programa"
            " esperaba para poner en su lugar los archivos de un pago ya registrado. La próxima vez que se abra el"
            " programa se intentará de nuevo. No haga de nuevo ese pago.");
    }
    std::ranges::move(confirmRuns(session), std::back_inserter(told));
    if (told.empty()) return std::nullopt;
    return join(told, "|");
}

std::optional<std::string> clearPeriod(Session& session, const PayrollKey& period, const ClearLedger& clearLedger) {
    Database& db = session.db();
    // Without the company's code no period is cleared (company.h).
    companyCode(session);
    std::optional<Database::Transaction> clearing;
    const Purpose purpose{"Borrado en espera", "borrar los pagos registrados del período"};
    const std::string why = whyWaitingTo(purpose);
    if (!holdTheCompanysFiles(session, clearing, {.title = purpose.title, .why = why})) throw stillWriting(purpose);
    clearLedger(period, std::nullopt);
    // Payments that are gone from the ledger leave no files waiting to be put in place; and a file that waits
    // pays every period of its run, whose rows of its bank go with it, so that it never pays what the ledger no
    // longer holds, and no other bank's payment goes with it. As the database compares them, and gives them back.
    const PayrollKey asked = {clip(period.TIPO_NOM), clip(period.CLASE_NOM), clip(period.ANO), clip(period.MES),
                              clip(period.PERIODO)};
    struct Cleared {
        PayrollKey period;
        std::optional<std::string> bank;  // nothing for every bank's
    };
    std::vector<Cleared> cleared = {{asked, std::nullopt}};
    std::set<std::string> runsSeen;
    std::size_t forgotten = 0;
    std::string first;
    std::vector<Emptied> marks;
    std::vector<std::pair<ListedFile, std::string>> copies;  // each file's, with its run
    for (std::size_t next = 0; next < cleared.size(); ++next) {
        const Cleared of = cleared[next];
        for (const auto& [number, periods] : runsOf(db, of.period, of.bank)) {
            const std::string& run = number;  // a name that the lambdas below may take
            if (!runsSeen.insert(run).second) continue;
            if (!lockPatiently(session, {.title = purpose.title, .why = placingElsewhere}, runLock(run))) {
                throw Failure(
                    "Otro programa está poniendo en su lugar los archivos de un pago de ese período.|No se borró"
                    " nada. Intente de nuevo cuando el otro termine.");
            }
            std::size_t listed = 0;
            db.each<QVBCPEN>(Sql("SELECT * FROM QVBCPEN WHERE CORRIDA = ?", run), [&](const QVBCPEN& row) {
                const std::vector<ListedFile> files = filesOf(row);
                if (files.empty()) return;
                if (first.empty()) first = files.front().target;
                listed += files.size();
                const std::string folder = folderOf(files.front().target);
                // Under whatever code of the company's it was made.
                if (const std::optional<Mark> mark =
                        Mark::ofListedRun(session.files().marksIn(folder), run, row.CARPETA)) {
                    marks.push_back({folder, *mark});
                }
                for (const ListedFile& file : files) copies.emplace_back(file, run);
            });
            db.execute(Sql("DELETE FROM QVBCPEN WHERE CORRIDA = ?", run));
            db.execute(Sql("DELETE FROM QVBCCOR WHERE CORRIDA = ?", run));
            if (!periods.empty()) db.execute(Sql("DELETE FROM QVBCPER WHERE CORRIDA = ?", run));
            forgotten += listed;
            if (listed == 0) continue;
            for (const PaidRows& paid : periods) {
                if (paid.period == asked || std::ranges::any_of(cleared, [&](const Cleared& each) {
                        return each.period == paid.period && each.bank == paid.bank;
                    })) {
                    continue;
                }
                clearLedger(paid.period, paid.bank);
                cleared.push_back({paid.period, paid.bank});
            }
        }
    }
    clearing->commit();
    // Once the lists are gone, the finished copies pay what the ledger no longer holds: they go, and then the
    // marks, which until then kept another company's run from clearing them away. A copy that cannot go keeps its
    // folder's mark, for the company's next run into that folder to clear, and the clerk is told not to send it.
    Files& machine = session.files();
    std::vector<std::string> stuck;
    std::set<std::string> keptFolders;
    for (const auto& [file, run] : copies) {
        try {
            machine.removeCopy(file.target, run);
        } catch (const Failure&) {
            stuck.push_back(copyOf(file.target, run));
            keptFolders.insert(folderOf(file.target));
        }
    }
    std::erase_if(marks, [&](const Emptied& each) { return keptFolders.contains(each.folder); });
    unmark(machine, marks);
    if (forgotten == 0) return std::nullopt;
    std::string told =
        forgotten == 1
            ? cat("Se quitó de la lista de espera el archivo de un pago de ese período que aún no estaba en su"
                  " lugar.|Es el archivo ",
                  first, ".")
            : cat("Se quitaron de la lista de espera los ", forgotten,
                  " archivos de los pagos de ese período que aún no estaban en su lugar.|El primero es ", first,
                  ".");
    if (cleared.size() > 1) {
        std::set<PayrollKey> periods;
        std::set<std::string> banks;
        for (auto each = cleared.begin() + 1; each != cleared.end(); ++each) {
            periods.insert(each->period);
            banks.insert(clip(each->bank.value_or("")));
        }
        const std::vector<PayrollKey> others(periods.begin(), periods.end());
        const std::vector<std::string> byBank(banks.begin(), banks.end());
        told += cat("|", forgotten == 1 ? "Ese archivo pagaba" : "Esos archivos pagaban", " también ",
                    payrollsAndPeriods(others), ": se borraron también los pagos registrados de ",
                    others.size() == 1 ? "ese período" : "esos períodos",
                    byBank.size() == 1 ? " del banco " : " de los bancos ", join(byBank, ", "),
                    ", para que ningún archivo pague lo que ya no está registrado.");
    }
    if (!stuck.empty()) {
        told += cat("|",
                    stuck.size() == 1 ? cat("No se pudo borrar su copia terminada, que quedó en ", stuck.front())
                                      : cat("No se pudieron borrar ", stuck.size(),
                                            " de sus copias terminadas; la primera quedó en ", stuck.front()),
                    stuck.size() == 1 ? ". Lo que paga ya no está registrado: no la envíe al banco, y bórrela."
                                      : ". Lo que pagan ya no está registrado: no las envíe al banco, y bórrelas.");
    }
    return told;
}

}  // namespace qvbc
