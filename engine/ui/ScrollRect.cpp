/*
 * Moves a content rectangle under a viewport by drag, wheel, inertia and normalized position.
 * UpdateBounds measures both in the viewport's local space, and CalculateOffset says how far
 * content must go back to cover the view. Drag and wheel input move the content directly, while
 * LateUpdate handles coasting and the return from an edge. It also measures the drag's velocity,
 * which carries on once the drag ends, and reports changes through onValueChanged.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>

#include "engine/loop/Time.h"
#include "engine/object/Transform.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

// Only the settings are copied; velocity, drag state and the remembered position start fresh, and
// onValueChanged is not carried over.
ScrollRect::ScrollRect(const ScrollRect& other)
    : ComponentT(other), content(other.content), viewport(other.viewport), horizontal(other.horizontal),
      vertical(other.vertical), movementType(other.movementType), elasticity(other.elasticity),
      inertia(other.inertia), decelerationRate(other.decelerationRate), scrollSensitivity(other.scrollSensitivity) {}

RectTransform* ScrollRect::viewRect() const {
    if (RectTransform* v = viewport.Get()) return v;
    return RectTransform::Of(gameObject());
}

void ScrollRect::UpdateBounds(Bounds2& view, Bounds2& cb) const {
    RectTransform* v = viewRect();
    Rect vr = v->rect();
    view = {vr.min(), vr.max()};
    RectTransform* c = content.Get();
    if (c == nullptr) {
        // Without content the bounds equal the view, so no offset or hidden length results.
        cb = view;
        return;
    }
    auto corners = c->GetWorldCorners();
    Transform* vt = v->transform();
    Vector2 lo{Mathf::Infinity, Mathf::Infinity}, hi{Mathf::NegativeInfinity, Mathf::NegativeInfinity};
    for (const Vector3& w : corners) {
        Vector3 p = vt->InverseTransformPoint(w);
        lo = Vector2::Min(lo, {p.x, p.y});
        hi = Vector2::Max(hi, {p.x, p.y});
    }
    // Content smaller than the view counts as view-sized around its pivot, so it rests
    // where its pivot puts it instead of sliding from edge to edge.
    Vector2 size = hi - lo, centre = (lo + hi) * 0.5f;
    Vector2 pivot = c->pivot();
    Vector2 excess = view.size() - size;
    for (int a = 0; a < 2; ++a) {
        if (excess[a] > 0.0f) {
            // With a view of 0 to 100 and content from 60 to 100 with pivot 1, the excess is 60
            // and the centre goes from 80 to 50. The bounds become 0 to 100, which match the view
            // and call for no correction.
            centre[a] -= excess[a] * (pivot[a] - 0.5f);
            size[a] = view.size()[a];
        }
    }
    cb = {centre - size * 0.5f, centre + size * 0.5f};
}

// Gives the correction for content moved by delta, at most one edge per axis. With a view of 0 to
// 100 and content of 0 to 300, a delta of 20 opens a gap at the left and gives -20. The left and
// top edges are tested first, so they win when both sides show a gap.
Vector2 ScrollRect::CalculateOffset(const Bounds2& view, const Bounds2& cb, Vector2 delta) const {
    Vector2 offset;
    if (movementType == MovementType::Unrestricted) return offset;
    Vector2 min = cb.min + delta, max = cb.max + delta;
    if (horizontal) {
        if (min.x > view.min.x) {
            offset.x = view.min.x - min.x;
        } else if (max.x < view.max.x) {
            offset.x = view.max.x - max.x;
        }
    }
    if (vertical) {
        if (max.y < view.max.y) {
            offset.y = view.max.y - max.y;
        } else if (min.y > view.min.y) {
            offset.y = view.min.y - min.y;
        }
    }
    return offset;
}

float ScrollRect::NormalizedOnAxis(int axis) const {
    Bounds2 view, cb;
    UpdateBounds(view, cb);
    float hidden = cb.size()[axis] - view.size()[axis];
    // With nothing to scroll the division has no meaning, so the answer is just one end or the
    // other.
    if (hidden <= 1e-4f) return view.min[axis] > cb.min[axis] ? 1.0f : 0.0f;
    return (view.min[axis] - cb.min[axis]) / hidden;
}

void ScrollRect::SetNormalizedPosition(Vector2 value) {
    SetNormalizedOnAxis(value.x, 0);
    SetNormalizedOnAxis(value.y, 1);
}

void ScrollRect::SetNormalizedOnAxis(float value, int axis) {
    RectTransform* c = content.Get();
    if (c == nullptr || !std::isfinite(value)) return;
    // A pending layout may still change the content's size, and the hidden length below depends on
    // it.
    LayoutRebuilder::RebuildIfDirty(c);
    Bounds2 view, cb;
    UpdateBounds(view, cb);
    float hidden = cb.size()[axis] - view.size()[axis];
    // Inverse of NormalizedOnAxis: with a view of 0 to 100 and content 300 long, 200 is hidden,
    // and a value of 0.25 wants the content's minimum at -50.
    float wantMin = view.min[axis] - value * hidden;
    float move = wantMin - cb.min[axis];
    if (std::fabs(move) <= 0.01f) return;
    Vector2 delta;
    delta[axis] = move;
    MoveContent(delta);
    // Leftover speed would carry the content away from the position just set.
    velocity_[axis] = 0.0f;
}

void ScrollRect::MoveContent(Vector2 viewDelta) {
    RectTransform* c = content.Get();
    if (c == nullptr) return;
    // A delta in the viewport's space, into the space the content's position lives in.
    Vector3 world = viewRect()->transform()->TransformVector({viewDelta.x, viewDelta.y, 0.0f});
    Transform* parent = c->transform()->parent();
    Vector3 local = parent ? parent->InverseTransformVector(world) : world;
    ApplyAnchoredPosition(c->anchoredPosition() + Vector2(local.x, local.y));
}

// An axis that is switched off keeps its current position, whatever the caller worked out for it.
void ScrollRect::ApplyAnchoredPosition(Vector2 position) {
    RectTransform* c = content.Get();
    if (c == nullptr) return;
    Vector2 now = c->anchoredPosition();
    if (!horizontal) position.x = now.x;
    if (!vertical) position.y = now.y;
    if (position.x != now.x || position.y != now.y) c->SetAnchoredPosition(position);
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& eventData) {
    if (eventData.button != InputButton::Left) return;
    velocity_ = Vector2::zero();
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
    if (eventData.button != InputButton::Left || !isActiveAndEnabled() || !content) return;
    // Measured from where the finger went down, so the content stays under it.
    pointerStartLocal_ = Vector2::zero();
    RectTransformUtility::ScreenPointToLocalPointInRectangle(viewRect(), eventData.pressPosition, pointerStartLocal_);
    contentStartPosition_ = content->anchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
    if (!dragging_ || eventData.button != InputButton::Left || !isActiveAndEnabled() || !content) return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(viewRect(), eventData.position, local)) return;
    Vector2 pointerDelta = local - pointerStartLocal_;
    RectTransform* c = content.Get();
    // Worked out from the start of the drag each time, not added to the last step, so clamping in
    // one event does not shift the content from the finger in later ones.
    Vector2 target = contentStartPosition_ + pointerDelta;
    Vector2 now = c->anchoredPosition();
    Bounds2 view, cb;
    UpdateBounds(view, cb);
    Vector2 offset = CalculateOffset(view, cb, target - now);
    // This alone puts the content back exactly on the edge; the elastic case then gives part of
    // the overshoot back.
    target += offset;
    if (movementType == MovementType::Elastic) {
        // Past an edge the content follows the finger ever more reluctantly.
        for (int a = 0; a < 2; ++a) {
            if (offset[a] == 0.0f) continue;
            float viewSize = view.size()[a];
            if (viewSize <= 0.0f) continue;
            // Pulled 20 past the edge of a view 100 long, this gives (1 - 1 / 1.11) * 100, about
            // 9.9, so the content shows about half of the pull. The result nears the view's size
            // but never reaches it.
            float rubber = (1.0f - 1.0f / (std::fabs(offset[a]) * 0.55f / viewSize + 1.0f)) * viewSize;
            target[a] -= std::copysign(rubber, offset[a]);
        }
    }
    ApplyAnchoredPosition(target);
}

void ScrollRect::OnEndDrag(PointerEventData& eventData) {
    if (eventData.button != InputButton::Left) return;
    dragging_ = false;
}

void ScrollRect::OnScroll(PointerEventData& eventData) {
    if (!isActiveAndEnabled() || !content) return;
    Vector2 delta = eventData.scrollDelta;
    delta.y *= -1.0f;  // wheel up shows what is above
    // A list that scrolls one way takes the stronger axis: a sideways delta of 3 in a vertical
    // list scrolls it by 3.
    if (vertical && !horizontal && std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
    if (horizontal && !vertical && std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
    // No edge is checked here. LateUpdate brings an overshoot back, in one step when Clamped and
    // by a spring when Elastic.
    MoveContent(delta * scrollSensitivity);
}

void ScrollRect::OnDisable() {
    // Dropped so that a list enabled again neither coasts on nor waits for the end of an old drag.
    dragging_ = false;
    velocity_ = Vector2::zero();
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content.Get();
    if (c == nullptr) return;
    float dt = Time::unscaledDeltaTime();
    Bounds2 view, cb;
    UpdateBounds(view, cb);
    Vector2 offset = CalculateOffset(view, cb, Vector2::zero());
    if (!dragging_ && dt > 0.0f && (offset.x != 0.0f || offset.y != 0.0f || velocity_.x != 0.0f || velocity_.y != 0.0f)) {
        Vector2 move;
        for (int a = 0; a < 2; ++a) {
            bool enabled = a == 0 ? horizontal : vertical;
            if (!enabled) {
                velocity_[a] = 0.0f;
                continue;
            }
            if (movementType == MovementType::Elastic && offset[a] != 0.0f) {
                float speed = velocity_[a];
                float now = 0.0f;
                // Starts from 0 towards the offset, so the result is this frame's step and not a
                // position.
                float next = Mathf::SmoothDamp(now, offset[a], speed, elasticity, Mathf::Infinity, dt);
                if (std::fabs(speed) < 1.0f) speed = 0.0f;
                velocity_[a] = speed;
                move[a] = next;
            } else if (inertia) {
                // The rate is the share of speed left after one second, whatever the frame rate: a
                // rate of 0.25 over 0.5 seconds leaves half.
                velocity_[a] *= std::pow(decelerationRate, dt);
                if (std::fabs(velocity_[a]) < 1.0f) velocity_[a] = 0.0f;
                move[a] = velocity_[a] * dt;
            } else {
                velocity_[a] = 0.0f;
            }
        }
        // Cuts the step so that it ends on the edge, and also undoes an overshoot that was already
        // there.
        if (movementType == MovementType::Clamped) move += CalculateOffset(view, cb, move);
        MoveContent(move);
    }
    Vector2 now = c->anchoredPosition();
    if (dragging_ && inertia && dt > 0.0f && hasPrev_) {
        Vector2 measured = (now - prevPosition_) / dt;
        // Blends the measured speed in gradually, a fifth of the way at a dt of 0.02, so one
        // uneven frame does not decide the speed after release.
        velocity_ = Vector2::Lerp(velocity_, measured, dt * 10.0f);
    }
    // Compares positions between frames, so moves from any source are reported, at most once per
    // call. The first call only records a position.
    if (hasPrev_ && (now.x != prevPosition_.x || now.y != prevPosition_.y)) onValueChanged.Invoke(normalizedPosition());
    prevPosition_ = now;
    hasPrev_ = true;
}

STONECLAW_ENUM(ScrollRect::MovementType, Unrestricted, Elastic, Clamped);

STONECLAW_COMPONENT(ScrollRect, FIELD(content), FIELD(viewport), FIELD(horizontal), FIELD(vertical),
                    FIELD(movementType), FIELD(elasticity), FIELD(inertia), FIELD(decelerationRate),
                    FIELD(scrollSensitivity));

} // namespace engine
