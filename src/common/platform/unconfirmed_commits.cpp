#include "common/platform/unconfirmed_commits.h"

#include <algorithm>
#include <cctype>

#include "common/platform/company.h"
#include "common/platform/locks.h"
#include "common/text.h"

namespace qvbc {
namespace {

// Each run that this program could not confirm is kept in its home folder as QVBCCOR-RUN.txt: the company's code on
// its first line, the run's first file on the second. Written beside its place and then renamed, it is never seen
// half-written.
constexpr std::string_view runFileBegins = "QVBCCOR-";
constexpr std::string_view runFileEnds = ".txt";
// Where the program kept them all before they named their company, one to a line: the run's number, a tab, its
// first file.
constexpr std::string_view earlierList = "QVBCCOR.txt";
// The company of a run of that list, which could be any.
constexpr std::string_view anyCompany;

struct Unconfirmed {
    std::string run;
    std::string company;      // its code; or, as an earlier version kept it, its setting; empty for any
    std::string file;         // empty where the run's file cannot be read
    std::string keptIn = {};  // that file's full name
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

// A run's number is letters and digits, and becomes the name of its file.
bool isRunNumber(std::string_view run) {
    return !run.empty() && std::ranges::all_of(run, [](unsigned char c) { return std::isalnum(c) != 0; });
}

// Keeps each run of the earlier list in a file of its own, as a run of any company: the list named none, so each
// is asked of every company that opens, and goes once one's receipt tells it.
void keepEarlierList(Files& machine) {
    const std::optional<std::string> listed = machine.read(machine.inHome(earlierList));
    if (!listed) return;
    for (const std::string& line : split(*listed, '\n')) {
        const std::size_t tab = line.find('\t');
        if (tab == std::string::npos) continue;
        const Unconfirmed run{line.substr(0, tab), std::string(anyCompany), line.substr(tab + 1)};
        if (isRunNumber(run.run) && !machine.exists(machine.inHome(fileOf(run.run)))) keep(machine, run);
    }
    machine.removeFromHome(earlierList);
}

// The runs that programs of this home folder could not confirm, of whatever company. One whose file cannot be read
// is there too, with no file named.
std::vector<Unconfirmed> remembered(Files& machine) {
    std::vector<Unconfirmed> runs;
    for (const std::string& name : machine.namesInHome(runFileBegins)) {
        // Not the copy that a program stopped while it wrote one left beside it.
        if (!name.ends_with(runFileEnds)) continue;
        const std::string run =
            name.substr(runFileBegins.size(), name.size() - runFileBegins.size() - runFileEnds.size());
        if (!isRunNumber(run)) continue;
        std::optional<std::string> kept;
        try {
            kept = machine.read(machine.inHome(name));
            // Another program of this folder may have just learned of it.
            if (!kept) continue;
        } catch (const Failure&) {
        }
        const std::vector<std::string> lines = kept ? split(*kept, '\n') : std::vector<std::string>();
        if (lines.size() < 2 || isBlank(lines[1])) {
            runs.push_back({run, std::string(anyCompany), {}, machine.inHome(name)});
        } else {
            runs.push_back({run, lines[0], lines[1], machine.inHome(name)});
        }
    }
    return runs;
}

std::string notKnownYet(const Unconfirmed& run) {
    return cat("Todavía no se sabe si quedó registrado el pago del archivo ", run.file,
               ". No lo haga de nuevo: la próxima vez que se abra el programa se sabrá.");
}

std::string cannotBeRead(const Unconfirmed& run) {
    return cat("El programa guardó en ", run.keptIn,
               " un pago cuyo registro no pudo confirmar, pero ese archivo no se puede leer: no se sabe si el pago"
               " quedó registrado en esta compañía ni de qué archivo es.|No haga de nuevo ningún pago sin saberlo."
               " Cuando lo sepa, borre ese archivo.");
}

// Whether the run's commit was made on this company; nothing while it cannot be known yet.
std::optional<bool> madeAfterAll(Session& session, const Unconfirmed& run) {
    Database& db = session.db();
    const std::string file = run.file.empty() ? run.keptIn : run.file;
    std::optional<Database::Transaction> asking;
    // On a SQLite file, whatever another program writes keeps this one from the receipt.
    const std::string writing =
        cat("Otro programa está escribiendo en la base de datos de la compañía. Este programa espera a que termine"
            " para saber si quedó registrado el pago del archivo ",
            file, ".");
    if (!beginPatiently(session, asking, {.title = registrationWaits, .why = writing})) return std::nullopt;
    // Free once the transaction that entered the receipt has ended, one way or the other.
    const std::string lost = cat("Se perdió la conexión con la base de datos al registrar el pago del archivo ",
                                 file, ". Este programa espera a saber si quedó registrado.");
    if (!patiently(
            session, {.title = registrationWaits, .why = lost},
            [&](std::chrono::milliseconds patience) { return db.lock(runLock(run.run), patience, {}); },
            patienceWithALostLine)) {
        return std::nullopt;
    }
    if (!db.exists(Sql("SELECT 1 FROM QVBCCOR WHERE CORRIDA = ?", run.run))) return false;
    if (!db.exists(Sql("SELECT 1 FROM QVBCPEN WHERE CORRIDA = ?", run.run))) {
        db.execute(Sql("DELETE FROM QVBCCOR WHERE CORRIDA = ?", run.run));
        db.execute(Sql("DELETE FROM QVBCPER WHERE CORRIDA = ?", run.run));
    }
    asking->commit();
    return true;
}

}  // namespace

void rememberUnconfirmed(Session& session, const std::string& run, const std::string& file) {
    keep(session.files(), {run, companyCode(session), file});
}

std::vector<std::string> confirmRuns(Session& session) {
    Files& machine = session.files();
    const std::string code = companyCode(session);
    const std::string& setting = session.db().company();
    try {
        keepEarlierList(machine);
    } catch (const Failure&) {
        // What it has kept so far is asked of now, and the rest at a later start.
    }
    std::vector<Unconfirmed> runs;
    try {
        runs = remembered(machine);
    } catch (const Failure&) {
        return {cat("No se puede leer la carpeta del programa, ", machine.inHome(""),
                    ", donde guarda los pagos cuyo registro no pudo confirmar.|No haga de nuevo ningún pago sin"
                    " saber si quedó registrado.")};
    }
    std::vector<std::string> told;
    bool lineLost = false;
    for (const Unconfirmed& run : runs) {
        // Run numbers are unique among companies, so a receipt of this company's tells a run as its own, whatever
        // its file says; but only a run known to be this company's is taken for one not made when there is none.
        const bool ours = run.company == code || run.company == setting || run.company == codeOfTheSetting(session);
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
        if (made == false && !ours) {
            // Another company's, or kept where the company could not be told: asked of again by the next start.
            if (run.file.empty()) told.push_back(cannotBeRead(run));
            continue;
        }
        if (!made) {
            if (ours || (run.company == anyCompany && !run.file.empty())) told.push_back(notKnownYet(run));
            if (run.file.empty()) told.push_back(cannotBeRead(run));
            continue;
        }
        if (*made) {
            told.push_back(
                cat("El pago del archivo ", run.file.empty() ? run.keptIn : run.file,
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
