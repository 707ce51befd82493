/*
 * Does decimal arithmetic on a 128-bit count of millionths, so 1.5 is held as 1,500,000. Text
 * enters through parse, which returns nothing for what it cannot read, while sums, products and
 * quotients that do not fit throw a Failure. Rounding of results goes through roundedQuotient, and
 * all text output starts from fixed, so both follow one rule for halves.
 */
#include "common/amount.h"

#include <algorithm>

#include "common/failure.h"
#include "common/text.h"

namespace qvbc {
namespace {

__extension__ using Wide = __int128;

// With six decimals this makes 32 digits. Multiplying such a value by the scale, as division does,
// stays below 10^38, which 128 bits still hold.
constexpr long mostWholeDigits = 26;

// An exponent of 0 or less gives 1, so rounding to six places or more leaves a value as it is.
Wide powerOfTen(long exponent) {
    Wide power = 1;
    for (; exponent > 0; --exponent) power *= 10;
    return power;
}

Wide magnitude(Wide value) {
    return value < 0 ? -value : value;
}

// Halves go away from zero: -7 / 2 has quotient -3 and rest 1, and becomes -4. Comparing the rest
// with what is left of the divisor avoids doubling it, which could overflow. The sign comes from
// the operands, since a quotient of 0 has none.
Wide roundedQuotient(Wide dividend, Wide divisor) {
    const Wide quotient = dividend / divisor;
    const Wide rest = magnitude(dividend % divisor);
    if (rest < magnitude(divisor) - rest) return quotient;
    return (dividend < 0) == (divisor < 0) ? quotient + 1 : quotient - 1;
}

[[noreturn]] void outOfRange() {
    throw Failure("Un valor es demasiado grande para calcular con él.");
}

Wide product(Wide a, Wide b) {
    Wide result = 0;
    if (__builtin_mul_overflow(a, b, &result)) outOfRange();
    return result;
}

// Expects no negative value. std::to_string has no 128-bit form, so the number is cut into groups
// of 18 digits; without the padding, 10^18 + 5 would lose its inner zeros.
std::string digitsOfNumber(Wide value) {
    constexpr long chunk = 1'000'000'000'000'000'000;
    if (value < chunk) return std::to_string(static_cast<long>(value));
    return digitsOfNumber(value / chunk) + padLeft(std::to_string(static_cast<long>(value % chunk)), 18, '0');
}

bool takeSign(std::string_view& text) {
    const bool negative = text.starts_with('-');
    if (negative || text.starts_with('+')) text.remove_prefix(1);
    return negative;
}

}  // namespace

Amount Amount::ofMillionths(Wide millionths) {
    Amount amount;
    amount.millionths_ = millionths;
    return amount;
}

std::optional<Amount> Amount::parse(std::string_view text) {
    while (text.starts_with(' ')) text.remove_prefix(1);
    while (text.ends_with(' ')) text.remove_suffix(1);
    if (text.empty()) return Amount();
    const bool negative = takeSign(text);

    long exponent = 0;
    if (const std::size_t e = text.find_first_of("eE"); e != std::string_view::npos) {
        std::string_view power = text.substr(e + 1);
        const bool down = takeSign(power);
        // Four digits at most keep the exponent within 9999, which bounds the digit loop below.
        if (!isDigits(power) || power.size() > 4) return std::nullopt;
        exponent = down ? -toNumber(power) : toNumber(power);
        text = text.substr(0, e);
    }

    const std::size_t point = std::min(text.find('.'), text.size());
    std::string digits(text.substr(0, point));
    if (point < text.size()) digits += text.substr(point + 1);
    if (!isDigits(digits)) return std::nullopt;

    // The digits down to the sixth decimal make the value; the one after it rounds.
    const long kept = static_cast<long>(point) + exponent + decimals;
    // Positions outside the text count as 0, which supplies the zeros of an exponent. "1.5e3" has
    // digits "15" and kept = 1 + 3 + 6 = 10, so the value becomes 1,500,000,000 millionths, or
    // 1500.
    const auto digitAt = [&](long i) { return i >= 0 && i < std::ssize(digits) ? digits[i] - '0' : 0; };
    static const Wide limit = powerOfTen(mostWholeDigits + decimals);
    Wide value = 0;
    for (long i = 0; i < kept; ++i) {
        value = value * 10 + digitAt(i);
        // Tested after each digit, so the value is refused long before it could overflow. Leading
        // zeros do not count towards the limit.
        if (value >= limit) return std::nullopt;
    }
    if (digitAt(kept) >= 5) ++value;
    return ofMillionths(negative ? -value : value);
}

Amount Amount::rounded(int places) const {
    const Wide step = powerOfTen(decimals - places);
    return ofMillionths(product(roundedQuotient(millionths_, step), step));
}

// The remainder has the sign of the value, so this cuts towards zero: -1.29 to one place is -1.2.
Amount Amount::truncated(int places) const {
    return ofMillionths(millionths_ - millionths_ % powerOfTen(decimals - places));
}

std::string Amount::text() const {
    std::string plain = fixed(decimals);
    plain.erase(plain.find_last_not_of('0') + 1);
    if (plain.ends_with('.')) plain.pop_back();
    return plain;
}

int Amount::significantDigits() const {
    Wide units = magnitude(millionths_);
    // Zero has to leave here, because the loop that strips final zeros would never end on it.
    if (units == 0) return 0;
    while (units % 10 == 0) units /= 10;
    int digits = 0;
    for (; units > 0; units /= 10) ++digits;
    return digits;
}

// The padding guarantees a digit before the point: 0.05 to two places is 5 steps, "005", then
// "0.05". The sign is taken after rounding, so -0.001 gives "0.00" without a minus.
std::string Amount::fixed(int places, char point) const {
    const Wide steps = roundedQuotient(millionths_, powerOfTen(decimals - places));
    std::string digits = padLeft(digitsOfNumber(magnitude(steps)), places + 1, '0');
    if (places > 0) digits.insert(digits.size() - places, 1, point);
    return steps < 0 ? "-" + digits : digits;
}

std::string Amount::grouped(int places, char thousands, char point) const {
    std::string digits = fixed(places, point);
    const long first = digits.starts_with('-') ? 1 : 0;
    // Starts left of the decimals and stops before the sign, so -150000 gives "-150,000.00" and
    // never "-,150".
    for (long at = std::ssize(digits) - (places > 0 ? places + 1 : 0) - 3; at > first; at -= 3) {
        digits.insert(at, 1, thousands);
    }
    return digits;
}

Amount operator+(Amount a, Amount b) {
    Wide sum = 0;
    if (__builtin_add_overflow(a.millionths_, b.millionths_, &sum)) outOfRange();
    return Amount::ofMillionths(sum);
}

Amount operator*(Amount a, Amount b) {
    // Whole units and fraction apart, so that the largest amount can still be taken a hundred times.
    const Wide byUnits = product(a.millionths_, b.millionths_ / Amount::scale);
    const Wide byFraction = roundedQuotient(product(a.millionths_, b.millionths_ % Amount::scale), Amount::scale);
    return Amount::ofMillionths(byUnits) + Amount::ofMillionths(byFraction);
}

Amount operator/(Amount a, Amount b) {
    if (b.millionths_ == 0) throw Failure("No se puede dividir un valor por cero.");
    return Amount::ofMillionths(roundedQuotient(product(a.millionths_, Amount::scale), b.millionths_));
}

}  // namespace qvbc
