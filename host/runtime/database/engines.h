// The database engines. Each answers a connection, or throws a Failure that says why there is none.
#pragma once

#include "common/platform/database.h"

namespace qvbc::host {

// `database` is a SQLite file, or "odbc:" and a connection string.
std::unique_ptr<Connection> connect(const std::string& database);

// Gives a database without tables the schema of these, and leaves any other alone. A SQLite file is created.
void ensureSchema(const std::string& database, const std::vector<const Table*>& tables);

std::unique_ptr<Connection> connectSqlite(const std::string& path, bool create);

}  // namespace qvbc::host
