/*
 * Turns dates into day numbers and back, with 0 standing for no date, and times into hundredths of
 * a second. Both date parsers go through dayOf, which settles the order of the parts, and
 * Date::of, which checks them against the calendar. They differ in the process-wide month-first
 * flag: parseStored heeds it and parse does not, so readStoredDatesLike has to run before stored
 * dates are read. Output goes the other way, through calendarDay and fill.
 */
#include "common/date.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>

#include "common/text.h"

namespace qvbc {
namespace {

namespace chrono = std::chrono;

// Day 1 is 29 December 1800, and 1 January 1801 is day 4. Changing this would shift the meaning of
// every day number.
constexpr chrono::sys_days dayZero = chrono::year{1800} / 12 / 28;
constexpr long lastDay = (chrono::sys_days(chrono::year{9999} / 12 / 31) - dayZero).count();

chrono::year_month_day calendarDay(long number) {
    return dayZero + chrono::days(number);
}

// Replaces the first occurrence only, padded with zeros to the length of the mark; a shape without
// the mark stays as it is.
void fill(std::string& shape, std::string_view mark, long value) {
    const std::size_t at = shape.find(mark);
    if (at != std::string::npos) shape.replace(at, mark.size(), padLeft(std::to_string(value), mark.size(), '0'));
}

// The numbers between the separators; none unless they are all numbers.
std::vector<int> numbersOf(const std::vector<std::string>& parts) {
    std::vector<int> numbers;
    for (const std::string& part : parts) {
        // Four digits at most keep the number within an int. An empty result means failure, which
        // callers notice because they require exactly three numbers.
        if (!isDigits(part) || part.size() > 4) return {};
        numbers.push_back(static_cast<int>(toNumber(part)));
    }
    return numbers;
}

// Set once as the suite starts, and read by every thread.
std::atomic<bool> monthFirstInStore = false;

std::optional<Date> dayOf(std::string_view text, bool monthFirst) {
    const std::string bare = trim(text);
    if (bare.empty()) return Date();
    const std::size_t separator = bare.find_first_of("./-");
    if (separator == std::string::npos && bare.size() != 8) return std::nullopt;
    const std::vector<int> n =
        numbersOf(separator == std::string::npos ? std::vector{bare.substr(0, 4), bare.substr(4, 2), bare.substr(6)}
                                                 : split(bare, bare[separator]));
    if (n.size() != 3) return std::nullopt;
    // A separator after the second position means that the year comes first. Eight bare digits
    // take this branch too, since npos is the largest size_t, and so the next line can index by
    // separator.
    if (separator > 2) return Date::of(n[0], n[1], n[2]);
    // With the month first, "03/05/1990" is 5 March, otherwise 3 May. "16/03/2026" stays day first
    // either way because 16 is no month, and so do dates with hyphens.
    const bool swappable = bare[separator] != '-' && n[0] <= 12 && n[1] <= 12;
    return monthFirst && swappable ? Date::of(n[2], n[0], n[1]) : Date::of(n[2], n[1], n[0]);
}

bool isNumberOfDigits(std::string_view text, std::size_t fewest, std::size_t most) {
    return text.size() >= fewest && text.size() <= most && isDigits(text);
}

// "10:20", "10:20:30" or "10:20:30.25", then a zone, "Z", "-05", "+0530" or "+05:30", or none.
bool isTimeOfDay(std::string_view text) {
    // The zone comes off first and the fraction next, so that only hours, minutes and seconds are
    // left to split at the colons.
    if (const std::size_t zone = text.find_first_of("Z+-"); zone != std::string_view::npos) {
        const std::string_view offset = text.substr(zone + 1);
        const bool known = text[zone] == 'Z' ? offset.empty()
                                             : isNumberOfDigits(offset, 2, 2) || isNumberOfDigits(offset, 4, 4) ||
                                                   (offset.size() == 5 && offset[2] == ':' &&
                                                    isDigits(offset.substr(0, 2)) && isDigits(offset.substr(3)));
        if (!known) return false;
        text = text.substr(0, zone);
    }
    if (const std::size_t fraction = text.find('.'); fraction != std::string_view::npos) {
        // Only seconds have a fraction.
        if (!isNumberOfDigits(text.substr(fraction + 1), 1, 9) || std::ranges::count(text, ':') != 2) return false;
        text = text.substr(0, fraction);
    }
    const std::vector<std::string> parts = split(std::string(text), ':');
    if (parts.size() < 2 || parts.size() > 3) return false;
    const int most[] = {23, 59, 59};
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (!isNumberOfDigits(parts[i], 1, 2) || toNumber(parts[i]) > most[i]) return false;
    }
    return true;
}

}  // namespace

