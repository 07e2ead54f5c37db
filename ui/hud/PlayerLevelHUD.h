#pragma once
// The player-level badge with its experience bar: counts experience up in an
// animation and celebrates a level-up with a banner. Its icon is where flying
// experience icons land.
#include <cstdint>

#include "core/MonoBehaviourSingleton.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/object/Transform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace game {

class PlayerLevelHUD : public MonoBehaviourSingleton<PlayerLevelHUD> {
public:
    engine::Ref<engine::Transform> LevelIcon;
    engine::Ref<engine::Text> LevelText;
    engine::Ref<engine::Text> XPText;
    engine::Ref<engine::Slider> Slider;
    /// The level-up banner, with a fade group.
    engine::Ref<engine::GameObject> LevelUpContainer;
    /// Experience points counted per second in the animation.
    float XPAnimationSpeed = 100.0f;
    /// Seconds to wait after a gain before the animation starts.
    float XPAnimationDelay = 0.5f;

    // The values displayed.
    int32_t levelValue = 0;
    float xpValue = 0.0f;
    float animationDelay = 0.0f;
    float sliderValue = 0.0f;

protected:
    void AwakeSingleton() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnLevelUp();
    /// The banner's scale at rest, read before its first unfold: a level-up arriving
    /// while the banner still unfolds must not take the half-unfolded scale as its rest.
    engine::Vector3 bannerRestScale_;
    bool bannerRestTaken_ = false;
    void OnSetDelay() { animationDelay = XPAnimationDelay; }
    void ShowXP(int32_t xp);
    void SetSlider(float value);
};

} // namespace game
