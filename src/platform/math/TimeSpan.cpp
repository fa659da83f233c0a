/*
 * Converts durations and calendar moments between tick counts, calendar parts and text. Both Parse
 * functions walk the text with a Scanner, which remembers a failure until Succeeded is asked at
 * the end, so the steps between need no checks. Both ToString functions hand their pattern to
 * Expand with a callback that turns a run of one letter into digits or a name. Calendar work goes
 * through std::chrono, whose day count starts in 1970, while DateTime counts from the year 1.
 */
#include "platform/math/TimeSpan.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <stdexcept>

namespace Platform {
namespace {

constexpr int64_t DaysToUnixEpoch = 719'162;
constexpr int64_t DaysToYear10000 = 3'652'059;
constexpr size_t FractionDigits = 7;

constexpr std::array<std::string_view, 12> MonthNames{"January",   "February", "March",    "April",
                                                      "May",       "June",     "July",     "August",
                                                      "September", "October",  "November", "December"};
constexpr std::array<std::string_view, 7> DayNames{"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                   "Thursday", "Friday", "Saturday"};

std::chrono::year_month_day CalendarDate(int64_t ticks) {
    // The division rounds toward zero, which is the start of the day only because a DateTime holds
    // no negative ticks. Days before 1970 become negative here, as chrono expects.
    return std::chrono::sys_days(std::chrono::days(ticks / TimeSpan::TicksPerDay - DaysToUnixEpoch));
}

std::optional<int64_t> TicksOf(int year, int month, int day, int hour, int minute, int second) {
    const auto within = [](int value, int min, int max) { return value >= min && value <= max; };
    // Checked before chrono sees the values, since its calendar would also take years outside 1 to
    // 9999. A leap second, 60, is refused.
    if (!within(year, 1, 9999) || !within(month, 1, 12) || !within(day, 1, 31) || !within(hour, 0, 23) ||
        !within(minute, 0, 59) || !within(second, 0, 59))
        return std::nullopt;
    const std::chrono::year_month_day date = std::chrono::year(year) / month / day;
    // Catches days that pass the ranges but are not in that month, such as 29 February 2023.
    if (!date.ok())
        return std::nullopt;
    const int64_t days = std::chrono::sys_days(date).time_since_epoch().count() + DaysToUnixEpoch;
    return (((days * 24 + hour) * 60 + minute) * 60 + second) * TimeSpan::TicksPerSecond;
}

std::string Padded(int64_t value, size_t digits) {
    // The sign is dropped, because the parts of a negative span are all negative and would each
    // print a minus. A number longer than the width is kept whole.
    return fmt::format("{:0{}}", std::abs(value), digits);
}

std::string Fraction(int64_t ticks, size_t digits) {
    // The seven digits are cut, not rounded: 1,250,000 ticks give "1250000", and three digits of
    // it "125". Asking for more than seven still gives seven.
    return Padded(ticks % TimeSpan::TicksPerSecond, FractionDigits).substr(0, digits);
}

/// Copies a pattern, replacing each run of one letter by field(letter, length) where that gives a text.
template<class Field>
std::string Expand(std::string_view pattern, Field field) {
    std::string text;
    while (!pattern.empty()) {
        const char letter = pattern[0];
        size_t used = 0;
        if (letter == '\\') {
            text += pattern.substr(1, 1);
            used = 2;
        } else if (letter == '\'' || letter == '"') {
            // A quote that is not closed runs to the end of the pattern.
            const size_t close = std::min(pattern.find(letter, 1), pattern.size());
            text += pattern.substr(1, close - 1);
            used = close + 1;
        } else {
            used = std::min(pattern.find_first_not_of(letter), pattern.size());
            // Letters the callback does not know, and punctuation, are copied as they stand; so
            // the "T" and ":" of a date pattern need no quotes.
            text += field(letter, used).value_or(std::string(used, letter));
        }
        // A trailing backslash or an unclosed quote counts one character more than is left, and
        // remove_prefix must not go past the end.
        pattern.remove_prefix(std::min(used, pattern.size()));
    }
    return text;
}

/// Reads a text piece by piece; one missing piece spoils the whole.
class Scanner {
public:
    explicit Scanner(std::string_view text) : m_rest(text) {}

    bool Accept(char character) {
        const bool found = m_rest.starts_with(character);
        m_rest.remove_prefix(found ? 1 : 0);
        return found;
    }
    void Expect(char character) { m_failed |= !Accept(character); }

    int Number(int max) {
        const std::string_view digits = Digits();
        int64_t value = 0;
        // Held at max + 1, so a long run of digits cannot overflow and still fails: with max 59,
        // "1234" goes 1, 12, 60, 60.
        for (const char digit : digits)
            value = std::min<int64_t>(value * 10 + (digit - '0'), int64_t{max} + 1);
        m_failed |= value > max;
        return static_cast<int>(value);
    }

    /// In ticks; 0 when no point follows.
    int64_t OptionalFraction() {
        if (!Accept('.'))
            return 0;
        std::string digits(Digits());
        // Pads or cuts to whole ticks: ".5" becomes 5000000, and digits after the seventh are
        // dropped. A point without digits has already failed, but the zeros keep stoll from
        // throwing on an empty text.
        digits.resize(FractionDigits, '0');
        return std::stoll(digits);
    }

    // Text left over is a failure too, which is how trailing characters are caught.
    bool Succeeded() const { return !m_failed && m_rest.empty(); }

private:
    std::string_view Digits() {
        const std::string_view digits = m_rest.substr(0, m_rest.find_first_not_of("0123456789"));
        m_rest.remove_prefix(digits.size());
        m_failed |= digits.empty();
        return digits;
    }

    std::string_view m_rest;
    bool m_failed = false;
};

} // namespace

TimeSpan TimeSpan::FromMilliseconds(double milliseconds) {
    // Must come first: NaN fails the comparison below and would reach llround.
    if (std::isnan(milliseconds))
        throw std::invalid_argument("A time span cannot be made from NaN");
    constexpr auto Longest = static_cast<double>(Limit(true) / TicksPerMillisecond);
    // Compared before rounding, so that llround and the product stay within 64 bits. Infinity ends
    // here as well.
    if (std::abs(milliseconds) >= Longest)
        return milliseconds > 0.0 ? MaxValue : MinValue;
    return TimeSpan(std::llround(milliseconds) * TicksPerMillisecond);
}

std::optional<TimeSpan> TimeSpan::Parse(std::string_view text) {
    // Even as days this stays in range: 9,999,999 days are about 8.64e18 ticks, below the 9.22e18
    // that fit.
    constexpr int MaxLeadingNumber = 9'999'999;
    const bool hasHours = std::ranges::count(text, ':') == 2;
    Scanner scanner(text);
    const bool negative = scanner.Accept('-');

    // The leading number may exceed a clock's range: "90:00" is 90 minutes and "25:00:00" is 25
    // hours. Once a day count is given, the hours must be at most 23. "1.02:03:04" runs 26 hours,
    // 1563 minutes, 93784 seconds.
    int64_t total = scanner.Number(MaxLeadingNumber);
    if (hasHours) {
        if (scanner.Accept('.'))
            total = total * 24 + scanner.Number(23);
        scanner.Expect(':');
        total = total * 60 + scanner.Number(59);
    }
    scanner.Expect(':');
    total = total * 60 + scanner.Number(59);
    const int64_t fraction = scanner.OptionalFraction();
    if (!scanner.Succeeded())
        return std::nullopt;
    const int64_t ticks = total * TicksPerSecond + fraction;
    // The sign covers the whole span, days and fraction included.
    return TimeSpan(negative ? -ticks : ticks);
}

std::string TimeSpan::ToString(std::string_view pattern) const {
    if (pattern.empty()) {
        // The sign is written only here; a caller's own pattern shows a negative span without one.
        // -15,000,000 ticks give "-00:00:01.5000000".
        return fmt::format("{}{}{}{}", m_ticks < 0 ? "-" : "", Days() != 0 ? ToString("d.") : "", ToString("hh:mm:ss"),
                           m_ticks % TicksPerSecond != 0 ? ToString(".fffffff") : "");
    }
    return Expand(pattern, [&](char letter, size_t length) -> std::optional<std::string> {
        switch (letter) {
        case 'd': return Padded(Days(), length);
        case 'h': return Padded(Hours(), length);
        case 'm': return Padded(Minutes(), length);
        case 's': return Padded(Seconds(), length);
        case 'f': return Fraction(m_ticks, length);
        default: return std::nullopt;
        }
    });
}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second) {
    const std::optional<int64_t> ticks = TicksOf(year, month, day, hour, minute, second);
    if (!ticks)
        throw std::out_of_range(fmt::format("There is no {}-{}-{} {}:{}:{}", year, month, day, hour, minute, second));
    m_ticks = *ticks;
}

DateTime DateTime::FromTicks(int64_t ticks) {
    DateTime moment;
    // The last moment is one tick before the year 10000. Sums and parsed offsets rely on this
    // clamp to stay in the calendar.
    moment.m_ticks = std::clamp<int64_t>(ticks, 0, DaysToYear10000 * TimeSpan::TicksPerDay - 1);
    return moment;
}

DateTime DateTime::UnixEpoch() {
    return FromTicks(DaysToUnixEpoch * TimeSpan::TicksPerDay);
}

DateTime DateTime::FromUnixSeconds(int64_t seconds) {
    return UnixEpoch() + TimeSpan::FromSeconds(static_cast<double>(seconds));
}

std::optional<DateTime> DateTime::Parse(std::string_view text) {
    Scanner scanner(text);
    const int year = scanner.Number(9999);
    scanner.Expect('-');
    const int month = scanner.Number(12);
    scanner.Expect('-');
    const int day = scanner.Number(31);

    // Shared by the time and the offset, so an offset needs its colon and minutes: "+02:00" is
    // read, "+0200" fails.
    const auto hoursAndMinutes = [&] {
        const int hours = scanner.Number(23);
        scanner.Expect(':');
        return hours * TimeSpan::TicksPerHour + scanner.Number(59) * TimeSpan::TicksPerMinute;
    };
    int64_t time = 0;
    if (scanner.Accept('T') || scanner.Accept(' ')) {
        time = hoursAndMinutes();
        if (scanner.Accept(':')) {
            time += scanner.Number(59) * TimeSpan::TicksPerSecond;
            time += scanner.OptionalFraction();
        }
        // An offset ahead of UTC is subtracted: "2024-03-01T01:30+02:00" becomes 23:30 on 29
        // February. The time may thus be negative until it is added to midnight.
        if (scanner.Accept('+'))
            time -= hoursAndMinutes();
        else if (scanner.Accept('-'))
            time += hoursAndMinutes();
        else
            scanner.Accept('Z');
    }

    const std::optional<int64_t> midnight = TicksOf(year, month, day, 0, 0, 0);
    if (!scanner.Succeeded() || !midnight)
        return std::nullopt;
    return FromTicks(*midnight + time);
}

int64_t DateTime::UnixSeconds() const {
    // Rounds toward 1970 on both sides, so half a second before the epoch gives 0.
    return (*this - UnixEpoch()).Ticks() / TimeSpan::TicksPerSecond;
}

int DateTime::Year() const {
    return static_cast<int>(CalendarDate(m_ticks).year());
}

int DateTime::Month() const {
    return static_cast<int>(static_cast<unsigned>(CalendarDate(m_ticks).month()));
}

int DateTime::Day() const {
    return static_cast<int>(static_cast<unsigned>(CalendarDate(m_ticks).day()));
}

std::string DateTime::ToString(std::string_view pattern) const {
    // The short forms count only as the entire pattern; inside a longer one, "s" is the seconds.
    if (pattern.empty())
        pattern = "MM/dd/yyyy HH:mm:ss";
    else if (pattern == "s")
        pattern = "yyyy-MM-ddTHH:mm:ss";
    else if (pattern == "o" || pattern == "O")
        pattern = "yyyy-MM-ddTHH:mm:ss.fffffff";

    return Expand(pattern, [&](char letter, size_t length) -> std::optional<std::string> {
        // Three letters give the short name, "Jan" or "Sun"; four or more give the full one.
        const auto name = [&](std::string_view full) { return std::string(length == 3 ? full.substr(0, 3) : full); };
        switch (letter) {
        case 'y': return Padded(length <= 2 ? Year() % 100 : Year(), length);
        case 'M': return length <= 2 ? Padded(Month(), length) : name(MonthNames[Month() - 1]);
        case 'd': return length <= 2 ? Padded(Day(), length) : name(DayNames[DayOfWeek()]);
        case 'H': return Padded(Hour(), length);
        // Maps 0 and 12 to 12, and 13 to 1: (13 + 11) % 12 + 1.
        case 'h': return Padded((Hour() + 11) % 12 + 1, length);
        case 'm': return Padded(Minute(), length);
        case 's': return Padded(Second(), length);
        case 'f': return Fraction(m_ticks, length);
        case 't': return std::string(Hour() < 12 ? "AM" : "PM").substr(0, length);
        default: return std::nullopt;
        }
    });
}

} // namespace Platform
