#pragma once
// Widgets of important world objects (building upgrades, entrances, enemy
// groups, chests, tribes) that show an indicator at a fixed distance from the
// screen centre, in the object's direction, while the object is off screen,
// with an arrow turned toward it.
#include "engine/object/Ref.h"
#include "engine/ui/CanvasGroup.h"
#include "ui/widgets/ContextUI.h"

namespace game {

class OutOfViewContextUI : public engine::ComponentT<OutOfViewContextUI, ContextUI> {
public:
    /// The indicator placed on screen while the target is off screen.
    engine::Ref<engine::GameObject> OutOfIndicatorPos;
    /// The arrow inside the indicator, turned toward the target.
    engine::Ref<engine::GameObject> OutOfIndicatorRot;
    /// Optional fade group whose opacity the indicator sets.
    engine::Ref<engine::CanvasGroup> FadeOutCanvas;

    /// The base set-up, then the indicator hidden.
    void Setup(engine::GameObject* attachedObject, engine::GameObject* pivotObject, const ContextUIMap& entry) override;
    /// The base update, then the container shown or hidden by ShowContainer and the indicator placed.
    void UpdateContextUI() override;
    /// The container's own active flag, as for every widget; final, for UpdateVisible.
    bool IsVisible() const final { return Showing(Container); }
    /// Places or hides the indicator; `magnitude` is its distance from the centre in viewport units.
    virtual void UpdateOutOfViewIndicator(bool showContainer, bool fadeOutCanvas, float magnitude);
    /// Whether the content shows now: the object exists, no panel is open and no camera
    /// highlight animates. Subclasses add their own conditions (inline for their calls of it).
    virtual bool ShowContainer() { return Attached() && !AnyPanelOpen() && !HighlightAnimating(); }

    /// The opacity last set on FadeOutCanvas; -1 before the first.
    float alpha() const { return alpha_; }

private:
    /// UpdateOutOfViewIndicator for shown content.
    void PlaceIndicator(bool fadeOutCanvas, float magnitude);

    float alpha_ = -1.0f;
};

} // namespace game
