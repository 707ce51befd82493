/*
 * Holds a statement as a pattern with a ? for each value, the values in the same order, and the
 * byte offset of each ?. The adding methods only append to the pattern, so offsets already stored
 * stay right. From these, text() writes the statement with literals for people to read, and
 * pattern() writes what the engine compiles; refused() puts the first into an error.
 */
#include "common/sql.h"

#include "common/text.h"

namespace qvbc {
namespace {

struct Literal {
    std::string operator()(const std::string& text) const { return FNSQLFMT(text); }
    std::string operator()(long number) const { return std::to_string(number); }
    std::string operator()(Amount amount) const { return amount.text(); }
    std::string operator()(Date date) const { return date.empty() ? "NULL" : FNSQLFMT(date.format("YYYYMMDD")); }
    std::string operator()(Time time) const { return FNSQLFMT(time.format()); }
};

}  // namespace

std::string_view reasonOf(const SqlError& refusal) {
    if (refusal.forLackOfRights()) return "la base de datos no le permite hacerlo al usuario con que se conecta";
    return "la base de datos no respondió";
}

std::string FNSQLFMT(std::string_view value) {
    // An engine would take a NUL for the end of the statement.
    return cat("'", replaceAll(without(value, std::string_view("\0", 1)), "'", "''"), "'");
}

Sql::Value Sql::valueOf(std::string_view text) {
    std::string value;
    appendValidUtf8(value, text);
    return value;
}

Sql Sql::withValues(std::string_view pattern, std::vector<Value> values) {
    Sql sql;
    sql.values_ = std::move(values);
    // These values did not pass through valueOf(), so their texts are repaired here.
    for (Value& value : sql.values_) {
        if (auto* text = std::get_if<std::string>(&value)) makeValidUtf8(*text);
    }
    sql.addPattern(pattern);
    return sql;
}

Sql& Sql::addPattern(std::string_view pattern) {
    // The caller has already appended the values. The search starts at the new piece, so that no
    // earlier ? is noted twice, and runs over pattern_, since repaired bytes can shift offsets.
    // Every ? of the piece counts, even inside quotes; one added by addVerbatim() does not.
    const std::size_t from = pattern_.size();
    addVerbatim(pattern);
    places_.reserve(values_.size());
    for (std::size_t at = pattern_.find('?', from); at != std::string::npos; at = pattern_.find('?', at + 1)) {
        places_.push_back(at);
    }
    if (places_.size() != values_.size()) throw std::logic_error(cat("not one value for each ? in: ", pattern));
    return *this;
}

Sql& Sql::add(const Sql& more) {
    // Offsets are moved by the present size, so this must come before the text is appended: a ? at
    // 8 in the addition goes to 28 after a pattern of 20 bytes. Its refusal wording, columns and
    // tie-break are not taken over.
    for (const Days& days : more.days_) days_.push_back({pattern_.size() + days.at, days.size, days.compiled});
    for (const std::size_t place : more.places_) places_.push_back(pattern_.size() + place);
    values_.insert(values_.end(), more.values_.begin(), more.values_.end());
    return addVerbatim(more.pattern_);
}

Sql& Sql::addVerbatim(std::string_view sql) {
    appendValidUtf8(pattern_, sql);
    return *this;
}

Sql& Sql::addDays(std::string_view shown, std::string_view column, Date from, std::optional<Date> to) {
    const std::size_t at = pattern_.size();
    const std::size_t values = values_.size();
    if (to) {
        add(shown, from, *to);
    } else {
        add(shown, from);
    }
    if (places_.size() != values_.size() || values_.size() - values != (to ? 2 : 1)) {
        throw std::logic_error(cat("not one value for each ? in: ", shown));
    }
    // Each engine spells it in its own way (host/runtime/database/dialect.h).
    days_.push_back({at, pattern_.size() - at, cat("qvbc_days(", column, ", ?", to ? ", ?" : "", ")")});
    return *this;
}

// The wording is only a view, so its characters must outlive the statement, as those of a string
// literal do.
Sql& Sql::onRefusal(RefusalText text) {
    refusal_ = text;
    return *this;
}

Sql& Sql::readingOnly(std::string_view columns) {
    columns_ = columns;
    return *this;
}

Sql& Sql::breakingTiesBy(std::string_view column) {
    tieBreak_ = cat(",", column);
    return *this;
}

std::string Sql::text() const {
    std::string whole;
    std::size_t from = 0;
    // Inserted literals are not searched again, so a ? inside a value stays as it is.
    for (std::size_t i = 0; i < places_.size(); ++i) {
        whole.append(pattern_, from, places_[i] - from).append(std::visit(Literal{}, values_[i]));
        from = places_[i] + 1;
    }
    return clip(whole.append(pattern_, from));
}

std::string Sql::pattern() const {
    std::string compiled = pattern_;
    // From last to first, because a replacement of another length would shift the offsets of the
    // conditions after it.
    for (auto days = days_.rbegin(); days != days_.rend(); ++days) {
        compiled.replace(days->at, days->size, days->compiled);
    }
    compiled += tieBreak_;
    // Done last, as it too would shift those offsets. The first * is the one replaced; without
    // any, replace() throws std::out_of_range.
    if (!columns_.empty()) compiled.replace(compiled.find('*'), 1, columns_);
    return compiled;
}

SqlError Sql::refused(std::string_view reason, bool forLackOfRights) const {
    const std::string statement = text();
    std::string wording = replaceAll(refusal_.wording, "{error}", "Error de la base de datos");
    // {sql} is filled last, so that braces inside the statement's values are not taken for places
    // to fill.
    wording = replaceAll(replaceAll(wording, "{reason}", reason), "{sql}", statement);
    return {wording, refusal_.copiesStatement ? statement : "", forLackOfRights};
}

}  // namespace qvbc
