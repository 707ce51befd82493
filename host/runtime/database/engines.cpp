/*
 * Routes a database name to its engine, the "odbc:" prefix choosing the server and anything else a
 * SQLite file, and keeps one process-wide count of statements. Schema setup runs over a single
 * connection: it first fills a database that has no tables, then goes through the module's own
 * tables one by one, making or widening them, and last tries to store the company's code. The
 * remaining functions put a database into words without its passwords.
 */
#include "runtime/database/engines.h"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <regex>

#include "common/placing/company.h"
#include "common/tables.h"
#include "common/text.h"
#include "runtime/database/dialect.h"

namespace qvbc::host {
namespace {

std::atomic<long> statements{0};

constexpr std::string_view odbc = "odbc:";

// `create` matters to SQLite alone; a server's database has to exist already.
OpenedDatabase open(const std::string& database, bool create) {
    return database.starts_with(odbc) ? connectOdbc(database.substr(odbc.size())) : connectSqlite(database, create);
}

}  // namespace

long statementsSent() {
    return statements.load();
}

void countStatement() {
    // Relaxed order is enough, since the count guards no other data.
    statements.fetch_add(1, std::memory_order_relaxed);
}

std::unique_ptr<Connection> connect(const std::string& database) {
    return open(database, false).connection;
}

void ensureSchema(const std::string& database, const std::vector<const Table*>& tables, Connection::Wait wait) {
    OpenedDatabase opened = open(database, true);
    if (opened.dialect == nullptr) return;
    // The connection is moved out, so this can hand it over only once. `opened` is declared before
    // `db` and so outlives the reference to it.
    Database db([&] { return std::move(opened.connection); });
    db.waitWith(std::move(wait));
    const auto make = [&](const std::vector<const Table*>& these, const Sql& unlessThere) {
        // Asked first outside a transaction, so that a database already set up costs one query and
        // no lock.
        if (db.exists(unlessThere)) return;
        Database::Transaction transaction(db);
        if (db.exists(unlessThere)) return;  // another program was quicker
        for (const std::string& statement : schemaOf(these, *opened.dialect)) {
            db.execute(Sql().addVerbatim(statement));
        }
        transaction.commit();
    };
    const std::vector<const Table*> own = ownTables();
    std::vector<const Table*> all = tables;
    all.insert(all.end(), own.begin(), own.end());
    make(all, Sql(opened.dialect->anyTable));
    for (const Table* table : own) {
        // The columns that the table has: none where it is not there.
        const auto columnsThere = [&] {
            return db.texts(Sql(opened.dialect->columnsOf, std::string(table->name)));
        };
        // A table made by a version that did not have all of its columns gets those that it lacks.
        const auto lacking = [&](const std::vector<std::vector<std::string>>& there) {
            std::vector<const Column*> columns;
            for (const Column& column : table->columns) {
                if (std::ranges::none_of(there,
                                         [&](const auto& row) { return sameCode(row.at(0), column.name); })) {
                    columns.push_back(&column);
                }
            }
            return columns;
        };
        const std::vector<std::vector<std::string>> there = columnsThere();
        if (there.empty()) {
            make({table}, Sql(opened.dialect->tableNamed, std::string(table->name)));
            continue;
        }
        // A table with all its columns starts no transaction. Otherwise the columns are read again
        // inside it, as another program may have added some in between.
        if (lacking(there).empty()) continue;
        Database::Transaction transaction(db);
        for (const Column* column : lacking(columnsThere())) {
            db.execute(Sql().addVerbatim(columnAdded(*table, *column, *opened.dialect)));
        }
        transaction.commit();
    }
    try {
        giveTheCompanyACode(db);
    } catch (const Failure&) {
        // The first need of the module's for the code asks again, and stops what needs it with the reason.
    }
}

std::string withoutPasswords(std::string text, std::string_view connectionString) {
    // A value in braces may hold semicolons, and a closing brace written twice.
    static const std::regex password(R"((?:pwd|password)\s*=\s*(?:\{((?:[^}]|\}\})*)\}|([^;]*)))",
                                     std::regex::icase);
    // A named copy, because the iterator points into the string while it runs.
    const std::string settings(connectionString);
    for (std::sregex_iterator found(settings.begin(), settings.end(), password), end; found != end; ++found) {
        // Only one of the two groups can match, so the other adds nothing.
        const std::string secret = found->str(1) + found->str(2);
        // PWD={a}}b} gives a}}b, masked both as written and as the password it stands for, a}b.
        text = replaceAll(replaceAll(text, secret, "***"), replaceAll(secret, "}}", "}"), "***");
    }
    return text;
}

std::string companyOf(const std::string& database) {
    if (database.starts_with(odbc)) return withoutPasswords(database, database.substr(odbc.size()));
    std::error_code error;
    // Relative names start from the current directory, and "." and ".." are resolved by spelling
    // alone, so a symbolic link keeps its own name.
    const std::filesystem::path full = std::filesystem::absolute(database, error);
    return error ? database : full.lexically_normal().string();
}

}  // namespace qvbc::host
