#include "common/platform/placing.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <filesystem>
#include <random>
#include <set>

#include "common/platform/window.h"
#include "common/tables.h"
#include "common/text.h"

namespace qvbc {
namespace {

// Long enough for another program to put a large run's files in place on a slow disk.
constexpr std::chrono::seconds patienceWithAnotherProgram{90};
// Long enough for the server to end the transaction of a line that was cut.
constexpr std::chrono::seconds patienceWithALostLine{15};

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

// Held by a run from just before it writes its copies into the folder until its commit.
std::string folderLock(std::string_view folder) {
    return cat("QVBC0 QVBCPEN CARPETA ", folder);
}

std::string folderOf(const std::string& target) {
    return std::filesystem::path(target).parent_path().string();
}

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

const std::string_view placingElsewhere =
    "Otro programa está poniendo en su lugar los archivos de un pago ya registrado. Este programa espera a que"
    " termine.";

// Begins a transaction that holds the run's list; false while another program still does after a while.
bool holdList(Session& session, const std::string& run, std::optional<Database::Transaction>& transaction) {
    Database& db = session.db();
    const bool begun = patiently(session, placingElsewhere, [&](std::chrono::milliseconds patience) {
        transaction.emplace(db, patience, nullptr);
        if (transaction->held()) return true;
        transaction.reset();
        return false;
    });
    if (!begun) return false;
    if (patiently(session, placingElsewhere,
                  [&](std::chrono::milliseconds patience) { return db.lock(runLock(run), patience, {}); })) {
        return true;
    }
    transaction.reset();
    return false;
}

// What putting a run's listed files in place came to.
struct Outcome {
    std::size_t placed = 0;
    std::vector<std::string> troubles;  // why each file that still waits could not be put in place
};

// Puts in place, of the files that the rows list, each whose copy still lies beside it; the others are left
// listed. Each folder's renames are made to last once.
Outcome placeListed(Files& machine, const std::vector<QVBCPEN>& rows,
                    std::map<std::string, std::vector<ListedFile>>& left) {
    Outcome outcome;
    for (const QVBCPEN& row : rows) {
        bool renamed = false;
        for (ListedFile& file : filesOf(row)) {
            try {
                if (machine.placeLeftOver(file.target, file.identity)) {
                    renamed = true;
                    ++outcome.placed;
                }
            } catch (const Failure& failure) {
                outcome.troubles.emplace_back(failure.what());
                left[row.CARPETA].push_back(std::move(file));
            }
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

std::string_view placedAtTheNextStart(std::size_t files) {
    return files == 1 ? ". La próxima vez que se abra el programa lo pondrá en su lugar."
                      : ". La próxima vez que se abra el programa los pondrá en su lugar.";
}

}  // namespace

WaitingFiles::WaitingFiles(Session& session) : session_(session) {}

WaitingFiles::ByTarget WaitingFiles::read() {
    ByTarget listed;
    session_.db().each<QVBCPEN>(Sql("SELECT * FROM QVBCPEN"), [&](const QVBCPEN& row) {
        for (ListedFile& file : filesOf(row)) {
            listed.insert_or_assign(std::move(file.target), Listed{row.CORRIDA, std::move(file.identity)});
        }
    });
    return listed;
}

void WaitingFiles::settle(const std::string& target) {
    if (!listed_) listed_ = read();
    const auto found = listed_->find(target);
    if (found == listed_->end()) return;
    const std::string run = found->second.run;
    Database& db = session_.db();
    const auto [entry, isNew] = held_.try_emplace(run);
    Held& held = entry->second;
    if (isNew) {
        // Within the run's own transaction, which holds the list until it ends.
        if (!patiently(session_, placingElsewhere,
                       [&](std::chrono::milliseconds patience) { return db.lock(runLock(run), patience, {}); })) {
            held_.erase(entry);
            throw Failure(cat("Otro programa sigue poniendo en su lugar el archivo ", target,
                              ", de un pago ya registrado.|No se generó el archivo. Intente de nuevo cuando el"
                              " otro termine."));
        }
        db.each<QVBCPEN>(Sql("SELECT * FROM QVBCPEN WHERE CORRIDA = ?", run), [&](const QVBCPEN& row) {
            for (ListedFile& file : filesOf(row)) {
                held.files[row.CARPETA].insert_or_assign(std::move(file.target), std::move(file.identity));
            }
        });
    }
    std::map<std::string, std::string>& inFolder = held.files[folderOf(target)];
    const auto listed = inFolder.find(target);
    if (listed != inFolder.end()) {
        try {
            if (session_.files().placeLeftOver(target, listed->second)) {
                held.renamedIn.insert(folderOf(target));
            }
        } catch (const Failure& failure) {
            throw Failure(cat(failure.what(),
                              "|Es de un pago ya registrado: hasta que esté en su lugar, ningún otro pago puede"
                              " escribir ese archivo."));
        }
        inFolder.erase(listed);
        held.changed = true;
    }
    listed_->erase(found);
}

void WaitingFiles::requireNoneListedSince(const std::vector<std::string>& targets) {
    Database& db = session_.db();
    // What this run put in place goes off the lists that it holds, with its commit.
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
    std::set<std::string> folders;
    for (const std::string& target : targets) folders.insert(folderOf(target));
    for (const std::string& folder : folders) {
        if (!patiently(
                session_,
                cat("Otro programa está registrando un pago con archivos en la carpeta ", folder,
                    ". Esta transferencia espera a que termine."),
                [&](std::chrono::milliseconds patience) { return db.lock(folderLock(folder), patience, {}); })) {
            throw Failure(cat("Otro programa sigue registrando un pago con archivos en la carpeta ", folder,
                              ".|No se generó el archivo. Intente de nuevo cuando el otro termine."));
        }
    }
    const ByTarget now = read();
    for (const std::string& target : targets) {
        if (now.contains(target)) {
            throw Failure(cat("Otro programa acaba de registrar un pago que escribe el archivo ", target,
                              ".|No se generó el archivo. Haga de nuevo la transferencia."));
        }
    }
}

Placing::Placing(Session& session, const std::vector<std::unique_ptr<StagedFile>>& staged)
    : session_(session), run_(newRunNumber()), staged_(staged) {
    if (staged.empty()) return;
    std::map<std::string, QVBCPEN> byFolder;
    for (const std::unique_ptr<StagedFile>& each : staged) {
        const std::string folder = each->folder();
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
    Database& db = session_.db();
    // Free, being the run's own; held until the commit says whether the list is there.
    db.lock(runLock(run_), {}, {});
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
            return db.exists(Sql("SELECT 1 FROM QVBCPEN WHERE CORRIDA = ?", run_));
        } catch (const Failure&) {
        }
    }
    for (const std::unique_ptr<StagedFile>& each : staged_) each->keep();
    throw Failure(
        "No se sabe si el pago quedó registrado: se perdió la conexión con la base de datos al confirmarlo.|No haga"
        " de nuevo la transferencia. Abra de nuevo el programa: si el pago quedó registrado, pondrá sus archivos en"
        " su lugar y lo dirá; si no lo dice, el pago no quedó registrado.");
}

void Placing::finish() {
    if (staged_.empty()) return;
    Database& db = session_.db();
    Files& machine = session_.files();
    // The ledger now says that these payments were made, so one file's trouble must not lose the others.
    for (const std::unique_ptr<StagedFile>& each : staged_) each->keep();
    std::optional<Database::Transaction> holding;
    const auto unreached = [&](std::string_view reason) {
        return Failure(
            filesWaiting(staged_.size(),
                         cat("No se pudo poner en su lugar el archivo ", staged_.front()->target(), ": ", reason),
                         placedAtTheNextStart(staged_.size())));
    };
    try {
        if (!holdList(session_, run_, holding)) throw unreached("otro programa tiene ocupada la base de datos");
    } catch (const SqlError& refusal) {
        throw unreached(refusal.what());
    }
    std::map<std::string, std::size_t> listedNow;
    for (const std::vector<std::string>& row :
         db.texts(Sql("SELECT CARPETA, LENGTH(ARCHIVOS) FROM QVBCPEN WHERE CORRIDA = ?", run_))) {
        listedNow[row.at(0)] = static_cast<std::size_t>(toNumber(row.at(1)));
    }
    std::map<std::string, std::vector<ListedFile>> left;
    std::vector<std::string> troubles;
    if (listedNow == listedLength_) {
        for (PlacingTrouble& trouble : placeAll(machine, staged_)) {
            const StagedFile& file = *staged_[trouble.file];
            left[file.folder()].push_back({file.target(), file.identity()});
            troubles.push_back(std::move(trouble.why));
        }
    } else {
        // Another program has put some of them in place meanwhile, and taken them off the list.
        troubles = placeListed(machine, db.all<QVBCPEN>(Sql("SELECT * FROM QVBCPEN WHERE CORRIDA = ?", run_)), left)
                       .troubles;
    }
    try {
        relist(db, run_, left);
        holding->commit();
    } catch (const SqlError&) {
        // What is in place, the next start finds gone from beside its place, and takes off the list then.
    }
    if (troubles.empty()) return;
    throw Failure(filesWaiting(troubles.size(), troubles.front(), placedAtTheNextStart(troubles.size())));
}

std::optional<std::string> finishWaitingFiles(Session& session) {
    Database& db = session.db();
    std::set<std::string> runs;
    for (const std::vector<std::string>& row : db.texts(Sql("SELECT DISTINCT CORRIDA FROM QVBCPEN"))) {
        runs.insert(row.at(0));
    }
    if (runs.empty()) return std::nullopt;

    std::size_t placed = 0;
    std::vector<std::string> troubles;
    bool busy = false;
    for (const std::string& run : runs) {
        std::optional<Database::Transaction> holding;
        if (!holdList(session, run, holding)) {
            busy = true;
            continue;
        }
        // Its own run, or another program, may have finished it meanwhile: then it is no longer listed.
        const std::vector<QVBCPEN> rows = db.all<QVBCPEN>(Sql("SELECT * FROM QVBCPEN WHERE CORRIDA = ?", run));
        if (rows.empty()) continue;
        std::map<std::string, std::vector<ListedFile>> left;
        Outcome outcome = placeListed(session.files(), rows, left);
        relist(db, run, left);
        holding->commit();
        placed += outcome.placed;
        std::ranges::move(outcome.troubles, std::back_inserter(troubles));
    }
    std::vector<std::string> told;
    if (!troubles.empty()) {
        told.push_back(cat(troubles.size() == 1
                               ? std::string("Un archivo de un pago ya registrado sigue sin poder ponerse en su"
                                             " lugar.|")
                               : cat(troubles.size(),
                                     " archivos de un pago ya registrado siguen sin poder ponerse en su lugar. El"
                                     " primero:|"),
                           troubles.front(), ". La próxima vez que se abra el programa se intentará de nuevo."));
    } else if (placed > 0) {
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
    if (told.empty()) return std::nullopt;
    return join(told, "|");
}

}  // namespace qvbc
