#include "common/placing/placing.h"

#include <algorithm>
#include <filesystem>

#include "common/placing/locks.h"
#include "common/placing/marks.h"
#include "common/placing/unconfirmed_commits.h"
#include "common/placing/waiting_list.h"
#include "common/placing/waiting_messages.h"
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

// The folder, or its disk, refused what the run asked of it: the next start can do no better until it lets it.
std::string placedOnceTheFolderLetsIt(std::size_t files) {
    return cat(files == 1 ? ". La próxima vez que se abra el programa lo pondrá"
                          : ". La próxima vez que se abra el programa los pondrá",
               " en su lugar, en cuanto su carpeta y su disco lo dejen. No haga de nuevo la transferencia.");
}

// The files are in their places, but their folder's disk did not say that the renames will stay, as a failing disk
// or some shares answer: the next start makes sure of them.
std::string inPlaceUnconfirmed(std::size_t files, std::string_view first) {
    return cat("El pago quedó registrado y ",
               files == 1 ? "su archivo está en su lugar" : cat("sus ", files, " archivos están en su lugar"),
               ", pero el disco no confirmó que ", files == 1 ? "quede" : "queden", " así.|", first,
               ".|Abra de nuevo el programa, que lo confirmará. No haga de nuevo la transferencia.");
}

// Another program changed the files in the moment between the run's commit and its renames: only the run's own
// lines went after what they held by then.
std::string addedToWhatChanged(const std::vector<std::string>& files) {
    return cat("El pago quedó registrado y ",
               files.size() == 1 ? cat("su archivo ", files.front(), " está en su lugar")
                                 : cat("sus archivos están en su lugar", "; el primero es ", files.front()),
               ", pero otro programa ", files.size() == 1 ? "lo" : "los",
               " cambió mientras esta transferencia terminaba: se ", files.size() == 1 ? "le" : "les",
               " agregaron solo las líneas de este pago, después de lo que ",
               files.size() == 1 ? "tiene" : "tienen", " ahora.|No haga de nuevo la transferencia.");
}

// Another clerk cleared the period's payments between the run's commit and its renames: the ledger no longer pays
// what its files hold, so they are not put in place.
std::string clearedMeanwhile(std::size_t files, std::string_view first) {
    return cat(
        "Se borraron los pagos registrados de ese período mientras esta transferencia terminaba: el pago ya"
        " no está registrado, y ",
        files == 1 ? cat("su archivo ", first, " no se puso en su lugar.")
                   : cat("sus ", files, " archivos no se pusieron en su lugar; el primero es ", first, "."),
        "|Si ese pago debe hacerse, haga de nuevo la transferencia.");
}

// Another program put the run's files in place after its commit, and then another clerk cleared the period's
// payments: the files pay what the ledger no longer holds.
std::string clearedAfterPlacing(const std::vector<std::string>& inPlace, std::size_t notPlaced) {
    return cat(
        inPlace.size() == 1 ? cat("Otro programa puso en su lugar el archivo ", inPlace.front(), " de este pago")
                            : cat("Otro programa puso en su lugar los ", inPlace.size(),
                                  " archivos de este pago; el primero es ", inPlace.front()),
        ", pero después se borraron los pagos registrados de ese período: el pago ya no está registrado, aunque ",
        inPlace.size() == 1 ? "su archivo sí está en su lugar" : "sus archivos sí están en su lugar",
        notPlaced == 0
            ? std::string()
            : cat("; otros ", notPlaced, notPlaced == 1 ? " no se puso" : " no se pusieron", " en su lugar"),
        ".|Si ese pago no debe hacerse, no envíe ese archivo al banco. Si debe hacerse, haga de nuevo la"
        " transferencia; si esta agrega sus líneas a lo que el archivo tenía, quite antes las de este pago, para"
        " no pagarlo dos veces.");
}

// Why a name cannot be kept on the list as it was written, so that the next start would not find the file.
std::optional<std::string_view> unlistable(std::string_view name) {
    if (name.find('\n') != std::string_view::npos) return "su nombre tiene un salto de línea";
    std::string valid(name);
    makeValidUtf8(valid);
    if (valid != name) return "su nombre tiene caracteres que la base de datos no guarda";
    return std::nullopt;
}

}  // namespace

Placing::Placing(Session& session, WaitingFiles& waiting, std::string run,
                 const std::vector<std::unique_ptr<StagedFile>>& staged, const std::set<PaidRows>& paid)
    : session_(session), waiting_(waiting), run_(std::move(run)), staged_(staged), paid_(paid) {}

