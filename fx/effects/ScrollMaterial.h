#pragma once
// Scrolls the main texture of the renderer on its object along x with the game
// clock, so every copy moves in step (the land circle's upgrade wave).
#include "engine/object/ComponentT.h"
#include "engine/object/Ref.h"
#include "engine/render/Renderer.h"

namespace game {

class ScrollMaterial : public engine::ComponentT<ScrollMaterial> {
public:
    float scrollSpeed = 0.5f;
    engine::Ref<engine::Renderer> rend;

    /// The offset at game time `time`: (time × speed mod 1, 0).
    void Apply(float time);

protected:
    void Start() override;
    void Update() override;
};

} // namespace game
