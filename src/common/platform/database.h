// The suite's database, as typed rows. Every refusal is thrown as SqlError.
// Texts are read without their trailing blanks, and cut to their column's width when they are written.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "common/sql.h"
#include "common/table.h"

namespace qvbc {

// What an engine provides. One connection belongs to one thread.
class Connection {
public:
    // The answer to a query. Several can be open at once.
    class Cursor {
    public:
        virtual ~Cursor() = default;
        virtual bool next() = 0;
        [[nodiscard]] virtual const std::vector<std::string>& columnNames() const = 0;
        // Any type as text, NULL as an empty one. Valid until the next call.
        virtual std::string_view text(std::size_t column) = 0;
    };

    virtual ~Connection() = default;

    // `sql` outlives the cursor.
    virtual std::unique_ptr<Cursor> query(const Sql& sql) = 0;
    // Answers how many rows were changed.
    virtual long execute(const Sql& sql) = 0;
    // Rows of one table in one statement: `rows` lists after VALUES each row's values in the table's column order.
    // An engine with a quicker form sends that instead, and words a refusal as `rows`.
    virtual long insertRows(const Table& /*table*/, const Sql& rows) { return execute(rows); }
    // Whether insertRows() binds a list of values for each column, rather than a value for each column of each row.
    [[nodiscard]] virtual bool insertsByColumn() const { return false; }
    // Whether a date column may come as a text that is no date, and not the one that the database holds: the
    // refusal of such a value reads it again, as text.
    [[nodiscard]] virtual bool mayGarbleDates() const { return false; }
    // How many significant digits of an amount the engine gives back as they were stored; 0 for all of them.
    [[nodiscard]] virtual int exactDigits() const { return 0; }

    virtual void begin() = 0;
    // Begins, unless another program holds the write lock that the engine takes at the beginning; false then.
    virtual bool tryBegin() {
        begin();
        return true;
    }
    virtual void commit() = 0;
    virtual void rollback() noexcept = 0;

    // Takes, until the transaction ends, the lock of that name that every program on the same server shares.
    // False when another program holds it. An engine whose write lock already keeps programs apart needs none.
    virtual bool tryLock(const std::string& /*name*/) { return true; }

    // What a statement waits to do while another program holds what it needs of the database.
    enum class Waits {
        ToRead,   // a read, or the opening of the connection, while another program writes
        ToWrite,  // the beginning of a transaction, or a change outside one, while another program writes
        ToSave,   // the commit of this program's changes, while other programs read
    };
    // Waits so for another program: `attempt` tries the statement again and again for as long as its patience, and
    // answers whether it went through. Answers the same, or throws to give up in words of its own.
    using Wait =
        std::function<bool(Waits what, const std::function<bool(std::chrono::milliseconds patience)>& attempt)>;
    // Where the database lives, as the engine knows it, the same under any spelling of the connection and told
    // from every other database on any machine, disk or server: a SQLite file by the machine, its disk and its
    // number on that disk, which a copy or a file restored from a backup does not share; a server's database and
    // schema, by the server's own identity. Empty where the engine cannot tell.
    virtual std::string place() { return {}; }
    // The same as a clerk names it, and as a program finds it there again, without a statement: a SQLite file's
    // full name; a server's database, and the server.
    virtual std::string placeName() { return {}; }
    // What lies now at a place that place() and placeName() gave, as far as this program can look there.
    enum class AtPlace {
        Itself,   // this very database, as after its disk was mounted anew
        Company,  // another database, the company of that code
        Other,    // no database, or another, or one of another company
        Unknown,  // another machine's or server's, or one that cannot be looked into from here
    };
    virtual AtPlace at(const std::string& /*place*/, const std::string& /*name*/, const std::string& /*code*/) {
        return AtPlace::Unknown;
    }

