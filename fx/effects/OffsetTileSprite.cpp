/*
 * Gives the image a private material in Start and shifts that material's texture offset every
 * frame in Update. Without an Image the material stays null, and both Step and OnDisable then do
 * nothing.
 */
#include "fx/effects/OffsetTileSprite.h"

#include "engine/loop/Time.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "engine/util/Debug.h"

namespace game {
namespace {

// Offsets repeat every whole unit; keeping them within (-1, 1] spares a long
// scroll the float precision it would lose drifting away from 0.
float Wrap(float v) {
    // Takes off a single unit, so 1.25 becomes 0.25, which is the same place in a repeating
    // texture.
    if (v > 1.0f) return v - 1.0f;
    if (v < -1.0f) return v + 1.0f;
    return v;
}

} // namespace

void OffsetTileSprite::Start() {
    auto* image = GetComponent<engine::Image>();
    if (image == nullptr) {
        engine::Debug::LogError(kNoImage);
        return;
    }
    const std::shared_ptr<engine::Material> shared = image->material();
    // Scrolling the shared material would move every other image that draws with it.
    material = std::make_shared<engine::Material>(*shared);
    material->SetName(shared->name() + " (Instance)");
    image->SetMaterial(material);
}

void OffsetTileSprite::Update() { Step(engine::Time::deltaTime()); }

void OffsetTileSprite::Step(float deltaTime) {
    if (!material) return;
    // A speed of 0.5 over a frame of 0.02 s moves the offset from 0 to -0.01.
    const engine::Vector2 offset = material->mainTextureOffset() - scrollSpeed * deltaTime;
    material->SetMainTextureOffset({Wrap(offset.x), Wrap(offset.y)});
}

void OffsetTileSprite::OnDisable() {
    if (material) material->SetMainTextureOffset({0.0f, 0.0f});
}

STONECLAW_COMPONENT(OffsetTileSprite, FIELD(scrollSpeed));

} // namespace game
