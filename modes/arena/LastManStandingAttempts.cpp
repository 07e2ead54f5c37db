/*
 * Keeps a saved stock of entries that refills over time. Use starts the countdown when it takes
 * from a full stock, and Refresh later turns elapsed time into attempts; both take the current
 * time from the caller.
 */
#include "modes/arena/LastManStandingAttempts.h"

#include <algorithm>

#include "core/config/GameConfig.h"
#include "core/save/Database.h"
#include "engine/util/Clock.h"

namespace game::LastManStandingAttempts {

int32_t MaxAttempts() { return std::max(GameConfig::Current().LastManStandingMaxAttempts, 0); }

int32_t Attempts() { return Database::Instance().GetData(kAttemptsKey, MaxAttempts()); }

void SetAttempts(int32_t attempts) { Database::Instance().SetData(kAttemptsKey, attempts, true); }

int64_t RefreshTime() { return Database::Instance().GetData(kRefreshTimeKey, int64_t{-1}); }

void SetRefreshTime(int64_t unixSeconds) { Database::Instance().SetData(kRefreshTimeKey, unixSeconds, true); }

int64_t NowUnix() { return engine::Clock::UtcNow().ToUnixSeconds(); }

void Refresh(int64_t now) {
    const int32_t max = MaxAttempts();
    const int32_t attempts = Attempts();
    if (attempts >= max) return;
    const int64_t due = RefreshTime();
    if (due - now > 0) return;
    const int64_t period = GameConfig::Current().LastManStandingRefreshPeriod;
    // With maximum 5, 1 attempt left, due 1000, period 600 and now 2300, n is 1 + 1300 / 600 = 3.
    // That leaves 4 attempts and moves the due time to 2800, so the part-elapsed period still
    // counts.
    const int64_t n = period > 0 ? 1 + (now - due) / period : max;
    const int64_t total = attempts + n;
    if (total < max) {
        SetAttempts(static_cast<int32_t>(total));
        SetRefreshTime(due + n * period);
    } else {
        // The old due time may stay, because the next Use from a full stock overwrites it.
        SetAttempts(max);
    }
}

bool Use(int64_t now) {
    const int32_t attempts = Attempts();
    if (attempts <= 0) return false;
    // Only a full stock sets the time; otherwise each entry would push back a countdown already
    // running.
    if (attempts >= MaxAttempts()) SetRefreshTime(now + GameConfig::Current().LastManStandingRefreshPeriod);
    SetAttempts(attempts - 1);
    return true;
}

} // namespace game::LastManStandingAttempts
