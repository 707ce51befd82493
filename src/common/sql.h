// A statement whose values stay apart from its text, so that no value can change what it does.
// Its text and values are UTF-8 throughout, so that both engines store the same: a byte that is no part of a
// character becomes U+FFFD.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "common/amount.h"
#include "common/date.h"
#include "common/failure.h"

namespace qvbc {

// The complete SQL literal of a text, quotes included. For conditions that are kept as text, like glo.FILTRADO.
std::string FNSQLFMT(std::string_view value);

// How the halt window words a refused statement: {error}, {reason} (the database's own words) and {sql} are filled.
struct RefusalText {
    std::string_view wording = "{error} {reason}";
    bool copiesStatement = false;  // to the clipboard
};

// The usual wording: everything, and the statement on the clipboard.
inline constexpr RefusalText refusalWithStatement{"{error} {reason} {sql}", true};

// The database's refusal, worded as the statement asked.
class SqlError : public Halt {
public:
    using Halt::Halt;
    SqlError(const std::string& text, std::string forClipboard, bool forLackOfRights)
        : Halt(text, std::move(forClipboard)), forLackOfRights_(forLackOfRights) {}

    // Whether the database keeps the user from it, rather than a line that was lost or what the rows hold.
    [[nodiscard]] bool forLackOfRights() const { return forLackOfRights_; }

private:
    bool forLackOfRights_ = false;
};

// Why the database refused, in the clerk's words: the driver's own are English.
std::string_view reasonOf(const SqlError& refusal);

class Sql {
public:
    using Value = std::variant<std::string, long, Amount, Date, Time>;

    Sql() = default;

    // Each ? of `pattern` takes one of the values: Sql("SELECT * FROM BCO WHERE BCO.BANCO = ?", code).
    template <typename... Values>
    explicit Sql(std::string_view pattern, const Values&... values) {
        add(pattern, values...);
    }

    static Sql withValues(std::string_view pattern, std::vector<Value> values);

    // Goes on with more of the statement.
    template <typename... Values>
    Sql& add(std::string_view pattern, const Values&... values) {
        values_.reserve(values_.size() + sizeof...(values));
        (values_.emplace_back(valueOf(values)), ...);
        return addPattern(pattern);
    }
    Sql& add(const Sql& more);
    // Goes on with SQL that the module itself made, its values already literals: a column's name, a filter.
    Sql& addVerbatim(std::string_view sql);

    Sql& onRefusal(RefusalText text);
    // Goes on with a condition on `column`, a date, as `shown` words it with a ? for each value: that it holds a
    // day from `from` to `to`, or from `from` on when `to` is none. The engine compares the days that the column
    // holds, whatever form another program stored them in, the last day with any time of day; a value that is no
    // date is in every range, so that reading its row stops only what needs that row. The engine finds it as
    // "qvbc_days(COLUMN, ?, ?)", which holds no other parenthesis: the server's frame ends it at the first ")", so
    // `column` is a plain name, never an expression.
    Sql& addDays(std::string_view shown, std::string_view column, Date from, std::optional<Date> to);
    // Has the engine deliver only these columns in place of the *. The statement's text keeps the *.
    Sql& readingOnly(std::string_view columns);
    // Has the engine order by this column too, after the closing ORDER BY. The statement's text leaves it out.
    Sql& breakingTiesBy(std::string_view column);

    // With every value as a literal: what traces and error messages show.
    [[nodiscard]] std::string text() const;
    // With a ? for every value: what an engine compiles once and reuses.
    [[nodiscard]] std::string pattern() const;
    [[nodiscard]] const std::vector<Value>& values() const { return values_; }

    [[nodiscard]] SqlError refused(std::string_view reason, bool forLackOfRights = false) const;

private:
    static Value valueOf(std::string_view text);
    static Value valueOf(std::integral auto number) { return static_cast<long>(number); }
    static Value valueOf(Amount amount) { return amount; }
    static Value valueOf(Date date) { return date; }
    static Value valueOf(Time time) { return time; }

    Sql& addPattern(std::string_view pattern);

    // What the engine compiles in the place of each condition of days: the piece of the pattern that it takes.
    struct Days {
        std::size_t at;
        std::size_t size;
        std::string compiled;
    };

    std::string pattern_;
    std::vector<Days> days_;
    std::vector<std::size_t> places_;  // where in the pattern each value goes
    std::vector<Value> values_;
    std::string columns_;
    std::string tieBreak_;
    RefusalText refusal_;
};

}  // namespace qvbc
