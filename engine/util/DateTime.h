#pragma once
// Calendar date-times and time spans counted in 100 ns ticks, proleptic
// Gregorian, from 0001-01-01T00:00:00. A DateTime carries a kind (local, UTC or
// unspecified); local values are wall-clock readings at the Clock's local
// offset. Nothing here reads the host time zone.
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

enum class DateTimeKind { Unspecified, Utc, Local };

enum class DayOfWeek { Sunday = 0, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

/// A signed duration in 100 ns ticks.
struct TimeSpan {
    static constexpr int64_t TicksPerMillisecond = 10'000;
    static constexpr int64_t TicksPerSecond = 10'000'000;
    static constexpr int64_t TicksPerMinute = 60 * TicksPerSecond;
    static constexpr int64_t TicksPerHour = 60 * TicksPerMinute;
    static constexpr int64_t TicksPerDay = 24 * TicksPerHour;

    int64_t ticks = 0;

    constexpr TimeSpan() = default;
    constexpr explicit TimeSpan(int64_t t) : ticks(t) {}
    /// Days, hours, minutes and seconds added together (any may be negative).
    constexpr TimeSpan(int64_t days, int64_t hours, int64_t minutes, int64_t seconds)
        : ticks(days * TicksPerDay + hours * TicksPerHour + minutes * TicksPerMinute +
                seconds * TicksPerSecond) {}

    static constexpr TimeSpan FromTicks(int64_t t) { return TimeSpan(t); }
    /// The nearest whole tick; values beyond the range saturate.
    static TimeSpan FromSeconds(double seconds);
    static TimeSpan FromMilliseconds(double ms) { return FromSeconds(ms / 1000.0); }
    static TimeSpan FromMinutes(double minutes) { return FromSeconds(minutes * 60.0); }
    static TimeSpan FromHours(double hours) { return FromSeconds(hours * 3600.0); }
    static TimeSpan FromDays(double days) { return FromSeconds(days * 86400.0); }

    constexpr int64_t Ticks() const { return ticks; }
    double TotalSeconds() const { return static_cast<double>(ticks) / TicksPerSecond; }
    double TotalMilliseconds() const { return static_cast<double>(ticks) / TicksPerMillisecond; }
    double TotalMinutes() const { return static_cast<double>(ticks) / TicksPerMinute; }
    double TotalHours() const { return static_cast<double>(ticks) / TicksPerHour; }
    double TotalDays() const { return static_cast<double>(ticks) / TicksPerDay; }

    /// Components of the span; each carries the span's sign (-90 s is 0 d, -1 min, -30 s).
    constexpr int Days() const { return static_cast<int>(ticks / TicksPerDay); }
    constexpr int Hours() const { return static_cast<int>(ticks / TicksPerHour % 24); }
    constexpr int Minutes() const { return static_cast<int>(ticks / TicksPerMinute % 60); }
    constexpr int Seconds() const { return static_cast<int>(ticks / TicksPerSecond % 60); }
    constexpr int Milliseconds() const { return static_cast<int>(ticks / TicksPerMillisecond % 1000); }

    constexpr TimeSpan operator+(TimeSpan o) const { return TimeSpan(ticks + o.ticks); }
    constexpr TimeSpan operator-(TimeSpan o) const { return TimeSpan(ticks - o.ticks); }
    constexpr TimeSpan operator-() const { return TimeSpan(-ticks); }
    constexpr TimeSpan& operator+=(TimeSpan o) { ticks += o.ticks; return *this; }
    constexpr TimeSpan& operator-=(TimeSpan o) { ticks -= o.ticks; return *this; }
    constexpr auto operator<=>(const TimeSpan&) const = default;
};

/// A point on the calendar in 100 ns ticks since 0001-01-01T00:00:00, with a kind.
class DateTime {
public:
    static constexpr int64_t MinTicks = 0;
    /// 9999-12-31T23:59:59.9999999
    static constexpr int64_t MaxTicks = 3'155'378'975'999'999'999;
    /// 1970-01-01T00:00:00
    static constexpr int64_t UnixEpochTicks = 621'355'968'000'000'000;

