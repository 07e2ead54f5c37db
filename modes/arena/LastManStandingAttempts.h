#pragma once
// The arena's entry attempts: saved attempts left (full at first) and the Unix
// second the next one comes due (-1: none pending). Entering at the maximum
// starts the countdown; a refresh grants one attempt per whole period that has
// come due since the refresh time, capped at the maximum.
#include <cstdint>

namespace game::LastManStandingAttempts {

inline constexpr const char* kAttemptsKey = "last_man_standing_attempts";
inline constexpr const char* kRefreshTimeKey = "last_man_standing_refresh_time";

int32_t MaxAttempts();
int32_t Attempts();
void SetAttempts(int32_t attempts);
int64_t RefreshTime();
void SetRefreshTime(int64_t unixSeconds);
int64_t NowUnix();

/// Attempts due at `now`: n = 1 + whole seconds since the refresh time / period (a period
/// of 0 or less refills to the maximum). Adds them, moves the refresh time on by n periods
/// while below the maximum, else caps. Nothing while the attempts are full or time is left.
void Refresh(int64_t now);
/// Takes an attempt (false, nothing changed, when none is left); the first one taken from
/// the full stock starts the countdown.
bool Use(int64_t now);

} // namespace game::LastManStandingAttempts
