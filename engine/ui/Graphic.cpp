/*
 * Creates a graphic's material on demand and replaces it when materialName no longer matches the
 * name it was made for.
 */
#include "engine/ui/Graphic.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* Graphic::rectTransform() const { return RectTransform::Of(gameObject()); }

Canvas* Graphic::canvas() const { return rectTransform()->canvas(); }

std::shared_ptr<Material> Graphic::material() {
    if (!material_ || materialFor_ != materialName) {
        material_ = std::make_shared<Material>(materialName.empty() ? "Default UI Material" : materialName, "UI/Default");
        materialFor_ = materialName;
    }
    return material_;
}

void Graphic::SetMaterial(std::shared_ptr<Material> material) {
    material_ = std::move(material);
    // Recorded even for a null material. Set materialName before calling this, because a later
    // name change makes material() discard the object given here.
    materialFor_ = materialName;
}

// raycastTarget is written through its assignment operator, so loading a value also moves the
// change counter.
STONECLAW_COMPONENT(Graphic, PROPERTY(color, SetColor), FIELD(materialName),
                    Property<Self>(
                        "raycastTarget", [](const Graphic& g) { return static_cast<bool>(g.raycastTarget); },
                        [](Graphic& g, bool on) { g.raycastTarget = on; }));

} // namespace engine
