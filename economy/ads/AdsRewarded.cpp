// AdsUtils: rewarded videos.
#include <algorithm>
#include <climits>
#include <memory>

#include "core/config/GameConfig.h"
#include "core/net/InternetConnectivityCheck.h"
#include "core/save/Database.h"
#include "core/scene/LoadingScreen.h"
#include "core/session/PlayerData.h"
#include "economy/ads/AdsUtils.h"
#include "economy/ads/MediationAdManager.h"
#include "engine/util/Clock.h"
#include "platform/Platform.h"
#include "ui/dialogs/ConfirmationPanel.h"
#include "ui/dialogs/RVConfirmationPanel.h"

namespace game {
namespace {

// Callbacks are optional; an empty one is skipped, as calling an empty std::function would throw.
void Run(const AdsUtils::Callback& callback) {
    if (callback) callback();
}

void Tell(const char* text) {
    if (ConfirmationPanel* dialog = ConfirmationPanel::Instance()) dialog->Show(AdsUtils::FailedTitle, text, nullptr);
}

void SendRewardedEvent(platform::AdAction action, const std::string& placementId) {
    platform::Services::Analytics().AddAdEvent(action, platform::AdType::RewardedVideo, "unknown", placementId);
}

/// The adapter's answer to a shown video: the reward (counted as watched) or a cancel
/// (closed without the reward, not shown, or its reload failed).
void ShowReadyRewarded(MediationAdManager& ads, const std::string& placementId, AdsUtils::Callback onAdComplete,
                       AdsUtils::Callback onAdFail) {
    // On a reward the total is raised first, then onRVWatched, then the caller's callback, so both
    // see a count that includes this video. The analytics event goes last.
    ads.ShowRewarded(
        placementId,
        [placementId, onAdComplete] {
            AdsUtils::RegisterRVWatched();
            AdsUtils::onRVWatched->Invoke();
            Run(onAdComplete);
            SendRewardedEvent(platform::AdAction::Show, placementId);
        },
        [placementId, onAdFail] {
            Tell(AdsUtils::FailedText);
            Run(onAdFail);
            SendRewardedEvent(platform::AdAction::FailedShow, placementId);
        });
}

// Without a loading screen there is nothing to fade, so the callback runs at once.
void FadeOut(AdsUtils::Callback done) {
    if (LoadingScreen* cover = LoadingScreen::Instance()) cover->FadeAd(false, std::move(done), 0.5f, 0.0f);
    else Run(done);
}

/// Behind the advert view, faded in: the video plays, or the player hears why not.
void PlayRewarded(const std::string& placementId, AdsUtils::Callback onAdComplete, AdsUtils::Callback onAdFail) {
    // Saved before the video takes over, so progress so far is kept if the game does not return
    // from it.
    PlayerData::Save();
    const char* message = AdsUtils::NotReadyText;
    InternetConnectivityCheck* check = InternetConnectivityCheck::Instance().Get();
    auto ads = MediationAdManager::Asset();
    // A missing connectivity component counts as offline. When there is one, a ping is started so
    // that its answer can be fresher on the next try.
    if (check == nullptr || !check->IsAvailable()) {
        if (check != nullptr) check->StartPing();
        message = AdsUtils::OfflineText;
    } else if (ads && ads->IsRewardedVideoReady()) {
        // Restarted as the video is requested, so it applies even if the player closes the video
        // without the reward.
        PlayerData::ResetAdFreeInterval();
        FadeOut(nullptr);
        // From here the adapter's callbacks report the outcome, and the return keeps the failure
        // steps below from running too.
        ShowReadyRewarded(*ads, placementId, std::move(onAdComplete), std::move(onAdFail));
        return;
    } else if (ads) {
        // Prepares a later attempt; this one still fails with the not-ready text.
        ads->LoadRewardedAd();
    }
    // Shared end for being offline, having no video ready and having no manager. onAdFail waits
    // for the fade to finish.
    Tell(message);
    FadeOut(std::move(onAdFail));
    SendRewardedEvent(platform::AdAction::FailedShow, placementId);
}

// Names under which values are saved. Renaming one leaves the stored value unread, and its reader
// falls back to the default.
constexpr const char* kAdsDayKey = "ads_day";
constexpr const char* kRVAtDayStartKey = "rv_at_day_start";
constexpr const char* kRVWatchedKey = "rv_watched";
constexpr const char* kVipGroupsKey = "vip_free_rv_groups";
constexpr const char* kVipResetDayKey = "vip_free_reset_day";

int Today() {
    return engine::Clock::Now().Day();
}

} // namespace

void AdsUtils::ConfirmShowRewardedAd(const std::string& placementId, Callback onAdComplete,
                                     Callback onAdFail) {
    // A skip grants the reward with no video, fade or advert analytics, yet counts as watched. It
    // is used up before the callbacks run, so with 3 skips onRVSkipSuccessful reports 2.
    if (IsRVSkipAvailable()) {
        ConsumeRVSkips();
        RegisterRVWatched();
        onRVWatched->Invoke();
        Run(onAdComplete);
        onRVSkipSuccessful->Invoke(GetRVSkipCount());
        return;
    }
    LoadingScreen* cover = LoadingScreen::Instance();
    if (cover == nullptr) {
        PlayRewarded(placementId, std::move(onAdComplete), std::move(onAdFail));
        return;
    }
    // A fade already running ignores this request, and its completion never comes.
    cover->FadeAd(
        true, [placementId, onAdComplete, onAdFail] { PlayRewarded(placementId, onAdComplete, onAdFail); }, 0.5f,
        0.2f);
}

// Notes the watched total at the first entry of a day. With 12 stored and a total of 15 later, 3
// were watched since.
void AdsUtils::OnGameEnter() {
    Database& db = Database::Instance();
    const int today = Today();
    if (db.GetData(kAdsDayKey, int32_t{0}) == today) return;
    // Written before the day: if only this write is kept, the next entry simply takes the total
    // again.
    db.SetData(kRVAtDayStartKey, db.GetData(kRVWatchedKey, int32_t{0}), true);
    db.SetData(kAdsDayKey, int32_t{today}, true);
}

bool AdsUtils::IsRVSkipAvailable() {
    return IsBasicNoAdsActive() && GetRVSkipCount() > 0;
}

void AdsUtils::ConsumeRVSkips() {
    if (!IsRVSkipAvailable()) return;
    Database::Instance().SetData(DailyRVSkipsKey, std::max<int32_t>(0, GetRVSkipCount() - 1), true);
}

void AdsUtils::RegisterRVWatched() {
    Database& db = Database::Instance();
    const int32_t watched = db.GetData(kRVWatchedKey, int32_t{0});
    // Stops at the largest value, since signed overflow is undefined.
    db.SetData(kRVWatchedKey, watched < INT32_MAX ? watched + 1 : watched, true);
}

int32_t AdsUtils::GetRVSkipCount() {
    // Before the first write the configured daily number applies, so a new player has skips
    // without a reset.
    return Database::Instance().GetData(DailyRVSkipsKey, GameConfig::Current().FreeDailyRVVideoCount);
}

void AdsUtils::ResetRVSkipCount() {
    // Sets the number rather than adding to it, so unused skips do not pile up.
    Database::Instance().SetData(DailyRVSkipsKey, GameConfig::Current().FreeDailyRVVideoCount, true);
}

int32_t AdsUtils::GetTotalRVCount() {
    return Database::Instance().GetData(kRVWatchedKey, int32_t{0});
}

bool AdsUtils::ShouldResetVipFreeRVGroup() {
    // With no stored day the default of -1 matches no calendar day, so a reset is due.
    return Database::Instance().GetData(kVipResetDayKey, int32_t{-1}) != Today();
}

// Replaces the whole map, so free videos left from an earlier day are lost.
void AdsUtils::ResetVipFreeRVGroup() {
    *VipFreeRVGroup = std::make_shared<VipFreeRVGroups>(
        VipFreeRVGroups{{VIPGroupEggHatch, 2}, {VIPGroupChest, 1}, {VIPGroupDoubleRewards, 1}});
    Database::Instance().SetData(kVipGroupsKey, *VipFreeRVGroup, true);
    // The day follows the groups, so a reset cut short between the two writes is done again.
    Database::Instance().SetData(kVipResetDayKey, int32_t{Today()}, true);
}

// Also makes the groups ready: refilled on a new day, otherwise taken from memory, then from the
// database, then from the defaults. Past the VIP test the pointer is set, and a type not in the
// map is unavailable.
bool AdsUtils::IsVIPFreeRVAvailable(const std::string& type) {
    if (!IsVIPNoAdsActive()) return false;
    if (ShouldResetVipFreeRVGroup()) {
        ResetVipFreeRVGroup();
    } else if (!*VipFreeRVGroup) {
        *VipFreeRVGroup = Database::Instance().GetData(kVipGroupsKey, std::shared_ptr<VipFreeRVGroups>());
        if (!*VipFreeRVGroup) ResetVipFreeRVGroup();
    }
    const auto it = (*VipFreeRVGroup)->find(type);
    return it != (*VipFreeRVGroup)->end() && it->second > 0;
}

void AdsUtils::ConsumeVIPFreeRV(const std::string& type) {
    // This check also loads the groups and proves that the type has an entry, which the
    // dereference and index below rely on.
    if (!IsVIPFreeRVAvailable(type)) return;
    int32_t& left = (**VipFreeRVGroup)[type];
    left = std::max<int32_t>(0, left - 1);
    Database::Instance().SetData(kVipGroupsKey, *VipFreeRVGroup, true);
}

// Looks at the VIP removal alone; the basic one has daily skips instead.
bool AdsUtils::IsRVFeatureAvailable() { return !IsVIPNoAdsActive(); }

void AdsUtils::ShowRewardedAd(const std::string& placementId, Callback onAdComplete, Callback onAdFail,
                              bool ignoreConfirmation) {
    // A missing panel is treated like ignoreConfirmation, so the request goes straight on.
    RVConfirmationPanel* confirmation = ignoreConfirmation ? nullptr : RVConfirmationPanel::Instance();
    if (confirmation == nullptr) {
        ConfirmShowRewardedAd(placementId, std::move(onAdComplete), std::move(onAdFail));
        return;
    }
    // The request continues only through the first callback. The second is empty, so neither
    // onAdComplete nor onAdFail runs through it.
    confirmation->Show(
        [placementId, onAdComplete, onAdFail] { ConfirmShowRewardedAd(placementId, onAdComplete, onAdFail); },
        nullptr);
}

} // namespace game
