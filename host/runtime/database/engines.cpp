#include "runtime/database/engines.h"

#include "runtime/database/dialect.h"

namespace qvbc::host {

std::unique_ptr<Connection> connect(const std::string& database) {
    return connectSqlite(database, false);
}

void ensureSchema(const std::string& database, const std::vector<const Table*>& tables) {
    const Dialect& dialect = sqliteDialect;
    Database db([&] { return connectSqlite(database, true); });
    const Sql anyTable(dialect.anyTable);
    if (db.exists(anyTable)) return;

    Database::Transaction transaction(db);
    if (db.exists(anyTable)) return;  // another program was quicker
    for (const std::string& statement : schemaOf(tables, dialect)) db.execute(Sql().addVerbatim(statement));
    transaction.commit();
}

}  // namespace qvbc::host
