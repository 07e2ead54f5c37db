/*
 * Shows the fight's banners through one shared path, ShowOverlay, which remembers the current
 * banner in activeOverlay_ and schedules its hiding. The public Show methods fill in their own
 * text or rewards first and then hand over their banner with its duration. A wave's reward widgets
 * outlive their banner: they are kept until the next ShowWaveEnd, and hasRewards_ tells whether
 * generatedRewards_ holds a usable list.
 */
#include "screens/boss/BossOverlayController.h"

#include "core/data/DataLoader.h"
#include "core/util/Utils.h"
#include "engine/object/Lifetime.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/tween/Tweens.h"
#include "engine/util/Format.h"
#include "modes/boss/BossSpawnerController.h"

namespace game {

namespace {
void Hide(const engine::Ref<engine::GameObject>& banner) {
    if (banner && banner->activeSelf()) banner->SetActive(false);
}
} // namespace

// Banners left active in the scene are hidden here, so the fight starts with a clear screen.
void BossOverlayController::AwakeSingleton() {
    MonoBehaviourSingleton<BossOverlayController>::AwakeSingleton();
    Hide(StartOverlay);
    Hide(WaveOverlay);
    Hide(WaveEndOverlay);
    Hide(EndOverlay);
}

void BossOverlayController::ShowOverlay(engine::GameObject* overlay, float duration) {
    if (overlay == nullptr) return;
    // The replaced banner's pending hide is cancelled too; otherwise it could fire later and cut
    // short a new showing of that same banner.
    if (activeOverlay_ && activeOverlay_.Get() != overlay) {
        engine::Tweens::KillTweensOf(activeOverlay_.Get());
        Hide(activeOverlay_);
    }
    overlay->SetActive(true);
    activeOverlay_ = overlay;
    engine::Ref<engine::GameObject> banner(overlay);
    engine::Tweens::DelayedCall(duration, [banner] { Hide(banner); }).SetTarget(overlay);
}

void BossOverlayController::ShowStart() { ShowOverlay(StartOverlay.Get(), kBannerSeconds); }

void BossOverlayController::ShowEnd() { ShowOverlay(EndOverlay.Get(), kBannerSeconds); }

void BossOverlayController::ShowWave(int32_t wave, int32_t totalWaves) {
    // The index is 0-based: with five waves, index 1 reads "Wave 2" and index 4, the last,
    // announces the boss.
    if (WaveLabel) WaveLabel->SetText(wave + 1 == totalWaves ? std::string("Boss Appears!") : engine::Format("Wave {0}", wave + 1));
    ShowOverlay(WaveOverlay.Get(), kBannerSeconds);
}

void BossOverlayController::ShowWaveEnd(int32_t wave) {
    if (hasRewards_) {
        for (auto& [widget, id] : generatedRewards_.SpawnRewardComponents)
            if (widget) engine::Destroy(widget.Get());
        generatedRewards_ = {};
        hasRewards_ = false;
    }
    const BossSpawnerController* spawner = BossSpawnerController::Instance();
    const BossData* boss = spawner != nullptr ? spawner->Boss() : nullptr;
    // An index outside the boss's waves builds no rewards; the banner still shows, and the later
    // burst finds hasRewards_ false and returns.
    if (boss != nullptr && wave >= 0 && wave < static_cast<int32_t>(boss->Waves.size()) && RewardController &&
        RewardContainer) {
        generatedRewards_ = RewardController->BuildRewardList(boss->Waves[static_cast<size_t>(wave)].Reward,
                                                              RewardContainer->transform(), true, {}, {});
        hasRewards_ = true;
    }
    ShowOverlay(WaveEndOverlay.Get(), kWaveEndSeconds);
    engine::Ref<BossOverlayController> self(this);
    // The burst is timed to the banner's end. It has no target set, unlike the hide in
    // ShowOverlay, and checks that the controller still exists when it fires.
    engine::Tweens::DelayedCall(kWaveEndSeconds, [self] {
        if (self) self->BurstRewards();
    });
}

void BossOverlayController::BurstRewards() {
    if (!hasRewards_) return;
    for (auto& [widget, id] : generatedRewards_.SpawnRewardComponents) {
        if (!widget) continue;
        const ItemData* item = DataLoader::Instance().GetItemData(id);
        auto amount = generatedRewards_.UnpackedRewards.find(id);
        // Widgets carry just an id, so the amount comes from UnpackedRewards; an unknown item or
        // an amount of zero or less gets no burst.
        if (item == nullptr || amount == generatedRewards_.UnpackedRewards.end() || amount->second <= 0) continue;
        Utils::BurstIcons(item->image, widget->transform()->position(), transform(), nullptr, amount->second,
                          kBurstSeconds, 1.0f, "");
    }
}

STONECLAW_COMPONENT(BossOverlayController, FIELD(StartOverlay), FIELD(WaveOverlay), FIELD(WaveEndOverlay),
                    FIELD(EndOverlay), FIELD(WaveLabel), FIELD(RewardController), FIELD(RewardContainer));

} // namespace game
