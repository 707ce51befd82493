// One record of a bank's file, built field by field in the order of the bank's manual:
//
//     Record("DET", 24).code("CTABNF", 13, account).amount("VLRPAG", 9, value).literal("00")
//
// A value that does not fit is never written wrong: it is refused with Unfit, which names the field. Only what is
// given as text() is cut. Data cannot break a record: its control characters and delimiters become blanks, and a
// control character at the end of a value is trimmed like the blank that it has become.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "common/amount.h"
#include "common/failure.h"

namespace qvbc {

class Unfit : public Failure {
public:
    // `reason` goes on from "El valor … del campo …": "no es un número".
    Unfit(std::string_view field, std::string_view value, std::string_view reason);

    // The same refusal of a value of the company's, which no employee is blamed for. `where`, the prompt of the
    // window's box that shows the value, follows the field's name: "del campo BENEF:B3 (Cuenta a Debitar) no cabe".
    [[nodiscard]] Unfit ofCompany(std::string_view where) const;
    [[nodiscard]] bool isTheCompanys() const { return companys_; }

private:
    std::string field_;
    std::string value_;
    std::string reason_;
    bool companys_ = false;
};

// Runs `build`, and has a value of the employee's that does not fit tell whose it is.
template <typename Build>
decltype(auto) forEmployee(std::string_view employee, Build&& build) {
    try {
        return build();
    } catch (const Unfit& unfit) {
        if (unfit.isTheCompanys()) throw;
        throw Failure(std::string("Empleado ").append(employee).append(": ").append(unfit.what()));
    }
}

// Where a value stands in its field.
enum class Align {
    Usual,       // texts Left and numbers ZeroFilled; in a delimited record, Bare
    Left,        // blanks follow it
    Right,       // blanks go before it
    ZeroFilled,  // zeros go before it
    Bare,        // not filled: the width is only its limit
};

struct Delimiter {
    char separator = ',';
    bool afterLastField = false;
    // A value with the separator, a double quote or a leading blank goes in double quotes, inner ones doubled.
    bool quotesWhenNeeded = false;
};

class Record {
public:
    static constexpr std::size_t anyWidth = std::string_view::npos;  // for Bare fields and records of no set length

    // Its fields must add up to `length` characters.
    Record(std::string_view name, std::size_t length);
    Record(std::string_view name, Delimiter delimiter);

    // The next field holds a value of the company's (its account, NIT or code, a number typed in the window, a
    // parameter, the link row), also in an employee's detail: see Unfit::ofCompany. `where` is left out when the
    // field's name tells the clerk which box to put right.
    Record& ofCompany(std::string_view where = {});

    // The layout's own constants, written as they are.
    Record& literal(std::string_view constant);
    Record& blanks(std::size_t count);
    Record& zeros(std::size_t count);

    // A name or a description: cut at the width.
    Record& text(std::string_view field, std::size_t width, std::string_view value, Align align = Align::Usual);
    // The same in double quotes, which the width does not count. It keeps its separators and its blanks,
    // and loses its own quotes.
    Record& quoted(std::string_view field, std::size_t width, std::string_view value);
    // An account, an identity or a code written as text: never cut.
    Record& code(std::string_view field, std::size_t width, std::string_view value, Align align = Align::Usual);
    // The same written as a number: digits only, a blank is 0, and its own leading zeros do not count.
    Record& digits(std::string_view field, std::size_t width, std::string_view value, Align align = Align::Usual);

    // Unsigned values. Half of the last place written rounds up.
    Record& count(std::string_view field, std::size_t width, long value, Align align = Align::Usual);
    Record& amount(std::string_view field, std::size_t width, Amount value, Align align = Align::Usual);  // 1235
    Record& cents(std::string_view field, std::size_t width, Amount value, Align align = Align::Usual);   // 123450
    Record& decimal(std::string_view field, std::size_t width, Amount value, Align align = Align::Usual,
                    char point = '.');  // 1234.50

    // In UTF-8, without a line end.
    [[nodiscard]] std::string line() const;

private:
    [[nodiscard]] std::string clean(std::string_view value) const;
    template <typename Write>
    Record& withOwner(Write&& write);
    [[nodiscard]] std::string fullName(std::string_view field) const;
    Record& unsignedValue(std::string_view field, std::size_t width, Amount value, std::string_view written,
                          Align align);
    Record& place(std::string_view field, std::size_t width, std::string_view value, Align align, Align usual);

    std::string name_;
    std::size_t length_ = anyWidth;
    std::optional<Delimiter> delimiter_;
    std::string line_;
    bool first_ = true;
    std::optional<std::string> company_;  // set by ofCompany for the next field
};

// The digits of an account, identity or code that is written as a number, without leading zeros; "0" for a blank.
// For the layouts that compute with it or take it apart. Anything but digits is Unfit.
std::string asNumber(std::string_view field, std::string_view value);

}  // namespace qvbc
