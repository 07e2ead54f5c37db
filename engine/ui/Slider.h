#pragma once
// Slider: a value between minValue and maxValue, shown by a fill and a handle,
// dragged by the pointer. Values are clamped (and rounded with wholeNumbers);
// a value that is not finite is refused, so a ratio whose divisor came out 0
// cannot break the bar.
#include "engine/ui/Selectable.h"
#include "engine/util/Event.h"

namespace engine {

class RectTransform;

class Slider final : public ComponentT<Slider, Selectable>, public IDragHandler, public IInitializePotentialDragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    Slider() = default;
    Slider(const Slider& other);

    float minValue() const { return min_; }
    /// Sets the lower end (the value is clamped again; a non-finite end is refused).
    void SetMinValue(float v);
    float maxValue() const { return max_; }
    void SetMaxValue(float v);
    bool wholeNumbers() const { return wholeNumbers_; }
    void SetWholeNumbers(bool v);
    Direction direction() const { return direction_; }
    void SetDirection(Direction d);

    float value() const { return value_; }
    /// Clamps and sets the value, raising onValueChanged when it changed.
    void SetValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    /// The value as a fraction of the range (0 when the range is empty).
    float normalizedValue() const;
    void SetNormalizedValue(float v);
    Event<float> onValueChanged;

    /// The fill, stretched from the start to the value (or its Image filled, when Filled).
    Ref<RectTransform> fillRect;
    /// The handle, anchored at the value.
    Ref<RectTransform> handleRect;

    void OnPointerDown(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnInitializePotentialDrag(PointerEventData& eventData) override { eventData.useDragThreshold = false; }

private:
    void Set(float v, bool notify);
    float Clamp(float v) const;
    void UpdateVisuals();
    void UpdateDrag(const PointerEventData& eventData);
    int axis() const { return (direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft) ? 0 : 1; }
    bool reversed() const { return direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom; }

    float min_ = 0.0f;
    float max_ = 1.0f;
    bool wholeNumbers_ = false;
    Direction direction_ = Direction::LeftToRight;
    float value_ = 0.0f;
};

} // namespace engine
