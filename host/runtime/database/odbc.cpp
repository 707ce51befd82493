// The suite's database server, through ODBC. Text crosses as Unicode, so no code page of the client comes into it.
#include <sql.h>
#include <sqlext.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <map>

#include "common/text.h"
#include "runtime/database/dialect.h"
#include "runtime/database/engines.h"
#include "runtime/database/statement_cache.h"

namespace qvbc::host {
namespace {

SQLWCHAR* wide(std::u16string& text) {
    static_assert(sizeof(SQLWCHAR) == sizeof(char16_t));
    return reinterpret_cast<SQLWCHAR*>(text.data());
}

// ODBC takes a setting's number in the place of a pointer.
SQLPOINTER asSetting(SQLULEN number) {
    return reinterpret_cast<SQLPOINTER>(number);  // NOLINT(performance-no-int-to-ptr)
}

class Handle {
public:
    Handle(SQLSMALLINT type, SQLHANDLE parent) : type_(type) {
        if (!SQL_SUCCEEDED(SQLAllocHandle(type, parent, &handle_))) throw Halt("ODBC no está disponible.");
    }
    ~Handle() {
        if (type_ == SQL_HANDLE_DBC) SQLDisconnect(handle_);
        SQLFreeHandle(type_, handle_);
    }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;

    operator SQLHANDLE() const { return handle_; }  // NOLINT(*-explicit-*)

    // What the driver says of the last call.
    // Whether the server refused the last call for lack of rights.
    [[nodiscard]] bool lacksRights() const {
        std::u16string state(6, u'\0');
        SQLINTEGER native = 0;
        SQLSMALLINT size = 0;
        SQLGetDiagRecW(type_, handle_, 1, wide(state), &native, nullptr, 0, &size);
        return fromUtf16(state.c_str()) == "42501";
    }

    [[nodiscard]] std::string complaint() const {
        std::u16string state(6, u'\0');
        std::u16string text(1024, u'\0');
        SQLINTEGER native = 0;
        SQLSMALLINT size = 0;
        SQLGetDiagRecW(type_, handle_, 1, wide(state), &native, wide(text), static_cast<SQLSMALLINT>(text.size()),
                       &size);
        return trim(blankControls(fromUtf16(text.c_str())));
    }

private:
    SQLSMALLINT type_;
    SQLHANDLE handle_ = SQL_NULL_HANDLE;
};

// One line to the server. It outlives its statements.
struct Link {
    explicit Link(const std::string& connectionString) : environment(SQL_HANDLE_ENV, SQL_NULL_HANDLE) {
        SQLSetEnvAttr(environment, SQL_ATTR_ODBC_VERSION, asSetting(SQL_OV_ODBC3), 0);
        server = std::make_unique<Handle>(SQL_HANDLE_DBC, environment);
        constexpr SQLULEN loginPatienceSeconds = 15;
        SQLSetConnectAttr(*server, SQL_ATTR_LOGIN_TIMEOUT, asSetting(loginPatienceSeconds), 0);
        std::u16string text = toUtf16(connectionString);
        if (!SQL_SUCCEEDED(SQLDriverConnectW(*server, nullptr, wide(text), SQL_NTS, nullptr, 0, nullptr,
                                             SQL_DRIVER_NOPROMPT))) {
            throw Failure(cat("No se puede conectar con el servidor de la base de datos: ",
                              withoutPasswords(server->complaint(), connectionString)));
        }
        isPostgres = info(SQL_DBMS_NAME).starts_with("PostgreSQL");
        SQLUINTEGER getData = 0;
        SQLGetInfoW(*server, SQL_GETDATA_EXTENSIONS, &getData, sizeof getData, nullptr);
        readsInBlocks = (getData & SQL_GD_BLOCK) != 0 && (getData & SQL_GD_BOUND) != 0;
        // PostgreSQL's "ANSI" driver has no UTF-16, but hands UTF-8 through.
        takesUtf8 = isPostgres && info(SQL_DRIVER_NAME).starts_with("psqlodbca");
        if (takesUtf8) {
            std::u16string encoding = u"SET client_encoding TO 'UTF8'";
            countStatement();
            SQLExecDirectW(Handle(SQL_HANDLE_STMT, *server), wide(encoding), SQL_NTS);
        }
        // Dates are read in the one form that tells day from month, whatever style the connection string or the
        // server's administrator chose: in another, 03/04/2026 could be either.
        if (isPostgres) {
            std::u16string style = u"SET DateStyle TO 'ISO, YMD'";
            const Handle setting(SQL_HANDLE_STMT, *server);
            if (!SQL_SUCCEEDED(SQLExecDirectW(setting, wide(style), SQL_NTS))) {
                throw Failure(
                    cat("No se puede conectar con el servidor de la base de datos: ", setting.complaint()));
            }
        }
    }

