/*
 * Runs the objective strips of the generated levels and the way back to the camp. Each strip picks
 * its dinosaur once in Start, then its Refresh polls the mode's objective controller at each
 * update and switches the state groups. The shared ObjectiveStrip draws the name, portrait and
 * counter and owns the one-shot leave. Leaving goes from the loading cover to a save, then perhaps
 * an advert, then the camp scene.
 */
#include "screens/modes/ObjectiveHUDs.h"

#include <algorithm>
#include <cstdio>

#include "core/config/GameConfig.h"
#include "core/data/DataLoader.h"
#include "core/net/InternetConnectivityCheck.h"
#include "core/scene/LoadingScreen.h"
#include "core/scene/SceneCache.h"
#include "core/session/PlayerData.h"
#include "economy/ads/AdsUtils.h"
#include "economy/ads/MediationAdManager.h"
#include "engine/math/Mathf.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneManager.h"
#include "engine/util/Format.h"
#include "fx/render/TextureCameraRenderer.h"
#include "modes/levels/ObjectiveControllers.h"
#include "screens/rewards/RewardPanelController.h"
#include "world/config/WorldConfig.h"
#include "world/enemies/EnemyGroupController.h"

namespace game {

namespace {
constexpr const char* kCampScene = "Game_Scene";
constexpr float kFadeSeconds = 0.4f;
constexpr float kFadeDelay = 2.0f;

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

} // namespace

std::string RgbHex(const engine::Color& color) {
    // Clamping keeps each channel at two hex digits, so six digits and the terminator fit the
    // 8-byte buffer. Red 1, green 0.2 and blue 0 give "FF3300".
    auto channel = [](float v) { return std::clamp(engine::Mathf::RoundToInt(v * 255.0f), 0, 255); };
    char text[8];
    std::snprintf(text, sizeof text, "%02X%02X%02X", channel(color.r), channel(color.g), channel(color.b));
    return text;
}

std::string RarityColoredDinoName(const std::string& dinoId) {
    const DinoData* dino = DataLoader::Instance().GetDinoData(dinoId);
    // An unknown id comes back as plain text without a colour tag, so the label still has
    // something to show.
    if (dino == nullptr) return dinoId;
    const RarityInfo& rarity = WorldConfig()->GetRarityInfo(dino->rarity);
    return "<color=#" + RgbHex(rarity.BackingColor) + ">" + DataLoader::Instance().GetLocalized(dino->name()) +
           "</color>";
}

void SaveAndLoadCamp(const std::string& placement) {
    // The save comes before the advert and the scene load, so progress is already handed over if
    // the game is closed during either.
    PlayerData::Save();
    auto load = [] { engine::SceneManager::LoadScene(kCampScene); };
    auto ads = MediationAdManager::Asset();
    if (InternetConnectivityCheck::IsAvailableNow() && !AdsUtils::IsNoAdsActive() && AdsUtils::IsActiveInCountry() &&
        ads && ads->IsInterstitialReady()) {
        // The same load is passed for both callbacks, so whichever of them the advert runs, the
        // player reaches the camp.
        AdsUtils::ShowInterstitialAd(placement, load, load, true);
    } else {
        load();
    }
}

void FadeAndLeaveToCamp(const std::string& placement) {
    // The placement is captured by value because the cover calls this after the function has
    // returned, when the caller's string may no longer exist.
    auto covered = [placement] { SaveAndLoadCamp(placement); };
    if (LoadingScreen* cover = LoadingScreen::Instance()) {
        cover->Fade(true, covered, kFadeSeconds, kFadeDelay);
    } else {
        covered();
    }
}

// ---- what the strips share ----

void ObjectiveStrip::ShowDino(const std::string& dinoId) {
    const DinoData* dino = DataLoader::Instance().GetDinoData(dinoId);
    if (dino == nullptr) return;
    if (DinoName) DinoName->SetText(RarityColoredDinoName(dino->id));
    RenderPrefabPortrait(portrait_, DinoIcon.Get(), dino->prefab, dino->cameraSize);
}

void ObjectiveStrip::ShowProgress(int32_t k, int32_t n) {
    // A target of 0 empties the slider instead of dividing by zero; 2 of 5 gives 0.4 and "2/5".
    if (Progress) Progress->SetValue(n > 0 ? static_cast<float>(k) / static_cast<float>(n) : 0.0f);
    if (ProgressAmount) ProgressAmount->SetText(engine::Format("{0}/{1}", k, n));
}

void ObjectiveStrip::OnLeave() {
    // The cover takes a while to fade in and the button can be pressed again meanwhile; the flag
    // stops a second save and scene load.
    if (leaving_) return;
    leaving_ = true;
    FadeAndLeaveToCamp(kLeavePlacement);
}

void ObjectiveStrip::LoadScene() { engine::SceneManager::LoadScene(kCampScene); }

// ---- expedition strip ----

void ExpeditionObjectiveHUD::Start() {
    // The button is bound before the objective is looked up, so a level with nothing to hunt can
    // still be left.
    if (LeaveButton) LeaveButton->onClick.Add(this, [this] { OnLeave(); });
    const ExpeditionObjectiveController* objective = ExpeditionObjectiveController::Instance();
    const DinoData* dino =
        objective && objective->Objective() ? DataLoader::Instance().GetDinoData(objective->ObjectiveId()) : nullptr;
    // This is decided here alone: Refresh returns early while it is false and does not search for
    // an objective that appears later.
    hasObjective_ = dino != nullptr;
    if (hasObjective_) {
        ShowDino(dino->id);
    } else {
        // Nothing to hunt: the strip is only the way out.
        for (engine::GameObject* part :
             {DinoIcon ? DinoIcon->gameObject() : nullptr, DinoName ? DinoName->gameObject() : nullptr,
              Progress ? Progress->gameObject() : nullptr, ProgressAmount ? ProgressAmount->gameObject() : nullptr,
              ActiveContainer.Get(), CompleteContainer.Get()})
            if (part != nullptr) part->SetActive(false);
    }
    Refresh();
}

void ExpeditionObjectiveHUD::Refresh() {
    if (!hasObjective_) return;
    const ExpeditionObjectiveController* objective = ExpeditionObjectiveController::Instance();
    if (objective == nullptr) return;
    ShowProgress(objective->KilledCount(), objective->TargetCount());
    const EnemyGroupController* group = objective->Objective();
    // A missing group counts as finished, so the strip then shows the reached state.
    const bool hunting = group != nullptr && !group->AreAllDead();
    SetShown(ActiveContainer, hunting);
    SetShown(CompleteContainer, !hunting);
}

// ---- hunting-ground strip ----

void HuntingGroundObjectiveHUD::Start() {
    const auto& pin = SceneCache::Instance().ActiveExpedition;
    // Without a target, shown_ stays false, which also turns Refresh and OnReward into no-ops. The
    // buttons stay unbound, as the whole strip is hidden.
    if (!pin || pin->TargetDinoId.empty()) {
        SetShown(Container, false);
        return;
    }
    targetId_ = pin->TargetDinoId;
    shown_ = true;
    SetShown(Container, true);
    ShowDino(targetId_);
    if (const DinoData* dino = DataLoader::Instance().GetDinoData(targetId_))
        if (EggIcon) EggIcon->sprite = WorldConfig()->GetRarityInfo(dino->rarity).EggSprite;
    if (LeaveButton) LeaveButton->onClick.Add(this, [this] { OnLeave(); });
    if (RewardButton) RewardButton->onClick.Add(this, &HuntingGroundObjectiveHUD::OnReward);
    // The groups must start hidden whatever the scene has set: Refresh stops as soon as the reward
    // or complete group is active, so one left on would freeze the counter from the start.
    SetShown(ActiveContainer, false);
    SetShown(RewardContainer, false);
    SetShown(CompleteContainer, false);
}

void HuntingGroundObjectiveHUD::Refresh() {
    if (!shown_) return;
    // The active group is the strip's state. Once the reward is offered or claimed, polling stops,
    // so a later count can't bring the hunting group back.
    if ((RewardContainer && RewardContainer->activeSelf()) || (CompleteContainer && CompleteContainer->activeSelf()))
        return;
    const HuntingGroundObjectiveController* objective = HuntingGroundObjectiveController::Instance();
    const int32_t k = objective ? objective->KilledCount() : 0;
    // Until a controller exists the strip shows 0 of the configured target. With a target of 5, 4
    // kills keep the hunting group and the fifth swaps it for the reward.
    const int32_t n = objective ? objective->TargetCount() : GameConfig::Current().HuntingGroundObjectiveTargetCount;
    ShowProgress(k, n);
    SetShown(ActiveContainer, k < n);
    SetShown(RewardContainer, k >= n);
}

void HuntingGroundObjectiveHUD::OnReward() {
    // Only the reward group's button claims, and only once.
    if (!shown_ || !RewardContainer || !RewardContainer->activeSelf()) return;
    // The groups are swapped before the grant: a second press then finds the reward group inactive
    // and stops above.
    SetShown(RewardContainer, false);
    SetShown(CompleteContainer, true);
    const DinoData* dino = DataLoader::Instance().GetDinoData(targetId_);
    RewardPanelController* panel = RewardPanelController::Instance();
    if (dino == nullptr || panel == nullptr) return;
    // The last argument is built from the rarity's number, so a rarity of value 2 gives "egg_2".
    panel->Reward(std::vector<RewardMap>{RewardMap(targetId_, GameConfig::Current().HuntingGroundObjectiveRewardCount)},
                  false, nullptr, 0.0f, false, "egg_" + std::to_string(static_cast<int>(dino->rarity)));
}

engine::Transform* ExpeditionObjectiveHUDContainer() {
    ExpeditionObjectiveHUD* hud = ExpeditionObjectiveHUD::Instance();
    return hud && hud->Container ? hud->Container->transform() : nullptr;
}

engine::Transform* HuntingGroundObjectiveHUDContainer() {
    HuntingGroundObjectiveHUD* hud = HuntingGroundObjectiveHUD::Instance();
    return hud && hud->Container ? hud->Container->transform() : nullptr;
}

// These fields come from ObjectiveStrip, which has no registration of its own here, so each strip
// lists them itself.
STONECLAW_COMPONENT(ExpeditionObjectiveHUD, FIELD(Container), FIELD(DinoIcon), FIELD(DinoName), FIELD(Progress),
                   FIELD(ProgressAmount), FIELD(ActiveContainer), FIELD(CompleteContainer), FIELD(LeaveButton));
STONECLAW_COMPONENT(HuntingGroundObjectiveHUD, FIELD(Container), FIELD(DinoIcon), FIELD(DinoName), FIELD(Progress),
                   FIELD(ProgressAmount), FIELD(ActiveContainer), FIELD(RewardContainer), FIELD(CompleteContainer),
                   FIELD(LeaveButton), FIELD(RewardButton), FIELD(EggIcon));

} // namespace game
