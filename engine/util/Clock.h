#pragma once
// The wall clock every date and timer of the game reads. By default it is
// simulated: it starts at a fixed instant and moves only when the frame loop
// (or a test) advances or sets it, so runs are deterministic and a test can
// jump a day. The interactive runner switches it to the host's clock.
// Reads are thread-safe.
#include "engine/util/DateTime.h"

#include <cstdint>

namespace engine {

class Clock {
public:
    /// Where a simulated clock starts unless told otherwise: 2026-01-01T09:00:00Z, offset 0.
    static DateTime DefaultStart();

    /// Local wall-clock reading (Local kind) at LocalOffsetMinutes().
    static DateTime Now();
    /// UTC now (Utc kind).
    static DateTime UtcNow();
    /// Seconds since 1970-01-01T00:00:00Z.
    static int64_t UnixSeconds();

    /// Simulated mode from `utcStart` (a Local value is converted with the given offset).
    static void UseSimulated(DateTime utcStart, int localOffsetMinutes);
    /// The default simulated clock again: DefaultStart(), offset 0.
    static void Reset();
    /// The host's clock and the host's local offset.
    static void UseReal();
    static bool IsSimulated();

    /// Moves a simulated clock forward by `seconds` (ignored in real mode or for negative values).
    static void Advance(double seconds);
    /// Jumps to `utc` (a Local value is converted first); switches to simulated mode.
    static void Set(DateTime utc);

    /// Fixes the local offset (minutes east of UTC), overriding the host's in real mode too.
    static void SetLocalOffsetMinutes(int minutes);
    static int LocalOffsetMinutes();

    /// Monotonic seconds since the process started, from the host's steady clock
    /// (for real-time frame timing; never simulated).
    static double RealtimeSinceStartup();
};

} // namespace engine
