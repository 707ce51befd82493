/*
 * Runs an attempt that another program may hold up, and tells whether it succeeded. patiently()
 * tries first without a window and then once more inside one, and serves both the named locks and
 * the beginning of a transaction; waitingWindow() goes straight to the window on behalf of the
 * connection's statements. The sentences for the clerk are put together from a Purpose, whose
 * `doing` must therefore read well after "para" and after "no se pudo".
 */
#include "common/platform/patience.h"

#include <algorithm>
#include <array>

#include "common/platform/window.h"
#include "common/text.h"

namespace qvbc {
namespace {

bool inAWindow(Session& session, const Waiting& waiting,
               const std::function<bool(std::chrono::milliseconds patience)>& attempt,
               std::chrono::milliseconds patience) {
    Window shown{std::string(waiting.title)};
    shown.line();
    shown.label(std::string(waiting.why));
    bool done = false;
    // The result comes back through the captured `done`, which stays false unless the attempt sets
    // it.
    session.showDuring(shown, [&] { done = attempt(patience); });
    return done;
}

// "no se pudo borrar el registro", but "no se pudieron borrar los pagos": the verb agrees with what was to be done,
// which is many when an article or a possessive of many names it.
std::string couldNot(const Purpose& purpose) {
    const std::string_view doing = purpose.doing;
    const std::size_t blank = doing.find(' ');
    // Only the word after the first blank decides. "borrar los pagos" leaves "los pagos" and takes
    // the plural; "leerla" has no blank, leaves nothing and takes the singular. The blank that
    // ends each listed word keeps a longer word with the same beginning from matching.
    const std::string_view next = blank == std::string_view::npos ? "" : doing.substr(blank + 1);
    const bool many = std::ranges::any_of(std::array<std::string_view, 5>{"los ", "las ", "sus ", "unos ", "unas "},
                                          [&](std::string_view word) { return next.starts_with(word); });
    return cat(many ? "no se pudieron " : "no se pudo ", doing);
}

// A statement's commit waits for other programs that read, as a report or a lookup does.
std::string whyWaitingForReadersTo(const Purpose& purpose) {
    return cat(
        "Otro programa está leyendo la base de datos de la compañía. Este programa espera a que termine para ",
        purpose.doing, ".");
}

std::string stillReading(const Purpose& purpose) {
    return cat("Otro programa sigue leyendo la base de datos de la compañía: ", couldNot(purpose),
               ".|No se cambió nada. Intente de nuevo cuando el otro termine.");
}

}  // namespace

bool patiently(Session& session, const Waiting& waiting,
               const std::function<bool(std::chrono::milliseconds patience)>& attempt,
               std::chrono::milliseconds patience) {
    // The attempt may run twice, so a failed one must leave nothing behind that hinders the next.
    // The window appears only if the first fails.
    return attempt({}) || inAWindow(session, waiting, attempt, patience);
}

Connection::Wait waitingWindow(Session& session) {
    // The session is captured by reference, so it must outlive the returned function.
    return [&session](Connection::Waits what, const std::function<bool(std::chrono::milliseconds)>& attempt) {
        static const Purpose reading{.title = "Lectura en espera", .doing = "leerla"};
        static const Purpose writing{.title = "Cambio en espera", .doing = "escribir en ella"};
        static const Purpose saving{.title = "Cambio en espera", .doing = "guardar sus cambios"};
        const bool forReaders = what == Connection::Waits::ToSave;
        const Purpose& purpose = forReaders ? saving : what == Connection::Waits::ToWrite ? writing : reading;
        // Waiting holds only views, so this text needs a variable of its own that lasts until the
        // window closes.
        const std::string why = forReaders ? whyWaitingForReadersTo(purpose) : whyWaitingTo(purpose);
        if (inAWindow(session, {.title = purpose.title, .why = why}, attempt, patienceWithAnotherProgram)) {
            return true;
        }
        // A refusal of the database, which whatever reads ahead or scans takes for one, never for a value that
        // cannot be read.
        throw GaveUp(forReaders ? stillReading(purpose) : stillWriting(purpose).what());
    };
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
            // emplace() first ends whatever transaction the optional still held. One that did not
            // get the lock is dropped at once, so that the second attempt starts afresh and the
            // caller finds the optional empty after a refusal.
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
    // The field `why` makes this list a Waiting, so the call goes to the other overload and not
    // back to this one.
    return lockPatiently(session, {.title = purpose.title, .why = why}, name, patience);
}

// The Failure is returned, not thrown, so that ChangeTransaction can throw it and waitingWindow()
// can borrow its text.
Failure stillWriting(const Purpose& purpose) {
    return Failure(cat("Otro programa sigue escribiendo en la base de datos de la compañía: ", couldNot(purpose),
                       ".|No se cambió nada. Intente de nuevo cuando el otro termine."));
}

Failure refusedChange(const Purpose& purpose, const SqlError& refusal, std::string_view outcome) {
    std::string told = couldNot(purpose);
    // couldNot() begins with a small "no", which here opens the sentence: "No se pudo borrar el
    // registro: …".
    told.front() = 'N';
    return Failure(cat(told, ": ", reasonOf(refusal), ".|", outcome));
}

ChangeTransaction::ChangeTransaction(Session& session, const Purpose& purpose) {
    const std::string why = whyWaitingTo(purpose);
    if (beginPatiently(session, transaction_, {.title = purpose.title, .why = why})) return;
    // Throwing from the constructor means that no ChangeTransaction exists without a transaction
    // under way.
    throw stillWriting(purpose);
}

void ChangeTransaction::commit() {
    // No check is needed before the dereference, since the constructor returns only with
    // `transaction_` filled.
    transaction_->commit();
}

}  // namespace qvbc
