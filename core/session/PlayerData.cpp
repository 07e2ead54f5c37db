/*
 * Keeps the soft-currency balance and the advert timers in one state, loaded from the store when
 * something first asks for it. The accessors hand out references into that state, so a write
 * through one changes the value in memory only. EarnSC and SpendSC change the balance and pass it
 * on to StoreWallet, while the growing ad-free time is handed to the store by Save. CanShowAds
 * builds on CanEnableAds, which also fetches the tuning asset.
 */
#include "core/session/PlayerData.h"

#include <limits>
#include <optional>

#include "core/ProcessLocal.h"
#include "core/StaticScriptable.h"
#include "core/config/GameConfig.h"
#include "core/save/Database.h"
#include "core/save/SavedRange.h"

namespace game {
namespace {

struct State {
    std::int64_t scWallet = 0;
    float adFreeGameplayTime = 0;
    float adFreeSessionTime = 0;
    float adFreeGameplayInterval = 0;
    bool canSave = true;
    std::shared_ptr<GameConfig> gameConfig;
    OnSCWalletChange onSCWalletChange;
};

std::optional<State>& Slot() {
    static ProcessLocal<std::optional<State>> state{"PlayerData"};
    return *state;
}

/// The state, loaded from the store at first use.
State& S() {
    std::optional<State>& slot = Slot();
    if (!slot) {
        // The slot is filled before anything else runs, because SetSave calls S() again: that
        // inner call finds the slot filled and returns instead of loading a second time.
        State& s = slot.emplace();
        PlayerData::SetSave(true);
        Database& db = Database::Instance();
        s.scWallet = db.GetData(PlayerData::SC_WALLET_KEY, std::int64_t{0});
        s.adFreeGameplayTime = db.GetData(PlayerData::AD_FREE_TIME, 0.0f);
        // A damaged or edited save: no debt, no time before the start.
        constexpr auto kMostCoins = std::numeric_limits<std::int64_t>::max();
        if (ClampSaved(PlayerData::SC_WALLET_KEY, s.scWallet, std::int64_t{0}, kMostCoins))
            db.SetData(PlayerData::SC_WALLET_KEY, s.scWallet, true);
        constexpr float kLongest = std::numeric_limits<float>::max();
        if (ClampSaved(PlayerData::AD_FREE_TIME, s.adFreeGameplayTime, 0.0f, kLongest))
            db.SetData(PlayerData::AD_FREE_TIME, s.adFreeGameplayTime, true);
    }
    return *slot;
}

// Callers have already changed the balance in the state. The store is handed the new figure first
// and the event is raised second, so listeners run after both are up to date.
void StoreWallet(std::int64_t balance) {
    Database::Instance().SetData(PlayerData::SC_WALLET_KEY, balance, true);
    S().onSCWalletChange.Invoke(balance);
}

} // namespace

std::int64_t& PlayerData::scWallet() {
    return S().scWallet;
}
float& PlayerData::adFreeGameplayTime() {
    return S().adFreeGameplayTime;
}
float& PlayerData::adFreeSessionTime() {
    return S().adFreeSessionTime;
}
float& PlayerData::adFreeGameplayInterval() {
    return S().adFreeGameplayInterval;
}
bool& PlayerData::canSave() {
    return S().canSave;
}
OnSCWalletChange& PlayerData::onSCWalletChange() {
    return S().onSCWalletChange;
}
std::shared_ptr<GameConfig>& PlayerData::gameConfig() {
    return S().gameConfig;
}

void PlayerData::EarnSC(std::int64_t value) {
    std::int64_t& wallet = scWallet();
    // A balance beyond the integer's range stays at its end rather than wrap.
    if (__builtin_add_overflow(wallet, value, &wallet))
        wallet =
            value > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
    StoreWallet(wallet);
}

bool PlayerData::HasSC(std::int64_t value) {
    return scWallet() >= value;
}

bool PlayerData::SpendSC(std::int64_t value) {
    if (!HasSC(value)) return false;
    std::int64_t& wallet = scWallet();
    // HasSC has made sure that value is at most the balance, so this can overflow only when value
    // is negative and the subtraction adds: a balance of 5 less the smallest int64 stays at the
    // largest one.
    if (__builtin_sub_overflow(wallet, value, &wallet)) wallet = std::numeric_limits<std::int64_t>::max();
    if (wallet < 0) wallet = 0;
    StoreWallet(wallet);
    return true;
}

void PlayerData::AddToAdFreeGameTime(float time) {
    State& s = S();
    s.adFreeGameplayTime += time;
    s.adFreeGameplayInterval += time;
    s.adFreeSessionTime += time;
}

void PlayerData::ResetAdFreeInterval() {
    adFreeGameplayInterval() = 0;
}
void PlayerData::ResetAdFreeSessionTime() {
    adFreeSessionTime() = 0;
}
void PlayerData::ResetAdFreeGameplay() {
    adFreeGameplayTime() = 0;
}

bool PlayerData::CanEnableAds() {
    State& s = S();
    // While no asset is found, each call looks again, so a config that turns up later still takes
    // effect.
    if (!s.gameConfig) s.gameConfig = StaticScriptable<GameConfig>::Instance();
    if (!s.gameConfig) return true;
    return s.adFreeGameplayTime > s.gameConfig->StartAdFreeGameplayTime;
}

bool PlayerData::CanShowAds() {
    // This call has to come first, since it is what fills gameConfig for the checks below.
    if (!CanEnableAds()) return false;
    const State& s = S();
    if (!s.gameConfig) return true;
    // Both comparisons are strict: with an interval of 60 in the config, a timer at exactly 60
    // still holds adverts back.
    return s.adFreeGameplayInterval > s.gameConfig->AdFreeGameplayInterval &&
           s.adFreeSessionTime > s.gameConfig->SessionAdFreeGameplayTime;
}

void PlayerData::SetSave(bool save) {
    S().canSave = save;
}

void PlayerData::Save() {
    if (!canSave()) return;
    Database& db = Database::Instance();
    db.SetData(AD_FREE_TIME, adFreeGameplayTime(), true);
    db.ForceWriteSave();
}

void PlayerData::ResetForTests() {
    // Dropping the state also drops the listeners of onSCWalletChange, and references taken
    // earlier from the accessors no longer point to a live state.
    Slot().reset();
}

} // namespace game
