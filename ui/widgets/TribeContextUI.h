#pragma once
// Floats over a friendly tribe: from afar a small marker telling whether the
// current task can be claimed, close by the task's detail (progress, picture of
// the objective, place in the chain) with buttons that open the tribe screen or
// find the objective; before the first meeting a locked look that opens the
// screen. Off screen an edge pointer shows a claimable or unstarted tribe from
// anywhere, another only within five times the usual proximity. A finished
// tribe, or one in a locked region, shows nothing.
#include <cstdint>
#include <string>

#include "engine/object/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "fx/render/PortraitTexture.h"
#include "ui/widgets/OutOfViewContextUI.h"

namespace game {

class TribeController;

class TribeContextUI : public engine::ComponentT<TribeContextUI, OutOfViewContextUI> {
public:
    /// Proximity multiplier within which an ordinary task keeps its edge pointer.
    static constexpr float kPointerProximity = 25.0f;

    engine::Ref<engine::GameObject> ActiveContainer;
    engine::Ref<engine::GameObject> IdleContainer;
    engine::Ref<engine::GameObject> CompleteContainer;
    engine::Ref<engine::GameObject> LockedContainer;
    engine::Ref<engine::GameObject> InformationalIdleContainer;
    engine::Ref<engine::GameObject> InformationalOutOfViewContainer;
    engine::Ref<engine::GameObject> CompleteIdleContainer;
    engine::Ref<engine::GameObject> CompleteOutOfViewContainer;
    engine::Ref<engine::GameObject> ExpandedContainer;
    engine::Ref<engine::Image> Background;
    std::string RegularBackground;
    std::string SpecialBackground;
    engine::Ref<engine::Button> OpenPanelButton;
    engine::Ref<engine::Button> OpenPanelForTheFirstTimeButton;
    engine::Ref<engine::Button> FindButton;
    engine::Ref<engine::Text> ProgressLabel;
    engine::Ref<engine::Text> TotalProgressLabel;
    engine::Ref<engine::Text> TaskDescriptionLabel;
    engine::Ref<engine::Slider> ProgressBar;
    engine::Ref<engine::RawImage> Render;
    engine::Ref<engine::Image> Icon;

    engine::Ref<game::TribeController> tribeController;
    int32_t displayedTaskProgress = -1;

    void Setup(engine::GameObject* attachedObject, engine::GameObject* pivotObject, const ContextUIMap& entry) override;
    void UpdateContextUI() override;
    void UpdateOutOfViewIndicator(bool showContainer, bool fadeOutCanvas, float magnitude) override;
    bool ShowContainer() override;
    void Cleanup() override;

    /// The panel buttons: the tribe screen for this tribe.
    void OpenPanel();
    /// The find button: the tribe leads to its objective.
    void FindObjective();

    const std::shared_ptr<engine::RenderTexture>& portrait() const { return portrait_.texture(); }

protected:
    void OnDestroy() override { portrait_.Release(); }

private:
    /// Writes the task detail from the tribe's current task.
    void Rewrite();
    PortraitTexture portrait_;
    std::string renderedObjective_;
    bool bound_ = false;
};

} // namespace game
