// One struct for each of the stand-ins' own tables (see suite_tables.def).
#pragma once

#include "common/platform/database.h"
#include "common/text.h"

namespace qvbc::host {

#define QVBC_TABLES "suite/suite_tables.def"
#include "common/table_rows.inc"
#undef QVBC_TABLES

// The rows of a small table that `wanted` accepts. The engines differ on the capitals of Ñ and á, so names that
// match in any letter case are compared here.
template <typename Row, typename Wanted>
std::vector<Row> rowsWhere(Database& db, Wanted wanted) {
    std::vector<Row> rows;
    db.each<Row>(Sql("SELECT * FROM ").addVerbatim(Row::table().name), [&](const Row& row) {
        if (wanted(row)) rows.push_back(row);
    });
    return rows;
}

// The row whose `name` is `wanted` in any letter case.
template <typename Row>
std::optional<Row> rowNamed(Database& db, std::string Row::*name, std::string_view wanted) {
    auto rows = rowsWhere<Row>(db, [&](const Row& row) { return sameCode(row.*name, wanted); });
    if (rows.empty()) return std::nullopt;
    return std::move(rows.front());
}

}  // namespace qvbc::host