std::optional<Date> Date::of(int year, int month, int day) {
    // The ranges are checked before chrono sees the numbers, because its month and day types hold
    // only small values. ok() then refuses days such as 30 February, and dayZero itself is refused
    // because its number would mean no date.
    if (year < 1800 || year > 9999 || month < 1 || month > 12 || day < 1 || day > 31) return std::nullopt;
    const chrono::year_month_day date = chrono::year(year) / month / day;
    if (!date.ok() || chrono::sys_days(date) <= dayZero) return std::nullopt;
    return ofDayNumber((chrono::sys_days(date) - dayZero).count());
}

// Accepts 0, which gives the empty date, so a caller that needs a real day must also test empty().
std::optional<Date> Date::ofDayNumber(long number) {
    if (number < 0 || number > lastDay) return std::nullopt;
    Date date;
    date.number_ = number;
    return date;
}

std::optional<Date> Date::parse(std::string_view text) {
    return dayOf(text, false);
}

std::optional<Date> Date::parseStored(std::string_view text) {
    const std::string bare = trim(text);
    const std::size_t end = bare.find_first_of(" T");
    const bool monthFirst = storedMonthFirst();
    if (end == std::string::npos) return dayOf(bare, monthFirst);
    // The time is checked but then dropped, and a zone never moves the day. Any other text after
    // the date makes the whole value unreadable.
    if (!isTimeOfDay(trim(std::string_view(bare).substr(end + 1)))) return std::nullopt;
    return dayOf(bare.substr(0, end), monthFirst);
}

void Date::readStoredDatesLike(std::string_view picture) {
    // The number is taken whole, so "@D12" is 12 and does not pass for "@D1".
    const long number = toNumber(digitsOf(picture));
    // Relaxed order is enough, as no other data is published along with the flag.
    monthFirstInStore.store(number == 1 || number == 2, std::memory_order_relaxed);
}

bool Date::storedMonthFirst() {
    return monthFirstInStore.load(std::memory_order_relaxed);
}

int Date::year() const {
    // Without this test an empty date would report the year of dayZero, 1800.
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
    // YYYY has to be filled before YY, which would otherwise match its first half. "YYMMDD" gives
    // "260316" for 16 March 2026 and "000000" for no date.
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
    // A number outside 1 to 12 falls back to the last shape, YYYYMMDD.
    std::string text = format(number >= 1 && number <= 12 ? shapes.at(number - 1) : shapes.back());
    const std::size_t separator = picture.find_first_of(".-");
    // A point or hyphen in the picture replaces the slashes: "@D6." turns "16/03/2026" into
    // "16.03.2026". Shapes without slashes are unaffected.
    return separator == std::string_view::npos ? text : replaceAll(text, "/", picture.substr(separator, 1));
}

std::optional<Time> Time::parse(std::string_view text) {
    if (isBlank(text)) return Time();
    const std::vector<int> n = numbersOf(split(trim(text), ':'));
    // Seconds are required here, so "10:20" gives nothing. "10:20:30" is 37,230 seconds, stored as
    // 3,723,000 hundredths.
    if (n.size() != 3 || n[0] > 23 || n[1] > 59 || n[2] > 59) return std::nullopt;
    return Time{((n[0] * 60L + n[1]) * 60 + n[2]) * 100};
}

std::string Time::format(std::string_view shape) const {
    // Hundredths are cut off, not rounded, so the shown time never runs ahead of the stored one.
    const long seconds = hundredths / 100;
    std::string text(shape);
    fill(text, "HH", seconds / 3600);
    fill(text, "MM", seconds / 60 % 60);
    fill(text, "SS", seconds % 60);
    return text;
}

}  // namespace qvbc
