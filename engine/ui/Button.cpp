/*
 * Turns pointer events into listener calls: a click must pass the checks in Click, while down, up,
 * enter and exit run Selectable's handler first, then their own event.
 */
#include "engine/ui/Button.h"

#include "engine/scene/ComponentRegistry.h"

namespace engine {

void Button::Click() {
    if (!IsActive() || !IsInteractable()) return;
    onClick.Invoke();
}

void Button::OnPointerClick(PointerEventData& eventData) {
    // Other buttons stop here, though OnPointerDown and OnPointerUp raise their events without
    // looking at the button.
    if (eventData.button != InputButton::Left) return;
    Click();
}

void Button::OnPointerDown(PointerEventData& eventData) {
    Selectable::OnPointerDown(eventData);
    onPointerDown.Invoke();
}

void Button::OnPointerUp(PointerEventData& eventData) {
    Selectable::OnPointerUp(eventData);
    onPointerUp.Invoke();
}

void Button::OnPointerEnter(PointerEventData& eventData) {
    Selectable::OnPointerEnter(eventData);
    onPointerEnter.Invoke();
}

void Button::OnPointerExit(PointerEventData& eventData) {
    Selectable::OnPointerExit(eventData);
    onPointerExit.Invoke();
}

STONECLAW_COMPONENT_BASE(Button, Selectable);

} // namespace engine
