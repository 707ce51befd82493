#include "common/platform/unconfirmed_commits.h"

#include <algorithm>
#include <cctype>

#include "common/platform/waiting_list.h"
#include "common/text.h"

namespace qvbc {
namespace {

// Each run that this program could not confirm is kept in its home folder as QVBCCOR-RUN.txt: the company's name
// on its first line, the run's first file on the second.
constexpr std::string_view runFileBegins = "QVBCCOR-";
constexpr std::string_view runFileEnds = ".txt";
// Where the program kept them all before they named their company, one to a line: the run's number, a tab, its
// first file.
constexpr std::string_view earlierList = "QVBCCOR.txt";

struct Unconfirmed {
    std::string run;
    std::string company;
    std::string file;
};

std::string fileOf(std::string_view run) {
    return cat(runFileBegins, run, runFileEnds);
}

void keep(Files& machine, const Unconfirmed& run) {
    const std::unique_ptr<StagedFile> staged =
        machine.stage(machine.inHome(fileOf(run.run)), cat(run.company, "\n", run.file, "\n"));
    staged->publish();
    machine.makeLasting(staged->folder());
}

// Keeps each run of the earlier list in a file of its own, as a run of the company now open: the list named none.
void keepEarlierList(Files& machine, const std::string& company) {
    const std::optional<std::string> listed = machine.read(machine.inHome(earlierList));
    if (!listed) return;
    for (const std::string& line : split(*listed, '\n')) {
        const std::size_t tab = line.find('\t');
        if (tab == std::string::npos) continue;
        const Unconfirmed run{line.substr(0, tab), company, line.substr(tab + 1)};
        // A run's number is letters and digits, and becomes the name of its file.
        if (run.run.empty() || !std::ranges::all_of(run.run, [](unsigned char c) { return std::isalnum(c); })) {
            continue;
        }
        if (!machine.exists(machine.inHome(fileOf(run.run)))) keep(machine, run);
    }
    machine.removeFromHome(earlierList);
}

// The runs that programs of this home folder could not confirm, of whatever company.
std::vector<Unconfirmed> remembered(Files& machine) {
    std::vector<Unconfirmed> runs;
    for (const std::string& name : machine.namesInHome(runFileBegins)) {
        // Not the copy that a program stopped while it wrote one left beside it.
        if (!name.ends_with(runFileEnds) || name.size() == runFileBegins.size() + runFileEnds.size()) continue;
        std::optional<std::string> kept;
        try {
            kept = machine.read(machine.inHome(name));
        } catch (const Failure&) {
            continue;  // asked of at a later start
        }
        // Another program of this folder may have just learned of it.
        if (!kept) continue;
        const std::vector<std::string> lines = split(*kept, '\n');
        if (lines.size() < 2) continue;
        runs.push_back({name.substr(runFileBegins.size(), name.size() - runFileBegins.size() - runFileEnds.size()),
                        lines[0], lines[1]});
    }
    return runs;
}

std::string notKnownYet(const Unconfirmed& run) {
    return cat("Todavía no se sabe si quedó registrado el pago del archivo ", run.file,
               ". No lo haga de nuevo: la próxima vez que se abra el programa se sabrá.");
}

// Whether the run's commit was made; nothing while it cannot be known yet.
std::optional<bool> madeAfterAll(Session& session, const Unconfirmed& run) {
    Database& db = session.db();
    std::optional<Database::Transaction> asking;
    // On a SQLite file, whatever another program writes keeps this one from the receipt.
    const std::string writing =
        cat("Otro programa está escribiendo en la base de datos de la compañía. Este programa espera a que termine"
            " para saber si quedó registrado el pago del archivo ",
            run.file, ".");
    if (!beginPatiently(session, asking, {.why = writing})) return std::nullopt;
    // Free once the transaction that entered the receipt has ended, one way or the other.
    const std::string lost = cat("Se perdió la conexión con la base de datos al registrar el pago del archivo ",
                                 run.file, ". Este programa espera a saber si quedó registrado.");
    if (!patiently(
            session, {.why = lost},
            [&](std::chrono::milliseconds patience) { return db.lock(runLock(run.run), patience, {}); },
            patienceWithALostLine)) {
        return std::nullopt;
    }
    if (!db.exists(Sql("SELECT 1 FROM QVBCCOR WHERE CORRIDA = ?", run.run))) return false;
    if (!db.exists(Sql("SELECT 1 FROM QVBCPEN WHERE CORRIDA = ?", run.run))) {
        db.execute(Sql("DELETE FROM QVBCCOR WHERE CORRIDA = ?", run.run));
    }
    asking->commit();
    return true;
}

}  // namespace

void rememberUnconfirmed(Session& session, const std::string& run, const std::string& file) {
    keep(session.files(), {run, session.db().company(), file});
}

std::vector<std::string> confirmRuns(Session& session) {
    Files& machine = session.files();
    const std::string& company = session.db().company();
    try {
        keepEarlierList(machine, company);
    } catch (const Failure&) {
        // What it has kept so far is asked of now, and the rest at a later start.
    }
    std::vector<Unconfirmed> runs;
    try {
        runs = remembered(machine);
    } catch (const Failure&) {
        return {};
    }
    std::vector<std::string> told;
    bool lineLost = false;
    for (const Unconfirmed& run : runs) {
        // Another company's is asked of when that company is open.
        if (run.company != company) continue;
        std::optional<bool> made;
        if (!lineLost) {
            try {
                made = madeAfterAll(session, run);
            } catch (const SqlError&) {
                // This run's question was refused; the others are asked all the same.
            } catch (const Failure&) {
                // No line to the database can be had: each of the others would wait for one as long again.
                lineLost = true;
            }
        }
        if (!made) {
            told.push_back(notKnownYet(run));
            continue;
        }
        if (*made) {
            told.push_back(
                cat("El pago del archivo ", run.file,
                    ", que no se supo si había quedado registrado, sí quedó registrado: sus archivos están"
                    " en su lugar o esperan ponerse en él. No haga de nuevo ese pago."));
        }
        try {
            machine.removeFromHome(fileOf(run.run));
        } catch (const Failure&) {
            // Told once more at the next start, which is no harm.
        }
    }
    return told;
}

}  // namespace qvbc
