// The database engines. A `database` is a SQLite file, or "odbc:" and a connection string.
// One that cannot be reached is a Failure that says why.
#pragma once

#include "common/platform/database.h"

namespace qvbc::host {

std::unique_ptr<Connection> connect(const std::string& database);

// How many statements the process has sent, over all its connections: each round trip to a server costs a clerk
// time, so a run should send a few, not some for every employee. Each engine counts where it sends one, so that
// none goes uncounted: the run's lock, the start and end of each transaction and a new connection's settings too.
long statementsSent();
void countStatement();

// Gives a database without tables the schema of these, and leaves any other alone, but for the module's own
// tables, which it makes wherever they are missing. A SQLite file is created. Its statements wait for another
// program through `wait`, as Connection::waitWith() says.
void ensureSchema(const std::string& database, const std::vector<const Table*>& tables, Connection::Wait wait = {});

// `text` with asterisks wherever it has a password of the connection string.
std::string withoutPasswords(std::string text, std::string_view connectionString);

// Which company a `database` reaches, in words that hold no password: a SQLite file by its full name, a server by
// its connection string without passwords.
std::string companyOf(const std::string& database);

struct Dialect;

struct OpenedDatabase {
    std::unique_ptr<Connection> connection;
    const Dialect* dialect;  // null for a server whose schema is the suite's business
};

OpenedDatabase connectSqlite(const std::string& path, bool create);
OpenedDatabase connectOdbc(const std::string& connectionString);

}  // namespace qvbc::host
