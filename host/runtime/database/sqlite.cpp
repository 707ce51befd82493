#include <sqlite3.h>
#include <sys/stat.h>

#include <array>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <thread>

#include "common/platform/patience.h"
#include "common/text.h"
#include "runtime/database/dialect.h"
#include "runtime/database/engines.h"
#include "runtime/database/statement_cache.h"
#include "runtime/system.h"

namespace qvbc::host {
namespace {

struct Close {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};

struct Compiled {
    std::unique_ptr<sqlite3_stmt, Close> statement;
    std::vector<std::string> columnNames;
};

std::string reasonOf(sqlite3* db) {
    switch (sqlite3_errcode(db)) {
        case SQLITE_BUSY: return "otro programa la tiene bloqueada (database is locked)";
        case SQLITE_NOTADB: return "el archivo no es una base de datos (file is not a database)";
        default: return sqlite3_errmsg(db);
    }
}

// Whether the file, or the engine, keeps this user from the change.
bool lacksRights(sqlite3* db) {
    const int code = sqlite3_errcode(db);
    return code == SQLITE_READONLY || code == SQLITE_PERM || code == SQLITE_AUTH;
}

struct Bind {
    sqlite3_stmt* statement;
    int place;

    int operator()(const std::string& text) const {
        return sqlite3_bind_text(statement, place, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
    }
    int operator()(long number) const { return sqlite3_bind_int64(statement, place, number); }
    int operator()(Amount amount) const { return copy(amount.text()); }
    int operator()(Date date) const {
        return date.empty() ? sqlite3_bind_null(statement, place) : copy(date.format("YYYYMMDD"));
    }
    int operator()(Time time) const { return copy(time.format()); }

    [[nodiscard]] int copy(const std::string& text) const {
        return sqlite3_bind_text(statement, place, text.c_str(), -1, SQLITE_TRANSIENT);
    }
};

std::string_view textOf(sqlite3_value* value) {
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_value_text(value));
    return bytes == nullptr ? std::string_view() : std::string_view(bytes, sqlite3_value_bytes(value));
}

// qvbc_days(COLUMN, FIRST, LAST): whether a stored date is a day from the first to the last, both YYYYMMDD, or from
// the first on without the last. The module's own form compares as it is; any other, as the module reads it, with
// any time of day. A value that is no date is in every range, so that reading its row names it where that row is
// needed; a NULL or a blank is no day, and in none, as no day is in a range without its first or last.
void daysFunction(sqlite3_context* context, int count, sqlite3_value** values) {
    const bool open = count == 2;
    if (sqlite3_value_type(values[0]) == SQLITE_NULL || sqlite3_value_type(values[1]) == SQLITE_NULL ||
        (!open && sqlite3_value_type(values[2]) == SQLITE_NULL)) {
        return sqlite3_result_int(context, 0);
    }
    const std::string_view stored = textOf(values[0]);
    const std::string_view first = textOf(values[1]);
    const std::string_view last = open ? std::string_view() : textOf(values[2]);
    const auto within = [&](std::string_view day) { return day >= first && (open || day <= last); };
    if (stored.size() == 8 && isDigits(stored) && within(stored)) return sqlite3_result_int(context, 1);
    const std::optional<Date> day = Date::parseStored(stored);
    sqlite3_result_int(context, !day || (!day->empty() && within(day->format("YYYYMMDD"))) ? 1 : 0);
}

// While another program holds what a statement needs of the file, the engine waits for a moment, its busy
// timeout; then the statement is tried again and again, through the window that the connection was given to wait
// in, or else unseen.
class Patience {
public:
    explicit Patience(const std::unique_ptr<sqlite3, Close>& db) : db_(db) {}

    void waitWith(const Connection::Wait& wait) { wait_ = wait; }

    // Runs `step` of the statement (null for the connection's settings, or for its compilation), and while it
    // answers SQLITE_BUSY runs it again where that is of any use. Answers what it answered last. A step that goes
    // through at once, as nearly every one does, costs no more than the step: a payroll's scan takes thousands.
    template <typename Step>
    int run(sqlite3_stmt* statement, const Step& step) const {
        const int result = step();
        return result == SQLITE_BUSY ? runAgain(statement, step) : result;
    }

