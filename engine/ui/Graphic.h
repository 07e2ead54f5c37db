#pragma once
// Graphic: base of the drawable UI elements (Image, RawImage, Text). Holds what a
// renderer would need as plain data: colour, material, whether it takes taps.
#include <string>

#include "engine/math/Color.h"
#include "engine/object/ComponentT.h"

namespace engine {

class Canvas;
class RectTransform;

class Graphic : public Behaviour {
public:
    /// Tint (default white).
    Color color() const { return color_; }
    void SetColor(const Color& color) { color_ = color; }
    /// The colour's alpha.
    float alpha() const { return color_.a; }
    void SetAlpha(float a) { color_.a = a; }
    /// Name of the material it draws with (empty: the default UI material).
    std::string materialName;
    /// Whether hit tests can land on it (default true).
    bool raycastTarget = true;

    /// The object's RectTransform (added when missing).
    RectTransform* rectTransform() const;
    /// Nearest enabled canvas on its object or above.
    Canvas* canvas() const;

protected:
    Graphic() = default;
    Graphic(const Graphic&) = default;
    /// A graphic needs a rectangle: the object gets one if it has none.
    void Awake() override { rectTransform(); }

private:
    Color color_ = Color::white();
};

} // namespace engine