    [[nodiscard]] std::string info(SQLUSMALLINT what) const {
        std::u16string text(64, u'\0');
        SQLGetInfoW(*server, what, text.data(), static_cast<SQLSMALLINT>(text.size()), nullptr);
        return fromUtf16(text.c_str());
    }

    [[nodiscard]] bool lost() const {
        SQLUINTEGER dead = SQL_CD_FALSE;
        SQLGetConnectAttr(*server, SQL_ATTR_CONNECTION_DEAD, &dead, 0, nullptr);
        return dead == SQL_CD_TRUE;
    }

    Handle environment;
    std::unique_ptr<Handle> server;
    bool isPostgres = false;
    bool takesUtf8 = false;
    // Whether a value that is longer than its place in a block of rows can still be read whole.
    bool readsInBlocks = false;
    // What each column of the module's conditions of days holds.
    std::map<std::string, Held, std::less<>> held;
};

struct Compiled {
    explicit Compiled(std::shared_ptr<Link> on) : link(std::move(on)), statement(SQL_HANDLE_STMT, *link->server) {}

    [[nodiscard]] SQLRETURN prepare(const std::string& sql) const {
        std::u16string utf16 = toUtf16(sql);
        if (!link->takesUtf8) return SQLPrepareW(statement, wide(utf16), SQL_NTS);
        std::string utf8 = fromUtf16(utf16);
        return SQLPrepare(statement, reinterpret_cast<SQLCHAR*>(utf8.data()), SQL_NTS);
    }

    // The answer's columns, once the driver can say them; false when it cannot, as of a statement that it will
    // refuse when it runs.
    bool describe() {
        SQLSMALLINT count = 0;
        if (!SQL_SUCCEEDED(SQLNumResultCols(statement, &count))) return false;
        labels.clear();
        columnTypes.clear();
        for (SQLSMALLINT column = 1; column <= count; ++column) {
            std::u16string name(128, u'\0');
            SQLSMALLINT type = 0;
            if (!SQL_SUCCEEDED(SQLDescribeColW(statement, column, wide(name), static_cast<SQLSMALLINT>(name.size()),
                                               nullptr, &type, nullptr, nullptr, nullptr))) {
                return false;
            }
            labels.push_back(fromUtf16(name.c_str()));
            columnTypes.push_back(type);
        }
        columnNames.clear();
        for (const std::string& label : labels) columnNames.push_back(upper(label));
        return true;
    }

