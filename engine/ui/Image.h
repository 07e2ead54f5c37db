#pragma once
// Image: a sprite (known by name; headless, no pixels) drawn in the element's
// rectangle, optionally filled only in part (progress bars, timers).
#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

class Image final : public ComponentT<Image, Graphic> {
public:
    enum class Type { Simple, Sliced, Tiled, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

    Image() = default;
    Image(const Image&) = default;

    /// Sprite resource name, e.g. "Icons/meat" (empty: a plain coloured box).
    std::string sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    /// Where the fill starts (0: left / bottom ..., per method).
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;

    /// Part shown when type is Filled, in [0, 1] (set values are clamped; not-a-number is refused).
    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount);

private:
    float fillAmount_ = 1.0f;
};

} // namespace engine
