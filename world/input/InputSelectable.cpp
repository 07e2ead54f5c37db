/*
 * Raises a scene object's select and drag events with their sounds, and sets its collider's
 * enabled state from canSelect, in Awake and at each SetSelect.
 */
#include "world/input/InputSelectable.h"

#include "engine/scene/ComponentRegistry.h"
#include "fx/audio/AudioController.h"
#include "world/input/InputSelection.h"

namespace game {

void InputSelectable::Awake() {
    Collider = GetComponent<engine::Collider>();
    if (Collider) Collider->SetEnabled(canSelect);
}

void InputSelectable::Select() {
    if (!CanSelect()) return;
    onSelect.Invoke();
    AudioController::TryPlay2D(OnSelectSFX, RandomPitch);
    if (IsOneShot) {
        // InputSelection::TrySelect records this object as the current selection before it calls
        // Select, so the Deselect here finds it and raises onDeSelect before the manager's own
        // onSelect.
        if (InputSelection* selection = InputSelection::Instance()) selection->Deselect();
    }
}

void InputSelectable::SetSelect(bool select) {
    canSelect = select;
    if (Collider) Collider->SetEnabled(select);
    onChangeSelection.Invoke(*this);
}

void InputSelectable::DragStart() {
    if (!CanDrag) return;
    AudioController::TryPlay2D(OnDragSFX, RandomPitch);
    onDragStart.Invoke();
}

void InputSelectable::DragEnd() {
    AudioController::TryPlay2D(OnDragSFX, RandomPitch);
    onDragEnd.Invoke();
}

STONECLAW_COMPONENT(InputSelectable, FIELD(OnSelectSFX), FIELD(OnDragSFX), FIELD(IsOneShot), FIELD(RandomPitch),
                   FIELD(CanDrag), FIELD(canSelect));

} // namespace game