    std::shared_ptr<Link> link;
    Handle statement;
    std::vector<std::string> labels;  // as the server names them
    std::vector<std::string> columnNames;
    std::vector<SQLSMALLINT> columnTypes;
    // The columns that bring a date as the server writes it, era and all.
    std::vector<bool> datesAsText;
};

// Every value goes as text, which the server reads as its column's type; nothing stands for NULL.
struct AsText {
    std::optional<std::string> operator()(const std::string& text) const {
        return text.find('\0') == std::string::npos ? text : without(text, {"\0", 1});
    }
    std::optional<std::string> operator()(long number) const { return std::to_string(number); }
    std::optional<std::string> operator()(Amount amount) const { return amount.text(); }
    std::optional<std::string> operator()(Time time) const { return time.format(); }
    std::optional<std::string> operator()(Date date) const {
        return date.empty() ? std::nullopt : std::optional(date.format("YYYYMMDD"));
    }
};

template <typename Wire>
constexpr bool isWide = std::is_same_v<Wire, std::u16string>;

// Through UTF-16 either way, which leaves no invalid byte for the server to refuse.
template <typename Wire>
Wire onTheWire(std::string_view text) {
    if constexpr (isWide<Wire>) {
        return toUtf16(text);
    } else {
        return fromUtf16(toUtf16(text));
    }
}

class OdbcCursor final : public Connection::Cursor {
public:
    // A refusal is worded as `shown`.
    OdbcCursor(std::shared_ptr<Compiled> compiled, const Sql& sql, const Sql& shown)
        : compiled_(std::move(compiled)), statement_(compiled_->statement), sql_(sql), shown_(shown) {
        compiled_->link->takesUtf8 ? run<std::string>() : run<std::u16string>();
        if (compiled_->columnNames.empty() && !compiled_->describe()) check(SQL_ERROR);
        row_.resize(compiled_->columnNames.size());
        if (compiled_->link->readsInBlocks && !row_.empty()) {
            compiled_->link->takesUtf8 ? bindBlock<std::string>() : bindBlock<std::u16string>();
        }
    }
    OdbcCursor(std::shared_ptr<Compiled> compiled, const Sql& sql) : OdbcCursor(std::move(compiled), sql, sql) {}
    ~OdbcCursor() override {
        SQLFreeStmt(statement_, SQL_CLOSE);
        if (!block_.empty()) {
            SQLFreeStmt(statement_, SQL_UNBIND);
            SQLSetStmtAttr(statement_, SQL_ATTR_ROW_ARRAY_SIZE, asSetting(1), 0);
            SQLSetStmtAttr(statement_, SQL_ATTR_ROWS_FETCHED_PTR, nullptr, 0);
        }
    }

    bool next() override {
        if (row_.empty()) return false;
        if (!block_.empty()) {
            return compiled_->link->takesUtf8 ? nextInBlock<std::string>() : nextInBlock<std::u16string>();
        }
        if (check(SQLFetch(statement_)) == SQL_NO_DATA) return false;
        // Some drivers hand a row's columns out only once, and only from left to right.
        for (std::size_t i = 0; i < row_.size(); ++i) {
            row_[i] = compiled_->link->takesUtf8 ? read<std::string>(i) : fromUtf16(read<std::u16string>(i));
            makePlain(row_[i], i);
        }
        return true;
    }

    [[nodiscard]] const std::vector<std::string>& columnNames() const override { return compiled_->columnNames; }
    std::string_view text(std::size_t column) override { return row_[column]; }

    [[nodiscard]] long rowsChanged() const {
        SQLLEN count = 0;
        SQLRowCount(statement_, &count);
        return std::max<long>(count, 0);
    }

private:
    SQLRETURN check(SQLRETURN result) const {  // NOLINT(*-nodiscard)
        if (!SQL_SUCCEEDED(result) && result != SQL_NO_DATA) {
            throw shown_.refused(statement_.complaint(), statement_.lacksRights());
        }
        return result;
    }

    template <typename Wire>
    void run() {
        std::vector<Wire> texts(sql_.values().size());
        std::vector<SQLLEN> sizes(texts.size());
        for (std::size_t i = 0; i < texts.size(); ++i) {
            const std::optional<std::string> text = std::visit(AsText{}, sql_.values()[i]);
            texts[i] = onTheWire<Wire>(text.value_or(""));
            sizes[i] = text ? SQL_NTS : SQL_NULL_DATA;
            check(SQLBindParameter(statement_, i + 1, SQL_PARAM_INPUT, isWide<Wire> ? SQL_C_WCHAR : SQL_C_CHAR,
                                   isWide<Wire> ? SQL_WVARCHAR : SQL_VARCHAR,
                                   std::max<std::size_t>(texts[i].size(), 255), 0, texts[i].data(), 0, &sizes[i]));
        }
        countStatement();
        check(SQLExecute(statement_));
    }