Placing::~Placing() {
    if (committed_ || mayBeCommitted_) return;
    Files& machine = session_.files();
    // The copies first, then the marks that tell what to clear should this be cut short.
    try {
        for (const std::unique_ptr<StagedFile>& each : staged_) machine.removeCopy(each->target(), run_);
    } catch (const Failure&) {
        return;  // the marks stay, for whoever meets them once this program has let go of them
    }
    unmark(machine, marks_);
}

void Placing::refuseWhatTheListCannotKeep(const std::string& target) {
    if (const auto why = unlistable(target)) {
        throw Failure(cat("No se puede escribir el archivo ", target, ": ", *why, "."));
    }
    // A run that writes a file for each employee puts them in one folder, looked at once.
    if (isOfFolder(target, lookedAt_)) return;
    lookedAt_ = folderOf(target);
    // Cut, it would name a folder that the next start could not find.
    const std::size_t longestFolder = QVBCPEN::table().column("CARPETA")->width;
    if (length(listedFolder(lookedAt_)) > longestFolder) {
        throw Failure(cat("No se puede escribir el archivo ", target, ": el nombre de su carpeta pasa de ",
                          longestFolder, " caracteres."));
    }
}

void Placing::markTheFolderOf(const std::string& target) {
    if (!marks_.empty() && isOfFolder(target, marks_.back().folder)) return;
    const std::string folder = folderOf(target);
    if (held_.contains(folder)) return;
    // Where the company's database lives, for another company's clerk: its name, never its connection's settings.
    if (heading_.empty()) heading_ = markHeading(clip(session_.glo().EMPRESA), session_.db().placeName());
    waiting_.clearWhatUncommittedRunsLeft(folder);
    const Emptied& mark =
        marks_.emplace_back(Emptied{folder, Mark::of(waiting_.company(), run_, listedFolder(folder))});
    try {
        held_.emplace(folder, Held{session_.files().mark(folder, mark.mark.name(), heading_), target});
    } catch (const Failure& failure) {
        marks_.pop_back();
        throw Failure(cat("No se puede escribir el archivo ", target, ": ", failure.what(), "."));
    }
}

void Placing::lookAgain() {
    // The list's rows and the marks' texts, one for each folder, in one pass over the copies: a run that writes a
    // file for each employee stages thousands.
    struct Folder {
        QVBCPEN row;
        std::string mark;
        std::string marked;  // the folder of its mark, as markTheFolderOf() named it
    };
    std::map<std::string, Folder> byFolder;  // by the folder as this program reaches it
    for (const std::unique_ptr<StagedFile>& each : staged_) {
        const std::string target = each->target();
        const std::string identity = each->identity();
        const auto [entry, isNew] = byFolder.try_emplace(each->folder());
        Folder& folder = entry->second;
        if (isNew) {
            markTheFolderOf(target);
            folder.marked = folderOf(target);
            folder.row.CORRIDA = run_;
            folder.row.CARPETA = listedFolder(entry->first);
            folder.mark = heading_;
        }
        qvbc::list(folder.row, {target, identity, each->recorded()});
        addToMark(folder.mark, {identity, target.substr(target.find_last_of("/\\") + 1)});
    }
    // Once this run's marks and copies are there, another company's run that comes to these files stops; one that
    // came meanwhile has left its marks, and this one stops.
    for (auto& [name, folder] : byFolder) {
        const QVBCPEN& row = folder.row;  // a name that the lambda may take
        endMark(folder.mark);
        texts_.emplace(folder.marked, std::move(folder.mark));
        waiting_.lookAgainForAnotherCompanysCopies(name, [&] {
            std::vector<std::string> files;
            for (const ListedFile& file : filesOf(row)) {
                files.push_back(std::filesystem::path(file.target).filename().string());
            }
            return files;
        });
        rows_.push_back(std::move(folder.row));
    }
}

void Placing::aboutToCommit() {
    for (const auto& [folder, text] : texts_) {
        const Held& held = held_.at(folder);
        try {
            held.mark->rewrite(text);
        } catch (const Failure& failure) {
            throw Failure(cat("No se puede escribir el archivo ", held.first, ": ", failure.what(), "."));
        }
    }
    texts_.clear();
}

void Placing::list() {
    if (staged_.empty()) return;
    for (const QVBCPEN& row : rows_) listedLength_[row.CARPETA] = length(row.ARCHIVOS);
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
    // Held until the commit says whether the list is there: that it is free once the line is lost tells that the
    // transaction has ended.
    if (!db.lock(runLock(run_), {}, {})) {
        throw Failure(
            "Otro programa tiene tomada la lista de espera de este pago.|No se generó el archivo. Intente de nuevo.");
    }
    db.insert(receipt);
    const std::vector<QVBCPER> periods = periodRows(receipt);
    if (!periods.empty()) db.insertAll(periods);
    byPeriods_ = !periods.empty();
    db.insertAll(rows_);
    std::vector<QVBCPEN>().swap(rows_);  // a run that writes a file for each employee lists thousands
}

