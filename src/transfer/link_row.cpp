/*
 * Reads and updates a table that has no key. A change is made on a copy of the stored row, and
 * comparing the two field by field yields the columns to set. The stored row's old values serve as
 * the condition when there are several rows.
 */
#include "transfer/link_row.h"

#include "common/text.h"

namespace qvbc {
namespace {

constexpr RefusalText refusal{"{error} ENL {reason}"};

// The table has only texts and dates.
Sql equals(const Column& column, const ENL& row) {
    const std::string pattern = cat(column.name, " = ?");
    if (column.type == Column::Type::Date) return Sql(pattern, *std::get<Date*>(column.of(&row)));
    // Cut to the column's width, both when stored and when compared.
    return Sql(pattern, left(fieldText(column, &row), column.width));
}

// The table has no key, so a row is told from the others by all that it holds.
Sql whereItIs(const ENL& row) {
    Sql sql(" WHERE 1 = 1");
    for (const Column& column : ENL::table().columns) {
        // In SQL "= ?" does not match a NULL, so an empty date needs its own test.
        const bool isNull = column.type == Column::Type::Date && fieldText(column, &row).empty();
        sql.add(" AND ").add(isNull ? Sql(cat(column.name, " IS NULL")) : equals(column, row));
    }
    return sql;
}

}  // namespace

std::optional<ENL> storedLinkRow(Database& db) {
    return db.first<ENL>(Sql("SELECT * FROM ENL").onRefusal(refusal));
}

bool changeLinkRow(Database& db, const std::function<void(ENL&)>& change) {
    const std::optional<ENL> stored = storedLinkRow(db);
    if (!stored) return false;
    ENL changed = *stored;
    change(changed);

    Sql update;
    for (const Column& column : ENL::table().columns) {
        if (fieldText(column, &changed) == fieldText(column, &*stored)) continue;
        // Each column adds one value, so having none yet marks the first: two changes give "UPDATE
        // ENL SET A = ?, B = ?".
        update.add(update.values().empty() ? "UPDATE ENL SET " : ", ").add(equals(column, changed));
    }
    // Nothing differs, so no statement is sent, and the answer still says that a row exists.
    if (update.values().empty()) return true;
    if (db.count<ENL>() > 1) update.add(whereItIs(*stored));
    db.execute(update.onRefusal(refusal));
    return true;
}

Date asOrderColumn(long orderNumber) {
    if (const std::optional<Date> day = Date::ofDayNumber(orderNumber)) return *day;
    throw Failure(cat("El número de orden de pago ", orderNumber, " no cabe en el campo ENL:ORD_PAG."));
}

}  // namespace qvbc