    // Each column of a block of rows in its own array, a place of `unitsInPlace` for each value. A payroll's rows
    // are read by the thousand, and a round of the driver for every value costs more than the value; a block of
    // an employee's fifty columns still fits the processor's cache.
    static constexpr SQLULEN rowsInBlock = 64;
    static constexpr std::size_t unitsInPlace = 64;

    template <typename Wire>
    void bindBlock() {
        using Unit = typename Wire::value_type;
        check(SQLSetStmtAttr(statement_, SQL_ATTR_ROW_ARRAY_SIZE, asSetting(rowsInBlock), 0));
        check(SQLSetStmtAttr(statement_, SQL_ATTR_ROWS_FETCHED_PTR, &rowsFetched_, 0));
        block_.resize(row_.size());
        sizes_.resize(row_.size());
        for (std::size_t i = 0; i < row_.size(); ++i) {
            block_[i].resize(rowsInBlock * unitsInPlace * sizeof(Unit));
            sizes_[i].resize(rowsInBlock);
            check(SQLBindCol(statement_, static_cast<SQLUSMALLINT>(i + 1), isWide<Wire> ? SQL_C_WCHAR : SQL_C_CHAR,
                             block_[i].data(), static_cast<SQLLEN>(unitsInPlace * sizeof(Unit)), sizes_[i].data()));
        }
    }

    template <typename Wire>
    bool nextInBlock() {
        using Unit = typename Wire::value_type;
        if (++rowInBlock_ >= rowsFetched_) {
            rowsFetched_ = 0;
            if (check(SQLFetchScroll(statement_, SQL_FETCH_NEXT, 0)) == SQL_NO_DATA || rowsFetched_ == 0) {
                return false;
            }
            rowInBlock_ = 0;
        }
        for (std::size_t i = 0; i < row_.size(); ++i) {
            const SQLLEN size = sizes_[i][rowInBlock_];
            std::basic_string_view<Unit> value;
            Wire whole;
            if (size == SQL_NO_TOTAL || size >= static_cast<SQLLEN>(unitsInPlace * sizeof(Unit))) {
                // Longer than its place, so cut: read whole from the driver's own copy of the row.
                check(SQLSetPos(statement_, static_cast<SQLSETPOSIROW>(rowInBlock_ + 1), SQL_POSITION,
                                SQL_LOCK_NO_CHANGE));
                whole = read<Wire>(i);
                value = whole;
            } else if (size != SQL_NULL_DATA) {
                const auto* place = reinterpret_cast<const Unit*>(block_[i].data()) + rowInBlock_ * unitsInPlace;
                value = {place, static_cast<std::size_t>(size) / sizeof(Unit)};
                value = value.substr(0, value.find(Unit{}));  // as far as a NUL, as piece by piece
            }
            if constexpr (isWide<Wire>) {
                assignFromUtf16(row_[i], value);
            } else {
                row_[i].assign(value);
            }
            makePlain(row_[i], i);
        }
        return true;
    }

    template <typename Wire>
    Wire read(std::size_t column) {
        Wire whole;
        std::array<typename Wire::value_type, 256> piece{};
        for (SQLRETURN result = SQL_SUCCESS_WITH_INFO; result == SQL_SUCCESS_WITH_INFO;) {
            SQLLEN size = 0;
            result = check(SQLGetData(statement_, column + 1, isWide<Wire> ? SQL_C_WCHAR : SQL_C_CHAR, piece.data(),
                                      sizeof piece, &size));
            if (result != SQL_NO_DATA && size != SQL_NULL_DATA) whole += piece.data();
        }
        return whole;
    }

    // Dates and decimals read as they do from the embedded engine.
    void makePlain(std::string& text, std::size_t column) const {
        if (!compiled_->datesAsText.empty() && compiled_->datesAsText[column]) {
            // Anything but a day of our era stays as the server wrote it, and is no date.
            // A time stamp reads as its day, as it did from the driver.
            const bool moment = text.size() > 10 && text[10] == ' ' && !text.ends_with(" BC");
            if (isIsoDay(moment ? left(text, 10) : text)) text = without(left(text, 10), "-");
            return;
        }
        const SQLSMALLINT type = compiled_->columnTypes[column];
        if (type == SQL_TYPE_DATE || type == SQL_TYPE_TIMESTAMP) {
            text = without(left(text, 10), "-");
            return;
        }
        const bool decimal = !text.empty() && (type == SQL_NUMERIC || type == SQL_DECIMAL);
        if (const std::optional<Amount> amount = decimal ? Amount::parse(text) : std::nullopt) {
            text = amount->text();
        }
    }

