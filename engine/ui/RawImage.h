#pragma once
// RawImage: shows a texture as it is (render textures of model previews, or a
// texture known by name), through a uv rectangle.
#include <memory>
#include <string>

#include "engine/math/Rect.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Texture;

class RawImage final : public ComponentT<RawImage, Graphic> {
public:
    RawImage() = default;
    RawImage(const RawImage&) = default;

    /// The texture shown (a render texture, say); shared with whoever renders into it.
    std::shared_ptr<Texture> texture;
    /// Texture resource name, for textures that are not loaded objects.
    std::string textureName;
    /// Part of the texture shown, in uv units (default the whole texture).
    Rect uvRect{0.0f, 0.0f, 1.0f, 1.0f};
};

} // namespace engine
