#pragma once
// Player-wide numbers: the soft-currency wallet with its change callback, the
// three timers that decide when interstitial adverts may be shown, and the
// switch that allows or blocks saving. Save is the one operation through
// which the game forces the store to the device. Loaded on first use.
#include <cstdint>
#include <memory>

#include "engine/util/Event.h"

namespace game {

class GameConfig;

/// Raised with the new soft-currency balance.
using OnSCWalletChange = engine::Event<std::int64_t>;

class PlayerData {
public:
    static constexpr const char* SC_WALLET_KEY = "sc_wallet";
    static constexpr const char* AD_FREE_TIME = "ad_free_time";
    /// Declared for the session's ad-free time; not read or written.
    static constexpr const char* AD_FREE_SESSION_TIME = "ad_free_session_time";

    /// The soft-currency balance; writing it here neither stores it nor raises the callback.
    static std::int64_t& scWallet();
    /// Total play time counted towards the start of adverts (saved by Save).
    static float& adFreeGameplayTime();
    /// Play time in this run of the process.
    static float& adFreeSessionTime();
    /// Play time since the last interstitial or the last return after a long absence.
    static float& adFreeGameplayInterval();
    /// Saving is allowed.
    static bool& canSave();
    /// Raised after every change of the balance through EarnSC and SpendSC.
    static OnSCWalletChange& onSCWalletChange();
    /// The tuning asset the advert gates read, taken from the loaded scenes on
    /// first need (none while no scene lists it).
    static std::shared_ptr<GameConfig>& gameConfig();

    /// Adds to the balance, stores it, then raises onSCWalletChange.
    static void EarnSC(std::int64_t value);
    /// Balance >= value.
    static bool HasSC(std::int64_t value);
    /// Takes value from the balance when it is there (stored, callback raised); false otherwise.
    static bool SpendSC(std::int64_t value);

    /// Adds to all three advert timers.
    static void AddToAdFreeGameTime(float time);
    static void ResetAdFreeInterval();
    static void ResetAdFreeSessionTime();
    static void ResetAdFreeGameplay();
    /// True without a GameConfig; else the total time is beyond StartAdFreeGameplayTime.
    static bool CanEnableAds();
    /// CanEnableAds, and (with a GameConfig) the interval beyond AdFreeGameplayInterval
    /// and the session time beyond SessionAdFreeGameplayTime.
    static bool CanShowAds();

    static void SetSave(bool save);
    /// When saving is allowed: stores the ad-free time and forces the store to the device.
    static void Save();

    /// Forgets the loaded values so the next use loads them again. Tests only.
    static void ResetForTests();
};

} // namespace game
