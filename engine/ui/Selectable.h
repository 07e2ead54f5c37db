#pragma once
// Selectable: base of the controls (Button, Toggle, Slider). Tracks the pointer
// over and down on it and derives the look it would show.
//
// A control is interactable when its own flag is set and the canvas groups
// above it allow interaction. An inert control still takes the hit (it is not
// click-through); it just does nothing.
#include <cstdint>
#include <vector>

#include "engine/math/Color.h"
#include "engine/object/ComponentT.h"
#include "engine/ui/EventInterfaces.h"

namespace engine {

class CanvasGroup;
class Graphic;

class Selectable : public Behaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
public:
    enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };
    enum class Transition { None, ColorTint, SpriteSwap, Animation };

    /// Tints for each state (ColorTint transition).
    struct ColorBlock {
        Color normalColor = Color::white();
        Color highlightedColor{0.96f, 0.96f, 0.96f, 1.0f};
        Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
        Color selectedColor{0.96f, 0.96f, 0.96f, 1.0f};
        Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    };

    /// The control's own flag (default true).
    bool interactable() const { return interactable_; }
    void SetInteractable(bool value) { interactable_ = value; }
    /// Own flag and every canvas group above allowing interaction.
    bool IsInteractable() const;
    /// Enabled on an active object.
    bool IsActive() const { return isActiveAndEnabled(); }

    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    /// The graphic the look applies to (usually the control's own image).
    Ref<Graphic> targetGraphic;

    /// The look now: Disabled when not interactable, Pressed while the pointer is down on
    /// it, Highlighted while the pointer is over it, else Normal.
    SelectionState currentSelectionState() const;
    /// The tint of the current state.
    Color currentTint() const;
    bool isPointerInside() const { return pointerInside_; }
    bool isPointerDown() const { return pointerDown_; }

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;

protected:
    Selectable() = default;
    Selectable(const Selectable& other);
    /// Clears the pointer state (a disabled control forgets a press in progress).
    void OnDisable() override;

private:
    bool interactable_ = true;
    bool pointerInside_ = false;
    bool pointerDown_ = false;
    // The canvas groups on the object and above it, kept while the world's structure stamp
    // stands (0: never found), and past a move of it while the object's root then lives and
    // its subtree stamp stands; a copy finds its own.
    mutable std::vector<const CanvasGroup*> groups_;
    mutable uint64_t groupsStamp_ = 0;
    mutable Ref<GameObject> groupsRoot_;
    mutable uint64_t groupsRootStamp_ = 0;
};

} // namespace engine
