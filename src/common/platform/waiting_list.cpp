/*
 * Keeps, for each committed run, the list of files still to be renamed into place, and carries
 * those renames out. A caller takes the locks with holdTheCompany() or holdList() and hands the
 * run's rows to placeListed(), which tries each file that filesOf() unpacks from them. What still
 * waits comes back in a map by listed folder, which relist() writes as the run's new rows. Once
 * that is committed, unmarkEmptied() clears the folders that the outcome names. The remaining
 * functions word what the clerk is told.
 */
#include "common/platform/waiting_list.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <filesystem>
#include <random>

#include "common/platform/window.h"
#include "common/text.h"

namespace qvbc {

std::string newRunNumber() {
    std::random_device random;
    std::string number;
    for (int i = 0; i < 4; ++i) {
        std::array<char, 8> digits{};
        const auto end = std::to_chars(digits.begin(), digits.end(), random(), 16).ptr;
        // Zeros fill each number up to 8 digits, so 0x1a2b gives 00001a2b and four of them give 32
        // characters. Unpadded, 1 and 23 would join into the same text as 12 and 3.
        number.append(8 - (end - digits.begin()), '0').append(digits.begin(), end);
    }
    return number;
}

std::string runLock(std::string_view run) {
    return cat("QVBC0 QVBCPEN CORRIDA ", run);
}

namespace {

// Held by whoever writes the company's files or changes its lists, until its transaction ends: the first lock of
// all.
const std::string companyLock = "QVBC0 QVBCPEN ARCHIVOS";

}  // namespace

std::string folderOf(const std::string& target) {
    return std::filesystem::path(target).parent_path().string();
}

// A folder `/pagos ` is listed as `/pagos /`. Its files' names then follow without a separator,
// since list() cuts off as much of the full name as CARPETA holds.
std::string listedFolder(const std::string& folder) {
    return folder.ends_with(' ') ? folder + "/" : folder;
}

// Undoes list(): with CARPETA `/pagos`, a line of `ab12`, a tab and `/nomina.txt` gives the target
// `/pagos/nomina.txt` and the identity `ab12`. The first tab divides the line, so an identity must
// hold none.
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
    // The target must begin with CARPETA exactly as the row has it, since the cut goes by length
    // alone. A target shorter than that makes substr() throw std::out_of_range.
    row.ARCHIVOS.append(identity).append("\t").append(target.substr(row.CARPETA.size())) += '\n';
}

// The run's list as it stands once these, which are still to be put in place, are all that is left of it.
void relist(Database& db, const std::string& run, const std::map<std::string, std::vector<ListedFile>>& left) {
    // Needs the caller's transaction around the deletion and the insertion: a failure between them
    // would otherwise lose the whole list.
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

const std::string_view placingElsewhere =
    "Otro programa está poniendo en su lugar los archivos de un pago ya registrado. Este programa espera a que"
    " termine.";
namespace {

// On a SQLite file, whatever another program writes keeps this one from taking the list.
const std::string_view writingElsewhere =
    "Otro programa está escribiendo en la base de datos de la compañía. Este programa espera a que termine para"
    " poner en su lugar los archivos de un pago ya registrado.";

}  // namespace

bool holdTheCompany(Session& session, std::optional<Database::Transaction>& transaction, const Waiting& waiting) {
    if (!beginPatiently(session, transaction, waiting)) return false;
    if (lockPatiently(session, waiting, companyLock)) return true;
    // Giving up on the lock ends the transaction too, so that the caller does not go on holding
    // what its beginning took.
    transaction.reset();
    return false;
}

bool holdList(Session& session, const std::string& run, std::optional<Database::Transaction>& transaction) {
    if (!beginPatiently(session, transaction, {.why = writingElsewhere})) return false;
    if (lockPatiently(session, {.why = placingElsewhere}, runLock(run))) return true;
    transaction.reset();
    return false;
}

// In the clerk's words: the driver's own are English.
std::string_view reasonOf(const SqlError& refusal) {
    if (refusal.forLackOfRights()) return "la base de datos no le permite hacerlo al usuario con que se conecta";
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

const std::string_view whatToDoWhenRefused =
    "Haga que se pueda escribir en su carpeta y abra de nuevo el programa, que lo pondrá en su lugar; o borre los"
    " pagos registrados de ese período (Herramientas, Borrar los pagos registrados de un período) y haga de nuevo la"
    " transferencia.";

std::string stopsTheRun(std::string_view why, std::string_view whatToDo) {
    return cat(why, untilThen, "|No se generó el archivo. ", whatToDo);
}

// Changes nothing in the database: `left` receives, by CARPETA, what relist() needs. If of a
// folder's three files one is renamed, one is in place already and one is not found, `placed`
// grows by 1, `missing` gets one text and `left` keeps one file, so the folder does not count as
// emptied.
Outcome placeListed(Session& session, const std::string& run, const std::vector<QVBCPEN>& rows,
                    std::map<std::string, std::vector<ListedFile>>& left) {
    Outcome outcome;
    Files& machine = session.files();
    std::optional<std::string> payment;
    for (const QVBCPEN& row : rows) {
        std::vector<ListedFile> files = filesOf(row);
        if (files.empty()) continue;
        // Taken before the loop, which may move the first file out of the vector. It comes from a
        // full name because CARPETA may end in an added separator.
        const std::string folder = folderOf(files.front().target);
        std::vector<ListedFile>& stillListed = left[row.CARPETA];
        std::vector<ListedFile> renamed;
        for (ListedFile& file : files) {
            try {
                switch (machine.placeLeftOver(file.target, file.identity)) {
                    // `continue` goes on to the next file, past the line that keeps this one
                    // listed; `break` only leaves the switch and so reaches that line.
                    case LeftOver::Placed: renamed.push_back(std::move(file)); continue;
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
            // Reached after a Failure too, which stops only this file: the others still get their
            // turn.
            stillListed.push_back(std::move(file));
        }
        if (!renamed.empty()) {
            try {
                // The count and the first name come after this call, so that they tell only of
                // renames that were made to last.
                machine.makeLasting(folder);
                if (outcome.firstPlaced.empty()) outcome.firstPlaced = renamed.front().target;
                outcome.placed += renamed.size();
            } catch (const Failure& failure) {
                // In place, but not for sure after a crash: the next start finds them in place and says so then.
                outcome.troubles.emplace_back(failure.what());
                std::ranges::move(renamed, std::back_inserter(stillListed));
            }
        }
        // Also true when everything was in place beforehand and nothing was renamed.
        if (stillListed.empty()) {
            left.erase(row.CARPETA);
            outcome.emptied.push_back(folder);
        }
    }
    return outcome;
}

void unmarkEmptied(Files& machine, const std::string& run, const std::vector<std::string>& folders) noexcept {
    for (const std::string& folder : folders) machine.unmark(folder, run);
}

}  // namespace qvbc