    std::shared_ptr<Compiled> compiled_;
    const Handle& statement_;
    const Sql& sql_;
    const Sql& shown_;
    std::vector<std::string> row_;
    std::vector<std::vector<char>> block_;
    std::vector<std::vector<SQLLEN>> sizes_;
    SQLULEN rowsFetched_ = 0;
    SQLULEN rowInBlock_ = 0;
};

// A setting of the connection string, as its driver reads it: empty where there is none.
std::string settingOf(std::string_view connection, std::string_view key) {
    for (const std::string& part : split(connection, ';')) {
        const std::size_t equals = part.find('=');
        if (equals != std::string::npos && sameCode(trim(part.substr(0, equals)), key)) {
            return trim(part.substr(equals + 1));
        }
    }
    return {};
}

// The same settings, reaching that database of the server.
std::string toDatabase(std::string_view connection, std::string_view database) {
    std::vector<std::string> parts;
    bool named = false;
    for (std::string& part : split(connection, ';')) {
        const std::size_t equals = part.find('=');
        if (equals != std::string::npos && sameCode(trim(part.substr(0, equals)), "Database")) {
            part = cat("Database=", database);
            named = true;
        }
        parts.push_back(std::move(part));
    }
    if (!named) parts.push_back(cat("Database=", database));
    return join(parts, ";");
}

// A name of the server's as it may stand in a connection's settings, which never change what else they say.
bool isPlainName(std::string_view name) {
    return !name.empty() && std::ranges::all_of(name, [](unsigned char c) { return std::isalnum(c) || c == '_'; });
}

class OdbcConnection final : public Connection {
public:
    explicit OdbcConnection(std::string connectionString)
        : connectionString_(std::move(connectionString)), link_(std::make_shared<Link>(connectionString_)) {}

    [[nodiscard]] bool isPostgres() const { return link_->isPostgres; }

    std::unique_ptr<Cursor> query(const Sql& sql) override {
        return std::make_unique<OdbcCursor>(compile(sql), sql);
    }
    long execute(const Sql& sql) override { return OdbcCursor(compile(sql), sql).rowsChanged(); }

    [[nodiscard]] bool insertsByColumn() const override { return isPostgres(); }
    // The server's driver gives a year past 9999 as no date, and not as the server holds it.
    [[nodiscard]] bool mayGarbleDates() const override { return true; }

    long insertRows(const Table& table, const Sql& rows) override {
        if (!insertsByColumn()) return execute(rows);
        const std::size_t columns = table.columns.size();
        std::vector<std::vector<std::optional<std::string>>> lists(columns);
        for (std::size_t i = 0; i < rows.values().size(); ++i) {
            lists[i % columns].push_back(std::visit(AsText{}, rows.values()[i]));
        }
        // A column that is the same in every row, as most of a ledger batch is, goes once.
        std::vector<bool> listed(columns);
        for (std::size_t i = 0; i < columns; ++i) {
            listed[i] = std::ranges::any_of(lists[i], [&](const auto& value) { return value != lists[i].front(); });
        }
        if (std::ranges::none_of(listed, std::identity{})) listed.front() = true;  // for the count of rows
        std::vector<Sql::Value> values;
        for (std::size_t i = 0; i < columns; ++i) {
            if (!listed[i]) values.push_back(rows.values()[i]);
        }
        for (std::size_t i = 0; i < columns; ++i) {
            if (listed[i]) values.emplace_back(listOf(lists[i]));
        }
        const Sql byColumn = Sql::withValues(insertByColumns(table, postgresDialect, listed), std::move(values));
        return OdbcCursor(compile(byColumn, rows), byColumn, rows).rowsChanged();
    }

