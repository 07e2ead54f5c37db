#include "engine/ui/Graphic.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* Graphic::rectTransform() const { return RectTransform::Of(gameObject()); }

Canvas* Graphic::canvas() const { return rectTransform()->canvas(); }

STONECLAW_COMPONENT(Graphic, PROPERTY(color, SetColor), FIELD(materialName), FIELD(raycastTarget));

} // namespace engine
