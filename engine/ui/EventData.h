#pragma once
// What the event system hands to handlers: where the pointer is, what it hit,
// and which objects took the press, the drag and the hover.
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/object/Ref.h"

namespace engine {

class Canvas;
class GameObject;

/// One UI element under a screen point.
struct RaycastResult {
    Ref<GameObject> gameObject;
    /// The canvas the element was drawn in (the one sorted: a root or override-sorting canvas).
    Ref<Canvas> canvas;
    /// The point tested, in screen pixels.
    Vector2 screenPosition;
    /// The canvas's sorting order.
    int sortingOrder = 0;
    /// Drawing position inside its canvas (higher: drawn later, on top).
    int depth = 0;
    /// Place in the hit list (0: top-most).
    int index = 0;

    bool isValid() const { return static_cast<bool>(gameObject); }
};

enum class InputButton { Left, Right, Middle };

struct PointerEventData {
    int pointerId = 0;
    /// Where the pointer is now, and its movement since the last frame (screen pixels).
    Vector2 position, delta;
    /// Wheel movement this frame (scroll events).
    Vector2 scrollDelta;
    /// Where it went down.
    Vector2 pressPosition;
    InputButton button = InputButton::Left;
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    /// The top-most element the pointer is over (while it is down).
    Ref<GameObject> pointerEnter;
    /// The object that took the press (a down or click handler), if any.
    Ref<GameObject> pointerPress;
    /// The element that was hit by the press, whatever handled it.
    Ref<GameObject> rawPointerPress;
    /// The object that takes the drag, if any.
    Ref<GameObject> pointerDrag;
    /// Every object that has had an enter and no exit yet.
    std::vector<Ref<GameObject>> hovered;
    /// A release on the pressed object clicks it (false once a drag took over).
    bool eligibleForClick = false;
    bool dragging = false;
    /// A drag starts only after the pointer moved the event system's threshold.
    bool useDragThreshold = true;
    bool used = false;

    void Use() { used = true; }
};

} // namespace engine
