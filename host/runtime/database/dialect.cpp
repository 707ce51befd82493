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

// Where the significant part of the statement ends: before the blanks, comments and ; that follow it.
std::size_t endOfStatement(std::string_view statement) {
    std::size_t end = 0;
    for (std::size_t at = 0; at < statement.size();) {
        const std::size_t comment = endOfComment(statement, at);
        if (comment > at) {
            at = comment;
            continue;
        }
        const char c = statement[at];
        if (c == '\'' || c == '"') {
            const char before = at > 0 ? statement[at - 1] : ' ';
            at = endOfQuoted(statement, at, c == '\'' && (before == 'E' || before == 'e'));
            end = at;
            continue;
        }
        ++at;
        if (c != ';' && std::isspace(static_cast<unsigned char>(c)) == 0) end = at;
    }
    return end;
}

// A stored text as the module reads a date: 20260316, or three numbers of up to four digits between the same one of
// . / -, the year first or last; then a time of day that may have seconds, their fraction and a zone.
constexpr std::string_view storedDay =
    R"(^(?:(\d{4})(\d{2})(\d{2})|(\d{1,4})([./-])(\d{1,4})\5(\d{1,4})))"
    R"((?:[ T] *(?:[01]?\d|2[0-3]):[0-5]?\d(?::[0-5]?\d(?:\.\d{1,9})?)?(?:Z|[+-]\d{2}(?:\d{2}|:\d{2})?)?)?$)";

// On the server, the condition on a text column, for each row: no day for a NULL or a blank, and none in a range
// without its first or last day; every range for what is no date; else the day that the module reads in it.
std::string daysOfText(std::string_view column, bool open, bool monthFirst) {
    const std::string swapped =
        monthFirst ? "WHEN s.p[5] <> '-' AND CAST(s.p[4] AS int) <= 12 AND CAST(s.p[6] AS int) <= 12 " : "";
    const auto part = [&](std::string_view asWritten, std::string_view yearFirst, std::string_view ifSwapped,
                          std::string_view dayFirst) {
        return cat("CAST(CASE WHEN s.p[1] IS NOT NULL THEN s.p[", asWritten, "] WHEN length(s.p[4]) > 2 THEN s.p[",
                   yearFirst, "] ", swapped.empty() ? "" : cat(swapped, "THEN s.p[", ifSwapped, "] "), "ELSE s.p[",
                   dayFirst, "] END AS int)");
    };
    const std::string day = "make_date(t.y, t.m, t.d)";
    const std::string text = cat("btrim(CAST(", column, " AS text))");
    return cat("(SELECT CASE WHEN r.f IS NULL", open ? "" : " OR r.l IS NULL",
               " OR s.v IS NULL OR s.v = '' THEN false WHEN s.p IS NULL THEN true ELSE (SELECT CASE",
               " WHEN NOT (t.y BETWEEN 1800 AND 9999 AND t.m BETWEEN 1 AND 12 AND t.d >= 1) THEN true",
               " WHEN t.d > extract(day FROM make_date(t.y, t.m, 1) + interval '1 month' - interval '1 day')",
               " THEN true WHEN ", day, " <= DATE '1800-12-28' THEN true ELSE ", day, " >= r.f",
               open ? "" : cat(" AND ", day, " <= r.l"), " END FROM (SELECT ", part("1", "4", "7", "7"), " AS y, ",
               part("2", "6", "4", "6"), " AS m, ", part("3", "7", "6", "4"),
               " AS d) AS t) END FROM (SELECT CAST(? AS date) AS f", open ? "" : ", CAST(? AS date) AS l",
               ") AS r, (SELECT ", text, " AS v, regexp_match(", text, ", '", storedDay, "') AS p) AS s)");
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
    .columnsOf = "SELECT name FROM pragma_table_info(?)",
    // Within a transaction that holds the write lock of the whole file, so that no other program adds it meanwhile.
    .addColumn = "ADD COLUMN",
    .place = "",  // the connection tells it by the file's own number
};

