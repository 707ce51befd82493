#include "runtime/database/dialect.h"

#include <algorithm>
#include <cctype>

#include "common/text.h"

namespace qvbc::host {
namespace {

std::string_view typeOf(const Column& column, const Dialect& dialect) {
    switch (column.type) {
        case Column::Type::Text: return dialect.text;
        case Column::Type::Integer: return dialect.integer;
        case Column::Type::Decimal: return dialect.decimal;
        case Column::Type::Date: return dialect.date;
        case Column::Type::Time: return dialect.time;
    }
    return {};
}

bool isWordCharacter(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_' || static_cast<unsigned char>(c) >= 0x80;
}

// Where the quoted text that starts at `at` ends: after its closing quote, a doubled quote being part of it, and
// in an escape literal also a quote after a backslash.
std::size_t endOfQuoted(std::string_view statement, std::size_t at, bool escapes) {
    const char quote = statement[at];
    for (++at; at < statement.size(); ++at) {
        if (escapes && statement[at] == '\\') {
            ++at;
        } else if (statement[at] == quote) {
            if (at + 1 >= statement.size() || statement[at + 1] != quote) return at + 1;
            ++at;
        }
    }
    return statement.size();
}

// Where the comment that starts at `at` ends; `at` itself when none starts there. Block comments nest.
std::size_t endOfComment(std::string_view statement, std::size_t at) {
    if (statement.compare(at, 2, "--") == 0) return std::min(statement.find('\n', at), statement.size());
    if (statement.compare(at, 2, "/*") != 0) return at;
    int depth = 0;
    for (std::size_t i = at; i + 1 < statement.size(); ++i) {
        if (statement.compare(i, 2, "/*") == 0) {
            ++depth;
            ++i;
        } else if (statement.compare(i, 2, "*/") == 0) {
            ++i;
            if (--depth == 0) return i + 1;
        }
    }
    return statement.size();
}

}  // namespace

const Dialect sqliteDialect{
    .text = "TEXT COLLATE RTRIM DEFAULT ''",
    .integer = "INTEGER DEFAULT 0",
    .decimal = "NUMERIC DEFAULT 0",
    .date = "TEXT DEFAULT NULL",
    .time = "TEXT DEFAULT NULL",
    .anyTable = "SELECT 1 FROM sqlite_master WHERE type = 'table'",
    .tableNamed = "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE",
    .tryLock = "",  // a run's BEGIN IMMEDIATE takes the write lock of the whole file
    .tryLockShared = "",
};

const Dialect postgresDialect{
    .text = "bpchar COLLATE \"C\" DEFAULT ''",
    .integer = "bigint DEFAULT 0",
    .decimal = "numeric DEFAULT 0",
    .date = "date DEFAULT NULL",
    .time = "time DEFAULT NULL",
    .anyTable = "SELECT 1 FROM pg_tables WHERE schemaname = current_schema()",
    .tableNamed = "SELECT 1 FROM pg_tables WHERE schemaname = current_schema() AND tablename = lower(?)",
    // Named within the company's schema, so that companies on one server never wait for each other.
    .tryLock =
        "SELECT CASE WHEN pg_try_advisory_xact_lock(hashtext(current_schema() || ' ' || ?)) THEN 1 ELSE 0 END",
    .tryLockShared =
        "SELECT CASE WHEN pg_try_advisory_xact_lock_shared(hashtext(current_schema() || ' ' || ?))"
        " THEN 1 ELSE 0 END",
    .insertsByColumn = true,
};

std::vector<std::string> schemaOf(const std::vector<const Table*>& tables, const Dialect& dialect) {
    std::vector<std::string> statements;
    for (const Table* table : tables) {
        if (!table->view.empty()) continue;
        std::vector<std::string> columns;
        for (const Column& column : table->columns) {
            columns.push_back(cat(column.name, " ", typeOf(column, dialect)));
        }
        statements.push_back(cat("CREATE TABLE ", table->name, " (", join(columns, ", "), ")"));
        for (const Index& index : table->indexes) {
            statements.push_back(cat("CREATE ", index.unique ? "UNIQUE " : "", "INDEX ", index.name, " ON ",
                                     table->name, " (", index.columns, ")"));
        }
    }
    for (const Table* table : tables) {
        if (!table->view.empty()) statements.push_back(cat("CREATE VIEW ", table->name, " AS ", table->view));
    }
    return statements;
}

std::string insertByColumns(const Table& table, const Dialect& dialect, const std::vector<bool>& listed) {
    std::vector<std::string> names;
    std::vector<std::string> values;
    std::vector<std::string> lists;
    std::vector<std::string> listedNames;
    for (std::size_t i = 0; i < table.columns.size(); ++i) {
        const Column& column = table.columns[i];
        const std::string_view type = typeOf(column, dialect);
        const std::string_view typeName = type.substr(0, type.find(' '));
        names.emplace_back(column.name);
        if (!listed[i]) {
            values.push_back(cat("?::", typeName));
            continue;
        }
        values.push_back(cat("u.", column.name));
        lists.push_back(cat("?::", typeName, "[]"));
        listedNames.emplace_back(column.name);
    }
    return cat("INSERT INTO ", table.name, " (", join(names, ", "), ") SELECT ", join(values, ", "),
               " FROM unnest(", join(lists, ", "), ") AS u (", join(listedNames, ", "), ")");
}

std::string listOf(const std::vector<std::optional<std::string>>& values) {
    std::string list = "{";
    for (const std::optional<std::string>& value : values) {
        if (list.size() > 1) list += ',';
        if (!value) {
            list += "NULL";
            continue;
        }
        // Quoted, so that blanks, braces and commas are the value's own.
        list += '"';
        for (const char each : *value) {
            if (each == '"' || each == '\\') list += '\\';
            list += each;
        }
        list += '"';
    }
    return list + '}';
}

std::string withLimitForTop(std::string statement) {
    constexpr std::string_view top = "SELECT TOP 1 ";
    const std::size_t start = statement.find_first_not_of(' ');
    if (start == std::string::npos || statement.compare(start, top.size(), top) != 0) return statement;
    return cat("SELECT ", statement.substr(start + top.size()), " LIMIT 1");
}

std::string withPortableLiterals(std::string statement) {
    if (statement.find('\\') == std::string::npos) return statement;
    std::string portable;
    portable.reserve(statement.size() + 8);
    for (std::size_t at = 0; at < statement.size();) {
        const char c = statement[at];
        const std::size_t comment = endOfComment(statement, at);
        if (comment > at) {
            portable.append(statement, at, comment - at);
            at = comment;
            continue;
        }
        if (c != '\'' && c != '"') {
            portable += c;
            ++at;
            continue;
        }
        // E'…' already escapes alike under either setting; N'…', U&'…' and the like keep their own reading.
        const char before = at > 0 ? statement[at - 1] : ' ';
        const bool escapes =
            c == '\'' && (before == 'E' || before == 'e') && (at < 2 || !isWordCharacter(statement[at - 2]));
        const bool prefixed = isWordCharacter(before) || before == '&';
        const std::size_t end = endOfQuoted(statement, at, escapes);
        const std::string_view quoted = std::string_view(statement).substr(at, end - at);
        if (c == '\'' && !prefixed && quoted.find('\\') != std::string_view::npos) {
            portable += 'E';
            portable += replaceAll(quoted, "\\", "\\\\");
        } else {
            portable += quoted;
        }
        at = end;
    }
    return portable;
}

std::string withDatesAsText(std::string_view query, const std::vector<std::string>& names,
                            const std::vector<bool>& dates) {
    std::vector<std::string> places;
    std::vector<std::string> columns;
    for (std::size_t i = 0; i < names.size(); ++i) {
        std::string place = cat("c", i + 1);
        const std::string name = cat("\"", replaceAll(names[i], "\"", "\"\""), "\"");
        columns.push_back(dates[i] ? cat("CAST(q.", place, " AS text) AS ", name) : cat("q.", place, " AS ", name));
        places.push_back(std::move(place));
    }
    // On lines of its own, so that a comment at the query's end ends there.
    return cat("SELECT ", join(columns, ", "), " FROM (\n", query, "\n) AS q (", join(places, ", "), ")");
}

bool isQuery(std::string_view statement) {
    const std::size_t start = statement.find_first_not_of(" \t\r\n(");
    return start != std::string_view::npos && sameCode(statement.substr(start, 6), "SELECT") &&
           (start + 6 >= statement.size() || !isWordCharacter(statement[start + 6]));
}

bool isIsoDay(std::string_view text) {
    return text.size() == 10 && text[4] == '-' && text[7] == '-' && isDigits(text.substr(0, 4)) &&
           isDigits(text.substr(5, 2)) && isDigits(text.substr(8));
}

}  // namespace qvbc::host
