#pragma once
// Scrolls a sprite's material ("_ScrollAmount"): once to the next wrap, or on
// and on when started indefinitely.
#include "engine/math/Vector2.h"
#include "engine/object/ComponentT.h"
#include "engine/object/Ref.h"
#include "engine/render/SpriteRenderer.h"

namespace game {

class ScrollSpriteMaterial : public engine::ComponentT<ScrollSpriteMaterial> {
public:
    bool ScrollOnAwake = false;
    engine::Vector2 scrollSpeed;
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    engine::Vector2 scrollVector;
    bool scroll = false;
    bool indefinetly = false;

    /// Starts scrolling; a coordinate past half way starts from just below 0.
    void Scroll(bool indefinitely);
    void Step(float deltaTime);

protected:
    void Awake() override;
    void Update() override;
};

} // namespace game
