#pragma once
// EventSystem: turns the pointer into UI events, once a frame (its Update).
//
// The pointer is the engine input's first touch / left mouse button. On the
// frame it goes down, the top-most element under it is entered and pressed
// (down goes to the first object up the hierarchy that takes it); while held,
// moving onto other elements exits and enters them, and moving farther than
// pixelDragThreshold starts a drag on the first drag handler up from the
// pressed element (a drag taken by another object cancels the press). On the
// frame it goes up: up to the pressed object, a click when the release is over
// that same object and no drag took over, the drag's end, and an exit from
// everything entered. A press and release within one frame make a tap.
//
// EventSystem::current() is the first enabled one; disabling it switches all
// UI input off (it is then no longer current; keep a pointer to enable it again).
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/object/ComponentT.h"
#include "engine/ui/EventData.h"

namespace engine {

class EventSystem final : public ComponentT<EventSystem> {
public:
    EventSystem() = default;
    EventSystem(const EventSystem& other) : ComponentT(other), pixelDragThreshold(other.pixelDragThreshold) {}

    /// The first enabled event system on an active object, or null.
    static EventSystem* current();

    /// Pixels the pointer must move while held before a drag starts.
    int pixelDragThreshold = 10;

    /// Every UI element under the point, top-most first (see UIRaycast.h).
    void RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& results) const;
    std::vector<RaycastResult> RaycastAll(Vector2 screenPoint) const;
    /// Whether the pointer is over a UI element now (false when it is not down on a
    /// touch screen: a lifted finger is nowhere).
    bool IsPointerOverGameObject() const;
    /// Whether RaycastAll(screenPoint) would hit anything (it stops at the first hit).
    bool IsPointerOverUI(Vector2 screenPoint) const;
    /// The pointer's state as of this frame.
    const PointerEventData& pointerEventData() const { return pointer_; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Press(const RaycastResult& hit);
    void Release(GameObject* over);
    void Move(GameObject* over);
    void Drag();
    void EnterAndExit(GameObject* newEnter);
    void Scroll(Vector2 delta, GameObject* over);
    void Cancel();
    /// Ends the drag if any and forgets the press and the hover.
    void EndPress();

    PointerEventData pointer_;
    bool pointerActive_ = false;
    Vector2 lastPosition_;
    std::vector<RaycastResult> scratch_;
};

} // namespace engine
