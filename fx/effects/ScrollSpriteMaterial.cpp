/*
 * Moves a scroll offset by speed times frame time and hands it to the sprite's material. Scroll
 * arms the motion and Step carries it until an axis passes 1, or on without end.
 */
#include "fx/effects/ScrollSpriteMaterial.h"

#include "engine/loop/Time.h"
#include "engine/object/GameObject.h"
#include "engine/scene/ComponentRegistry.h"

namespace game {

void ScrollSpriteMaterial::Awake() {
    spriteRenderer = gameObject()->GetComponent<engine::SpriteRenderer>();
    if (ScrollOnAwake) Scroll(true);
}

void ScrollSpriteMaterial::Scroll(bool indefinitely) {
    indefinetly = indefinitely;
    scroll = true;
    // 0.7 becomes -0.3, so a single run passes 0 and goes on to 1 instead of ending after 0.3.
    if (scrollVector.x > 0.5f) scrollVector.x -= 1.0f;
    if (scrollVector.y > 0.5f) scrollVector.y -= 1.0f;
}

void ScrollSpriteMaterial::Update() { Step(engine::Time::deltaTime()); }

void ScrollSpriteMaterial::Step(float deltaTime) {
    if (!scroll) return;
    scrollVector = scrollVector + scrollSpeed * deltaTime;
    for (float* axis : {&scrollVector.x, &scrollVector.y}) {
        if (*axis <= 1.0f) continue;
        *axis -= 1.0f;
        // The first axis to pass 1 ends a single run for both; the surplus stays, so 1.02 rests at
        // 0.02.
        if (!indefinetly) scroll = false;
    }
    if (spriteRenderer) spriteRenderer->material()->SetVector("_ScrollAmount", {scrollVector.x, scrollVector.y, 0, 0});
}

STONECLAW_COMPONENT(ScrollSpriteMaterial, FIELD(ScrollOnAwake), FIELD(scrollSpeed));

} // namespace game
