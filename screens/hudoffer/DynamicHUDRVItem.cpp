/*
 * Implements the life of one HUD offer, from its appearance through the countdown or tap to the
 * grant. The controller asks CanShow and calls Show; a derived kind first caches its item and
 * amount with SetOffer, then runs the base Show. From there either the countdown expires or
 * OnSelect leads to OnRVCompleted, and both paths end in Hide, which hands control back to the
 * controller. The flag canCountdown marks an offer that is running and can be tapped.
 */
#include "screens/hudoffer/DynamicHUDRVItem.h"

#include <algorithm>
#include <cmath>

#include "core/config/GameConfig.h"
#include "core/data/DataLoader.h"
#include "core/util/ConversionUtils.h"
#include "core/util/Utils.h"
#include "economy/ads/AdsUtils.h"
#include "engine/loop/Time.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/util/Format.h"
#include "fx/audio/AudioController.h"
#include "platform/Platform.h"
#include "screens/hudoffer/DynamicHUDRVController.h"
#include "screens/rewards/RewardPanelController.h"
#include "world/combat/CombatRules.h"
#include "world/player/PlayerLevelXPController.h"

namespace game {

// ---- the base ----

void DynamicHUDRVItem::Init(DynamicHUDRVController& controller) {
    controller_ = engine::Ref<DynamicHUDRVController>(&controller);
    // The wired_ flag keeps a repeated Init from adding the listener twice, which would run
    // OnSelect twice per tap.
    if (!wired_ && OnSelectButton) OnSelectButton->onClick.Add(this, &DynamicHUDRVItem::OnSelect);
    wired_ = true;
}

bool DynamicHUDRVItem::CanShow() {
    return !(HideWhenNoAds && AdsUtils::IsNoAdsActive());
}

void DynamicHUDRVItem::Show(int showTime) {
    gameObject()->SetActive(true);
    canCountdown = true;
    currentShowTime = static_cast<float>(showTime);
    maxShowTime = static_cast<float>(showTime);
    if (TimerSlider) TimerSlider->SetValue(1.0f);
    if (TimerText) TimerText->SetText(engine::Format("{0}s", showTime));
    AudioController::TryPlay2D("pop", true);
    if (RVIconContainer) RVIconContainer->SetActive(!AdsUtils::IsVIPNoAdsActive());
}

// The countdown stands still while a video plays or the world animates. With 9.4 of 10 seconds
// left, the bar is at 0.94 and the text reads "10s"; adding one after truncation keeps the last
// second at "1s" and not "0s".
void DynamicHUDRVItem::Update() {
    if (!canCountdown || combat::IsWorldAnimating()) return;
    // A countdown of no length is over at once.
    if (TimerSlider) TimerSlider->SetValue(maxShowTime > 0.0f ? currentShowTime / maxShowTime : 0.0f);
    if (TimerText) TimerText->SetText(engine::Format("{0}s", static_cast<int>(currentShowTime) + 1));
    currentShowTime -= engine::Time::deltaTime();
    if (currentShowTime < 0.0f) Hide();
}

// Telling the controller is what starts the pause before the next offer, so each way of ending an
// offer has to pass through here.
void DynamicHUDRVItem::Hide() {
    canCountdown = false;
    gameObject()->SetActive(false);
    if (controller_) controller_->OnHide(*this);
}

void DynamicHUDRVItem::OnSelect() {
    if (!canCountdown) return; // a second tap while its video plays
    // Stops both the clock and further taps, so the offer cannot expire while its video is
    // playing.
    canCountdown = false;
    if (AdsUtils::IsVIPNoAdsActive()) {
        OnRVCompleted();
        return;
    }
    engine::Ref<DynamicHUDRVItem> self(this);
    AdsUtils::ShowRewardedAd(
        GetAdPlacementId(),
        [self] {
            if (self) self->OnRVCompleted();
        },
        [self] { OnVideoFailed(self); }, true);
}

// Resumes the countdown from the time that was left, and the item can be tapped again. It is
// static because the item may be gone by the time the video fails.
void DynamicHUDRVItem::OnVideoFailed(engine::Ref<DynamicHUDRVItem> self) {
    if (self) self->canCountdown = true;
}

// The grant comes before Hide, while the offer is still the current one.
void DynamicHUDRVItem::OnRVCompleted() {
    Reward();
    Hide();
}

// The base gives only sound and haptic feedback; DynamicHUDRVReward calls it first and then adds
// the actual grant.
void DynamicHUDRVItem::Reward() {
    AudioController::TryPlay2D("success", true);
    platform::Services::Haptics().Tap(platform::HapticStrength::Heavy);
}

std::string DynamicHUDRVItem::GetAdPlacementId() {
    return "NOT_SET";
}

// ---- what both kinds share ----

void DynamicHUDRVReward::SetOffer(const ItemData* item, int32_t amount) {
    cachedItemData = item;
    cachedAmount = amount;
    if (item == nullptr) return;
    if (Image) Image->sprite = Utils::GetIcon(item->image);
    if (RewardAmountText) RewardAmountText->SetText(engine::Format("+{0}", ConversionUtils::ToAA(amount, 2)));
}

std::string DynamicHUDRVReward::CachedItemId() const {
    return cachedItemData ? cachedItemData->id : std::string();
}

void DynamicHUDRVReward::Reward() {
    DynamicHUDRVItem::Reward();
    if (cachedItemData == nullptr) return;
    if (RewardPanelController* panel = RewardPanelController::Instance())
        panel->Reward(std::vector<RewardMap>{{cachedItemData->id, cachedAmount}}, true, nullptr, 0.0f, true,
                      "default");
}

// An item with id "wood" would give "hud_resource_wood"; without a cached item the bare prefix is
// used.
std::string DynamicHUDRVReward::GetAdPlacementId() {
    return cachedItemData ? "hud_resource_" + cachedItemData->id : std::string("hud_resource");
}

// ---- meat ----

bool DynamicHUDRVMeat::CanShow() {
    return PlayerLevelXPController::Instance().level() >= GameConfig::Current().UnlockPlayerUpgradeAt;
}

// The amount is twice the level's multiplier, cut to a whole number and raised to the configured
// minimum: 12.75 gives 25, or 40 if the minimum is 40. It is fixed when the offer appears, so a
// level gained during the countdown does not change it.
void DynamicHUDRVMeat::Show(int showTime) {
    const GameConfig& config = GameConfig::Current();
    const LevelXPData& row = PlayerLevelXPController::Instance().LevelXPData();
    const int32_t scaled = static_cast<int32_t>(std::trunc(static_cast<double>(row.MeatMultiplier) * 2.0));
    SetOffer(DataLoader::Instance().GetItemData(GameConfig::MeatItemId),
             std::max(scaled, config.DynamicRVMinResourceAmount));
    DynamicHUDRVItem::Show(showTime);
}

// ---- a resource of the level's list ----

bool DynamicHUDRVResource::CanShow() {
    const DynamicRVData* row =
        DataLoader::Instance().GetDynamicRVData(PlayerLevelXPController::Instance().level());
    return row != nullptr && !row->dynamicHUDResourceMap.empty();
}

void DynamicHUDRVResource::Show(int showTime) {
    const GameConfig& config = GameConfig::Current();
    const DynamicRVData* row =
        DataLoader::Instance().GetDynamicRVData(PlayerLevelXPController::Instance().level());
    if (row != nullptr && !row->dynamicHUDResourceMap.empty()) {
        const auto& list = row->dynamicHUDResourceMap;
        // The index is checked on use because it runs one past the end after the last entry, and
        // another level's list may be shorter. With three entries the offers go 0, 1, 2, and then
        // 3 wraps to 0.
        if (resourceMapIndex < 0 || resourceMapIndex >= static_cast<int>(list.size())) resourceMapIndex = 0;
        const RewardMap& entry = list[static_cast<size_t>(resourceMapIndex)];
        const bool gems = entry.id == GameConfig::HCItemId;
        SetOffer(DataLoader::Instance().GetItemData(entry.id),
                 gems ? entry.amount : std::max(entry.amount, config.DynamicRVMinResourceAmount));
        // Advances even if the offer is refused below, so the next turn tries the following entry
        // and does not stick on gems.
        ++resourceMapIndex;
    }
    // Gems are not offered by video to a player who has bought the adverts away.
    if (cachedItemData == nullptr ||
        (cachedItemData->id == GameConfig::HCItemId && AdsUtils::IsNoAdsActive())) {
        // The controller has already counted this show and its delay is below zero, so Hide is
        // needed to restart the pause although nothing appeared.
        Hide();
        return;
    }
    DynamicHUDRVItem::Show(showTime);
}

STONECLAW_COMPONENT(DynamicHUDRVItem, FIELD(OnSelectButton), FIELD(TimerText), FIELD(TimerSlider),
                    FIELD(RVIconContainer), FIELD(HideWhenNoAds));
STONECLAW_COMPONENT_BASE(DynamicHUDRVReward, DynamicHUDRVItem, FIELD(RewardAmountText), FIELD(Image));
STONECLAW_COMPONENT_BASE(DynamicHUDRVMeat, DynamicHUDRVReward);
STONECLAW_COMPONENT_BASE(DynamicHUDRVResource, DynamicHUDRVReward);

} // namespace game