    // Once autocommit is off the driver sends a BEGIN before the next statement, and the end of the transaction is
    // a statement too.
    void begin() override {
        reconnectIfLost();
        countStatement();
        if (!setAutocommit(false)) throw Sql("BEGIN").refused(link_->server->complaint());
        inTransaction_ = true;
    }

    void commit() override {
        // A driver may take the end of a transaction on a dead line for a success.
        countStatement();
        if (link_->lost() || !SQL_SUCCEEDED(SQLEndTran(SQL_HANDLE_DBC, *link_->server, SQL_COMMIT))) {
            throw Sql("COMMIT").refused(
                orElse(link_->server->complaint(), "se perdió la conexión con el servidor"));
        }
        inTransaction_ = false;
        setAutocommit(true);
    }

    bool tryLock(const std::string& name) override { return ask(postgresDialect.tryLock, name); }

    std::string place() override {
        if (!isPostgres()) return {};
        return first(Sql(postgresDialect.place)).value_or("");
    }

    // By the connection's own settings, without a statement: the database and its server are enough for a clerk.
    std::string placeName() override {
        if (!isPostgres()) return {};
        return cat(settingOf(connectionString_, "Database"), ", del servidor ",
                   orElse(settingOf(connectionString_, "Servername"), settingOf(connectionString_, "Server")));
    }

    AtPlace at(const std::string& place, const std::string& /*name*/, const std::string& code) override {
        if (!isPostgres()) return AtPlace::Unknown;
        const std::vector<std::string> here = split(this->place(), ' ');
        const std::vector<std::string> there = split(place, ' ');
        if (here.size() != 3) return AtPlace::Unknown;
        // As earlier versions named it, without the server.
        if (there.size() == 2) {
            return there[0] == here[1] && there[1] == here[2] ? AtPlace::Itself : AtPlace::Unknown;
        }
        if (there.size() != 3 || there[0] == "-" || there[0] != here[0]) return AtPlace::Unknown;
        if (there[1] == here[1] && there[2] == here[2]) return AtPlace::Itself;
        try {
            if (there[1] != here[1]) {
                // One that is gone, renamed or dropped, holds nobody; another is looked into by a line of its own,
                // with this one's settings.
                if (!first(Sql("SELECT 1 FROM pg_database WHERE datname = ?", there[1]))) return AtPlace::Other;
                if (!isPlainName(there[1])) return AtPlace::Unknown;
                OdbcConnection other(toDatabase(connectionString_, there[1]));
                return other.companyIn(there[2], code);
            }
            return companyIn(there[2], code);
        } catch (const Failure&) {
            // Refused, or out of reach: nothing tells.
            return AtPlace::Unknown;
        }
    }

    void rollback() noexcept override {
        countStatement();
        SQLEndTran(SQL_HANDLE_DBC, *link_->server, SQL_ROLLBACK);
        inTransaction_ = false;
        setAutocommit(true);
    }

private:
    // Whether that schema of this database holds the company of that code.
    AtPlace companyIn(const std::string& schema, const std::string& code) {
        if (!first(Sql("SELECT 1 FROM pg_tables WHERE schemaname = ? AND tablename = 'qvbccia'", schema))) {
            return AtPlace::Other;
        }
        const std::optional<std::string> stored = first(
            Sql(cat("SELECT CODIGO FROM \"", replaceAll(schema, "\"", "\"\""), "\".QVBCCIA WHERE CLAVE = '1'")));
        return stored && clip(*stored) == code ? AtPlace::Company : AtPlace::Other;
    }

    // The first column of the answer's first row; nothing where it has none.
    std::optional<std::string> first(const Sql& sql) {
        OdbcCursor answer(compile(sql), sql);
        if (!answer.next()) return std::nullopt;
        return std::string(answer.text(0));
    }

    bool ask(std::string_view lock, const std::string& name) {
        if (!isPostgres()) return true;
        const Sql sql(lock, name);
        OdbcCursor answer(compile(sql), sql);
        return answer.next() && answer.text(0) == "1";
    }

