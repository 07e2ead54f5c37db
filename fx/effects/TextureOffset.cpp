/*
 * Adds speed times multiplier times frame time to a running offset, wraps each axis and writes the
 * result to the renderer's material every frame.
 */
#include "fx/effects/TextureOffset.h"

#include "engine/loop/Time.h"
#include "engine/object/GameObject.h"
#include "engine/scene/ComponentRegistry.h"

namespace game {

namespace {

// Corrects by one unit at most, so the result is in range only while a step moves less than 1:
// 1.25 gives 0.25, -0.25 gives 0.75, and exactly 1 stays 1.
float Wrap(float v) {
    if (v > 1.0f) return v - 1.0f;
    if (v < 0.0f) return v + 1.0f;
    return v;
}

} // namespace

void TextureOffset::Start() {
    if (!targetRenderer) targetRenderer = gameObject()->GetComponent<engine::Renderer>();
}

void TextureOffset::Update() { Step(engine::Time::deltaTime()); }

void TextureOffset::Step(float deltaTime) {
    currentOffset.x = Wrap(currentOffset.x + deltaTime * OffsetSpeed.x * offsetSpeedMult);
    currentOffset.y = Wrap(currentOffset.y + deltaTime * OffsetSpeed.y * offsetSpeedMult);
    if (targetRenderer) targetRenderer->material()->SetTextureOffset("_MainTex", currentOffset);
}

STONECLAW_COMPONENT(TextureOffset, FIELD(OffsetSpeed), FIELD(targetRenderer), FIELD(offsetSpeedMult));

} // namespace game