std::vector<QVBCPER> Placing::periodRows(const QVBCCOR& receipt) const {
    const Table& table = QVBCPER::table();
    const auto kept = [&](std::string_view column, std::string_view value) {
        return clip(left(value, table.column(column)->width));
    };
    const auto asKept = [&](const PayrollKey& period) {
        return PayrollKey{kept("TIPO_NOM", period.TIPO_NOM), kept("CLASE_NOM", period.CLASE_NOM),
                          kept("ANO", period.ANO), kept("MES", period.MES), kept("PERIODO", period.PERIODO)};
    };
    std::set<PaidRows> paid;
    std::set<PayrollKey> periods;
    for (const PaidRows& rows : paid_) {
        periods.insert(paid.insert({asKept(rows.period), kept("BANCO", rows.bank)}).first->period);
    }
    // A run of the window's one period needs no more than its receipt.
    if (periods.empty() || periods == std::set{asKept({receipt.TIPO_NOM, receipt.CLASE_NOM, receipt.ANO,
                                                       receipt.MES, receipt.PERIODO})}) {
        return {};
    }
    std::vector<QVBCPER> rows;
    for (const auto& [period, bank] : paid) {
        QVBCPER& row = rows.emplace_back();
        row.CORRIDA = run_;
        row.TIPO_NOM = period.TIPO_NOM;
        row.CLASE_NOM = period.CLASE_NOM;
        row.ANO = period.ANO;
        row.MES = period.MES;
        row.PERIODO = period.PERIODO;
        row.BANCO = bank;
    }
    return rows;
}

void Placing::commit(Database::Transaction& transaction) {
    try {
        transaction.commit();
    } catch (const SqlError&) {
        transaction.rollBack();
        if (!committedAfterAll()) throw;
    }
    committed_ = true;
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
                    {.title = transferWaits,
                     .why =
                         "Se perdió la conexión con la base de datos al registrar el pago. Este programa espera a"
                         " saber si quedó registrado."},
                    [&](std::chrono::milliseconds patience) { return db.lock(runLock(run_), patience, {}); },
                    patienceWithALostLine)) {
                break;
            }
            // Only the run's commit writes its receipt: another program may have put its files in place and
            // emptied its list already.
            return db.exists(Sql("SELECT 1 FROM QVBCCOR WHERE CORRIDA = ?", run_));
        } catch (const Failure&) {
        }
    }
    mayBeCommitted_ = true;
    for (const std::unique_ptr<StagedFile>& each : staged_) each->keep();
    rememberUnknownOutcome();
    throw Failure(
        "No se sabe si el pago quedó registrado: se perdió la conexión con la base de datos al confirmarlo.|No haga"
        " de nuevo la transferencia. Abra de nuevo el programa: si el pago quedó registrado, pondrá sus archivos en"
        " su lugar y lo dirá, y si todavía no puede saberlo, también lo dirá; si no dice nada de él, el pago no"
        " quedó registrado.");
}

void Placing::rememberUnknownOutcome() {
    try {
        rememberUnconfirmed(session_, run_, staged_.front()->target());
    } catch (const Failure& failure) {
        // The next start puts the copies in place if the payment was registered and they still wait, but says
        // nothing once another program has put them there: only the note would make it tell.
        std::string why = failure.what();
        if (why.ends_with('.')) why.pop_back();
        throw Failure(
            cat("No se sabe si el pago quedó registrado: se perdió la conexión con la base de datos al"
                " confirmarlo, y el programa no pudo guardar la nota con que lo diría la próxima vez que se"
                " abra (",
                why, ").|No haga de nuevo la transferencia sin saberlo. ", howToLearnWhetherItWasRegistered));
    }
}

