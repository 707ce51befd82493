#include "common/platform/placing.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <filesystem>
#include <random>

#include "common/platform/window.h"
#include "common/text.h"

namespace qvbc {
namespace {

// Long enough for another program to put a large run's files in place on a slow disk, or to pay a large payroll.
constexpr std::chrono::seconds patienceWithAnotherProgram{90};
// Long enough for the server to end the transaction of a line that was cut.
constexpr std::chrono::seconds patienceWithALostLine{15};

// Where a program keeps the runs whose commit it could not confirm, for its next start.
constexpr std::string_view unconfirmedRuns = "QVBCCOR.txt";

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

// Held by whoever puts the run's files in place, or takes them off its list, until its transaction ends. On a
// SQLite file the write lock of that transaction does the same.
std::string runLock(std::string_view run) {
    return cat("QVBC0 QVBCPEN CORRIDA ", run);
}

// Held alone by a run that writes a file for each employee, and shared by every other run that writes files, from
// its first file until its commit.
const std::string everyFileLock = "QVBC0 QVBCPEN ARCHIVOS";

std::string ownName(const std::string& target) {
    return upper(std::filesystem::path(target).filename().string());
}

// Held by a run from its first look at a file of that name, in whatever folder, until its commit: two machines may
// reach one shared folder under two names, and a server's folders may not tell letter case apart.
std::string fileLock(const std::string& target) {
    return cat("QVBC0 QVBCPEN ARCHIVO ", ownName(target));
}

std::string folderOf(const std::string& target) {
    return std::filesystem::path(target).parent_path().string();
}

struct ListedFile {
    std::string target;  // its full name
    std::string identity;
};

std::vector<ListedFile> filesOf(const QVBCPEN& row) {
    std::vector<ListedFile> files;
    for (const std::string& line : split(row.ARCHIVOS, '\n')) {
        const std::size_t tab = line.find('\t');
        if (tab != std::string::npos) files.push_back({row.CARPETA + line.substr(tab + 1), line.substr(0, tab)});
    }
    return files;
}

// The name goes on from the folder's, with whatever the system puts between them.
void list(QVBCPEN& row, std::string_view identity, std::string_view target) {
    row.ARCHIVOS.append(identity).append("\t").append(target.substr(row.CARPETA.size())) += '\n';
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
        for (const ListedFile& file : files) list(row, file.identity, file.target);
    }
    if (!rows.empty()) db.insertAll(rows);
}

// Tries `attempt` at once, and while another program holds what it needs, again for a while in a window that
// says so.
bool patiently(Session& session, std::string_view why,
               const std::function<bool(std::chrono::milliseconds)>& attempt,
               std::chrono::milliseconds patience = patienceWithAnotherProgram) {
    if (attempt({})) return true;
    Window waiting("Transferencia en espera");
    waiting.line();
    waiting.label(std::string(why));
    bool done = false;
    session.showDuring(waiting, [&] { done = attempt(patience); });
    return done;
}

bool lockPatiently(Session& session, std::string_view why, const std::string& name) {
    return patiently(session, why,
                     [&](std::chrono::milliseconds patience) { return session.db().lock(name, patience, {}); });
}

const std::string_view placingElsewhere =
    "Otro programa está poniendo en su lugar los archivos de un pago ya registrado. Este programa espera a que"
    " termine.";
// On a SQLite file, whatever another program writes keeps this one from taking the list.
const std::string_view writingElsewhere =
    "Otro programa está escribiendo en la base de datos de la compañía. Este programa espera a que termine para"
    " poner en su lugar los archivos de un pago ya registrado.";

// Begins a transaction that holds the run's list; false while another program still does after a while.
bool holdList(Session& session, const std::string& run, std::optional<Database::Transaction>& transaction) {
    Database& db = session.db();
    const bool begun = patiently(session, writingElsewhere, [&](std::chrono::milliseconds patience) {
        transaction.emplace(db, patience, nullptr);
        if (transaction->held()) return true;
        transaction.reset();
        return false;
    });
    if (!begun) return false;
    if (lockPatiently(session, placingElsewhere, runLock(run))) return true;
    transaction.reset();
    return false;
}

// In the clerk's words: the driver's own are English.
std::string_view reasonOf(const SqlError& /*refusal*/) {
    return "la base de datos no respondió";
}

// Which payment a run's list is of, as its receipt tells; nothing for a list entered before there were receipts.
std::string paymentOf(Database& db, const std::string& run) {
    const std::optional<QVBCCOR> receipt = db.first<QVBCCOR>(Sql("SELECT * FROM QVBCCOR WHERE CORRIDA = ?", run));
    if (!receipt) return "de un pago ya registrado";
    return cat("del pago ya registrado de la nómina ", clip(receipt->TIPO_NOM), " ", clip(receipt->CLASE_NOM),
               ", período ", clip(receipt->ANO), " ", clip(receipt->MES), " ", clip(receipt->PERIODO), ", banco ",
               clip(receipt->BANCO));
}

std::string missing(const std::string& target, std::string_view payment) {
    return cat("No se encuentra la copia terminada del archivo ", target, ", ", target, ".nuevo, ", payment, ".");
}

std::string noFolder(const std::string& target) {
    return cat("No se pudo poner en su lugar el archivo ", target,
               ": la carpeta no existe.|El archivo terminado"
               " quedó en ",
               target, ".nuevo");
}

// Why a run stops on a file that waits.
const std::string_view untilThen =
    "|Es de un pago ya registrado: hasta que esté en su lugar, ningún otro pago puede escribir ese archivo.";

const std::string_view whatToDoWhenMissing =
    "Si su carpeta está en un disco o en la red y no está conectada, conéctela y abra de nuevo el programa. Si la"
    " copia se perdió, borre los pagos registrados de ese período (Herramientas, Borrar los pagos registrados de un"
    " período) y haga de nuevo la transferencia.";

// What putting a run's listed files in place came to.
struct Outcome {
    std::size_t placed = 0;
    std::vector<std::string> troubles;  // why each file that still waits could not be put in place
    std::vector<std::string> missing;   // each file whose copy is nowhere to be seen
    bool folderMissing = false;         // among the troubles
};

// Puts in place, of the files that the rows list, each whose copy still lies beside it, and takes off the list
// each that is in place already; the others are left listed. Each folder's renames are made to last once.
Outcome placeListed(Session& session, const std::string& run, const std::vector<QVBCPEN>& rows,
                    std::map<std::string, std::vector<ListedFile>>& left) {
    Outcome outcome;
    Files& machine = session.files();
    std::optional<std::string> payment;
    for (const QVBCPEN& row : rows) {
        bool renamed = false;
        for (ListedFile& file : filesOf(row)) {
            try {
                switch (machine.placeLeftOver(file.target, file.identity)) {
                    case LeftOver::Placed:
                        renamed = true;
                        ++outcome.placed;
                        continue;
                    case LeftOver::AlreadyInPlace: continue;
                    case LeftOver::NotFound:
                        if (!payment) payment = paymentOf(session.db(), run);
                        outcome.missing.push_back(missing(file.target, *payment));
                        break;
                    case LeftOver::NoFolder:
                        outcome.troubles.push_back(noFolder(file.target));
                        outcome.folderMissing = true;
                        break;
                }
            } catch (const Failure& failure) {
                outcome.troubles.emplace_back(failure.what());
            }
            left[row.CARPETA].push_back(std::move(file));
        }
        if (renamed) machine.makeLasting(row.CARPETA);
    }
    return outcome;
}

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

// Whether the commit of each run that this program could not confirm was made, as far as the database can now
// tell: those that it cannot tell yet stay remembered.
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

}  // namespace

