#include "common/placing/locks.h"

#include "common/text.h"

namespace qvbc {
namespace {

// Held by whoever writes the company's files or changes its lists, until its transaction ends: the first lock of
// all.
const std::string companyLock = "QVBC0 QVBCPEN ARCHIVOS";

// On a SQLite file, whatever another program writes keeps this one from taking the list.
const std::string_view writingElsewhere =
    "Otro programa está escribiendo en la base de datos de la compañía. Este programa espera a que termine para"
    " poner en su lugar los archivos de un pago ya registrado.";

}  // namespace

std::string runLock(std::string_view run) {
    return cat("QVBC0 QVBCPEN CORRIDA ", run);
}

const std::string_view placingElsewhere =
    "Otro programa está poniendo en su lugar los archivos de un pago ya registrado. Este programa espera a que"
    " termine.";

bool holdTheCompanysFiles(Session& session, std::optional<Database::Transaction>& transaction,
                          const Waiting& waiting) {
    if (!beginPatiently(session, transaction, waiting)) return false;
    if (lockPatiently(session, waiting, companyLock)) return true;
    transaction.reset();
    return false;
}

bool holdTheListOfAtOnce(Session& session, const std::string& run,
                         std::optional<Database::Transaction>& transaction) {
    transaction.emplace(session.db(), std::chrono::milliseconds{}, nullptr);
    if (transaction->held() && session.db().lock(runLock(run), {}, {})) return true;
    transaction.reset();
    return false;
}

bool holdTheListOf(Session& session, const std::string& run, std::optional<Database::Transaction>& transaction) {
    if (!beginPatiently(session, transaction, {.title = transferWaits, .why = writingElsewhere})) return false;
    if (lockPatiently(session, {.title = transferWaits, .why = placingElsewhere}, runLock(run))) return true;
    transaction.reset();
    return false;
}

}  // namespace qvbc