    /// 0001-01-01T00:00:00, unspecified: the "no date" value.
    constexpr DateTime() = default;
    /// Throws std::out_of_range for a component outside its range (month 13, 30 February, hour 24, ...).
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
             DateTimeKind kind = DateTimeKind::Unspecified);
    /// Ticks are clamped to [MinTicks, MaxTicks].
    static DateTime FromTicks(int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
    /// The value for valid components, none otherwise (fraction in ticks, 0..9'999'999).
    static std::optional<DateTime> TryCreate(int year, int month, int day, int hour, int minute, int second,
                                             int64_t fractionTicks, DateTimeKind kind);
    static DateTime MinValue() { return DateTime(); }
    static DateTime MaxValue() { return FromTicks(MaxTicks); }

    static bool IsLeapYear(int year);
    /// 28..31; 0 for a month outside 1..12.
    static int DaysInMonth(int year, int month);

    int64_t Ticks() const { return ticks_; }
    DateTimeKind Kind() const { return kind_; }
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerHour % 24); }
    int Minute() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerMinute % 60); }
    int Second() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerSecond % 60); }
    int Millisecond() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerMillisecond % 1000); }
    engine::DayOfWeek DayOfWeek() const;
    /// 1..366.
    int DayOfYear() const;
    /// Midnight of the same day, same kind.
    DateTime Date() const { return FromTicks(ticks_ - ticks_ % TimeSpan::TicksPerDay, kind_); }
    TimeSpan TimeOfDay() const { return TimeSpan(ticks_ % TimeSpan::TicksPerDay); }

    /// Arithmetic keeps the kind and saturates at MinValue / MaxValue.
    DateTime Add(TimeSpan span) const;
    DateTime AddTicks(int64_t ticks) const { return Add(TimeSpan(ticks)); }
    DateTime AddSeconds(double s) const { return Add(TimeSpan::FromSeconds(s)); }
    DateTime AddMinutes(double m) const { return Add(TimeSpan::FromMinutes(m)); }
    DateTime AddHours(double h) const { return Add(TimeSpan::FromHours(h)); }
    DateTime AddDays(double d) const { return Add(TimeSpan::FromDays(d)); }
    /// Same day of month where it exists, else the month's last day.
    DateTime AddMonths(int months) const;
    DateTime AddYears(int years) const { return AddMonths(years * 12); }

    DateTime operator+(TimeSpan s) const { return Add(s); }
    DateTime operator-(TimeSpan s) const { return Add(-s); }
    /// The difference of the tick counts; kinds are not converted.
    TimeSpan operator-(const DateTime& o) const { return TimeSpan(ticks_ - o.ticks_); }
    /// Comparisons look at the ticks only (like the wall readings they are).
    bool operator==(const DateTime& o) const { return ticks_ == o.ticks_; }
    std::strong_ordering operator<=>(const DateTime& o) const { return ticks_ <=> o.ticks_; }

    /// Whole seconds since 1970-01-01T00:00:00 of this value's own reading, rounded down:
    /// Unix time for a UTC value, local wall-clock seconds for a local one.
    int64_t ToUnixSeconds() const;
    static DateTime FromUnixSeconds(int64_t seconds, DateTimeKind kind);

    /// UTC unchanged; local and unspecified are read as local and shifted by the Clock's offset.
    DateTime ToUniversalTime() const;
    /// Local unchanged; UTC and unspecified are read as UTC and shifted by the Clock's offset.
    DateTime ToLocalTime() const;
    DateTime SpecifyKind(DateTimeKind kind) const { return FromTicks(ticks_, kind); }

    /// "2026-01-01T09:00:00.25+02:00": up to seven fractional digits without trailing zeros
    /// (no dot when zero), then the Clock's offset for local, "Z" for UTC, nothing otherwise.
    std::string ToRoundTripString() const;
    /// Reads exactly the form above. An offset gives a local value at the Clock's offset,
    /// "Z" a UTC one, none an unspecified one. None for anything else.
    static std::optional<DateTime> TryParseRoundTrip(std::string_view text);

private:
    constexpr DateTime(int64_t ticks, DateTimeKind kind) : ticks_(ticks), kind_(kind) {}
    void Civil(int* year, int* month, int* day) const;

    int64_t ticks_ = 0;
    DateTimeKind kind_ = DateTimeKind::Unspecified;
};

} // namespace engine
