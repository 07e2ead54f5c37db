/*
 * Fills the revive overlay with the boss the spawner is currently running. Awake sets just the
 * name; OnOverlayShown reads the saved record again, so the health matches the damage done so far,
 * and builds a new portrait that OnOverlayHidden destroys.
 */
#include "screens/boss/BossReviveOverlayFiller.h"

#include "engine/object/Lifetime.h"
#include "engine/scene/ComponentRegistry.h"
#include "modes/boss/BossController.h"
#include "modes/boss/BossSpawnerController.h"
#include "screens/boss/BossPortrait.h"

namespace game {

namespace {
std::string CurrentBoss() {
    const BossSpawnerController* spawner = BossSpawnerController::Instance();
    return spawner != nullptr ? spawner->CurrentBoss : std::string();
}
} // namespace

void BossReviveOverlayFiller::Awake() {
    ReviveOverlayFiller::Awake();
    if (Name) Name->SetText(BossName(CurrentBoss()));
}

void BossReviveOverlayFiller::OnOverlayShown() {
    const std::string id = CurrentBoss();
    if (Name) Name->SetText(BossName(id));
    if (auto record = BossController::Instance().GetOngoingBossData(id)) {
        const int32_t total = record->TotalProgress;
        // Progress counts damage dealt, so the bar shows the remainder: 250 of 1000 gives 0.75. A
        // total of zero gives an empty bar.
        if (ProgressBar)
            ProgressBar->SetValueWithoutNotify(total > 0 ? 1.0f - static_cast<float>(record->Progress) / total : 0.0f);
        if (ProgressLabel) ProgressLabel->SetText(BossHealthText(std::max(total - record->Progress, 0), total));
    }
    // Showing twice without a hide in between would otherwise leave the earlier rig in the scene.
    if (render_) engine::Destroy(render_.Get());
    render_ = BuildBossPortrait(RenderPrefab, id, BossPortraitPose::PrancingScaled);
}

void BossReviveOverlayFiller::OnOverlayHidden() {
    if (render_) engine::Destroy(render_.Get());
    render_ = nullptr;
}

STONECLAW_COMPONENT_BASE(BossReviveOverlayFiller, ReviveOverlayFiller, FIELD(Name), FIELD(ProgressLabel),
                         FIELD(ProgressBar), FIELD(RenderPrefab));

} // namespace game
