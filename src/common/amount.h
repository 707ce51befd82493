// An exact decimal with six places, for money, percentages and hours. It never passes through floating point.
#pragma once

#include <compare>
#include <concepts>
#include <optional>
#include <string>
#include <string_view>

namespace qvbc {

class Amount {
public:
    constexpr Amount() = default;
    constexpr Amount(std::integral auto units) : millionths_(Wide{units} * scale) {}  // NOLINT(*-explicit-*)

    // Reads "-1234.5" or "1e+20"; a blank text is 0. Nothing for any other text or one of over 26 whole digits.
    static std::optional<Amount> parse(std::string_view text);

    // Half a unit of the last place goes away from zero.
    [[nodiscard]] Amount rounded(int places = 0) const;
    [[nodiscard]] Amount truncated(int places = 0) const;

    // Plain decimal text without grouping or needless zeros: "150000", "0.5".
    [[nodiscard]] std::string text() const;
    // From the first digit that is not 0 to the last: 3 for 1,050,000 and for 0.0125; 0 for 0.
    [[nodiscard]] int significantDigits() const;
    // Rounded to exactly `places` decimals: "150000.00".
    [[nodiscard]] std::string fixed(int places, char point = '.') const;
    // The same with the thousands set apart: "150,000.00".
    [[nodiscard]] std::string grouped(int places, char thousands = ',', char point = '.') const;

    // Products and quotients are rounded to six places. A result out of range, or a division by 0, is a Failure.
    friend Amount operator+(Amount a, Amount b);
    friend Amount operator*(Amount a, Amount b);
    friend Amount operator/(Amount a, Amount b);
    friend Amount operator-(Amount a) { return ofMillionths(-a.millionths_); }
    friend Amount operator-(Amount a, Amount b) { return a + -b; }
    Amount& operator+=(Amount other) { return *this = *this + other; }
    Amount& operator-=(Amount other) { return *this = *this - other; }

    friend bool operator==(Amount, Amount) = default;
    friend std::strong_ordering operator<=>(Amount, Amount) = default;

private:
    __extension__ using Wide = __int128;
    static constexpr int decimals = 6;
    static constexpr long scale = 1'000'000;

    static Amount ofMillionths(Wide millionths);

    Wide millionths_ = 0;
};

template <std::same_as<Amount> Exactly>
std::string toText(Exactly amount) {
    return amount.text();
}

}  // namespace qvbc