    // Set while a statement is to be tried once, with no wait.
    bool atOnce = false;

private:
    int runAgain(sqlite3_stmt* statement, const std::function<int()>& step) const {
        int result = SQLITE_BUSY;
        // Within a transaction, which holds the write lock, only a commit meets another program: one that reads.
        // A change there that met one would meet it again however long it waited.
        const bool inTransaction = sqlite3_get_autocommit(db_.get()) == 0;
        if (atOnce || (inTransaction && statement != nullptr && !sqlite3_stmt_readonly(statement))) return result;
        const auto again = [&](std::chrono::milliseconds patience) {
            for (const auto giveUp = std::chrono::steady_clock::now() + patience;
                 (result = step()) == SQLITE_BUSY;) {
                if (std::chrono::steady_clock::now() >= giveUp) return false;
                // The engine answers at once, without its moment's wait, where that wait could be for a program
                // that waits for this one.
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            }
            return true;
        };
        using enum Connection::Waits;
        const bool reads = statement == nullptr || sqlite3_stmt_readonly(statement);
        if (!wait_) {
            again(patienceWithAnotherProgram);
        } else {
            wait_(inTransaction ? ToSave : reads ? ToRead : ToWrite, again);
        }
        return result;
    }

    const std::unique_ptr<sqlite3, Close>& db_;
    Connection::Wait wait_;
};

class SqliteCursor final : public Connection::Cursor {
public:
    SqliteCursor(std::shared_ptr<Compiled> compiled, const Sql& sql, const Patience& patience)
        : compiled_(std::move(compiled)), statement_(compiled_->statement.get()), sql_(sql), patience_(patience) {
        countStatement();
        int place = 0;
        for (const Sql::Value& value : sql.values()) {
            if (std::visit(Bind{statement_, ++place}, value) != SQLITE_OK) refuse();
        }
    }
    ~SqliteCursor() override { sqlite3_reset(statement_); }

    bool next() override {
        const int result = patience_.run(statement_, [this] { return sqlite3_step(statement_); });
        if (result != SQLITE_ROW && result != SQLITE_DONE) refuse();
        return result == SQLITE_ROW;
    }

    [[nodiscard]] const std::vector<std::string>& columnNames() const override { return compiled_->columnNames; }

    std::string_view text(std::size_t column) override {
        sqlite3_value* value = sqlite3_column_value(statement_, static_cast<int>(column));
        switch (sqlite3_value_type(value)) {
            case SQLITE_NULL: return {};
            case SQLITE_INTEGER: return number(sqlite3_value_int64(value));
            // The shortest digits that give the stored number back are the decimal that was stored.
            case SQLITE_FLOAT: return number(sqlite3_value_double(value), std::chars_format::fixed);
            default: {
                const auto* bytes = reinterpret_cast<const char*>(sqlite3_value_text(value));
                return {bytes, static_cast<std::size_t>(sqlite3_value_bytes(value))};
            }
        }
    }

private:
    [[noreturn]] void refuse() const {
        throw sql_.refused(reasonOf(sqlite3_db_handle(statement_)), lacksRights(sqlite3_db_handle(statement_)));
    }

    template <typename... Number>
    std::string_view number(Number... valueAndFormat) {
        return {digits_.data(), std::to_chars(digits_.begin(), digits_.end(), valueAndFormat...).ptr};
    }

    std::shared_ptr<Compiled> compiled_;
    sqlite3_stmt* statement_;
    const Sql& sql_;
    const Patience& patience_;
    std::array<char, 400> digits_{};  // room for any double
};

class SqliteConnection final : public Connection {
public:
    SqliteConnection(const std::string& path, bool create) : path_(path) {
        sqlite3* opened = nullptr;
        const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | (create ? SQLITE_OPEN_CREATE : 0);
        int result = sqlite3_open_v2(path.c_str(), &opened, flags, nullptr);
        db_.reset(opened);
        if (result == SQLITE_OK) {
            result = sqlite3_busy_timeout(opened, static_cast<int>(patienceWithoutAWindow.count()));
        }
        for (const int count : {2, 3}) {
            if (result != SQLITE_OK) break;
            result = sqlite3_create_function_v2(opened, "qvbc_days", count, SQLITE_UTF8 | SQLITE_DETERMINISTIC,
                                                nullptr, daysFunction, nullptr, nullptr, nullptr);
        }
        if (result != SQLITE_OK) throw cannotOpen();
    }

