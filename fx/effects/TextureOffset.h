#pragma once
// Scrolls a renderer's main texture at a steady speed, wrapping each axis into
// 0..1 (the land circle's healing ring).
#include "engine/math/Vector2.h"
#include "engine/object/ComponentT.h"
#include "engine/object/Ref.h"
#include "engine/render/Renderer.h"

namespace game {

class TextureOffset : public engine::ComponentT<TextureOffset> {
public:
    /// Texture units per second on each axis.
    engine::Vector2 OffsetSpeed;
    engine::Ref<engine::Renderer> targetRenderer;
    float offsetSpeedMult = 1.0f;
    engine::Vector2 currentOffset;

    void SetSpeedMult(float mult) { offsetSpeedMult = mult; }
    /// One frame's step (the frame loop calls it with the frame time).
    void Step(float deltaTime);

protected:
    /// Without an authored renderer, the one on its own object.
    void Start() override;
    void Update() override;
};

} // namespace game