    bool setAutocommit(bool on) {
        const SQLULEN mode = on ? SQL_AUTOCOMMIT_ON : SQL_AUTOCOMMIT_OFF;
        return SQL_SUCCEEDED(SQLSetConnectAttr(*link_->server, SQL_ATTR_AUTOCOMMIT, asSetting(mode), 0));
    }

    // So that the user can try again. Never inside a transaction, whose first half would be gone.
    void reconnectIfLost() {
        if (inTransaction_ || !link_->lost()) return;
        compiled_.clear();
        link_ = std::make_shared<Link>(connectionString_);
    }

    std::shared_ptr<Compiled> compile(const Sql& sql) { return compile(sql, sql); }
    std::shared_ptr<Compiled> compile(const Sql& sql, const Sql& shown) {
        reconnectIfLost();
        // A text column's days are compared in the order in which the suite puts day and month, which the process
        // learns once the suite starts: a statement compiled before then is not taken for the same one after.
        const std::string pattern = sql.pattern();
        const bool monthFirst = Date::storedMonthFirst();
        return compiled_.get(monthFirst ? cat(pattern, "\n-- month first") : pattern, [&](const std::string&) {
            auto made = std::make_shared<Compiled>(link_);
            const std::string statement =
                isPostgres() ? withPortableLiterals(withLimitForTop(withDaysOnServer(
                                   pattern, [&](std::string_view column) { return held(column); }, monthFirst)))
                             : withDaysOnServer(
                                   pattern, [](std::string_view) { return Held::Days; }, false);
            if (!SQL_SUCCEEDED(made->prepare(statement))) {
                throw shown.refused(made->statement.complaint(), made->statement.lacksRights());
            }
            // A query that the server cannot describe is refused as it runs, in the words that it always was.
            if (!isPostgres() || !isQuery(statement) || !made->describe()) return made;
            std::vector<bool> dates;
            for (const SQLSMALLINT type : made->columnTypes) {
                dates.push_back(type == SQL_TYPE_DATE || type == SQL_TYPE_TIMESTAMP);
            }
            if (std::ranges::none_of(dates, std::identity{})) return made;
            if (!SQL_SUCCEEDED(made->prepare(withDatesAsText(statement, made->labels, dates)))) {
                throw shown.refused(made->statement.complaint(), made->statement.lacksRights());
            }
            made->datesAsText = std::move(dates);
            return made;
        });
    }

    // What a column of the module's conditions of days holds on the server, as its table describes it once: a
    // column that cannot be described is taken for dates, and its statement is refused as it always was.
    Held held(std::string_view column) {
        const auto known = link_->held.find(column);
        if (known != link_->held.end()) return known->second;
        Held held = Held::Days;
        Compiled probe(link_);
        const std::size_t dot = column.find('.');
        if (dot != std::string_view::npos &&
            SQL_SUCCEEDED(probe.prepare(cat("SELECT ", column, " FROM ", column.substr(0, dot), " WHERE 1 = 0"))) &&
            probe.describe() && probe.columnTypes.size() == 1) {
            switch (probe.columnTypes.front()) {
                case SQL_TYPE_TIMESTAMP: held = Held::Moments; break;
                case SQL_CHAR:
                case SQL_VARCHAR:
                case SQL_LONGVARCHAR:
                case SQL_WCHAR:
                case SQL_WVARCHAR:
                case SQL_WLONGVARCHAR: held = Held::Texts; break;
                default: break;
            }
        }
        return link_->held.emplace(column, held).first->second;
    }

    std::string connectionString_;
    std::shared_ptr<Link> link_;
    StatementCache<Compiled> compiled_;
    bool inTransaction_ = false;
};

}  // namespace

OpenedDatabase connectOdbc(const std::string& connectionString) {
    auto connection = std::make_unique<OdbcConnection>(connectionString);
    const Dialect* dialect = connection->isPostgres() ? &postgresDialect : nullptr;
    return {std::move(connection), dialect};
}

}  // namespace qvbc::host