    std::unique_ptr<Cursor> query(const Sql& sql) override {
        return std::make_unique<SqliteCursor>(compile(sql), sql, patience_);
    }

    long execute(const Sql& sql) override {
        for (SqliteCursor cursor(compile(sql), sql, patience_); cursor.next();) {
        }
        return sqlite3_changes(db_.get());
    }

    // A NUMERIC column keeps a decimal as a binary floating-point number, which gives any fifteen significant
    // digits back as they were, but not sixteen: 99999999999999.99 would come back as 99999999999999.98.
    [[nodiscard]] int exactDigits() const override { return 15; }

    // The write lock is taken at once, so that a run cannot lose it to another program half way.
    void begin() override { execute(Sql("BEGIN IMMEDIATE")); }
    bool tryBegin() override {
        settle();
        struct AtOnce {
            SqliteConnection& connection;
            explicit AtOnce(SqliteConnection& of) : connection(of) {
                connection.patience_.atOnce = true;
                sqlite3_busy_timeout(connection.db_.get(), 0);
            }
            ~AtOnce() {
                connection.patience_.atOnce = false;
                sqlite3_busy_timeout(connection.db_.get(), static_cast<int>(patienceWithoutAWindow.count()));
            }
            AtOnce(const AtOnce&) = delete;
            AtOnce& operator=(const AtOnce&) = delete;
        } const atOnce(*this);
        try {
            begin();
        } catch (const SqlError&) {
            if (sqlite3_errcode(db_.get()) == SQLITE_BUSY) return false;
            throw;
        }
        return true;
    }
    void commit() override { execute(Sql("COMMIT")); }
    void rollback() noexcept override {
        countStatement();
        sqlite3_exec(db_.get(), "ROLLBACK", nullptr, nullptr, nullptr);
    }

    void waitWith(const Wait& wait) override { patience_.waitWith(wait); }

    // The machine, the file's disk and its number there: the same under any name or link of the file, and after a
    // rename within its disk, but not that of a copy, on any disk of any machine, or of a file restored from a
    // backup.
    std::string place() override {
        const std::optional<struct stat> file = ownFile();
        if (!file) return {};
        return cat(machineIdentity(), " ", static_cast<unsigned long long>(file->st_dev), " ",
                   static_cast<unsigned long long>(file->st_ino));
    }

    std::string placeName() override {
        const char* name = sqlite3_db_filename(db_.get(), "main");
        return name == nullptr ? std::string() : std::string(name);
    }

    AtPlace at(const std::string& place, const std::string& name, const std::string& code) override {
        const std::optional<struct stat> own = ownFile();
        const std::vector<std::string> parts = split(place, ' ');
        // As earlier versions named it, by the file's number alone.
        if (own && parts.size() == 2 && parts[0] == "inode") {
            return parts[1] == std::to_string(own->st_ino) ? AtPlace::Itself : AtPlace::Unknown;
        }
        if (!own || parts.size() != 3 || parts[0] != machineIdentity() || name.empty()) return AtPlace::Unknown;
        struct stat there {};
        if (::stat(name.c_str(), &there) != 0) return errno == ENOENT ? AtPlace::Other : AtPlace::Unknown;
        if (there.st_dev == own->st_dev && there.st_ino == own->st_ino) return AtPlace::Itself;
        // Another file lies there now: the one of that place was moved, or restored anew.
        if (std::to_string(there.st_dev) != parts[1] || std::to_string(there.st_ino) != parts[2]) {
            return AtPlace::Other;
        }
        sqlite3* opened = nullptr;
        const int result =
            sqlite3_open_v2(name.c_str(), &opened, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
        const std::unique_ptr<sqlite3, decltype(&sqlite3_close)> other(opened, sqlite3_close);
        if (result != SQLITE_OK) return AtPlace::Unknown;
        sqlite3_busy_timeout(opened, static_cast<int>(patienceWithoutAWindow.count()));
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(opened, "SELECT CODIGO FROM QVBCCIA WHERE CLAVE = '1'", -1, &statement, nullptr) !=
            SQLITE_OK) {
            // No company's: the table is not there, or the file is no database.
            return sqlite3_errcode(opened) == SQLITE_BUSY ? AtPlace::Unknown : AtPlace::Other;
        }
        const std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)> asking(statement, sqlite3_finalize);
        const int step = sqlite3_step(statement);
        if (step == SQLITE_ROW) {
            const auto* stored = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
            return stored != nullptr && clip(stored) == code ? AtPlace::Company : AtPlace::Other;
        }
        return step == SQLITE_DONE ? AtPlace::Other : AtPlace::Unknown;
    }

private:
    [[nodiscard]] std::optional<struct stat> ownFile() const {
        const char* name = sqlite3_db_filename(db_.get(), "main");
        if (name == nullptr || *name == '\0') return std::nullopt;
        struct stat file {};
        if (::stat(name, &file) != 0) {
            throw Failure(cat("No se puede leer la base de datos ", name, ": ", std::strerror(errno)));
        }
        return file;
    }

