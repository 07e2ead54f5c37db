#pragma once
// Draws a sprite (by name) as a flat quad of `size` world units in its
// object's x-y plane, tinted and optionally flipped.
#include <string>
#include <string_view>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/render/Renderer.h"

namespace engine {

class SpriteRenderer : public ComponentT<SpriteRenderer, Renderer> {
public:
    /// Name of the sprite; empty draws nothing.
    const std::string& sprite() const { return sprite_; }
    void SetSprite(std::string_view name) { sprite_ = std::string(name); }
    Color color() const { return color_; }
    void SetColor(const Color& c) { color_ = c; }
    bool flipX() const { return flipX_; }
    void SetFlipX(bool flip) { flipX_ = flip; }
    bool flipY() const { return flipY_; }
    void SetFlipY(bool flip) { flipY_ = flip; }
    /// Size of the quad in local units (1 x 1 by default).
    Vector2 size() const { return size_; }
    void SetSize(const Vector2& s) { size_ = s; }

    Bounds localBounds() const override {
        if (sprite_.empty()) return Bounds();
        return Bounds(Vector3::zero(), Vector3(size_.x, size_.y, 0.0f));
    }

private:
    std::string sprite_;
    Color color_ = Color::white();
    bool flipX_ = false;
    bool flipY_ = false;
    Vector2 size_ = Vector2::one();
};

} // namespace engine
