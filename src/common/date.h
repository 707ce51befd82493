// Dates and times of day, as the suite counts them.
#pragma once

#include <compare>
#include <optional>
#include <string>
#include <string_view>

namespace qvbc {

// A day from 1801 to 9999, or no date, which sorts first.
class Date {
public:
    constexpr Date() = default;

    // Nothing for a day that the calendar lacks.
    static std::optional<Date> of(int year, int month, int day);
    // Day N after 28 December 1800; 0 is no date. Nothing past 31 December 9999.
    static std::optional<Date> ofDayNumber(long number);
    // Reads "16.03.2026", "16/03/2026", "20260316", "2026-03-16" or "2026/03/16"; a blank text is no date.
    static std::optional<Date> parse(std::string_view text);
    // The same, of a date as a database holds it, where a time of day may follow it, as another program or the
    // database's own date functions write it: "2026-03-16 10:20", "2026-03-16T10:20:30.5Z", "20260316
    // 10:20:30-05:00" (the day as it is written, whatever its zone). A text that goes on in any other way is no
    // date. A slash or dot date whose day and month can be swapped, as 03/05/1990, puts the month first where the
    // suite's picture does.
    static std::optional<Date> parseStored(std::string_view text);
    // Whether the suite's picture of dates puts the month first ("@D1", "@D2"), as the suite tells once it starts;
    // stored dates are read so from then on, in every thread of the process, and so are the server's conditions of
    // days (withDaysOnServer in the dialect file).
    static void readStoredDatesLike(std::string_view picture);
    [[nodiscard]] static bool storedMonthFirst();

    [[nodiscard]] bool empty() const { return number_ == 0; }
    [[nodiscard]] long dayNumber() const { return number_; }
    // Each is 0 for no date.
    [[nodiscard]] int year() const;
    [[nodiscard]] int month() const;
    [[nodiscard]] int day() const;

    // Fills YYYY, YY, MM and DD in `shape`, with zeros for no date: format("YYYY/MM/DD").
    [[nodiscard]] std::string format(std::string_view shape) const;
    // In one of the suite's pictures, "@D12" (YYYYMMDD), "@D10" (YYYY/MM/DD), "@D6." …; empty for no date.
    [[nodiscard]] std::string picture(std::string_view picture) const;
    // As windows and run logs show it, "16.03.2026"; empty for no date.
    [[nodiscard]] std::string shown() const { return picture("@D6."); }

    friend auto operator<=>(Date, Date) = default;

private:
    long number_ = 0;
};

struct Time {
    long hundredths = 0;  // since midnight

    // Reads "10:20:30"; a blank text is midnight.
    static std::optional<Time> parse(std::string_view text);
    // Fills HH, MM and SS in `shape`: format("HHMMSS").
    [[nodiscard]] std::string format(std::string_view shape = "HH:MM:SS") const;

    friend auto operator<=>(Time, Time) = default;
};

struct Moment {
    Date date;
    Time time;
};

}  // namespace qvbc
