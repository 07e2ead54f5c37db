#include "ui/hud/PlayerLevelHUD.h"

#include <cmath>
#include <string>

#include "engine/loop/Time.h"
#include "engine/math/Mathf.h"
#include "engine/math/Saturating.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/util/Format.h"
#include "fx/audio/AudioController.h"
#include "world/player/PlayerLevelXPController.h"

namespace game {

namespace {
constexpr float kBannerFade = 0.3f;
constexpr float kBannerHold = 1.0f;
/// The level as people count it (from 1); the top level stays the largest number.
std::string ShownLevel(int32_t level) {
    return std::to_string(engine::SaturatingAdd(level, 1));
}
} // namespace

void PlayerLevelHUD::AwakeSingleton() {
    auto& levels = PlayerLevelXPController::Instance();
    levels.onLevelUp.Add(this, &PlayerLevelHUD::OnLevelUp);
    levels.onXPUp.Add(this, &PlayerLevelHUD::OnSetDelay);
    if (LevelUpContainer) LevelUpContainer->SetActive(false);
    levelValue = levels.level();
    xpValue = static_cast<float>(levels.currentXP());
    if (LevelText) LevelText->SetText(ShownLevel(levels.level()));
    ShowXP(levels.currentXP());
    const int32_t threshold = levels.LevelXPData().xpThreshold;
    SetSlider(levels.isMax() || threshold <= 0 ? 1.0f : static_cast<float>(levels.currentXP()) / threshold);
}

void PlayerLevelHUD::OnDestroy() {
    if (!PlayerLevelXPController::HasInstance()) return;
    auto& levels = PlayerLevelXPController::Instance();
    levels.onLevelUp.Remove(this, &PlayerLevelHUD::OnLevelUp);
    levels.onXPUp.Remove(this, &PlayerLevelHUD::OnSetDelay);
}

void PlayerLevelHUD::ShowXP(int32_t xp) {
    const auto& levels = PlayerLevelXPController::Instance();
    if (!XPText) return;
    XPText->SetText(levels.isMax() ? std::string("MAX") : engine::Format("{0}/{1}", xp, levels.LevelXPData().xpThreshold));
}

void PlayerLevelHUD::SetSlider(float value) {
    sliderValue = value;
    if (Slider) Slider->SetValue(value);
}

void PlayerLevelHUD::OnLevelUp() {
    if (!LevelUpContainer || AudioController::Instance() == nullptr) return;
    AudioController::TryPlay2D("trumpet", true);
    engine::GameObject* banner = LevelUpContainer.Get();
    banner->SetActive(true);
    engine::CanvasGroup* group = banner->GetComponent<engine::CanvasGroup>();
    if (group == nullptr) group = banner->AddComponent<engine::CanvasGroup>();
    engine::Ref<engine::CanvasGroup> fade(group);
    engine::Ref<engine::GameObject> bannerRef(banner);
    engine::Tweens::KillTweensOf(group);
    engine::Tweens::Value(0.0f, 1.0f, kBannerFade, [fade](float a) {
        if (fade) fade->SetAlpha(a);
    })
        .SetTarget(group)
        .OnComplete([fade, bannerRef] {
            if (!fade) return;
            engine::Tweens::Value(1.0f, 0.0f, kBannerFade, [fade](float a) {
                if (fade) fade->SetAlpha(a);
            })
                .SetDelay(kBannerHold)
                .SetTarget(fade.Get())
                .OnComplete([bannerRef] {
                    if (bannerRef) bannerRef->SetActive(false);
                });
        });
    engine::Transform* t = banner->transform();
    if (!bannerRestTaken_) {
        bannerRestScale_ = t->localScale();
        bannerRestTaken_ = true;
    }
    const engine::Vector3 rest = bannerRestScale_;
    engine::Tweens::KillTweensOf(t);
    t->SetLocalScale({rest.x, 0.0f, rest.y});
    engine::Tweens::Scale(*t, rest, kBannerFade).SetEase(engine::Ease::OutBack);

    xpValue = 0.0f;
    animationDelay = XPAnimationDelay;
    ShowXP(0);
}

void PlayerLevelHUD::Update() {
    const float dt = engine::Time::deltaTime();
    if (animationDelay > 0.0f) {
        animationDelay -= dt;
        return;
    }
    const auto& levels = PlayerLevelXPController::Instance();
    if (levelValue < levels.level()) {
        // Several levels gained at once are shown with one fill.
        SetSlider(sliderValue + dt);
        if (sliderValue > 1.0f) {
            SetSlider(0.0f);
            levelValue = levels.level();
            if (LevelText) LevelText->SetText(ShownLevel(levels.level()));
            AudioController::TryPlay2D("success", true);
            if (LevelIcon) {
                engine::Ref<engine::Transform> icon = LevelIcon;
                engine::Tweens::Scale(*icon, 1.5f, 0.15f).OnComplete([icon] {
                    if (icon) engine::Tweens::Scale(*icon, 1.0f, 0.25f).SetEase(engine::Ease::InBack);
                });
            }
        }
        return;
    }
    const auto xp = static_cast<float>(levels.currentXP());
    if (xpValue < xp) {
        xpValue += dt * XPAnimationSpeed;
        const int32_t threshold = levels.LevelXPData().xpThreshold;
        if (xpValue >= xp) {
            if (LevelText) LevelText->SetText(ShownLevel(levelValue));
            xpValue = xp;
            ShowXP(levels.currentXP());
        } else if (XPText) {
            XPText->SetText(engine::Format("{0}/{1}", engine::Mathf::TruncateToInt(xpValue), threshold));
        }
        SetSlider(threshold > 0 ? xpValue / static_cast<float>(threshold) : 1.0f);
    }
}

STONECLAW_COMPONENT(PlayerLevelHUD, FIELD(LevelIcon), FIELD(LevelText), FIELD(XPText), FIELD(Slider),
                   FIELD(LevelUpContainer), FIELD(XPAnimationSpeed), FIELD(XPAnimationDelay));

} // namespace game
