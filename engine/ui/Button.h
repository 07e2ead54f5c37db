#pragma once
// Button: runs onClick when pressed and released on it (a drag that takes over
// cancels the click), while it is interactable.
//
//   button->onClick.Add(this, &ShopPanel::Close);
//   button->onPointerEnter.Add([] { ... });   // hover, e.g. a sound
#include "engine/ui/Selectable.h"
#include "engine/util/Event.h"

namespace engine {

class Button final : public ComponentT<Button, Selectable>, public IPointerClickHandler {
public:
    Button() = default;
    Button(const Button&) = default;

    /// Listeners of a click.
    Event<> onClick;
    /// Raised with every pointer event the button takes (whatever its interactable flag).
    Event<> onPointerDown, onPointerUp, onPointerEnter, onPointerExit;

    /// Clicks it as a tap would: onClick runs only when it is active and interactable.
    void Click();

    void OnPointerClick(PointerEventData& eventData) override;
    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;
};

} // namespace engine
