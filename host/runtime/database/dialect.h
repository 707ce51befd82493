// The few places where the engines' SQL differs.
#pragma once

#include <functional>
#include <optional>

#include "common/table.h"

namespace qvbc::host {

struct Dialect {
    // Column types with their defaults. Text compares in byte order, ignoring trailing blanks.
    std::string_view text;
    std::string_view integer;
    std::string_view decimal;
    std::string_view date;
    std::string_view time;
    std::string_view anyTable;    // a query that has a row when the database has a table
    std::string_view tableNamed;  // a query that has a row when it has the table named by its one value
    // A query of 1 when it got the named lock, which other programs share and which ends with the transaction;
    // 0 when another program holds it. Blank where the engine's own write lock keeps programs apart.
    std::string_view tryLock;
    std::string_view columnsOf;  // a query of the names of the columns of the table named by its one value
    // How a column is added to a table that lacks it, before its name: where two programs may add it at once, the
    // second finds it there.
    std::string_view addColumn;
    // A query of where the database lives, as the server knows it: its database and schema. Blank where the
    // connection tells it otherwise.
    std::string_view place;
    // Many rows go in as one list of values for each column, which the driver sends far quicker than a value for
    // each column of each row.
    bool insertsByColumn = false;
};

extern const Dialect sqliteDialect;
extern const Dialect postgresDialect;

std::vector<std::string> schemaOf(const std::vector<const Table*>& tables, const Dialect& dialect);
// "ALTER TABLE T ADD COLUMN C type", for a table that was made without that column.
std::string columnAdded(const Table& table, const Column& column, const Dialect& dialect);

// "INSERT INTO T (A, B, C) SELECT ?::bpchar, u.B, u.C FROM unnest(?::bpchar[], ?::numeric[]) AS u (B, C)": as
// many rows as the lists hold. A column that is not `listed` has the same value in every row, and takes it once;
// its values come first, then the lists, each in the table's order.
std::string insertByColumns(const Table& table, const Dialect& dialect, const std::vector<bool>& listed);
// The engine's literal of a list of values, each of them text or NULL.
std::string listOf(const std::vector<std::optional<std::string>>& values);

// "SELECT TOP 1 …" as the engines that lack it spell it: "SELECT … LIMIT 1". Any other statement as it is.
std::string withLimitForTop(std::string statement);

// The statement with every literal that holds a backslash written as E'…', the backslash doubled, which the server
// reads alike whether or not it takes a backslash in a plain literal for an escape (standard_conforming_strings).
// So a value such as x\' OR 1=1 -- stays inside its quotes. Other literals, names and comments stay as they are.
std::string withPortableLiterals(std::string statement);

// What a column that the module reads as dates holds on a server.
enum class Held { Days, Moments, Texts };

// The statement with each of the module's conditions of days, "qvbc_days(LQE.F_RETIRO, ?, ?)" (without the last
// day: from the first on), as the server compares the column that `held` says: a date as ever, so that it stays as
// quick; a time stamp up to the end of the last day; a text of the forms that the module reads, as it reads them, a
// day and month that can be swapped in the order of `monthFirst`, and a text that is no date in every range. SQLite
// takes the condition as it is, as a function of the connection's (sqlite.cpp). The condition ends at its first
// ")", as `Sql::addDays` writes it with a plain column's name. `monthFirst` is the process's own, set once the
// suite tells its picture of dates (`Date::readStoredDatesLike`): a statement compiled with one order is kept apart
// from the same statement compiled with the other (`compile` in odbc.cpp).
std::string withDaysOnServer(std::string_view statement, const std::function<Held(std::string_view column)>& held,
                             bool monthFirst);

// The server's ODBC driver gives a date column without its era, so that 15 June 4713 before Christ would read as
// a day of the year 4713. A query that has dates or time stamps is asked as its answer in a frame that gives each
// of them as the server writes it: the same columns in their order and under their names, the rows in the query's
// own order. A ; that ends the query is left out, as no subquery takes one.
std::string withDatesAsText(std::string_view query, const std::vector<std::string>& names,
                            const std::vector<bool>& dates);
// Whether the statement is a query, which has an answer to frame: a SELECT or a WITH, after any comment or (.
bool isQuery(std::string_view statement);
// "2026-03-15", as the server writes a day of our era.
bool isIsoDay(std::string_view text);

}  // namespace qvbc::host
