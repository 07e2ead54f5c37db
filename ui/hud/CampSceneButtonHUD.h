#pragma once
// The buttons of the scenes away from the camp that lead back to it: a press
// asks first (yes/no dialog); yes saves, covers the screen with the loading
// screen, shows an interstitial when the advert rules allow one and loads the
// camp when the advert ends, fails or is skipped. No leaves everything as it was.
//
// LeaveSceneButtonHUD is the shared behaviour; each return button names its
// texts, its advert placement and whether the advert-free interval counts.
#include <string>

#include "engine/object/ComponentT.h"
#include "engine/object/Ref.h"
#include "engine/ui/Button.h"

namespace game {

class LeaveSceneButtonHUD : public engine::ComponentT<LeaveSceneButtonHUD> {
public:
    static constexpr float kFadeSeconds = 0.4f;
    static constexpr float kFadeDelay = 2.0f;

    /// The pressable button (scene-set).
    engine::Ref<engine::Button> Button;

    /// The press: the confirmation dialog (or, without one in the scene, the leave at once).
    void OnPress();
    /// The yes answer: save, cover, then the advert decision and the load.
    void Leave();
    /// Whether an interstitial is shown on the way out now.
    bool ShouldShowInterstitial() const;

    virtual std::string SceneName() const = 0;
    virtual std::string TitleKey() const = 0;
    virtual std::string DescriptionKey() const = 0;
    virtual std::string Placement() const = 0;
    /// The advert-free play interval must have passed (the camp button only).
    virtual bool TestsAdFreeInterval() const = 0;

protected:
    void Awake() override;

private:
    void OnCovered();
};

/// Back to the camp from a boss fight or a raid.
class CampSceneButtonHUD : public engine::ComponentT<CampSceneButtonHUD, LeaveSceneButtonHUD> {
public:
    std::string SceneName() const override { return "Game_Scene"; }
    std::string TitleKey() const override { return "UI.Label.BossLeaveTitle"; }
    std::string DescriptionKey() const override { return "UI.Label.BossLeaveDescription"; }
    std::string Placement() const override { return "back_to_camp"; }
    bool TestsAdFreeInterval() const override { return true; }
};

} // namespace game
