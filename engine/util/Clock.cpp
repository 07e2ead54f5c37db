/*
 * Serves the time from one shared set of atomics, either as a stored UTC tick count that moves
 * only on request or from the host's clock. Local time is derived from UTC plus an offset, which
 * has its own switch between a stored value and the host's zone. RealtimeSinceStartup stands apart
 * and reads the steady clock in both modes.
 */
#include "engine/util/Clock.h"

#include <atomic>
#include <chrono>
#include <ctime>

namespace engine {
namespace {

struct ClockState {
    std::atomic<bool> simulated{true};
    std::atomic<bool> hostOffset{false};
    std::atomic<int64_t> utcTicks{0};
    std::atomic<int> offsetMinutes{0};
};

// Function-local statics set the start time on first use, so callers running during static
// initialisation also find a valid clock.
ClockState& State() {
    static ClockState state;
    static const bool initialised = [] {
        state.utcTicks = Clock::DefaultStart().Ticks();
        return true;
    }();
    (void)initialised;
    return state;
}

const std::chrono::steady_clock::time_point kStartup = std::chrono::steady_clock::now();

// Asked anew on each call, so a daylight saving change is followed. tm_gmtoff is in seconds east
// of UTC: 19800 gives 330 minutes.
int HostOffsetMinutes() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (localtime_r(&now, &local) == nullptr) return 0;
    return static_cast<int>(local.tm_gmtoff / 60);
}

int64_t HostUtcTicks() {
    const auto since = std::chrono::system_clock::now().time_since_epoch();
    // A tick is 100 nanoseconds.
    const int64_t ticks = std::chrono::duration_cast<std::chrono::nanoseconds>(since).count() / 100;
    return DateTime::UnixEpochTicks + ticks;
}

// Only Local values are shifted; Unspecified is taken as UTC already. Local 09:00 at offset 120
// becomes 07:00 UTC.
int64_t ToUtcTicks(DateTime value, int offsetMinutes) {
    if (value.Kind() != DateTimeKind::Local) return value.Ticks();
    return value.Ticks() - static_cast<int64_t>(offsetMinutes) * TimeSpan::TicksPerMinute;
}

} // namespace

DateTime Clock::DefaultStart() { return DateTime(2026, 1, 1, 9, 0, 0, DateTimeKind::Utc); }

DateTime Clock::UtcNow() {
    ClockState& s = State();
    const int64_t ticks = s.simulated ? s.utcTicks.load() : HostUtcTicks();
    return DateTime::FromTicks(ticks, DateTimeKind::Utc);
}

DateTime Clock::Now() {
    const int64_t offset = static_cast<int64_t>(LocalOffsetMinutes()) * TimeSpan::TicksPerMinute;
    return DateTime::FromTicks(UtcNow().Ticks() + offset, DateTimeKind::Local);
}

int64_t Clock::UnixSeconds() { return UtcNow().ToUnixSeconds(); }

void Clock::UseSimulated(DateTime utcStart, int localOffsetMinutes) {
    ClockState& s = State();
    s.offsetMinutes = localOffsetMinutes;
    s.hostOffset = false;
    s.utcTicks = ToUtcTicks(utcStart, localOffsetMinutes);
    // Switched last, so a reader that sees the clock leave real mode also sees the new start time.
    s.simulated = true;
}

void Clock::Reset() { UseSimulated(DefaultStart(), 0); }

void Clock::UseReal() {
    ClockState& s = State();
    s.hostOffset = true;
    s.simulated = false;
}

bool Clock::IsSimulated() { return State().simulated; }

void Clock::Advance(double seconds) {
    ClockState& s = State();
    // Written as a negation so that NaN is turned away too.
    if (!s.simulated || !(seconds > 0)) return;
    // Called every frame, and only from the main thread: a release store (a plain store here)
    // is all a reader on another thread needs, where the default ordering is a locked
    // exchange that holds the frame up for a full fence.
    const int64_t now = s.utcTicks.load(std::memory_order_relaxed);
    s.utcTicks.store(DateTime::FromTicks(now).Add(TimeSpan::FromSeconds(seconds)).Ticks(), std::memory_order_release);
}

void Clock::Set(DateTime utc) {
    ClockState& s = State();
    // A clock leaving real mode keeps the host offset it had, fixed from now on.
    s.offsetMinutes = LocalOffsetMinutes();
    // Cleared only after LocalOffsetMinutes has run, since that call uses this flag to choose the
    // host's offset.
    s.hostOffset = false;
    s.utcTicks = ToUtcTicks(utc, s.offsetMinutes);
    s.simulated = true;
}

void Clock::SetLocalOffsetMinutes(int minutes) {
    ClockState& s = State();
    // Stored before the host flag drops, so a reader that finds the flag off gets this offset and
    // not an older one.
    s.offsetMinutes = minutes;
    s.hostOffset = false;
}

int Clock::LocalOffsetMinutes() {
    ClockState& s = State();
    return s.hostOffset ? HostOffsetMinutes() : s.offsetMinutes.load();
}

double Clock::RealtimeSinceStartup() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - kStartup).count();
}

} // namespace engine