WaitingFiles::WaitingFiles(Session& session) : session_(session) {}

WaitingFiles::ByName WaitingFiles::read() {
    ByName listed;
    session_.db().each<QVBCPEN>(Sql("SELECT * FROM QVBCPEN"), [&](const QVBCPEN& row) {
        for (ListedFile& file : filesOf(row)) {
            std::string name = ownName(file.target);
            listed.emplace(std::move(name), Listed{std::move(file.target), row.CORRIDA, std::move(file.identity)});
        }
    });
    return listed;
}

void WaitingFiles::hold(const std::string& target) {
    if (holdsEveryFile_) return;
    if (heldNames_.empty()) {
        if (!session_.db().lockShared(everyFileLock, {}, {}) &&
            !patiently(session_,
                       "Otro programa está registrando un pago que escribe un archivo para cada empleado. Esta"
                       " transferencia espera a que termine.",
                       [&](std::chrono::milliseconds patience) {
                           return session_.db().lockShared(everyFileLock, patience, {});
                       })) {
            throw Failure(
                "Otro programa sigue registrando un pago que escribe un archivo para cada empleado.|No se generó el"
                " archivo. Intente de nuevo cuando el otro termine.");
        }
    }
    const std::string name = ownName(target);
    if (heldNames_.contains(name)) return;
    if (!lockPatiently(session_,
                       cat("Otro programa está registrando un pago que escribe el archivo ", target,
                           ". Esta transferencia espera a que termine."),
                       fileLock(target))) {
        throw Failure(cat("Otro programa sigue registrando un pago que escribe el archivo ", target,
                          ".|No se generó el archivo. Intente de nuevo cuando el otro termine."));
    }
    heldNames_.insert(name);
    // What another program's run committed until now is in the list from here on.
    listed_.reset();
}

