#include "common/date.h"

#include <array>
#include <chrono>

#include "common/text.h"

namespace qvbc {
namespace {

namespace chrono = std::chrono;

constexpr chrono::sys_days dayZero = chrono::year{1800} / 12 / 28;
constexpr long lastDay = (chrono::sys_days(chrono::year{9999} / 12 / 31) - dayZero).count();

chrono::year_month_day calendarDay(long number) {
    return dayZero + chrono::days(number);
}

void fill(std::string& shape, std::string_view mark, long value) {
    const std::size_t at = shape.find(mark);
    if (at != std::string::npos) shape.replace(at, mark.size(), padLeft(std::to_string(value), mark.size(), '0'));
}

// The numbers between the separators; none unless they are all numbers.
std::vector<int> numbersOf(const std::vector<std::string>& parts) {
    std::vector<int> numbers;
    for (const std::string& part : parts) {
        if (!isDigits(part) || part.size() > 4) return {};
        numbers.push_back(static_cast<int>(toNumber(part)));
    }
    return numbers;
}

}  // namespace

std::optional<Date> Date::of(int year, int month, int day) {
    if (year < 1800 || year > 9999 || month < 1 || month > 12 || day < 1 || day > 31) return std::nullopt;
    const chrono::year_month_day date = chrono::year(year) / month / day;
    if (!date.ok() || chrono::sys_days(date) <= dayZero) return std::nullopt;
    return ofDayNumber((chrono::sys_days(date) - dayZero).count());
}

std::optional<Date> Date::ofDayNumber(long number) {
    if (number < 0 || number > lastDay) return std::nullopt;
    Date date;
    date.number_ = number;
    return date;
}

std::optional<Date> Date::parse(std::string_view text) {
    const std::string bare = trim(text);
    if (bare.empty()) return Date();
    const std::size_t separator = bare.find_first_of("./-");
    if (separator == std::string::npos && bare.size() != 8) return std::nullopt;
    const std::vector<int> n =
        numbersOf(separator == std::string::npos ? std::vector{bare.substr(0, 4), bare.substr(4, 2), bare.substr(6)}
                                                 : split(bare, bare[separator]));
    if (n.size() != 3) return std::nullopt;
    return separator <= 2 ? of(n[2], n[1], n[0]) : of(n[0], n[1], n[2]);
}

std::optional<Date> Date::parseStored(std::string_view text) {
    const std::string bare = trim(text);
    const std::size_t end = bare.find_first_of(" T");
    if (end == std::string::npos) return parse(bare);
    // Seconds may come with their fraction.
    const std::string_view time = std::string_view(bare).substr(end + 1);
    const std::size_t fraction = time.find('.');
    if (fraction != std::string_view::npos && !isDigits(time.substr(fraction + 1))) return std::nullopt;
    if (!Time::parse(time.substr(0, fraction)) || isBlank(time)) return std::nullopt;
    return parse(bare.substr(0, end));
}

int Date::year() const {
    return empty() ? 0 : static_cast<int>(calendarDay(number_).year());
}

int Date::month() const {
    return empty() ? 0 : static_cast<int>(static_cast<unsigned>(calendarDay(number_).month()));
}

int Date::day() const {
    return empty() ? 0 : static_cast<int>(static_cast<unsigned>(calendarDay(number_).day()));
}

std::string Date::format(std::string_view shape) const {
    std::string text(shape);
    fill(text, "YYYY", year());
    fill(text, "YY", year() % 100);
    fill(text, "MM", month());
    fill(text, "DD", day());
    return text;
}

std::string Date::picture(std::string_view picture) const {
    // By the picture's number. Those that spell the month out are not used for SQL or files, and count as 12.
    constexpr std::array<std::string_view, 12> shapes = {"MM/DD/YY", "MM/DD/YYYY", "YYYYMMDD", "YYYYMMDD",
                                                         "DD/MM/YY", "DD/MM/YYYY", "YYYYMMDD", "YYYYMMDD",
                                                         "YY/MM/DD", "YYYY/MM/DD", "YYMMDD",   "YYYYMMDD"};
    if (empty()) return {};
    const long number = toNumber(digitsOf(picture));
    std::string text = format(number >= 1 && number <= 12 ? shapes.at(number - 1) : shapes.back());
    const std::size_t separator = picture.find_first_of(".-");
    return separator == std::string_view::npos ? text : replaceAll(text, "/", picture.substr(separator, 1));
}

std::optional<Time> Time::parse(std::string_view text) {
    if (isBlank(text)) return Time();
    const std::vector<int> n = numbersOf(split(trim(text), ':'));
    if (n.size() != 3 || n[0] > 23 || n[1] > 59 || n[2] > 59) return std::nullopt;
    return Time{((n[0] * 60L + n[1]) * 60 + n[2]) * 100};
}

std::string Time::format(std::string_view shape) const {
    const long seconds = hundredths / 100;
    std::string text(shape);
    fill(text, "HH", seconds / 3600);
    fill(text, "MM", seconds / 60 % 60);
    fill(text, "SS", seconds % 60);
    return text;
}

}  // namespace qvbc
