/*
 * Swaps the sprites' materials for flash materials, fades the overlay amount and swaps back. Awake
 * gathers the renderers, Flash starts or restarts the fade, Update drives it, and Finish restores
 * the materials and destroys the component. A later flash therefore needs a new flasher.
 */
#include "fx/effects/ColorOverlayFlasher.h"

#include "core/config/GameConfig.h"
#include "engine/loop/Time.h"
#include "engine/math/Mathf.h"
#include "engine/object/GameObject.h"
#include "engine/object/Lifetime.h"

namespace game {

void ColorOverlayFlasher::Awake() {
    const std::string& flashName = GameConfig::Current().FlashMaterial;
    for (engine::SpriteRenderer* r : GetComponentsInChildren<engine::SpriteRenderer>(false)) {
        // The original material is saved here and not in Flash, so a restart in the middle of a
        // flash cannot save the flash material as the original.
        flashDataList.push_back({engine::Ref<engine::SpriteRenderer>(r), r->sharedMaterial(),
                                 std::make_shared<engine::Material>(flashName)});
    }
}

void ColorOverlayFlasher::Flash(const engine::Color& color, float flashDuration) {
    flashColor = color;
    duration = flashDuration;
    elapsedTime = 0.0f;
    isFlashing = true;
    for (auto& data : flashDataList) {
        data.FlashMaterial->SetColor(kOverlay, color);
        if (data.renderer) data.renderer->SetSharedMaterial(data.FlashMaterial);
    }
    SetAmount(1.0f);
}

void ColorOverlayFlasher::Update() {
    if (!isFlashing) return;
    // Unscaled time keeps the fade running while the game's time is slowed or stopped.
    elapsedTime += engine::Time::unscaledDeltaTime();
    // A duration of 0 ends here on the first update, before the division below.
    if (elapsedTime >= duration) {
        Finish();
        return;
    }
    // With a duration of 0.4, the amount at 0.1 s is 0.75.
    SetAmount(1.0f - engine::Mathf::Clamp01(elapsedTime / duration));
}

void ColorOverlayFlasher::SetAmount(float amount) {
    for (auto& data : flashDataList) data.FlashMaterial->SetFloat(kOverlayAmount, amount);
}

void ColorOverlayFlasher::Finish() {
    SetAmount(0.0f);
    for (auto& data : flashDataList) {
        if (data.renderer) data.renderer->SetSharedMaterial(data.OriginalMaterial);
    }
    flashDataList.clear();
    isFlashing = false;
    engine::Destroy(this);
}

} // namespace game
