/*
 * Keeps a date as a count of 100-nanosecond ticks from 0001-01-01 plus a kind, and derives the
 * calendar fields from it on demand. Components pass through TryCreate, which validates them and
 * turns the date into a day number; Civil goes the other way. Arithmetic ends in FromTicks, which
 * clamps to the supported range. Conversions between UTC and local, and the text forms of Local
 * values, use the offset Clock reports at the time of the call.
 */
#include "engine/util/DateTime.h"

#include "engine/math/Saturating.h"
#include "engine/util/Clock.h"

#include <cmath>
#include <limits>
#include <stdexcept>

namespace engine {
namespace {

// Days from 0001-01-01 to 1970-01-01. It differs from the 719468 used below, which counts from
// 0000-03-01, where the algorithm's years begin.
constexpr int64_t kDaysTo1970 = 719'162;

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's algorithm).
int64_t DaysFromCivil(int64_t y, int64_t m, int64_t d) {
    // Years run from March, so January and February belong to the year before and a leap day falls
    // at the very end.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    // Months count from March as 0, and (153 * m + 2) / 5 gives the days before each: 0, 31, 61
    // and so on. For 1970-01-01 the year is 1969, doy is 306 and doe is 135080, so the result is
    // 0.
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

// The inverse of DaysFromCivil: day 0 gives doe 135080, yoe 369, doy 306 and mp 10, which is
// 1970-01-01.
void CivilFromDays(int64_t z, int* year, int* month, int* day) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    // Takes out the leap days so that dividing by 365 gives the year. The last term matters on the
    // final day of a 400-year era, which would otherwise come out as year 400 instead of 399.
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    const int64_t d = doy - (153 * mp + 2) / 5 + 1;
    const int64_t m = mp < 10 ? mp + 3 : mp - 9;
    *year = static_cast<int>(yoe + era * 400 + (m <= 2));
    *month = static_cast<int>(m);
    *day = static_cast<int>(d);
}

int64_t OffsetTicks() { return static_cast<int64_t>(Clock::LocalOffsetMinutes()) * TimeSpan::TicksPerMinute; }

// Reads exactly `count` decimal digits at `pos`.
bool ReadDigits(std::string_view text, size_t pos, size_t count, int* out) {
    // Checked before any character is read. On failure *out is left unwritten.
    if (pos + count > text.size()) return false;
    int value = 0;
    for (size_t i = 0; i < count; ++i) {
        const char c = text[pos + i];
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    *out = value;
    return true;
}

// Digits are collected lowest first and then reversed, padded with zeros to width but never cut: 7
// at width 2 gives 07. The value must not be negative, as its remainders would not map to digits.
void AppendDigits(std::string& out, int64_t value, int width) {
    char buf[24];
    int n = 0;
    do {
        buf[n++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value > 0 || n < width);
    while (n > 0) out.push_back(buf[--n]);
}

} // namespace

TimeSpan TimeSpan::FromSeconds(double seconds) {
    const double t = std::round(seconds * static_cast<double>(TicksPerSecond));
    // NaN becomes a zero span; casting it to an integer would be undefined.
    if (std::isnan(t)) return TimeSpan();
    // The limit lies just under the int64_t maximum of about 9.22e18, so the cast below stays in
    // range. Infinities end here or on the next line.
    if (t >= 9.2e18) return TimeSpan(std::numeric_limits<int64_t>::max());
    if (t <= -9.2e18) return TimeSpan(std::numeric_limits<int64_t>::min());
    return TimeSpan(static_cast<int64_t>(t));
}

bool DateTime::IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DateTime::DaysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

std::optional<DateTime> DateTime::TryCreate(int year, int month, int day, int hour, int minute, int second,
                                            int64_t fractionTicks, DateTimeKind kind) {
    // The month is tested before DaysInMonth is asked about it. Hour 24 and second 60 are refused,
    // so leap seconds cannot be represented.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) ||
        hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || fractionTicks < 0 ||
        fractionTicks >= TimeSpan::TicksPerSecond)
        return std::nullopt;
    // Moves the origin from 1970 to 0001-01-01, which becomes day 0.
    const int64_t days = DaysFromCivil(year, month, day) + kDaysTo1970;
    const int64_t ticks = days * TimeSpan::TicksPerDay + hour * TimeSpan::TicksPerHour +
                          minute * TimeSpan::TicksPerMinute + second * TimeSpan::TicksPerSecond + fractionTicks;
    return DateTime(ticks, kind);
}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind) {
    const auto value = TryCreate(year, month, day, hour, minute, second, 0, kind);
    if (!value) throw std::out_of_range("DateTime: date or time component out of range");
    *this = *value;
}

// Out-of-range ticks are clamped to the nearest end, not reported.
DateTime DateTime::FromTicks(int64_t ticks, DateTimeKind kind) {
    return DateTime(ticks < MinTicks ? MinTicks : ticks > MaxTicks ? MaxTicks : ticks, kind);
}

void DateTime::Civil(int* year, int* month, int* day) const {
    CivilFromDays(ticks_ / TimeSpan::TicksPerDay - kDaysTo1970, year, month, day);
}

int DateTime::Year() const {
    int y, m, d;
    Civil(&y, &m, &d);
    return y;
}

int DateTime::Month() const {
    int y, m, d;
    Civil(&y, &m, &d);
    return m;
}

int DateTime::Day() const {
    int y, m, d;
    Civil(&y, &m, &d);
    return d;
}

// Day 0 gives 1, so the enum must number Monday 1 and Sunday 0.
engine::DayOfWeek DateTime::DayOfWeek() const {
    // 0001-01-01 was a Monday.
    return static_cast<engine::DayOfWeek>((ticks_ / TimeSpan::TicksPerDay + 1) % 7);
}

int DateTime::DayOfYear() const {
    const int64_t days = ticks_ / TimeSpan::TicksPerDay - kDaysTo1970;
    // Both counts start at 1970, so the difference is 0 on 1 January and the added 1 makes that
    // day 1.
    return static_cast<int>(days - DaysFromCivil(Year(), 1, 1)) + 1;
}

// Clamped twice: the saturating sum cannot wrap around int64_t, and FromTicks then brings it into
// the date range.
DateTime DateTime::Add(TimeSpan span) const { return FromTicks(SaturatingAdd(ticks_, span.ticks), kind_); }

DateTime DateTime::AddMonths(int months) const {
    int y, m, d;
    Civil(&y, &m, &d);
    // Counts months from year 0 with January as 0. 2024-01-31 plus one month gives 24289, which
    // splits into year 2024 and month 2, and the day is cut to 29.
    int64_t total = static_cast<int64_t>(y) * 12 + (m - 1) + months;
    // January of year 1 is 12 and January of year 10000 is 120000. Beyond either end the result is
    // the limit itself, without the original time of day.
    if (total < 12) return FromTicks(MinTicks, kind_);
    if (total >= 10000 * 12) return FromTicks(MaxTicks, kind_);
    const int ny = static_cast<int>(total / 12);
    const int nm = static_cast<int>(total % 12) + 1;
    const int nd = d < DaysInMonth(ny, nm) ? d : DaysInMonth(ny, nm);
    // Year, month and day are all in range by now, so TryCreate yields a value to dereference.
    return TryCreate(ny, nm, nd, 0, 0, 0, 0, kind_)->Add(TimeOfDay());
}

int64_t DateTime::ToUnixSeconds() const {
    const int64_t t = ticks_ - UnixEpochTicks;
    const int64_t s = t / TimeSpan::TicksPerSecond;
    // Division truncates toward zero, so times before 1970 are stepped down: one tick before the
    // epoch gives -1, not 0.
    return t % TimeSpan::TicksPerSecond < 0 ? s - 1 : s;
}

DateTime DateTime::FromUnixSeconds(int64_t seconds, DateTimeKind kind) {
    const int64_t maxSeconds = (MaxTicks - UnixEpochTicks) / TimeSpan::TicksPerSecond;
    const int64_t minSeconds = -UnixEpochTicks / TimeSpan::TicksPerSecond;
    // Both bounds are tested before the multiplication below, which could overflow for extreme
    // inputs.
    if (seconds > maxSeconds) return FromTicks(MaxTicks, kind);
    if (seconds < minSeconds) return FromTicks(MinTicks, kind);
    return FromTicks(UnixEpochTicks + seconds * TimeSpan::TicksPerSecond, kind);
}

DateTime DateTime::ToUniversalTime() const {
    if (kind_ == DateTimeKind::Utc) return *this;
    // An Unspecified value is treated as local here, whereas ToLocalTime treats it as UTC.
    return FromTicks(ticks_ - OffsetTicks(), DateTimeKind::Utc);
}

DateTime DateTime::ToLocalTime() const {
    if (kind_ == DateTimeKind::Local) return *this;
    return FromTicks(ticks_ + OffsetTicks(), DateTimeKind::Local);
}

std::string DateTime::ToRoundTripString() const {
    int y, mo, d;
    Civil(&y, &mo, &d);
    std::string out;
    out.reserve(34);
    AppendDigits(out, y, 4);
    out.push_back('-');
    AppendDigits(out, mo, 2);
    out.push_back('-');
    AppendDigits(out, d, 2);
    out.push_back('T');
    AppendDigits(out, Hour(), 2);
    out.push_back(':');
    AppendDigits(out, Minute(), 2);
    out.push_back(':');
    AppendDigits(out, Second(), 2);
    int64_t fraction = ticks_ % TimeSpan::TicksPerSecond;
    if (fraction != 0) {
        int digits = 7;
        // Drops trailing zeros while digits keeps the width, so leading zeros survive: 500000
        // ticks shrink to 5 at width 2, written as .05.
        while (fraction % 10 == 0) {
            fraction /= 10;
            --digits;
        }
        out.push_back('.');
        AppendDigits(out, fraction, digits);
    }
    // An Unspecified value gets no suffix, and TryParseRoundTrip reads a missing suffix back as
    // Unspecified.
    if (kind_ == DateTimeKind::Utc) {
        out.push_back('Z');
    } else if (kind_ == DateTimeKind::Local) {
        const int offset = Clock::LocalOffsetMinutes();
        out.push_back(offset < 0 ? '-' : '+');
        // The sign is already written, so the parts are split from the magnitude: -330 gives
        // -05:30.
        const int magnitude = offset < 0 ? -offset : offset;
        AppendDigits(out, magnitude / 60, 2);
        out.push_back(':');
        AppendDigits(out, magnitude % 60, 2);
    }
    return out;
}

std::optional<DateTime> DateTime::TryParseRoundTrip(std::string_view text) {
    int y, mo, d, h, mi, s;
    // The length test comes before the first separator is indexed; 19 characters cover everything
    // up to the seconds.
    if (!ReadDigits(text, 0, 4, &y) || text.size() < 19 || text[4] != '-' || !ReadDigits(text, 5, 2, &mo) ||
        text[7] != '-' || !ReadDigits(text, 8, 2, &d) || text[10] != 'T' || !ReadDigits(text, 11, 2, &h) ||
        text[13] != ':' || !ReadDigits(text, 14, 2, &mi) || text[16] != ':' || !ReadDigits(text, 17, 2, &s))
        return std::nullopt;
    size_t pos = 19;
    int64_t fraction = 0;
    if (pos < text.size() && text[pos] == '.') {
        ++pos;
        int digits = 0;
        while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
            // An eighth digit is finer than a tick, so the text is refused instead of rounded.
            if (++digits > 7) return std::nullopt;
            fraction = fraction * 10 + (text[pos++] - '0');
        }
        if (digits == 0) return std::nullopt;
        // Scales to whole ticks: .05 is read as 5 with two digits and becomes 500000.
        for (; digits < 7; ++digits) fraction *= 10;
    }
    // Whatever is left must be exactly a zone, so trailing characters make the parse fail.
    const std::string_view zone = text.substr(pos);
    DateTimeKind kind = DateTimeKind::Unspecified;
    int offsetMinutes = 0;
    if (zone == "Z") {
        kind = DateTimeKind::Utc;
    } else if (!zone.empty()) {
        int oh, om;
        if (zone.size() != 6 || (zone[0] != '+' && zone[0] != '-') || !ReadDigits(zone, 1, 2, &oh) ||
            zone[3] != ':' || !ReadDigits(zone, 4, 2, &om) || oh > 14 || om > 59)
            return std::nullopt;
        kind = DateTimeKind::Local;
        // The sign covers hours and minutes together, so -05:30 is -330.
        offsetMinutes = (zone[0] == '-' ? -1 : 1) * (oh * 60 + om);
    }
    const auto value = TryCreate(y, mo, d, h, mi, s, fraction, kind);
    if (!value || kind != DateTimeKind::Local) return value;
    // The written offset may differ from ours: go through UTC to our local reading.
    const int64_t local = value->ticks_ - static_cast<int64_t>(offsetMinutes) * TimeSpan::TicksPerMinute + OffsetTicks();
    // 12:00+02:00 read at a local offset of 60 becomes 11:00. A shift past either end of the range
    // fails here, where FromTicks would have clamped it.
    if (local < MinTicks || local > MaxTicks) return std::nullopt;
    return DateTime(local, DateTimeKind::Local);
}

} // namespace engine
