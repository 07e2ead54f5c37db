/*
 * Presents the beaten boss and leads back to the camp. Each opening takes the boss from
 * SceneCache, fills in name and health, and rebuilds the portrait and the reward preview; closing
 * destroys both. Continue sets leaving_, waits for the loading screen to cover the view, then
 * saves and changes scene.
 */
#include "screens/boss/BossWinPanelController.h"

#include "core/scene/LoadingScreen.h"
#include "core/session/PlayerData.h"
#include "engine/object/Lifetime.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneManager.h"
#include "modes/boss/BossController.h"
#include "screens/boss/BossPortrait.h"

namespace game {

namespace {
constexpr float kFadeSeconds = 0.4f;
constexpr float kFadeDelay = 2.0f;
constexpr const char* kCampScene = "Game_Scene";
} // namespace

void BossWinPanelController::AwakeSingleton() {
    GamePanelController<BossWinPanelController>::AwakeSingleton();
    if (ContinueButton) ContinueButton->onClick.Add(this, &BossWinPanelController::Continue);
}

void BossWinPanelController::DisplayInternal() {
    GamePanelController<BossWinPanelController>::DisplayInternal();
    // The flag is cleared on each opening, since Continue leaves it set and the button would
    // otherwise stay dead if the panel opened again.
    leaving_ = false;
    const auto& active = SceneCache::Instance().ActiveBoss;
    const std::string id = active ? active->Id : std::string();
    if (NameLabel) NameLabel->SetText(BossName(id));
    if (auto record = BossController::Instance().GetOngoingBossData(id)) {
        // Damage can exceed the total, so the health left is held at zero: 1050 dealt to a boss of
        // 1000 shows 0.
        if (ProgressLabel)
            ProgressLabel->SetText(BossHealthText(std::max(record->TotalProgress - record->Progress, 0), record->TotalProgress));
    }
    if (render_) engine::Destroy(render_.Get());
    render_ = BuildBossPortrait(RenderPrefab, id, BossPortraitPose::Death);
    // The old widgets go before the new list is assigned; once overwritten, their references would
    // be lost and they would stay under the container.
    ClearRewardWidgets(generatedRewards_.SpawnRewardComponents);
    const BossWaveData* wave = BossController::BossWave(id);
    if (wave != nullptr && RewardController && RewardContainer)
        generatedRewards_ = RewardController->BuildRewardList(wave->Reward, RewardContainer->transform(), false, {}, {});
}

void BossWinPanelController::CloseInternal() {
    GamePanelController<BossWinPanelController>::CloseInternal();
    if (render_) engine::Destroy(render_.Get());
    render_ = nullptr;
    ClearRewardWidgets(generatedRewards_.SpawnRewardComponents);
    generatedRewards_ = {};
}

void BossWinPanelController::Continue() {
    // One way out per victory: a second tap during the fade loads nothing twice.
    if (!IsOpen() || leaving_) return;
    leaving_ = true;
    // Saving comes before the scene load, so progress is stored before this scene is torn down.
    auto covered = [] {
        PlayerData::Save();
        engine::SceneManager::LoadScene(kCampScene);
    };
    // The fade calls covered itself; without a loading screen it is called directly, so the player
    // still gets out.
    if (LoadingScreen* cover = LoadingScreen::Instance()) {
        cover->Fade(true, covered, kFadeSeconds, kFadeDelay);
    } else {
        covered();
    }
}

STONECLAW_COMPONENT(BossWinPanelController, FIELD(PanelHideBanner), FIELD(Container), FIELD(NameLabel),
                    FIELD(ProgressLabel), FIELD(RewardContainer), FIELD(RewardController), FIELD(ContinueButton),
                    FIELD(RenderPrefab));

} // namespace game