void WaitingFiles::holdEveryFile() {
    if (holdsEveryFile_) return;
    if (!lockPatiently(
            session_,
            "Otro programa está registrando un pago con archivos. Esta transferencia espera a que termine.",
            everyFileLock)) {
        throw Failure(
            "Otro programa sigue registrando un pago con archivos.|No se generó el archivo. Intente de nuevo cuando"
            " el otro termine.");
    }
    holdsEveryFile_ = true;
    listed_.reset();
}

WaitingFiles::Held& WaitingFiles::holdListOf(const std::string& run, const std::string& target) {
    const auto [entry, isNew] = held_.try_emplace(run);
    Held& held = entry->second;
    if (!isNew) return held;
    // Within this run's own transaction, which holds the list until it ends.
    if (!lockPatiently(session_, placingElsewhere, runLock(run))) {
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
    hold(target);
    if (!listed_) listed_ = read();
    if (listed_->empty()) return;
    const auto [from, to] = listed_->equal_range(ownName(target));
    if (from == to) return;
    std::vector<Listed> found;
    for (auto each = from; each != to; ++each) found.push_back(each->second);
    listed_->erase(from, to);
    for (const Listed& listed : found) {
        const std::optional<LeftOver> outcome = placeAs(target, listed);
        // Under another name of its folder, what is not found here is another folder's.
        if (listed.target != target) continue;
        if (outcome == LeftOver::NotFound) {
            throw Failure(
                cat(missing(target, paymentOf(session_.db(), listed.run)), untilThen, " ", whatToDoWhenMissing));
        }
        if (outcome == LeftOver::NoFolder) {
            throw Failure(cat(noFolder(target), untilThen, " ", whatToDoWhenMissing));
        }
    }
}

// Its own name, or another of the same folder, as two machines map one share: the copy that lies beside this run's
// file, or the file itself, is the one that the list names when it is that copy, byte for byte. Bytes alike in
// another folder of the same name could only be another run of the same payment, which the ledger has replaced.
std::optional<LeftOver> WaitingFiles::placeAs(const std::string& target, const Listed& listed) {
    Held& held = holdListOf(listed.run, listed.target);
    std::map<std::string, std::string>& inFolder = held.files[folderOf(listed.target)];
    const auto still = inFolder.find(listed.target);
    // Another program has put it in place meanwhile.
    if (still == inFolder.end()) return std::nullopt;
    LeftOver outcome{};
    try {
        outcome = session_.files().placeLeftOver(target, still->second);
    } catch (const Failure& failure) {
        throw Failure(cat(failure.what(), untilThen));
    }
    if (outcome == LeftOver::NotFound || outcome == LeftOver::NoFolder) return outcome;
    if (outcome == LeftOver::Placed) held.renamedIn.insert(folderOf(target));
    inFolder.erase(still);
    held.changed = true;
    return outcome;
}

void WaitingFiles::takeSettledOffTheirLists() {
    Database& db = session_.db();
    for (auto& [run, held] : held_) {
        for (const std::string& folder : held.renamedIn) session_.files().makeLasting(folder);
        if (!held.changed) continue;
        std::map<std::string, std::vector<ListedFile>> left;
        for (const auto& [folder, files] : held.files) {
            for (const auto& [target, identity] : files) left[folder].push_back({target, identity});
        }
        relist(db, run, left);
    }
    held_.clear();
}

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
    Files& machine = session_.files();
    try {
        std::vector<std::pair<std::string, std::string>> runs = unconfirmed(machine);
        runs.emplace_back(run_, staged_.front()->target());
        keepUnconfirmed(machine, runs);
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

std::optional<std::string> finishWaitingFiles(Session& session) {
    Database& db = session.db();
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
            relist(db, run, left);
            holding->commit();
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
            throw Failure(
                "Otro programa está poniendo en su lugar los archivos de un pago de ese período.|No se borró nada."
                " Intente de nuevo cuando el otro termine.");
        }
        db.each<QVBCPEN>(Sql("SELECT * FROM QVBCPEN WHERE CORRIDA = ?", run),
                         [&](const QVBCPEN& listed) { forgotten += filesOf(listed).size(); });
        db.execute(Sql("DELETE FROM QVBCPEN WHERE CORRIDA = ?", run));
        db.execute(Sql("DELETE FROM QVBCCOR WHERE CORRIDA = ?", run));
    }
    return forgotten;
}

}  // namespace qvbc