const Dialect postgresDialect{
    .text = "bpchar COLLATE \"C\" DEFAULT ''",
    .integer = "bigint DEFAULT 0",
    .decimal = "numeric DEFAULT 0",
    .date = "date DEFAULT NULL",
    .time = "time DEFAULT NULL",
    .anyTable = "SELECT 1 FROM pg_tables WHERE schemaname = current_schema()",
    .tableNamed = "SELECT 1 FROM pg_tables WHERE schemaname = current_schema() AND tablename = lower(?)",
    // Named within the company's schema, so that companies on one server never wait for each other, and keyed by
    // the server in 64 bits (from version 11 on), so that every program of the company holds one name by the same
    // key and no two names in practice: with two names on one key, a program that holds one would find the other
    // free while another program holds it.
    .tryLock =
        "SELECT CASE WHEN pg_try_advisory_xact_lock(hashtextextended(current_schema() || ' ' || ?, 0))"
        " THEN 1 ELSE 0 END",
    // From the catalogue itself: the information schema's view takes a program's start some milliseconds a table.
    .columnsOf =
        "SELECT attname FROM pg_attribute WHERE attrelid = to_regclass(quote_ident(current_schema()) || '.' ||"
        " lower(?)) AND attnum > 0 AND NOT attisdropped",
    .addColumn = "ADD COLUMN IF NOT EXISTS",
    // The server by its own identity, where the user may read it.
    .place =
        "SELECT CASE WHEN has_function_privilege('pg_control_system()', 'EXECUTE') THEN (SELECT"
        " CAST(system_identifier AS text) FROM pg_control_system()) ELSE '-' END || ' ' || current_database()"
        " || ' ' || current_schema()",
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

std::string columnAdded(const Table& table, const Column& column, const Dialect& dialect) {
    return cat("ALTER TABLE ", table.name, " ", dialect.addColumn, " ", column.name, " ", typeOf(column, dialect));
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

std::string withDaysOnServer(std::string_view statement, const std::function<Held(std::string_view column)>& held,
                             bool monthFirst) {
    constexpr std::string_view mark = "qvbc_days(";
    std::string compiled;
    for (std::size_t at = 0; at < statement.size();) {
        const std::size_t comment = endOfComment(statement, at);
        if (comment > at) {
            compiled.append(statement, at, comment - at);
            at = comment;
            continue;
        }
        const char c = statement[at];
        if (c == '\'' || c == '"') {
            const std::size_t end =
                endOfQuoted(statement, at, c == '\'' && at > 0 && (statement[at - 1] | 0x20) == 'e');
            compiled.append(statement, at, end - at);
            at = end;
            continue;
        }
        const bool marked =
            statement.compare(at, mark.size(), mark) == 0 && (at == 0 || !isWordCharacter(statement[at - 1]));
        const std::size_t close = marked ? statement.find(')', at) : std::string_view::npos;
        if (close == std::string_view::npos) {
            compiled += c;
            ++at;
            continue;
        }
        // "COLUMN, ?, ?", or "COLUMN, ?" from the first day on
        const std::string_view inside = statement.substr(at + mark.size(), close - at - mark.size());
        const std::string column = trim(inside.substr(0, inside.find(',')));
        const bool open = std::ranges::count(inside, ',') == 1;
        switch (held(column)) {
            case Held::Days: compiled += open ? cat(column, " >= ?") : cat(column, " BETWEEN ? AND ?"); break;
            case Held::Moments:
                compiled +=
                    open ? cat(column, " >= ?") : cat("(", column, " >= ? AND ", column, " < CAST(? AS date) + 1)");
                break;
            case Held::Texts: compiled += daysOfText(column, open, monthFirst); break;
        }
        at = close + 1;
    }
    return compiled;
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
    return cat("SELECT ", join(columns, ", "), " FROM (\n", query.substr(0, endOfStatement(query)), "\n) AS q (",
               join(places, ", "), ")");
}

bool isQuery(std::string_view statement) {
    std::size_t start = 0;
    while (start < statement.size()) {
        const std::size_t comment = endOfComment(statement, start);
        if (comment > start) {
            start = comment;
        } else if (std::isspace(static_cast<unsigned char>(statement[start])) != 0 || statement[start] == '(') {
            ++start;
        } else {
            break;
        }
    }
    const auto begins = [&](std::string_view word) {
        return sameCode(statement.substr(start, word.size()), word) &&
               (start + word.size() >= statement.size() || !isWordCharacter(statement[start + word.size()]));
    };
    return begins("SELECT") || begins("WITH");
}

bool isIsoDay(std::string_view text) {
    return text.size() == 10 && text[4] == '-' && text[7] == '-' && isDigits(text.substr(0, 4)) &&
           isDigits(text.substr(5, 2)) && isDigits(text.substr(8));
}

}  // namespace qvbc::host