void Placing::finish(const std::function<void()>& letGoOfTheFolders) {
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
    bool unconfirmed = true;  // every file that waits is in its place, but its disk did not say that it will stay
    std::vector<std::string> ownLinesOnly;     // put after what their files held by then
    std::vector<std::string> placedOnChanged;  // the same, as a start tells them, where it placed them itself
    bool cleared = false;
    // Whatever stops it before anything is renamed: the files wait for the next start.
    std::optional<std::string> unreachable;
    try {
        // Whoever holds the database meanwhile may be waiting for this run's folders (locks.h).
        if (!holdTheListOfAtOnce(session_, run_, holding)) letGoOfTheFolders();
        if (!holding && !holdTheListOf(session_, run_, holding)) {
            unreachable = "otro programa tiene ocupada la base de datos";
        } else {
            std::map<std::string, std::size_t> listedNow;
            for (const std::vector<std::string>& row :
                 db.texts(Sql("SELECT CARPETA, LENGTH(ARCHIVOS) FROM QVBCPEN WHERE CORRIDA = ?", run_))) {
                listedNow[row.at(0)] = static_cast<std::size_t>(toNumber(row.at(1)));
            }
            if (listedNow == listedLength_) {
                Placed placed = placeAll(machine, staged_);
                for (PlacingTrouble& trouble : placed.troubles) {
                    const StagedFile& file = *staged_[trouble.file];
                    left[listedFolder(file.folder())].push_back({file.target(), file.identity(), file.recorded()});
                    troubles.push_back(std::move(trouble.why));
                    unconfirmed = unconfirmed && trouble.inPlace;
                }
                for (const std::size_t each : placed.ownLinesOnly) ownLinesOnly.push_back(staged_[each]->target());
            } else if (listedNow.empty() && !db.exists(Sql("SELECT 1 FROM QVBCCOR WHERE CORRIDA = ?", run_))) {
                cleared = true;
            } else {
                // Another program has put some of them in place meanwhile, and taken them off the list.
                const Outcome outcome = placeListed(
                    session_, run_, db.all<QVBCPEN>(Sql("SELECT * FROM QVBCPEN WHERE CORRIDA = ?", run_)), left);
                troubles = outcome.troubles;
                unconfirmed = false;
                placedOnChanged = outcome.ownLinesOnly;
                std::ranges::copy(outcome.missing, std::back_inserter(troubles));
                std::ranges::copy(outcome.unknown, std::back_inserter(troubles));
            }
        }
    } catch (const SqlError& refusal) {
        unreachable = reasonOf(refusal);
    } catch (const Failure& failure) {
        unreachable = failure.what();
    }
    if (unreachable) throw unreached(*unreachable);
    if (cleared) throw Failure(clearAway());
    // No copy of the run waits in these folders: should the list not change now, it names files in place, which is
    // all that the next start needs to take them off.
    std::vector<Emptied> emptied;
    std::ranges::copy_if(marks_, std::back_inserter(emptied),
                         [&](const Emptied& each) { return !left.contains(listedFolder(each.folder)); });
    unmark(machine, emptied);
    try {
        relist(db, run_, left);
        if (left.empty()) {
            db.execute(Sql("DELETE FROM QVBCCOR WHERE CORRIDA = ?", run_));
            if (byPeriods_) db.execute(Sql("DELETE FROM QVBCPER WHERE CORRIDA = ?", run_));
        }
        holding->commit();
    } catch (const Failure&) {
        // What is in place, the next start finds in place, and takes off the list then.
    }
    if (troubles.empty() && ownLinesOnly.empty() && placedOnChanged.empty()) return;
    std::size_t waiting = 0;
    for (const auto& [folder, files] : left) waiting += files.size();
    waiting = std::max<std::size_t>(waiting, 1);
    // Named as the next run and the next start name it, with what lets its folder take it.
    RegisteredPayment payment;
    try {
        payment = paymentOf(db, run_);
    } catch (const Failure&) {
        // Told as a registered payment all the same.
    }
    if (troubles.empty() && !ownLinesOnly.empty()) throw Failure(addedToWhatChanged(ownLinesOnly));
    if (troubles.empty()) throw Failure(cat(placedOnChanged.front(), "|No haga de nuevo la transferencia."));
    // Renamed into their places: a start makes sure that they stay there.
    if (unconfirmed) throw Failure(inPlaceUnconfirmed(waiting, troubles.front()));
    throw Failure(cat(filesWaiting(waiting, troubles.front(), placedOnceTheFolderLetsIt(waiting)), "|Es ",
                      named(payment), ". ", whatToDoWhenRefused(payment, troubles.front())));
}

std::string Placing::clearAway() {
    Files& machine = session_.files();
    // What the clerk is told is what the disk holds: another program may have put the files in place before the
    // clearing.
    std::vector<std::string> inPlace;
    std::size_t notPlaced = 0;
    bool allGone = true;
    for (const std::unique_ptr<StagedFile>& each : staged_) {
        const std::string target = each->target();
        if (machine.copyBeside(target, run_)) {
            ++notPlaced;
            try {
                machine.removeCopy(target, run_);
            } catch (const Failure&) {
                // Its mark stays, and the company's next run into that folder clears it away.
                allGone = false;
            }
        } else if (machine.holdsCopy(target, each->identity())) {
            inPlace.push_back(target);
        }
    }
    if (allGone) unmark(machine, marks_);
    if (inPlace.empty()) return clearedMeanwhile(staged_.size(), staged_.front()->target());
    return clearedAfterPlacing(inPlace, notPlaced);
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
