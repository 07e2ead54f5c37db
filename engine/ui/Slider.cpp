/*
 * Keeps a number inside a range and mirrors it in the anchors of a fill and a handle, or in the
 * fill amount of a Filled image. Presses and drags become a fraction of the track, which
 * SetNormalizedValue turns back into a value. After construction, value changes meet in Set, which
 * refuses, clamps, stores, redraws and then notifies, in that order. Changes of range or direction
 * redraw on their own, since the picture can move while the value stands.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/object/Transform.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/util/Debug.h"

namespace engine {

// Listeners of onValueChanged stay with the original and are not carried over.
Slider::Slider(const Slider& other)
    : ComponentT(other), fillRect(other.fillRect), handleRect(other.handleRect), min_(other.min_), max_(other.max_),
      wholeNumbers_(other.wholeNumbers_), direction_(other.direction_), value_(other.value_) {}

void Slider::SetMinValue(float v) {
    if (!std::isfinite(v)) return;
    min_ = v;
    Set(value_, true);
    // Set returns early when the value still fits, yet its fraction has moved: 5 is 0.5 of 0..10
    // but 0.75 of -10..10.
    UpdateVisuals();
}

void Slider::SetMaxValue(float v) {
    if (!std::isfinite(v)) return;
    max_ = v;
    Set(value_, true);
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool v) {
    wholeNumbers_ = v;
    Set(value_, true);
    UpdateVisuals();
}

void Slider::SetDirection(Direction d) {
    direction_ = d;
    UpdateVisuals();
}

float Slider::Clamp(float v) const {
    float c = Mathf::Clamp(v, min_, max_);
    return wholeNumbers_ ? Mathf::Round(c) : c;
}

void Slider::Set(float v, bool notify) {
    if (!std::isfinite(v)) {
        Debug::LogWarning("Slider '" + gameObject()->name() + "': refused a value that is not finite");
        return;
    }
    float next = Clamp(v);
    // Compared after clamping, so pushing past an end already reached redraws nothing and raises
    // nothing. The value is stored before the event, so a listener that sets the same value again
    // stops here.
    if (next == value_) return;
    value_ = next;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(value_);
}

float Slider::normalizedValue() const {
    if (Mathf::Approximately(min_, max_)) return 0.0f;
    return Mathf::InverseLerp(min_, max_, value_);
}

void Slider::SetNormalizedValue(float v) {
    if (!std::isfinite(v)) return;
    SetValue(Mathf::Lerp(min_, max_, v));
}

void Slider::UpdateVisuals() {
    int a = axis();
    float n = normalizedValue();
    if (RectTransform* fill = fillRect.Get()) {
        auto* image = fill->gameObject()->GetComponent<Image>();
        if (image != nullptr && image->type == Image::Type::Filled) {
            image->SetFillAmount(n);
        } else {
            Vector2 lo = Vector2::zero(), hi = Vector2::one();
            // At n = 0.25 the fill spans 0 to 0.25 of its parent, or 0.75 to 1 when reversed; the
            // other axis stays fully stretched.
            if (reversed()) {
                lo[a] = 1.0f - n;
            } else {
                hi[a] = n;
            }
            fill->SetAnchors(lo, hi);
        }
    }
    if (RectTransform* handle = handleRect.Get()) {
        Vector2 lo = Vector2::zero(), hi = Vector2::one();
        lo[a] = hi[a] = reversed() ? 1.0f - n : n;
        handle->SetAnchors(lo, hi);
    }
}

void Slider::UpdateDrag(const PointerEventData& eventData) {
    // The handle or fill moves inside its parent: that is the track.
    RectTransform* track = nullptr;
    if (RectTransform* h = handleRect.Get()) track = h->parentRect();
    if (track == nullptr) {
        if (RectTransform* f = fillRect.Get()) track = f->parentRect();
    }
    if (track == nullptr) track = RectTransform::Of(gameObject());
    Rect r = track->rect();
    int a = axis();
    float length = a == 0 ? r.width : r.height;
    // Written as a negation so that a NaN length is turned away along with zero and negative ones,
    // before the division.
    if (!(length > 0.0f)) return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(track, eventData.position, local)) return;
    // Subtracting the rectangle's corner makes the offset start at the track's edge: with x =
    // -100, width 200 and local x = 50, t is 0.75, or 0.25 reversed. A pointer beyond the track
    // holds the nearer end.
    float t = Mathf::Clamp01(((a == 0 ? local.x - r.x : local.y - r.y)) / length);
    SetNormalizedValue(reversed() ? 1.0f - t : t);
}

void Slider::OnPointerDown(PointerEventData& eventData) {
    // The base records the press even when the slider is inert; only the jump to the pointer is
    // held back.
    Selectable::OnPointerDown(eventData);
    if (eventData.button != InputButton::Left || !IsActive() || !IsInteractable()) return;
    UpdateDrag(eventData);
}

void Slider::OnDrag(PointerEventData& eventData) {
    // Checked on each drag event, so a slider disabled in mid-drag stops following.
    if (eventData.button != InputButton::Left || !IsActive() || !IsInteractable()) return;
    UpdateDrag(eventData);
}

STONECLAW_ENUM(Slider::Direction, LeftToRight, RightToLeft, BottomToTop, TopToBottom);

// Limits before the value, so that the value is clamped to the authored range.
STONECLAW_COMPONENT_BASE(Slider, Selectable, PROPERTY(minValue, SetMinValue), PROPERTY(maxValue, SetMaxValue),
                         PROPERTY(wholeNumbers, SetWholeNumbers), PROPERTY(direction, SetDirection),
                         PROPERTY(value, SetValueWithoutNotify), FIELD(fillRect), FIELD(handleRect));

} // namespace engine
