#pragma once
// The objective strips of the generated levels. The expedition strip shows the
// objective group's dinosaur, its kill counter and the leave button (a level
// whose generation found no objective shows the leave button alone). The
// hunting-ground strip shows the target dinosaur, the kills counted towards
// the target, then the reward to claim, then the claimed state; a hunt without
// target hides it. Both leave for the camp without asking, through the
// loading cover and, when the advert rules allow one, an interstitial.
#include <string>

#include "core/MonoBehaviourSingleton.h"
#include "engine/math/Color.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "fx/render/PortraitTexture.h"

namespace game {

/// "RRGGBB" of the colour's red, green and blue.
std::string RgbHex(const engine::Color& color);
/// "<color=#RRGGBB>" + the localised name of the dinosaur + "</color>", in its rarity's colour.
std::string RarityColoredDinoName(const std::string& dinoId);
/// Saves, then loads "Game_Scene", after an interstitial of `placement` when the device is
/// online, adverts run in the country, none is removed and one is ready.
void SaveAndLoadCamp(const std::string& placement);
/// The loading cover fades in (0.4 s after 2 s), then SaveAndLoadCamp.
void FadeAndLeaveToCamp(const std::string& placement);

/// What the two strips share: the target's portrait, name and counter, the hunting and
/// reached groups, and the leave button.
struct ObjectiveStrip {
    static constexpr const char* kLeavePlacement = "expedition_leave";

    engine::Ref<engine::GameObject> Container;
    engine::Ref<engine::RawImage> DinoIcon;
    engine::Ref<engine::Text> DinoName;
    engine::Ref<engine::Slider> Progress;
    engine::Ref<engine::Text> ProgressAmount;
    engine::Ref<engine::GameObject> ActiveContainer;
    engine::Ref<engine::GameObject> CompleteContainer;
    engine::Ref<engine::Button> LeaveButton;

    /// The leave button's press: once, behind the loading cover, to the camp.
    void OnLeave();
    /// Loads "Game_Scene".
    static void LoadScene();
    const std::shared_ptr<engine::RenderTexture>& portrait() const { return portrait_.texture(); }

protected:
    /// The dinosaur's name in its rarity's colour and its portrait in the icon.
    void ShowDino(const std::string& dinoId);
    /// k / n on the slider and "k/n" on the label.
    void ShowProgress(int32_t k, int32_t n);

    bool leaving_ = false;
    PortraitTexture portrait_;
};

class ExpeditionObjectiveHUD : public MonoBehaviourSingleton<ExpeditionObjectiveHUD>, public ObjectiveStrip {
public:
    /// The counter and the hunting / reached groups from the objective.
    void Refresh();
    bool hasObjective() const { return hasObjective_; }

protected:
    void Start() override;
    void Update() override { Refresh(); }
    void OnDestroy() override { portrait_.Release(); }

private:
    bool hasObjective_ = false;
};

class HuntingGroundObjectiveHUD : public MonoBehaviourSingleton<HuntingGroundObjectiveHUD>, public ObjectiveStrip {
public:
    engine::Ref<engine::GameObject> RewardContainer;
    engine::Ref<engine::Button> RewardButton;
    engine::Ref<engine::Image> EggIcon;

    /// Grants the target dinosaur through the reward panel, once.
    void OnReward();
    /// While hunting: the counter, then the reward group once the target is reached.
    void Refresh();
    bool shown() const { return shown_; }
    const std::string& targetId() const { return targetId_; }

protected:
    void Start() override;
    void Update() override { Refresh(); }
    void OnDestroy() override { portrait_.Release(); }

private:
    bool shown_ = false;
    std::string targetId_;
};

/// The strips' roots, animated into focus at the end of a level's opening; null without a strip.
engine::Transform* ExpeditionObjectiveHUDContainer();
engine::Transform* HuntingGroundObjectiveHUDContainer();

} // namespace game
