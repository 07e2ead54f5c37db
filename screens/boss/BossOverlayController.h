#pragma once
// The big timed banners of a fight: the start, each wave ("Wave 2", "Boss
// Appears!"), a cleared wave's rewards with their icons bursting out, and the
// end. At most one banner shows; a new one replaces it at once.
#include <cstdint>
#include <string>

#include "core/MonoBehaviourSingleton.h"
#include "economy/rewards/RewardController.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/scene/ContentRef.h"
#include "engine/ui/Text.h"

namespace game {

class BossOverlayController : public MonoBehaviourSingleton<BossOverlayController> {
public:
    static constexpr float kBannerSeconds = 3.0f;
    static constexpr float kWaveEndSeconds = 2.0f;
    static constexpr float kBurstSeconds = 0.75f;

    engine::Ref<engine::GameObject> StartOverlay;
    engine::Ref<engine::GameObject> WaveOverlay;
    engine::Ref<engine::GameObject> WaveEndOverlay;
    engine::Ref<engine::GameObject> EndOverlay;
    engine::Ref<engine::Text> WaveLabel;
    engine::AssetRef<game::RewardController> RewardController;
    engine::Ref<engine::GameObject> RewardContainer;

    void ShowStart();
    /// `wave` is the 0-based index of the wave that begins.
    void ShowWave(int32_t wave, int32_t totalWaves);
    /// The rewards of the finished wave `wave` of the current boss.
    void ShowWaveEnd(int32_t wave);
    void ShowEnd();
    void ShowOverlay(engine::GameObject* overlay, float duration);

    engine::GameObject* activeOverlay() const { return activeOverlay_.Get(); }
    const RewardControllerResults* generatedRewards() const { return hasRewards_ ? &generatedRewards_ : nullptr; }

protected:
    void AwakeSingleton() override;

private:
    void BurstRewards();
    RewardControllerResults generatedRewards_;
    bool hasRewards_ = false;
    engine::Ref<engine::GameObject> activeOverlay_;
};

} // namespace game
