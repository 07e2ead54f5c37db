/*
 * Turns the camera rig's tap and drag events into calls on the objects under the pointer.
 * TrySelect and OnDrag both cast a ray through GetAllInputSelectables and take the first fitting
 * hit; at most one object is selected and one dragged at a time. Starting a drag drops the
 * selection and takes control from the camera until DisableDrag hands it back. Update then moves
 * the dragged object along the ground each frame.
 */
#include "world/input/InputSelection.h"

#include <cmath>

#include "core/util/Utils.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Physics.h"
#include "engine/scene/ComponentRegistry.h"
#include "world/camera/CameraController.h"
#include "world/camera/CameraHighlightController.h"

namespace game {

namespace {
engine::Vector3 Pointer() {
    const engine::Vector2 p = engine::Input::mousePosition();
    return {p.x, p.y, 0.0f};
}
} // namespace

// The rig must exist by now: without it no handler is attached, and taps and drags never reach
// this class.
void InputSelection::AwakeSingleton() {
    CameraController* rig = CameraController::Instance();
    if (rig == nullptr) return;
    rig->onTapUp.Add(this, &InputSelection::TrySelect);
    rig->onTapHoldDown.Add(this, &InputSelection::TrySelect);
    rig->onDrag.Add(this, &InputSelection::OnDrag);
    rig->onDragEnd.Add(this, &InputSelection::DisableDrag);
}

std::vector<InputSelectable*> InputSelection::GetAllInputSelectables() const {
    std::vector<InputSelectable*> found;
    CameraController* rig = CameraController::Instance();
    if (Utils::IsOnUI() || rig == nullptr || !rig->Camera) return found;
    const engine::Ray r = rig->Camera->ScreenPointToRay(Pointer());
    for (const engine::RaycastHit& hit : engine::Physics::RaycastAll(r, engine::Mathf::Infinity)) {
        if (hit.collider == nullptr) continue;
        if (auto* selectable = hit.collider->GetComponent<InputSelectable>()) found.push_back(selectable);
    }
    return found;
}

void InputSelection::TrySelect() {
    if (DisableSelection) return;
    // A drag (steering with control disabled raises tap-and-hold every frame) selects
    // nothing, so the ray casts are skipped.
    CameraController* rig = CameraController::Instance();
    // Holds for this rig flag only; a press that has not become a drag still goes on to the ray
    // cast.
    if (rig != nullptr && rig->IsDragging()) return;
    const std::vector<InputSelectable*> hits = GetAllInputSelectables();
    for (InputSelectable* selectable : hits) {
        if (!selectable->CanSelect()) continue;
        if (currentSelection_.Get() != selectable) Deselect();
        // Set before Select runs, because a one-shot object deselects itself from inside that
        // call.
        currentSelection_ = selectable;
        engine::Ref<InputSelectable> chosen(selectable);
        selectable->Select();
        // A handler run by Select may destroy the object, so the reference is checked again before
        // listeners receive it.
        if (chosen) onSelect.Invoke(*chosen);
        return;
    }
    Deselect();
}

void InputSelection::OnDrag() {
    if (DisableSelection) return;
    for (InputSelectable* selectable : GetAllInputSelectables()) {
        if (selectable->CanDrag) {
            ReplaceDrag(selectable);
            return;
        }
    }
    ReplaceDrag(nullptr);
}

// Ends the selection and the running drag first, even when the same object is passed again. A null
// argument therefore just clears both.
void InputSelection::ReplaceDrag(InputSelectable* selectable) {
    Deselect();
    DisableDrag();
    if (!engine::Object::IsValid(selectable)) return;
    if (selectable->CanDrag) {
        currentDrag_ = selectable;
        CameraController* rig = CameraController::Instance();
        cameraControlDisabled = rig != nullptr && rig->disableControl;
        if (rig != nullptr) rig->disableControl = true;
        onDragStart.Invoke(*selectable);
    }
    selectable->DragStart();
}

// Does nothing without a drag, so Update can call it every frame while input is blocked and leave
// the camera's control flag alone.
void InputSelection::DisableDrag() {
    InputSelectable* drag = currentDrag_.Get();
    if (drag == nullptr) return;
    drag->DragEnd();
    onDragEnd.Invoke(*drag);
    currentDrag_.Reset();
    if (CameraController* rig = CameraController::Instance()) rig->disableControl = false;
}

void InputSelection::Deselect() {
    InputSelectable* selected = currentSelection_.Get();
    if (selected == nullptr) return;
    selected->Deselect();
    onDeSelect.Invoke(*selected);
    currentSelection_.Reset();
}

bool InputSelection::IsSelected(const InputSelectable* selectable) const {
    // Without the validity test a null argument would match an empty selection and count as
    // selected. The object overload relies on this when the component is absent.
    return engine::Object::IsValid(selectable) && currentSelection_.Get() == selectable;
}

bool InputSelection::IsSelected(const engine::GameObject* object) const {
    return engine::Object::IsValid(object) && IsSelected(object->GetComponent<InputSelectable>());
}

void InputSelection::Update() {
    CameraHighlightController* highlight = CameraHighlightController::Instance();
    if ((highlight != nullptr && highlight->IsAnimating()) || DisableSelection) {
        DisableDrag();
        return;
    }
    InputSelectable* drag = currentDrag_.Get();
    CameraController* rig = CameraController::Instance();
    if (drag == nullptr || rig == nullptr || !rig->Camera) return;
    ray = rig->Camera->ScreenPointToRay(Pointer());
    const float denominator = engine::Vector3::Dot(ray.direction, engine::Vector3::up());
    // A ray parallel to the ground never meets it, and the division below would blow up.
    if (engine::Mathf::Approximately(denominator, 0.0f)) return;
    // Distance along the ray to the plane y = 0. From height 10 with a direction y of -0.5, d is
    // 20; stopping one unit short, at 19, leaves the object at height 0.5. A negative d means the
    // ground lies behind the ray, and the object stays put.
    const float d = -engine::Vector3::Dot(ray.origin, engine::Vector3::up()) / denominator;
    if (d > 0.0f) {
        drag->transform()->SetPosition(ray.origin + ray.direction * (d - 1.0f));
        drag->DragUpdate();
    }
}

STONECLAW_COMPONENT(InputSelection, FIELD(DisableSelection));

} // namespace game
