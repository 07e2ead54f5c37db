#pragma once
// Flashes the sprites of an object once with a colour overlay that fades out,
// then gives the sprites their own materials back and removes itself.
#include <memory>
#include <vector>

#include "engine/math/Color.h"
#include "engine/object/ComponentT.h"
#include "engine/object/Ref.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"

namespace game {

class ColorOverlayFlasher : public engine::ComponentT<ColorOverlayFlasher> {
public:
    static constexpr const char* kOverlay = "_Overlay";
    static constexpr const char* kOverlayAmount = "_OverlayAmount";

    /// One sprite renderer of the object or its active children.
    struct FlashData {
        engine::Ref<engine::SpriteRenderer> renderer;
        /// Its material when the flasher was created, given back at the end.
        std::shared_ptr<engine::Material> OriginalMaterial;
        /// A copy of the game's flash material.
        std::shared_ptr<engine::Material> FlashMaterial;
    };

    std::vector<FlashData> flashDataList;
    engine::Color flashColor;
    float duration = 0.0f;
    float elapsedTime = 0.0f;
    bool isFlashing = false;

    /// Overlays `color` at full strength, fading to none over `duration` real seconds;
    /// a new call before the end restarts the flash.
    void Flash(const engine::Color& color, float duration);

protected:
    void Awake() override;
    void Update() override;

private:
    void SetAmount(float amount);
    void Finish();
};

} // namespace game