    // An engine that locks the whole database, where another program holds it, waits a moment at each statement
    // (the opening of the connection, its reads and its commit), and then hands the wait to `wait`; without one,
    // it waits on unseen, for as long as a clerk would. A change within a transaction never waits, since that
    // transaction took the write lock as it began: waiting would not get it what it lacks.
    virtual void waitWith(const Wait& /*wait*/) {}
};

// A value of a row that cannot be read, as a scan keeps it until it needs that row.
struct Unreadable {
    const Table* table = nullptr;
    std::string_view column;
    std::string text;           // as the engine gave it
    std::string employee = {};  // whose row it is; empty where the row is nobody's
    // Where the engine may have given the value otherwise than the database holds it: what finds the row again,
    // its key or else the columns of its table's first index, and their values.
    std::vector<const Column*> by = {};
    std::vector<Sql::Value> key = {};
};

class Database {
public:
    // Connects at the first statement. `company` says which company's database it is, as the host names it.
    explicit Database(std::function<std::unique_ptr<Connection>()> connect, std::string company = {});
    ~Database();

    // Tells this company's database from another's, as long as the host's setting for it stays the same; it holds
    // no password.
    [[nodiscard]] const std::string& company() const;
    // Where it lives, as Connection::place(), placeName() and at() say.
    std::string place();
    std::string placeName();
    Connection::AtPlace at(const std::string& place, const std::string& name, const std::string& code);

    // Hands each row of the answer to `visit`. Columns that the answer lacks stay blank.
    template <typename Row, typename Visit>
    void each(const Sql& sql, Visit&& visit) {
        Row row;
        read(sql, Row::table(), &row, [&] {
            visit(std::as_const(row));
            return true;
        });
    }

    // The same, for a scan in which a row that holds a value that cannot be read stops only what needs that row:
    // such a row is handed on too, with its other columns read and what could not be read, which `visit` takes
    // second (empty for a row that could be read) and refusal() words.
    template <typename Row, typename Visit>
    void eachEvenUnreadable(const Sql& sql, Visit&& visit) {
        Row row;
        std::optional<Unreadable> refusal;
        read(
            sql, Row::table(), &row,
            [&] {
                visit(std::as_const(row), std::as_const(refusal));
                return true;
            },
            &refusal);
    }

    // The rows whose column holds one of the values, a batch of values to a statement, in no particular order.
    template <typename Row, typename Visit>
    void eachWith(std::string_view column, const std::vector<std::string>& values, Visit&& visit) {
        for (std::size_t from = 0; from < values.size(); from += valuesInList) {
            each<Row>(listed(Row::table(), column, values, from), visit);
        }
    }
    // As many values as a list of those goes with.
    static constexpr std::size_t valuesInList = 400;
    // "SELECT * FROM TABLE WHERE COLUMN IN (?, …)" with the values from `from`, as many as go in one list.
    static Sql listed(const Table& table, std::string_view column, const std::vector<std::string>& values,
                      std::size_t from);

    template <typename Row>
    std::vector<Row> all(const Sql& sql) {
        std::vector<Row> rows;
        each<Row>(sql, [&](const Row& row) { rows.push_back(row); });
        return rows;
    }

    template <typename Row>
    std::optional<Row> first(const Sql& sql) {
        Row row;
        if (!read(sql, Row::table(), &row, [] { return false; })) return std::nullopt;
        return row;
    }

    // By the values of the table's key, in its order: find<BCU>(bank, branch).
    template <typename Row, typename... Key>
    std::optional<Row> find(const Key&... key) {
        return first<Row>(Sql(statementsOf(Row::table()).byKey, key...));
    }

    // The same, with a blank row for a missing one.
    template <typename Row, typename... Key>
    Row get(const Key&... key) {
        return find<Row>(key...).value_or(Row{});
    }

    // Reads the row with the key that `buffer` holds into it. When there is none, the buffer stays as it is.
    template <typename Row>
    bool fetch(Row& buffer) {
        return fetchRow(Row::table(), &buffer);
    }

    template <typename Row>
    void insert(const Row& row, RefusalText refusal = {}) {
        insertRow(Row::table(), &row, refusal);
    }

    // The same, unless a row of its key is there already, as when another program has just added it. Answers
    // whether it was added.
    template <typename Row>
    bool insertIfAbsent(const Row& row) {
        return insertRow(Row::table(), &row, {}, /*ifAbsent=*/true) > 0;
    }

