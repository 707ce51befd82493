/*
 * Builds a record by appending to one string. Most field methods clean or format their value and
 * pass it to place(), which checks the width, fills and quotes, and then to literal(), which puts
 * in the separator; quoted() and the constants go to literal() directly. Fields therefore stand in
 * the order of the calls, and line() checks their total length at the end. The mark that
 * ofCompany() leaves is used up by the next field, whatever its kind.
 */
#include "common/record.h"

#include <algorithm>
#include <utility>

#include "common/text.h"

namespace qvbc {

Unfit::Unfit(std::string_view field, std::string_view value, std::string_view reason)
    : Failure(cat("El valor \"", blankControls(value), "\" del campo ", field, " ", reason,
                  ".|No se generó el archivo.")),
      field_(field),
      value_(value),
      reason_(reason) {}

Unfit Unfit::ofCompany(std::string_view where) const {
    // For a prompt that is empty or only colons and blanks, npos + 1 wraps to 0 and the box is
    // empty, so the field's name stands alone. "Cuenta a Debitar :" gives "Cuenta a Debitar".
    const std::string_view box = where.substr(0, where.find_last_not_of(": ") + 1);
    Unfit companys(box.empty() ? field_ : cat(field_, " (", box, ")"), value_, reason_);
    companys.companys_ = true;
    return companys;
}

std::string asNumber(std::string_view field, std::string_view value) {
    const std::string bare = orElse(trim(blankControls(value)), "0");
    if (!isDigits(bare)) throw Unfit(field, bare, "no es un número");
    // One digit is always left: "00120" gives "120", and "000", where the search finds nothing, is
    // cut at its last position and gives "0".
    return bare.substr(std::min(bare.find_first_not_of('0'), bare.size() - 1));
}

Record::Record(std::string_view name, std::size_t length) : name_(name), length_(length) {
    if (length != anyWidth) line_.reserve(length + 16);
}

Record::Record(std::string_view name, Delimiter delimiter) : name_(name), delimiter_(delimiter) {}

std::string Record::fullName(std::string_view field) const {
    return cat(name_, ":", field);
}

// A tab that ends a name is a blank, and goes with the other trailing blanks.
std::string Record::clean(std::string_view value) const {
    std::string cleaned = clip(blankControls(value));
    if (delimiter_ && !delimiter_->quotesWhenNeeded) std::ranges::replace(cleaned, delimiter_->separator, ' ');
    return cleaned;
}

// Writes a field with `write`, whose refusal names the company when ofCompany said so.
template <typename Write>
Record& Record::withOwner(Write&& write) {
    // Taken out before the write, so that a refused field does not leave its mark on the one after
    // it.
    const std::optional<std::string> company = std::exchange(company_, std::nullopt);
    if (!company) return write();
    try {
        return write();
    } catch (const Unfit& unfit) {
        throw unfit.ofCompany(*company);
    }
}

Record& Record::ofCompany(std::string_view where) {
    company_ = std::string(where);
    return *this;
}

Record& Record::literal(std::string_view constant) {
    company_.reset();  // ofCompany is for the next field only
    // The flag, not an empty line_, tells the first field: an empty first field followed by "B"
    // must give ",B". A constant, even an empty one, counts as a field here.
    if (delimiter_ && !first_) line_ += delimiter_->separator;
    first_ = false;
    line_ += constant;
    return *this;
}

Record& Record::blanks(std::size_t count) {
    return literal(std::string(count, ' '));
}

Record& Record::zeros(std::size_t count) {
    return literal(std::string(count, '0'));
}

Record& Record::place(std::string_view field, std::size_t width, std::string_view value, Align align, Align usual) {
    if (length(value) > width) throw Unfit(fullName(field), value, cat("no cabe en sus ", width, " posiciones"));
    // A field of any width has no size to fill up to, so it must become Bare before the padding
    // below.
    if (align == Align::Usual) align = delimiter_ || width == anyWidth ? Align::Bare : usual;

    std::string filled(value);
    if (align == Align::Left) filled = padRight(value, width);
    if (align == Align::Right || align == Align::ZeroFilled) {
        filled = padLeft(value, width, align == Align::Right ? ' ' : '0');
    }

    // Tested on the filled value, so the blanks of Align::Right call for quotes too. The width was
    // checked before, and does not count them. A "B" becomes "A ""B""".
    const bool needsQuotes =
        delimiter_ && delimiter_->quotesWhenNeeded &&
        (filled.starts_with(' ') || filled.find_first_of({delimiter_->separator, '"'}) != std::string::npos);
    return literal(needsQuotes ? cat("\"", replaceAll(filled, "\"", "\"\""), "\"") : filled);
}

Record& Record::text(std::string_view field, std::size_t width, std::string_view value, Align align) {
    // Cut first and trimmed after, so a blank that the cut leaves at the end goes too: "ANA MARIA"
    // at 4 gives "ANA".
    return place(field, width, clean(left(value, width)), align, Align::Left);
}

Record& Record::quoted(std::string_view /*field*/, std::size_t width, std::string_view value) {
    return literal(cat("\"", replaceAll(blankControls(left(value, width)), "\"", " "), "\""));
}

Record& Record::code(std::string_view field, std::size_t width, std::string_view value, Align align) {
    return withOwner([&]() -> Record& { return place(field, width, clean(value), align, Align::Left); });
}

Record& Record::digits(std::string_view field, std::size_t width, std::string_view value, Align align) {
    // asNumber() runs inside the lambda because its own refusal must name the company as well.
    return withOwner([&]() -> Record& {
        return place(field, width, asNumber(fullName(field), value), align, Align::ZeroFilled);
    });
}

Record& Record::unsignedValue(std::string_view field, std::size_t width, Amount value, std::string_view written,
                              Align align) {
    return withOwner([&]() -> Record& {
        // The sign is read from the value, not from the rounded text, so -0.4 is refused although
        // it rounds to zero.
        if (value < 0) throw Unfit(fullName(field), value.text(), "no puede ser negativo");
        return place(field, width, written, align, Align::ZeroFilled);
    });
}

Record& Record::count(std::string_view field, std::size_t width, long value, Align align) {
    return amount(field, width, value, align);
}

Record& Record::amount(std::string_view field, std::size_t width, Amount value, Align align) {
    return unsignedValue(field, width, value, value.fixed(0), align);
}

Record& Record::cents(std::string_view field, std::size_t width, Amount value, Align align) {
    return unsignedValue(field, width, value, (value * 100).fixed(0), align);
}

Record& Record::decimal(std::string_view field, std::size_t width, Amount value, Align align, char point) {
    return unsignedValue(field, width, value, value.fixed(2, point), align);
}

std::string Record::line() const {
    // Counted in characters, not bytes. A wrong sum is an error of the layout, not of the data, so
    // it is no Unfit and forEmployee() lets it through. Delimited records have no set length and
    // skip this.
    if (length_ != anyWidth && length(line_) != length_) {
        throw std::logic_error(cat("the fields of ", name_, " add up to ", length(line_), ", not ", length_));
    }
    return delimiter_ && delimiter_->afterLastField ? line_ + delimiter_->separator : line_;
}

}  // namespace qvbc
