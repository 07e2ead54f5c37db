#pragma once
// Graphic: base of the drawable UI elements (Image, RawImage, Text). Holds what a
// renderer would need as plain data: colour, material, whether it takes taps.
//
// The material is authored by name; material() is the object drawn with, made
// for that name on first use and shared with the graphic's copies, so an
// element that animates its material gives itself its own copy (SetMaterial).
#include <cstdint>
#include <memory>
#include <string>

#include "engine/math/Color.h"
#include "engine/object/ComponentT.h"
#include "engine/render/Material.h"

namespace engine {

class Canvas;
class RectTransform;

namespace detail {
/// Moves on whenever a graphic's raycastTarget flag changes: a hit test whose plan was made
/// under the count it reads now knows every flag stands without reading one (engine use).
inline std::uint64_t g_raycastTargets = 1;
} // namespace detail

/// Graphic::raycastTarget: reads and is assigned as a bool; each change moves
/// detail::g_raycastTargets on.
class RaycastTargetFlag {
public:
    RaycastTargetFlag(bool on = true) : on_(on) {}
    RaycastTargetFlag(const RaycastTargetFlag&) = default;
    RaycastTargetFlag& operator=(bool on) {
        if (on != on_) {
            on_ = on;
            ++detail::g_raycastTargets;
        }
        return *this;
    }
    RaycastTargetFlag& operator=(const RaycastTargetFlag& other) { return *this = other.on_; }
    operator bool() const { return on_; }

private:
    bool on_;
};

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
    /// The material object it draws with, for materialName ("Default UI Material" when
    /// empty); naming another material later makes a new object for that name.
    std::shared_ptr<Material> material();
    /// Draws with `material` (null: back to a new object for materialName) until
    /// materialName names another material.
    void SetMaterial(std::shared_ptr<Material> material);
    /// Whether hit tests can land on it (default true).
    RaycastTargetFlag raycastTarget = true;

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
    std::shared_ptr<Material> material_;
    /// The materialName material_ stands for.
    std::string materialFor_;
};

} // namespace engine
