// The few places where the engines' SQL differs.
#pragma once

#include "common/table.h"

namespace qvbc::host {

struct Dialect {
    // Column types with their defaults. Text compares in byte order, ignoring trailing blanks.
    std::string_view text;
    std::string_view integer;
    std::string_view decimal;
    std::string_view date;
    std::string_view time;
    std::string_view anyTable;  // a query that has a row when the database has a table
    // A query of 1 when it got the named lock, which other programs share and which ends with the transaction;
    // 0 when another program holds it. Blank where the engine's own write lock keeps programs apart.
    std::string_view tryLock;
};

extern const Dialect sqliteDialect;
extern const Dialect postgresDialect;

std::vector<std::string> schemaOf(const std::vector<const Table*>& tables, const Dialect& dialect);

// "SELECT TOP 1 …" as the engines that lack it spell it: "SELECT … LIMIT 1". Any other statement as it is.
std::string withLimitForTop(std::string statement);

}  // namespace qvbc::host
