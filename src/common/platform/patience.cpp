#include "common/platform/patience.h"

#include "common/platform/waiting_messages.h"
#include "common/platform/window.h"
#include "common/text.h"

namespace qvbc {

bool patiently(Session& session, const Waiting& waiting,
               const std::function<bool(std::chrono::milliseconds patience)>& attempt,
               std::chrono::milliseconds patience) {
    if (attempt({})) return true;
    Window shown{std::string(waiting.title)};
    shown.line();
    shown.label(std::string(waiting.why));
    bool done = false;
    session.showDuring(shown, [&] { done = attempt(patience); });
    return done;
}

bool lockPatiently(Session& session, const Waiting& waiting, const std::string& name,
                   std::chrono::milliseconds patience) {
    return patiently(
        session, waiting, [&](std::chrono::milliseconds each) { return session.db().lock(name, each, {}); },
        patience);
}

bool beginPatiently(Session& session, std::optional<Database::Transaction>& transaction, const Waiting& waiting,
                    std::chrono::milliseconds patience) {
    Database& db = session.db();
    return patiently(
        session, waiting,
        [&](std::chrono::milliseconds each) {
            transaction.emplace(db, each, nullptr);
            if (transaction->held()) return true;
            transaction.reset();
            return false;
        },
        patience);
}

std::string whyWaitingTo(const Purpose& purpose) {
    return cat(
        "Otro programa está escribiendo en la base de datos de la compañía. Este programa espera a que termine para ",
        purpose.doing, ".");
}

bool lockPatiently(Session& session, const Purpose& purpose, const std::string& name,
                   std::chrono::milliseconds patience) {
    const std::string why = whyWaitingTo(purpose);
    return lockPatiently(session, {.title = purpose.title, .why = why}, name, patience);
}

Failure stillWriting(const Purpose& purpose) {
    return Failure(cat("Otro programa sigue escribiendo en la base de datos de la compañía: no se pudo ",
                       purpose.doing, ".|No se cambió nada. Intente de nuevo cuando el otro termine."));
}

Failure refusedChange(const Purpose& purpose, const SqlError& refusal) {
    return Failure(cat("No se pudo ", purpose.doing, ": ", reasonOf(refusal), ".|No se cambió nada."));
}

ChangeTransaction::ChangeTransaction(Session& session, const Purpose& purpose) {
    const std::string why = whyWaitingTo(purpose);
    if (beginPatiently(session, transaction_, {.title = purpose.title, .why = why})) return;
    throw stillWriting(purpose);
}

void ChangeTransaction::commit() {
    transaction_->commit();
}

}  // namespace qvbc
