// Durations and calendar moments, both counted in ticks of 100 ns. The current moment comes from device/Clock.h.
#pragma once

#include <compare>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace Platform {

class TimeSpan {
public:
    static constexpr int64_t TicksPerMillisecond = 10'000;
    static constexpr int64_t TicksPerSecond = 1000 * TicksPerMillisecond;
    static constexpr int64_t TicksPerMinute = 60 * TicksPerSecond;
    static constexpr int64_t TicksPerHour = 60 * TicksPerMinute;
    static constexpr int64_t TicksPerDay = 24 * TicksPerHour;

    constexpr TimeSpan() = default;
    static constexpr TimeSpan FromTicks(int64_t ticks) { return TimeSpan(ticks); }
    /// These round to whole milliseconds, halves away from zero. Too large a value gives the longest span; NaN throws.
    static TimeSpan FromMilliseconds(double milliseconds);
    static TimeSpan FromSeconds(double seconds) { return FromMilliseconds(seconds * 1e3); }
    static TimeSpan FromMinutes(double minutes) { return FromMilliseconds(minutes * 60e3); }
    static TimeSpan FromHours(double hours) { return FromMilliseconds(hours * 3600e3); }
    static TimeSpan FromDays(double days) { return FromMilliseconds(days * 86400e3); }
    /// Reads "[-][d.]h:mm:ss[.fffffff]" or "[-]m:ss[.fffffff]".
    static std::optional<TimeSpan> Parse(std::string_view text);

    constexpr int64_t Ticks() const { return m_ticks; }

    // The parts as a clock shows them; all negative in a negative span.
    constexpr int Days() const { return static_cast<int>(m_ticks / TicksPerDay); }
    constexpr int Hours() const { return static_cast<int>(m_ticks / TicksPerHour % 24); }
    constexpr int Minutes() const { return static_cast<int>(m_ticks / TicksPerMinute % 60); }
    constexpr int Seconds() const { return static_cast<int>(m_ticks / TicksPerSecond % 60); }
    constexpr int Milliseconds() const { return static_cast<int>(m_ticks / TicksPerMillisecond % 1000); }

    constexpr double TotalDays() const { return static_cast<double>(m_ticks) / TicksPerDay; }
    constexpr double TotalHours() const { return static_cast<double>(m_ticks) / TicksPerHour; }
    constexpr double TotalMinutes() const { return static_cast<double>(m_ticks) / TicksPerMinute; }
    constexpr double TotalSeconds() const { return static_cast<double>(m_ticks) / TicksPerSecond; }
    constexpr double TotalMilliseconds() const { return static_cast<double>(m_ticks) / TicksPerMillisecond; }

    constexpr TimeSpan Abs() const { return m_ticks < 0 ? -*this : *this; }

    /// Pattern letters: d, h, m, s, f; a backslash or quotes keep text. Empty gives "[-][d.]hh:mm:ss[.fffffff]".
    std::string ToString(std::string_view pattern = {}) const;

    // Sums stop at the ends of the range, so "no time yet" stays the longest time.
    friend constexpr TimeSpan operator+(TimeSpan a, TimeSpan b) {
        int64_t sum = 0;
        return TimeSpan(__builtin_add_overflow(a.m_ticks, b.m_ticks, &sum) ? Limit(b.m_ticks > 0) : sum);
    }
    friend constexpr TimeSpan operator-(TimeSpan a, TimeSpan b) {
        int64_t difference = 0;
        return TimeSpan(__builtin_sub_overflow(a.m_ticks, b.m_ticks, &difference) ? Limit(b.m_ticks < 0) : difference);
    }
    constexpr TimeSpan operator-() const { return TimeSpan() - *this; }
    constexpr TimeSpan& operator+=(TimeSpan other) { return *this = *this + other; }
    constexpr TimeSpan& operator-=(TimeSpan other) { return *this = *this - other; }
    auto operator<=>(const TimeSpan&) const = default;

    static const TimeSpan Zero, MinValue, MaxValue;

private:
    constexpr explicit TimeSpan(int64_t ticks) : m_ticks(ticks) {}
    static constexpr int64_t Limit(bool upper) {
        return upper ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
    }

    int64_t m_ticks = 0;
};

inline constexpr TimeSpan TimeSpan::Zero{};
inline constexpr TimeSpan TimeSpan::MinValue{Limit(false)};
inline constexpr TimeSpan TimeSpan::MaxValue{Limit(true)};

/// A moment of the years 1 to 9999 in the Gregorian calendar, without a time zone. Arithmetic stops at those ends.
class DateTime {
public:
    /// Midnight on 1 January of the year 1.
    constexpr DateTime() = default;
    /// Throws std::out_of_range for a date or time that does not exist.
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
    static DateTime FromTicks(int64_t ticks);
    static DateTime UnixEpoch();
    static DateTime FromUnixSeconds(int64_t seconds);
    /// Reads ISO 8601: "yyyy-MM-dd", then perhaps a time, then perhaps "Z" or an offset, which is taken off.
    static std::optional<DateTime> Parse(std::string_view text);

    constexpr int64_t Ticks() const { return m_ticks; }
    int64_t UnixSeconds() const;

    int Year() const;
    int Month() const;
    int Day() const;
    /// 0 is Sunday.
    int DayOfWeek() const { return static_cast<int>((m_ticks / TimeSpan::TicksPerDay + 1) % 7); }
    int Hour() const { return TimeOfDay().Hours(); }
    int Minute() const { return TimeOfDay().Minutes(); }
    int Second() const { return TimeOfDay().Seconds(); }
    int Millisecond() const { return TimeOfDay().Milliseconds(); }
    TimeSpan TimeOfDay() const { return TimeSpan::FromTicks(m_ticks % TimeSpan::TicksPerDay); }
    DateTime Date() const { return *this - TimeOfDay(); }

    /// Pattern letters: y, M, d, H, h, m, s, f, t; a backslash or quotes keep text. Empty gives
    /// "MM/dd/yyyy HH:mm:ss"; "s" and "o" alone give ISO 8601 without and with the fraction.
    std::string ToString(std::string_view pattern = {}) const;

    friend DateTime operator+(DateTime a, TimeSpan b) {
        return FromTicks((TimeSpan::FromTicks(a.m_ticks) + b).Ticks());
    }
    friend DateTime operator-(DateTime a, TimeSpan b) { return a + -b; }
    friend TimeSpan operator-(DateTime a, DateTime b) { return TimeSpan::FromTicks(a.m_ticks - b.m_ticks); }
    DateTime& operator+=(TimeSpan span) { return *this = *this + span; }
    auto operator<=>(const DateTime&) const = default;

private:
    int64_t m_ticks = 0;
};

// The written forms; see reflect/MathValues.cpp.
class DataNode;
class ReadContext;
void ReadValue(TimeSpan& value, const DataNode& node, ReadContext& context);
void ReadValue(DateTime& value, const DataNode& node, ReadContext& context);
DataNode WriteValue(const TimeSpan& value);
DataNode WriteValue(const DateTime& value);

} // namespace Platform