    // Many rows in few statements, as many in each as the engines take: on a server each statement is a round trip.
    // A refused one leaves the rows of the earlier ones to the transaction that it is in.
    template <typename Row>
    void insertAll(const std::vector<Row>& rows, RefusalText refusal = {}) {
        std::vector<const void*> each(rows.size());
        for (std::size_t i = 0; i < rows.size(); ++i) each[i] = &rows[i];
        insertRows(Row::table(), each, refusal);
    }
    // How many rows of the table go in one statement.
    std::size_t rowsInBatch(const Table& table);

    // Hands each row of the answer to `visit` as the texts of its columns, without trailing blanks, for an answer
    // whose values are worked out later, or not at all.
    void eachText(const Sql& sql, const std::function<void(const std::vector<std::string>&)>& visit);
    // The refusal of a text that is no value of its column's type: no date, or no number to compute with. It names
    // the employee whose row holds it, where the row is an employee's.
    static Failure unreadable(std::string_view text, const Table& table, std::string_view column,
                              std::string_view employee);
    // The same, of a value that a row holds, shown as the database holds it.
    Failure refusal(const Unreadable& value);
    // Refuses, by its table and column, an amount that the engine would not give back as it is.
    void requireExact(Amount amount, const Table& table, std::string_view column);

    template <typename Row>
    long count() {
        return countRows(Row::table());
    }

    // Whether the table has any row at all.
    template <typename Row>
    bool any() {
        return exists(Sql("SELECT 1 FROM ").addVerbatim(Row::table().name));
    }

    bool exists(const Sql& sql);
    // Every row as texts, for answers that are no table's rows.
    std::vector<std::vector<std::string>> texts(const Sql& sql);
    // Answers how many rows were changed.
    long execute(const Sql& sql);

    // Holds, until the transaction ends, the lock of that name that every program on the same server shares, so
    // that two programs never do the same work at once. While another program holds it, `waiting` is told once
    // and the lock is asked for again; false when it is still held after `patience`. Outside a transaction
    // there is nothing to hold it for.
    bool lock(const std::string& name, std::chrono::milliseconds patience, const std::function<void()>& waiting);

    // From now on each statement that meets another program's hold on the database waits through `wait`, as
    // Connection::waitWith() says.
    void waitWith(Connection::Wait wait);

    // Undone unless it is committed. One begun inside another is part of the outer one.
    class Transaction {
    public:
        explicit Transaction(Database& db);
        // The same, but while another program holds the engine's write lock it waits, telling `waiting` once, for
        // as long as `patience`; held() says whether it began.
        Transaction(Database& db, std::chrono::milliseconds patience, const std::function<void()>& waiting);
        ~Transaction();
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;

        [[nodiscard]] bool held() const { return held_; }
        void commit();
        // Undoes it now rather than at its end.
        void rollBack() noexcept;

    private:
        Database& db_;
        bool open_;
        bool held_ = true;
    };

private:
    struct Statements {
        std::string byKey;
        std::string insert;
    };
    struct State;

    Connection& connection();
    const Statements& statementsOf(const Table& table);
    // Decodes row after row while `more` says so; answers whether there was any. A value that cannot be read is
    // thrown, or else kept in `refusal` while the rest of its row is read.
    bool read(const Sql& sql, const Table& table, void* row, const std::function<bool()>& more,
              std::optional<Unreadable>* refusal = nullptr);
    bool fetchRow(const Table& table, void* row);
    long insertRow(const Table& table, const void* row, RefusalText refusal, bool ifAbsent = false);
    void addValues(const Table& table, const void* row, std::vector<Sql::Value>& values);
    // The value of that column of the row, which holds the rest of the answer's columns.
    Unreadable unreadableIn(const Table& table, const std::vector<const Column*>& columns, const void* row,
                            const Column& column, std::string text);
    void insertRows(const Table& table, const std::vector<const void*>& rows, RefusalText refusal);
    long countRows(const Table& table);

    std::unique_ptr<State> state_;
};

}  // namespace qvbc
