#pragma once
// ScrollRect: drags a content rectangle inside a viewport, with inertia after
// the release and, depending on movementType, clamping or an elastic pull
// back at the edges. normalizedPosition is (0, 0) with the content's
// bottom-left at the viewport's bottom-left, (1, 1) at the top-right.
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/object/ComponentT.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/util/Event.h"

namespace engine {

class RectTransform;

class ScrollRect final : public ComponentT<ScrollRect>,
                         public IInitializePotentialDragHandler,
                         public IBeginDragHandler,
                         public IDragHandler,
                         public IEndDragHandler,
                         public IScrollHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    ScrollRect() = default;
    ScrollRect(const ScrollRect& other);

    /// What moves.
    Ref<RectTransform> content;
    /// The visible window (none: the scroll rect's own rectangle).
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    /// Seconds-ish of the elastic pull back.
    float elasticity = 0.1f;
    bool inertia = true;
    /// Share of the speed kept after one second.
    float decelerationRate = 0.135f;
    /// Units moved per unit of wheel.
    float scrollSensitivity = 1.0f;
    /// Raised with the normalized position whenever the content moved.
    Event<Vector2> onValueChanged;

    /// Units per second the content is moving at (after a release, with inertia).
    Vector2 velocity() const { return velocity_; }
    void SetVelocity(Vector2 v) { velocity_ = v; }
    /// Stops the inertia at once.
    void StopMovement() { velocity_ = Vector2::zero(); }

    Vector2 normalizedPosition() const { return {horizontalNormalizedPosition(), verticalNormalizedPosition()}; }
    void SetNormalizedPosition(Vector2 value);
    float horizontalNormalizedPosition() const { return NormalizedOnAxis(0); }
    void SetHorizontalNormalizedPosition(float value) { SetNormalizedOnAxis(value, 0); }
    float verticalNormalizedPosition() const { return NormalizedOnAxis(1); }
    void SetVerticalNormalizedPosition(float value) { SetNormalizedOnAxis(value, 1); }
    bool isDragging() const { return dragging_; }

    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;
    void OnScroll(PointerEventData& eventData) override;

protected:
    void LateUpdate() override;
    void OnDisable() override;

private:
    struct Bounds2 {
        Vector2 min, max;
        Vector2 size() const { return max - min; }
    };
    RectTransform* viewRect() const;
    /// Viewport rectangle and content bounds, both in the viewport's local space.
    void UpdateBounds(Bounds2& view, Bounds2& contentBounds) const;
    float NormalizedOnAxis(int axis) const;
    void SetNormalizedOnAxis(float value, int axis);
    /// How far the content must move (in viewport space) to be back inside, after `delta`.
    Vector2 CalculateOffset(const Bounds2& view, const Bounds2& contentBounds, Vector2 delta) const;
    /// Moves the content by a delta given in viewport space.
    void MoveContent(Vector2 viewDelta);
    void ApplyAnchoredPosition(Vector2 position);

    Vector2 velocity_;
    bool dragging_ = false;
    Vector2 pointerStartLocal_;
    Vector2 contentStartPosition_;
    Vector2 prevPosition_;
    bool hasPrev_ = false;
};

} // namespace engine
