#include "common/placing/unconfirmed_commits.h"

#include <algorithm>
#include <cctype>

#include "common/placing/company.h"
#include "common/placing/locks.h"
#include "common/text.h"

namespace qvbc {
namespace {

// Each run that this program could not confirm is kept in its home folder as QVBCCOR-RUN.txt: the company's code on
// its first line, the run's first file on the second. Written beside its place and then renamed, it is never seen
// half-written.
constexpr std::string_view runFileBegins = "QVBCCOR-";
constexpr std::string_view runFileEnds = ".txt";
struct Unconfirmed {
    std::string run;
    std::string company;      // its code; empty where the run's file cannot be read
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
            runs.push_back({run, {}, {}, machine.inHome(name)});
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
    return cat(
        "El programa guardó en ", run.keptIn,
        " un pago cuyo registro no pudo confirmar, pero ese archivo no se puede leer: no se sabe si el pago"
        " quedó registrado en esta compañía ni de qué archivo es.|No haga de nuevo ningún pago sin saberlo. ",
        howToLearnWhetherItWasRegistered, " Cuando lo sepa, borre ese archivo.");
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

const std::string_view howToLearnWhetherItWasRegistered =
    "Para saber si quedó registrado, vea si el registro de pagos de la compañía (su tabla CHQT) tiene los de esa"
    " transferencia: el informe Soporte de la planilla de pago (Informes de la última transferencia) lista los de"
    " la nómina, el período y el banco de la última transferencia, si se abre después de ella sin cerrar antes el"
    " programa ni abrir otra ventana. Que un archivo espere a su lado con .nuevo tras su nombre no lo dice.";

bool isRemembered(const Files& machine, std::string_view run) {
    return machine.exists(machine.inHome(fileOf(run)));
}

void rememberUnconfirmed(Session& session, const std::string& run, const std::string& file) {
    keep(session.files(), {run, companyCode(session), file});
}

std::vector<std::string> confirmRuns(Session& session) {
    Files& machine = session.files();
    const std::vector<std::string> codes = codesOfTheCompany(session);
    std::vector<Unconfirmed> runs;
    try {
        runs = remembered(machine);
    } catch (const Failure&) {
        return {cat("No se puede leer la carpeta del programa, ", machine.inHome(""),
                    ", donde guarda los pagos cuyo registro no pudo confirmar.|No haga de nuevo ningún pago sin"
                    " saber si quedó registrado. ",
                    howToLearnWhetherItWasRegistered)};
    }
    std::vector<std::string> told;
    bool lineLost = false;
    // A database that may be a copy holds no receipt of what the original made since it was copied.
    const bool mayBeACopy = isUncertain(session);
    for (const Unconfirmed& run : runs) {
        // Only a run that this company made is dropped: a copy of its database holds the receipts of the one that
        // it was copied from, and the company whose code it was may still need to be told.
        const bool ours = std::ranges::find(codes, run.company) != codes.end();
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
        const bool known = made.has_value();
        if (known && *made) {
            told.push_back(
                cat("El pago del archivo ", run.file.empty() ? run.keptIn : run.file,
                    ", que no se supo si había quedado registrado, sí quedó registrado: sus archivos están"
                    " en su lugar o esperan ponerse en él. No haga de nuevo ese pago."));
        } else if (!known && !run.file.empty()) {
            // Whosever it is: the clerk must not pay again on the strength of a silence.
            told.push_back(notKnownYet(run));
        }
        // A file that cannot be read names no company: kept until the clerk, who knows, takes it away.
        if (run.file.empty() && !(known && *made)) told.push_back(cannotBeRead(run));
        if (ours && known && !*made && mayBeACopy && !run.file.empty()) {
            told.push_back(notKnownYet(run));
            continue;
        }
        if (!ours || !known) continue;
        try {
            machine.removeFromHome(fileOf(run.run));
        } catch (const Failure&) {
            // Told once more at the next start, which is no harm.
        }
    }
    return told;
}

}  // namespace qvbc
