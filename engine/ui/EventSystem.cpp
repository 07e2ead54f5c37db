/*
 * Turns the polled mouse state into handler calls, keeping one press in pointer_ from Press to
 * EndPress. Update hit-tests once a frame and passes the top element to Scroll, Press, Release or
 * Move, with Drag following Move. pointerActive_ marks a press in progress, and EnterAndExit keeps
 * the hovered list in step with the element under the pointer. Handlers may destroy objects, so
 * targets are held as Ref and fetched again after calls.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/UIRaycast.h"

namespace engine {
namespace {

// Enabled systems in the order they were enabled; the front one is current, and disabling it
// promotes the next.
std::vector<EventSystem*>& Systems() {
    static std::vector<EventSystem*> systems;
    return systems;
}

// Nearest object that is an ancestor of both, where each object counts as its own ancestor. Null
// when either is null or they sit under different roots.
GameObject* FindCommonRoot(GameObject* a, GameObject* b) {
    if (a == nullptr || b == nullptr) return nullptr;
    for (Transform* t1 = a->transform(); t1 != nullptr; t1 = t1->parent()) {
        for (Transform* t2 = b->transform(); t2 != nullptr; t2 = t2->parent()) {
            if (t1 == t2) return t1->gameObject();
        }
    }
    return nullptr;
}

} // namespace

EventSystem* EventSystem::current() {
    auto& list = Systems();
    return list.empty() ? nullptr : list.front();
}

void EventSystem::OnEnable() { Systems().push_back(this); }

void EventSystem::OnDisable() {
    // Ends a press in progress first, so the pressed, dragged and hovered objects still get their
    // up, end-drag and exit calls.
    Cancel();
    auto& list = Systems();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

void EventSystem::RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& results) const {
    detail::RaycastUI(eventData.position, results);
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screenPoint) const {
    std::vector<RaycastResult> out;
    detail::RaycastUI(screenPoint, out);
    return out;
}

bool EventSystem::IsPointerOverGameObject() const { return IsPointerOverUI(Input::mousePosition()); }

bool EventSystem::IsPointerOverUI(Vector2 screenPoint) const { return detail::RaycastHitsAnyUI(screenPoint); }

void EventSystem::Update() {
    Vector2 position = Input::mousePosition();
    bool down = Input::GetMouseButtonDown(0);
    bool up = Input::GetMouseButtonUp(0);
    bool held = Input::GetMouseButton(0);
    Vector2 wheel = Input::mouseScrollDelta();
    bool scrolled = wheel.x != 0.0f || wheel.y != 0.0f;
    // With no button activity, press or wheel movement, the hit test is skipped and pointer_ keeps
    // its earlier values.
    if (!down && !up && !held && !pointerActive_ && !scrolled) return;

    // Between presses lastPosition_ may be many frames old, so movement counts only while a press
    // is active.
    pointer_.delta = pointerActive_ ? position - lastPosition_ : Vector2::zero();
    pointer_.position = position;
    lastPosition_ = position;
    detail::RaycastUI(position, scratch_);
    RaycastResult top = scratch_.empty() ? RaycastResult{} : scratch_.front();
    pointer_.pointerCurrentRaycast = top;
    GameObject* over = top.gameObject.Get();

    if (scrolled) Scroll(wheel, over);
    // Down is handled before up, so a press and release in the same frame still run Press and then
    // Release.
    if (down) {
        if (pointerActive_) Release(over);  // a release we never saw
        Press(top);
    }
    if (up) {
        if (pointerActive_) Release(over);
    } else if (held && pointerActive_) {
        Move(over);
        Drag();
    }
}

void EventSystem::Press(const RaycastResult& hit) {
    PointerEventData& p = pointer_;
    pointerActive_ = true;
    p.used = false;
    p.eligibleForClick = true;
    p.delta = Vector2::zero();
    p.dragging = false;
    p.useDragThreshold = true;
    p.pressPosition = p.position;
    p.pointerPressRaycast = hit;
    GameObject* over = hit.gameObject.Get();
    // Enter calls go out before the down call.
    EnterAndExit(over);
    GameObject* pressed =
        ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(over, [&](IPointerDownHandler& h) { h.OnPointerDown(p); });
    // An object that takes clicks but not downs still becomes the pressed object, otherwise it
    // could never match in Release.
    if (pressed == nullptr) pressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
    p.pointerPress = Ref<GameObject>(pressed);
    p.rawPointerPress = Ref<GameObject>(over);
    GameObject* drag = ExecuteEvents::GetEventHandler<IDragHandler>(over);
    p.pointerDrag = Ref<GameObject>(drag);
    if (drag != nullptr) {
        ExecuteEvents::Execute<IInitializePotentialDragHandler>(
            drag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(p); });
    }
}

void EventSystem::Release(GameObject* over) {
    PointerEventData& p = pointer_;
    GameObject* pressed = p.pointerPress.Get();
    ExecuteEvents::Execute<IPointerUpHandler>(pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(p); });
    // The click handler is looked up from the element under the release, so pressing a button's
    // label and releasing on its icon still clicks the button, as both lead up to it.
    GameObject* upHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
    pressed = p.pointerPress.Get();  // the up handler may have destroyed it
    if (pressed != nullptr && pressed == upHandler && p.eligibleForClick) {
        ExecuteEvents::Execute<IPointerClickHandler>(pressed, [&](IPointerClickHandler& h) { h.OnPointerClick(p); });
    }
    EndPress();
}

void EventSystem::Move(GameObject* over) { EnterAndExit(over); }

void EventSystem::Drag() {
    PointerEventData& p = pointer_;
    GameObject* drag = p.pointerDrag.Get();
    // A pointer held still sends no drag calls.
    if (drag == nullptr || (p.delta.x == 0.0f && p.delta.y == 0.0f)) return;
    if (!p.dragging) {
        float threshold = static_cast<float>(pixelDragThreshold);
        Vector2 moved = p.pressPosition - p.position;
        // Compares squares to avoid a root: with a threshold of 10, a move of (6, 8) gives 36 + 64
        // = 100 and starts the drag.
        if (!p.useDragThreshold || moved.sqrMagnitude() >= threshold * threshold) {
            ExecuteEvents::Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(p); });
            p.dragging = true;
        }
    }
    if (!p.dragging) return;
    // When one object takes both press and drag, it keeps the press and can still be clicked on
    // release. Otherwise the press is dropped once; on later frames pointerPress is empty and
    // Execute returns at once for null.
    if (p.pointerPress.Get() != p.pointerDrag.Get()) {
        // The drag takes over: the pressed control lets go without a click.
        ExecuteEvents::Execute<IPointerUpHandler>(p.pointerPress.Get(), [&](IPointerUpHandler& h) { h.OnPointerUp(p); });
        p.eligibleForClick = false;
        p.pointerPress.Reset();
        p.rawPointerPress.Reset();
    }
    ExecuteEvents::Execute<IDragHandler>(p.pointerDrag.Get(), [&](IDragHandler& h) { h.OnDrag(p); });
}

// Moves the hover to newEnter; null exits everything. Going from A to B under one panel exits A
// and enters B, while the panel, their common ancestor, hears nothing.
void EventSystem::EnterAndExit(GameObject* newEnter) {
    PointerEventData& p = pointer_;
    // Also taken when the entered element has been destroyed: its surviving ancestors in the list
    // get their exits before the new chain is entered. The list is swapped out first, so p.hovered
    // is already empty while the exit handlers run.
    if (newEnter == nullptr || !p.pointerEnter) {
        std::vector<Ref<GameObject>> hovered;
        hovered.swap(p.hovered);
        for (const Ref<GameObject>& h : hovered) {
            ExecuteEvents::Execute<IPointerExitHandler>(h.Get(), [&](IPointerExitHandler& x) { x.OnPointerExit(p); });
        }
        if (newEnter == nullptr) {
            p.pointerEnter.Reset();
            return;
        }
    }
    GameObject* old = p.pointerEnter.Get();
    if (old == newEnter) return;
    GameObject* common = FindCommonRoot(old, newEnter);
    for (Transform* t = old ? old->transform() : nullptr; t != nullptr && t->gameObject() != common; t = t->parent()) {
        GameObject* go = t->gameObject();
        ExecuteEvents::Execute<IPointerExitHandler>(go, [&](IPointerExitHandler& x) { x.OnPointerExit(p); });
        auto& list = p.hovered;
        list.erase(std::remove(list.begin(), list.end(), Ref<GameObject>(go)), list.end());
    }
    p.pointerEnter = Ref<GameObject>(newEnter);
    for (Transform* t = newEnter->transform(); t != nullptr && t->gameObject() != common; t = t->parent()) {
        GameObject* go = t->gameObject();
        ExecuteEvents::Execute<IPointerEnterHandler>(go, [&](IPointerEnterHandler& x) { x.OnPointerEnter(p); });
        p.hovered.emplace_back(go);
    }
}

void EventSystem::Scroll(Vector2 delta, GameObject* over) {
    // Handlers see the wheel movement only during this call; it is zeroed afterwards.
    pointer_.scrollDelta = delta;
    ExecuteEvents::ExecuteHierarchy<IScrollHandler>(over, [&](IScrollHandler& h) { h.OnScroll(pointer_); });
    pointer_.scrollDelta = Vector2::zero();
}

// Ends the press with an up but no click.
void EventSystem::Cancel() {
    if (!pointerActive_) return;
    PointerEventData& p = pointer_;
    ExecuteEvents::Execute<IPointerUpHandler>(p.pointerPress.Get(), [&](IPointerUpHandler& h) { h.OnPointerUp(p); });
    EndPress();
}

void EventSystem::EndPress() {
    PointerEventData& p = pointer_;
    // The end call goes only to a drag that really began, and before pointerDrag is cleared.
    if (p.dragging) {
        ExecuteEvents::Execute<IEndDragHandler>(p.pointerDrag.Get(), [&](IEndDragHandler& h) { h.OnEndDrag(p); });
    }
    p.eligibleForClick = false;
    p.pointerPress.Reset();
    p.rawPointerPress.Reset();
    p.pointerDrag.Reset();
    p.dragging = false;
    EnterAndExit(nullptr);
    pointerActive_ = false;
}

STONECLAW_COMPONENT(EventSystem, FIELD(pixelDragThreshold));

} // namespace engine
