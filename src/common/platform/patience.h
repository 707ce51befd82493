// How a program waits for another that holds what it needs of the company's database: on a SQLite file the write
// lock, which one program at a time holds from the beginning of a transaction that writes to its end; on the
// server, a lock of a name. It asks at once, and while the other program holds it, again and again in a window that
// says what waits and for what, for as long as a wait is worth; then it gives up, and whoever gave up says that
// nothing was done.
//
// A transaction that writes a SQLite file takes the write lock as it begins: one that began by reading would be
// refused at its first write, without a wait, while another program holds the lock, since that program could not
// end while this one holds what it read. So a change waits as its transaction begins, never at a statement of
// its own.
//
// Every other statement on a SQLite file waits as a begin does (waitingWindow): the opening of the connection and
// a read, while another program writes the file alone, as a run does whose changes outgrow the engine's cache and
// as every commit does for a moment; and the commit, while another program reads the file.
#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "common/platform/session.h"

namespace qvbc {

// Long enough for another program to pay a large payroll, or to put a large run's files in place on a slow disk; a
// clerk is not left wondering for longer.
inline constexpr std::chrono::seconds patienceWithAnotherProgram{90};
// Long enough for the server to end the transaction of a line that was cut.
inline constexpr std::chrono::seconds patienceWithALostLine{15};
// How long a statement waits for another program before it says so in a window: as long as another program's
// commit takes, so that a clerk is not shown a window for every moment's wait.
inline constexpr std::chrono::milliseconds patienceWithoutAWindow{1000};

// What waits, as the windows in which a program waits are titled.
inline constexpr std::string_view transferWaits = "Transferencia en espera";
inline constexpr std::string_view filesWait = "Archivos en espera";          // a start that puts them in place
inline constexpr std::string_view registrationWaits = "Registro en espera";  // a start that asks of a commit

// The window in which a program waits, while it is on show.
struct Waiting {
    std::string_view title;  // what waits: "Transferencia en espera"
    std::string_view why;    // who holds what this program needs, and what this one waits to do
};

// Tries `attempt` at once, with no patience, and while another program holds what it needs, once more in the
// window, with `patience`. Answers whether it succeeded.
bool patiently(Session& session, const Waiting& waiting,
               const std::function<bool(std::chrono::milliseconds patience)>& attempt,
               std::chrono::milliseconds patience = patienceWithAnotherProgram);

// Holds the lock of that name until the transaction ends, as Database::lock() does, waiting so for another program
// that holds it. False when it still does after `patience`.
bool lockPatiently(Session& session, const Waiting& waiting, const std::string& name,
                   std::chrono::milliseconds patience = patienceWithAnotherProgram);

// Begins in `transaction` a transaction that is to write, waiting so while another program writes the database.
// False, with `transaction` empty, when it still does after `patience`. Within a transaction, that one goes on.
bool beginPatiently(Session& session, std::optional<Database::Transaction>& transaction, const Waiting& waiting,
                    std::chrono::milliseconds patience = patienceWithAnotherProgram);

// How each statement of the session's database waits for another program, once it has waited for
// patienceWithoutAWindow: in a window that says what waits and for what, for as long as patienceWithAnotherProgram.
// Then it gives up with a refusal that says that the other program still goes on, what could not be done, and that
// nothing was changed: a GaveUp.
Connection::Wait waitingWindow(Session& session);

// The refusal of a statement that gave up waiting for another program, already in the clerk's words.
class GaveUp : public SqlError {
public:
    using SqlError::SqlError;
};

// A change that a clerk makes in the company's database, as the window that waits for another program names it.
struct Purpose {
    std::string_view title;  // of that window: "Borrado en espera"
    std::string_view doing;  // "borrar los pagos registrados del período": many, after los, las or sus
};

// What the window that waits for another program says: "Otro programa está escribiendo … para borrar …".
std::string whyWaitingTo(const Purpose& purpose);
// Holds the lock of that name as lockPatiently() does, in a window that says which change waits.
bool lockPatiently(Session& session, const Purpose& purpose, const std::string& name,
                   std::chrono::milliseconds patience);
// That the other program still writes after a while, what could not be done, and that nothing was changed.
Failure stillWriting(const Purpose& purpose);
// That the database refused the change, or lost its line on the way, what could not be done, and what became of
// it: by default, that nothing was changed.
Failure refusedChange(const Purpose& purpose, const SqlError& refusal,
                      std::string_view outcome = "No se cambió nada.");

// The transaction of a change that a clerk makes: undone unless it is committed. While another program writes the
// database, it waits to begin in a window that says so; once that program has gone on for as long as
// patienceWithAnotherProgram, a Failure says that it still does, what could not be done, and that nothing was
// changed.
class ChangeTransaction {
public:
    ChangeTransaction(Session& session, const Purpose& purpose);

    void commit();

private:
    std::optional<Database::Transaction> transaction_;
};

}  // namespace qvbc
