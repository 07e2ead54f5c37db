#pragma once
// Scrolls a UI image's tiled texture: the image draws with its own copy of its
// material, whose main texture offset moves against scrollSpeed every frame
// and goes back to (0, 0) when the image is hidden.
#include <memory>

#include "engine/math/Vector2.h"
#include "engine/object/ComponentT.h"
#include "engine/render/Material.h"

namespace game {

class OffsetTileSprite : public engine::ComponentT<OffsetTileSprite> {
public:
    static constexpr const char* kNoImage = "This script should be attached to a UI Image component.";

    /// Texture units per second (the offset moves by minus this).
    engine::Vector2 scrollSpeed;
    /// The image's own copy of its material; null until it starts, and without an image.
    std::shared_ptr<engine::Material> material;

    /// One frame of scrolling.
    void Step(float deltaTime);

protected:
    void Start() override;
    void Update() override;
    void OnDisable() override;
};

} // namespace game