    [[nodiscard]] Failure cannotOpen() const {
        return Failure(cat("No se puede abrir la base de datos ", path_, ": ", reasonOfOpening()));
    }

    // The engine says only that it cannot open the file. The usual cause is a mistyped folder in the company's
    // setting, which the clerk can put right once he is told which folder.
    [[nodiscard]] std::string reasonOfOpening() const {
        namespace fs = std::filesystem;
        if (sqlite3_errcode(db_.get()) == SQLITE_CANTOPEN) {
            const fs::path folder = fs::path(path_).parent_path();
            std::error_code unknown;
            const fs::file_status there = fs::status(folder.empty() ? fs::path(".") : folder, unknown);
            if (there.type() == fs::file_type::not_found || (fs::exists(there) && !fs::is_directory(there))) {
                return cat("la carpeta ", folder.string(), " no existe");
            }
        }
        return reasonOf(db_.get());
    }

    // Before the first statement, once the connection has been given its way to wait. These read the schema too,
    // so a file that is no database is found out here. 8 MB of pages keep a large payroll's indexes at hand
    // without holding its whole file. In the journal mode that the suite's programs keep, a commit is the removal
    // of the journal, which a power cut can undo unless the folder is synced after it: a run's files are put in
    // place right after its commit, and would then pay a ledger that is gone.
    void settle() {
        if (settled_) return;
        countStatement();
        countStatement();
        const int result = patience_.run(nullptr, [this] {
            return sqlite3_exec(db_.get(), "PRAGMA cache_size = -8192; PRAGMA synchronous = EXTRA", nullptr,
                                nullptr, nullptr);
        });
        if (result != SQLITE_OK) throw cannotOpen();
        settled_ = true;
    }

    std::shared_ptr<Compiled> compile(const Sql& sql) {
        settle();
        return compiled_.get(sql.pattern(), [&](const std::string& pattern) { return prepare(pattern, sql); });
    }

    std::shared_ptr<Compiled> prepare(const std::string& pattern, const Sql& sql) {
        const std::string text = withLimitForTop(pattern);
        sqlite3_stmt* statement = nullptr;
        const char* rest = nullptr;
        if (patience_.run(nullptr, [&] {
                return sqlite3_prepare_v2(db_.get(), text.c_str(), -1, &statement, &rest);
            }) != SQLITE_OK) {
            throw sql.refused(reasonOf(db_.get()), lacksRights(db_.get()));
        }
        auto made = std::make_shared<Compiled>();
        made->statement.reset(statement);
        if (statement == nullptr || !isBlank(blankControls(rest))) throw sql.refused("no es una sola sentencia");
        for (int i = 0; i < sqlite3_column_count(statement); ++i) {
            made->columnNames.emplace_back(sqlite3_column_name(statement, i));
        }
        return made;
    }

    std::string path_;
    std::unique_ptr<sqlite3, Close> db_;
    Patience patience_{db_};
    bool settled_ = false;
    StatementCache<Compiled> compiled_;
};

}  // namespace

OpenedDatabase connectSqlite(const std::string& path, bool create) {
    return {std::make_unique<SqliteConnection>(path, create), &sqliteDialect};
}

}  // namespace qvbc::host
