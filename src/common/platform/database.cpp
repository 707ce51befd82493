/*
 * Carries rows between tables' descriptions and one database connection, which is opened at its
 * first use. Typed reads pass through read(), which decodes each answer into the caller's row and
 * reports a value that does not fit its column; inserts pass through addValues(), which fits each
 * field to its column. The connection, the statements built for each table, the transaction flag
 * and the names of held locks are shared in State. A Transaction sets that flag, which makes inner
 * ones do nothing and lets lock() take locks; ending it clears both flag and locks.
 */
#include "common/platform/database.h"

#include <algorithm>
#include <map>
#include <set>
#include <thread>

#include "common/text.h"

namespace qvbc {
namespace {

// Stores a column's text in its field; false when it is no value of that type.
struct Decode {
    std::string_view text;

    // Cuts trailing blanks. For a text of blanks alone find_last_not_of() gives npos, and npos + 1
    // wraps to 0, so the field is left empty.
    bool operator()(std::string* field) const {
        field->assign(text.substr(0, text.find_last_not_of(' ') + 1));
        return true;
    }
    // The field is set to 0 even when the text is no number, so it never keeps the value of the
    // row before; the false makes read() report it.
    bool operator()(long* field) const {
        const std::optional<long> number = wholeNumber(text);
        *field = number.value_or(0);
        return number.has_value();
    }
    bool operator()(Amount* field) const {
        const std::optional<Amount> amount = Amount::parse(text);
        *field = amount.value_or(0);
        return amount.has_value();
    }
    // A date read as none would let a run go on with a blank period or payment day.
    bool operator()(Date* field) const {
        const std::optional<Date> date = Date::parseStored(text);
        *field = date.value_or(Date());
        return date.has_value();
    }
    // What is no time of day counts as midnight.
    bool operator()(Time* field) const {
        *field = Time::parse(text.substr(0, 8)).value_or(Time());
        return true;
    }
};

// Pairs each column of the answer with the table's description of it, or with null where the table
// has none, which read() skips.
std::vector<const Column*> columnsOf(const Connection::Cursor& cursor, const Table& table) {
    const std::vector<std::string>& names = cursor.columnNames();
    std::vector<const Column*> columns(names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        // An answer in the table's own order, as SELECT * usually gives, is matched by position
        // without a search by name.
        const bool inItsPlace = i < table.columns.size() && table.columns[i].name == names[i];
        columns[i] = inItsPlace ? &table.columns[i] : table.column(names[i]);
    }
    return columns;
}

Sql::Value valueIn(const Column& column, const void* row) {
    return std::visit([](const auto* field) { return Sql::Value(*field); }, column.of(row));
}

}  // namespace

struct Database::State {
    std::function<std::unique_ptr<Connection>()> connect;
    std::string company;
    std::unique_ptr<Connection> connection;
    // Kept here as well as in the connection, so that one opened later gets it too.
    Connection::Wait wait;
    std::map<std::string, Statements, std::less<>> statements;  // by table
    bool inTransaction = false;
    std::set<std::string, std::less<>> locks;  // held until the transaction ends
};

Database::Database(std::function<std::unique_ptr<Connection>()> connect, std::string company)
    : state_(std::make_unique<State>()) {
    state_->connect = std::move(connect);
    state_->company = std::move(company);
}

Database::~Database() = default;

const std::string& Database::company() const {
    return state_->company;
}

std::string Database::place() {
    return connection().place();
}

std::string Database::placeName() {
    return connection().placeName();
}

Connection::AtPlace Database::at(const std::string& place, const std::string& name, const std::string& code) {
    return connection().at(place, name, code);
}

// If connect() throws, the pointer stays null and the next call tries again.
Connection& Database::connection() {
    if (!state_->connection) {
        state_->connection = state_->connect();
        if (state_->wait) state_->connection->waitWith(state_->wait);
    }
    return *state_->connection;
}

void Database::waitWith(Connection::Wait wait) {
    state_->wait = std::move(wait);
    if (state_->connection) state_->connection->waitWith(state_->wait);
}

// Built once for each table name. The reference stays good while other tables are added, as a
// std::map does not move its elements; insertRows() relies on that.
const Database::Statements& Database::statementsOf(const Table& table) {
    const auto known = state_->statements.find(table.name);
    if (known != state_->statements.end()) return known->second;

    std::vector<std::string> conditions;
    for (const Column* column : table.key()) conditions.push_back(cat(column->name, " = ?"));
    std::vector<std::string> names;
    for (const Column& column : table.columns) names.emplace_back(column.name);
    const std::vector<std::string> marks(names.size(), "?");
    // For a table of columns A and B with key A: "SELECT * FROM T WHERE A = ?" and "INSERT INTO T
    // (A, B) VALUES (?, ?)". insertRows() looks for " VALUES " in the second, so its spelling must
    // stay.
    return state_->statements[std::string(table.name)] = {
               cat("SELECT * FROM ", table.name, " WHERE ", join(conditions, " AND ")),
               cat("INSERT INTO ", table.name, " (", join(names, ", "), ") VALUES (", join(marks, ", "), ")")};
}

// Decodes each row over the last one in `row`, then calls more(), which must take what it needs
// and says whether to go on. False only when the answer has no row. With no `refusal` an
// unreadable value throws; otherwise it is put there before more() is called, and the reading goes
// on.
bool Database::read(const Sql& sql, const Table& table, void* row, const std::function<bool()>& more,
                    std::optional<Unreadable>* refusal) {
    const auto cursor = connection().query(sql);
    if (!cursor->next()) return false;
    const std::vector<const Column*> columns = columnsOf(*cursor, table);
    do {
        const Column* unreadable = nullptr;
        std::string text;
        for (std::size_t i = 0; i < columns.size(); ++i) {
            // Goes on after a value that cannot be read, because the key and the employee may come
            // in later columns; the first such value is the one reported.
            if (columns[i] == nullptr || std::visit(Decode{cursor->text(i)}, columns[i]->in(row))) continue;
            if (unreadable == nullptr) {
                unreadable = columns[i];
                text = cursor->text(i);
            }
        }
        // Cleared for each row, so that more() never sees the refusal of an earlier one.
        if (refusal != nullptr) refusal->reset();
        if (unreadable != nullptr) {
            // Kept once the whole row is read, so that it can say whose row it is.
            Unreadable value = unreadableIn(table, columns, row, *unreadable, std::move(text));
            if (refusal == nullptr) throw this->refusal(value);
            *refusal = std::move(value);
        }
    } while (more() && cursor->next());
    return true;
}

// Notes whose row the value is in: the employee, if the answer has that column, and, for a date
// that the connection may garble, the key by which refusal() reads it again. An empty `key` tells
// refusal() to keep the text it has.
Unreadable Database::unreadableIn(const Table& table, const std::vector<const Column*>& columns, const void* row,
                                  const Column& column, std::string text) {
    const auto inAnswer = [&](std::string_view name) {
        return std::ranges::any_of(columns, [&](const Column* c) { return c != nullptr && c->name == name; });
    };
    Unreadable value{.table = &table, .column = column.name, .text = std::move(text)};
    if (inAnswer("EMPLEADO")) value.employee = fieldText(*table.column("EMPLEADO"), row);
    if (column.type != Column::Type::Date || !connection().mayGarbleDates()) return value;
    // A table without a key is searched by the columns of its first index. These may fit several
    // rows, which is why refusal() counts what it finds.
    std::vector<const Column*> by = table.key();
    if (by.empty() && !table.indexes.empty()) {
        for (const std::string& part : split(table.indexes.front().columns, ',')) {
            by.push_back(table.column(trim(part)));
        }
    }
    // A column that the answer lacks was not filled from this row, so its field cannot be used to
    // find the row again.
    if (by.empty() ||
        !std::ranges::all_of(by, [&](const Column* c) { return c != nullptr && inAnswer(c->name); })) {
        return value;
    }
    for (const Column* c : by) value.key.push_back(valueIn(*c, row));
    value.by = std::move(by);
    return value;
}

Failure Database::refusal(const Unreadable& value) {
    std::string text = value.text;
    // Read again as text, which the engine gives as the database holds it; unless that finds other rows too. To a
    // width that every server casts to, as a column that another program made text may hold far more than a date.
    if (!value.key.empty()) {
        std::vector<std::string> conditions;
        for (const Column* c : value.by) conditions.push_back(cat(c->name, " = ?"));
        const auto held = texts(Sql::withValues(cat("SELECT CAST(", value.column, " AS VARCHAR(255)) FROM ",
                                                    value.table->name, " WHERE ", join(conditions, " AND ")),
                                                value.key));
        // No row, several rows or a blank text leave the value as it was first read.
        if (held.size() == 1 && !held.front().front().empty()) text = held.front().front();
    }
    return unreadable(text, *value.table, value.column, value.employee);
}

// The key fields of `row` must be filled in: they are the search, and the row found is then
// written over the same object. With no such row it is left untouched. The lambda stops the
// reading after one row.
bool Database::fetchRow(const Table& table, void* row) {
    std::vector<Sql::Value> key;
    for (const Column* column : table.key()) key.push_back(valueIn(*column, row));
    return read(Sql::withValues(statementsOf(table).byKey, std::move(key)), table, row, [] { return false; });
}

// Texts cut to their column's width; an amount that the engine would not give back as it is, refused.
void Database::addValues(const Table& table, const void* row, std::vector<Sql::Value>& values) {
    // Appends in the order of table.columns, the same in which the INSERT names them, so that
    // insertRows() can string several rows together in one list.
    for (const Column& column : table.columns) {
        Sql::Value& value = values.emplace_back(valueIn(column, row));
        if (auto* text = std::get_if<std::string>(&value); text != nullptr && text->size() > column.width) {
            *text = left(*text, column.width);
        } else if (const auto* amount = std::get_if<Amount>(&value)) {
            requireExact(*amount, table, column.name);
        }
    }
}

// With `ifAbsent`, a row that clashes with one already there is skipped without an error, and the
// one there stays unchanged.
long Database::insertRow(const Table& table, const void* row, RefusalText refusal, bool ifAbsent) {
    std::vector<Sql::Value> values;
    values.reserve(table.columns.size());
    addValues(table, row, values);
    // Both engines spell it alike.
    const std::string& insert = statementsOf(table).insert;
    return execute(Sql::withValues(ifAbsent ? cat(insert, " ON CONFLICT DO NOTHING") : insert, std::move(values))
                       .onRefusal(refusal));
}

std::size_t Database::rowsInBatch(const Table& table) {
    // A list for each column binds as few values however many rows it holds; a thousand rows keep it short.
    if (connection().insertsByColumn()) return 1000;
    // Well within what the engines bind to one statement (SQLite 32,766 values, PostgreSQL 65,535), and what the
    // PostgreSQL ODBC driver describes without losing its way (it does at 8,000).
    constexpr std::size_t mostValues = 4000;
    constexpr std::size_t mostRows = 400;
    // A table of 12 columns gets 4000 / 12 = 333 rows; one of 5 would get 800 and is held to 400.
    // The lower bound of 1 keeps insertRows() moving forward.
    return std::clamp<std::size_t>(mostValues / std::max<std::size_t>(table.columns.size(), 1), 1, mostRows);
}

// Sends the rows in batches, each one statement: 850 rows at 400 to a batch go as 400, 400 and 50.
// It opens no transaction of its own, so a caller that needs all or none must hold one. No rows
// send no insert.
void Database::insertRows(const Table& table, const std::vector<const void*>& rows, RefusalText refusal) {
    const std::string& single = statementsOf(table).insert;
    // The 8 is the length of " VALUES ", so this is one group of marks, such as "(?, ?)", repeated
    // below for each further row.
    const std::string oneRow = single.substr(single.find(" VALUES ") + 8);
    const std::size_t inBatch = rowsInBatch(table);
    for (std::size_t from = 0; from < rows.size(); from += inBatch) {
        const std::size_t count = std::min(inBatch, rows.size() - from);
        if (count == 1) {
            insertRow(table, rows[from], refusal);
            continue;
        }
        std::string pattern = single;
        std::vector<Sql::Value> values;
        values.reserve(count * table.columns.size());
        for (std::size_t i = 0; i < count; ++i) {
            if (i > 0) pattern.append(", ").append(oneRow);
            addValues(table, rows[from + i], values);
        }
        connection().insertRows(table, Sql::withValues(pattern, std::move(values)).onRefusal(refusal));
    }
}

// Hands over the rows one at a time without gathering them, as texts() does. The same vector is
// filled again for each row, so `visit` must copy what it wants to keep.
void Database::eachText(const Sql& sql, const std::function<void(const std::vector<std::string>&)>& visit) {
    std::vector<std::string> row;
    for (const auto cursor = connection().query(sql); cursor->next();) {
        row.resize(cursor->columnNames().size());
        for (std::size_t i = 0; i < row.size(); ++i) {
            const std::string_view text = cursor->text(i);
            row[i].assign(text.substr(0, text.find_last_not_of(' ') + 1));
        }
        visit(row);
    }
}

// Covers at most valuesInList values from `from` on; a longer list takes further calls, each
// starting where the last one ended. `from` must be below values.size(), or the parentheses come
// out empty.
Sql Database::listed(const Table& table, std::string_view column, const std::vector<std::string>& values,
                     std::size_t from) {
    Sql sql(cat("SELECT * FROM ", table.name, " WHERE ", column, " IN ("));
    const std::size_t to = std::min(values.size(), from + valuesInList);
    for (std::size_t i = from; i < to; ++i) sql.add(i == from ? "?" : ", ?", values[i]);
    return sql.add(")");
}

Failure Database::unreadable(std::string_view text, const Table& table, std::string_view column,
                             std::string_view employee) {
    const Column* described = table.column(column);
    const bool isDate = described != nullptr && described->type == Column::Type::Date;
    // A NUL would end the message where it stands.
    return Failure(cat("El valor \"", replaceAll(text, std::string_view("\0", 1), "\\0"), "\" de ", table.name, ".",
                       column, isBlank(employee) ? "" : cat(" del empleado ", clip(employee)),
                       isDate ? " no es una fecha." : " no es un número con el que se pueda calcular."));
}

void Database::requireExact(Amount amount, const Table& table, std::string_view column) {
    const int digits = connection().exactDigits();
    // A limit of 0 means that none applies. With a limit of 15, an amount of 15 significant digits
    // passes and one of 16 is refused before its statement is sent.
    if (digits == 0 || amount.significantDigits() <= digits) return;
    throw Failure(cat("El valor ", amount.text(), " de ", table.name, ".", column, " tiene más de ", digits,
                      " cifras significativas, más de las que la base de datos guarda exactas."));
}

long Database::countRows(const Table& table) {
    return toNumber(texts(Sql("SELECT COUNT(*) FROM ").addVerbatim(table.name)).at(0).at(0));
}

bool Database::exists(const Sql& sql) {
    return connection().query(sql)->next();
}

std::vector<std::vector<std::string>> Database::texts(const Sql& sql) {
    std::vector<std::vector<std::string>> rows;
    for (const auto cursor = connection().query(sql); cursor->next();) {
        std::vector<std::string>& row = rows.emplace_back();
        for (std::size_t i = 0; i < cursor->columnNames().size(); ++i) row.push_back(clip(cursor->text(i)));
    }
    return rows;
}

long Database::execute(const Sql& sql) {
    return connection().execute(sql);
}

// Tries at least once, even with no patience, then every 200 ms until the time is up; false means
// that the lock was not obtained. `waiting` is called once, after the first try that fails.
bool Database::lock(const std::string& name, std::chrono::milliseconds patience,
                    const std::function<void()>& waiting) {
    // Outside a transaction nothing is locked and the answer is still true, so a caller that needs
    // the lock must have begun one. A name already held is not asked for again.
    if (!state_->inTransaction || state_->locks.contains(name)) return true;
    const auto giveUp = std::chrono::steady_clock::now() + patience;
    for (bool told = false; !connection().tryLock(name);) {
        if (std::chrono::steady_clock::now() >= giveUp) return false;
        if (!std::exchange(told, true) && waiting) waiting();
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    state_->locks.insert(name);
    return true;
}

// open_ tells whether this object began the transaction. One made inside another gets false, and
// its commit and rollback do nothing: the outer one decides. The flag is set after begin(), so a
// begin that throws leaves it clear.
Database::Transaction::Transaction(Database& db) : db_(db), open_(!db.state_->inTransaction) {
    if (!open_) return;
    db_.connection().begin();
    db_.state_->inTransaction = true;
}

Database::Transaction::Transaction(Database& db, std::chrono::milliseconds patience,
                                   const std::function<void()>& waiting)
    : db_(db), open_(!db.state_->inTransaction) {
    if (!open_) return;
    const auto giveUp = std::chrono::steady_clock::now() + patience;
    for (bool told = false; !db_.connection().tryBegin();) {
        if (std::chrono::steady_clock::now() >= giveUp) {
            // held_ tells the caller that no transaction was obtained, and open_ keeps the
            // destructor from rolling back one that never began.
            open_ = held_ = false;
            return;
        }
        if (!std::exchange(told, true) && waiting) waiting();
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    db_.state_->inTransaction = true;
}

// Undoes whatever was not committed, also when an exception leaves the scope; after commit() it
// finds open_ false and does nothing.
Database::Transaction::~Transaction() {
    rollBack();
}

void Database::Transaction::rollBack() noexcept {
    if (!open_) return;
    // Uses the pointer itself, as connection() might open a new connection and throw, which a
    // noexcept function must not let out.
    db_.state_->connection->rollback();
    db_.state_->inTransaction = false;
    db_.state_->locks.clear();
    open_ = false;
}

void Database::Transaction::commit() {
    if (!open_) return;
    // If this throws, the flag, the locks and open_ stay as they are, so the destructor still
    // rolls back.
    db_.connection().commit();
    db_.state_->inTransaction = false;
    db_.state_->locks.clear();
    open_ = false;
}

}  // namespace qvbc
