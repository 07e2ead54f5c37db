#include "engine/ui/Image.h"

#include <cmath>

#include "engine/scene/ComponentRegistry.h"

namespace engine {

void Image::SetFillAmount(float amount) {
    if (std::isnan(amount)) return;
    fillAmount_ = Mathf::Clamp01(amount);
}

STONECLAW_ENUM(Image::Type, Simple, Sliced, Tiled, Filled);

STONECLAW_ENUM(Image::FillMethod, Horizontal, Vertical, Radial90, Radial180, Radial360);

// "type" names the component in a document, so the image type is authored as "imageType".
STONECLAW_COMPONENT_BASE(Image, Graphic, FIELD(sprite), FIELD_AS("imageType", type), FIELD(fillMethod), FIELD(fillOrigin),
                         FIELD(fillClockwise), FIELD(preserveAspect), PROPERTY(fillAmount, SetFillAmount));

} // namespace engine
