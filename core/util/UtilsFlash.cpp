/*
 * Starts flashes through flasher components, which do the actual work on the object.
 */
#include "core/util/Utils.h"
#include "engine/object/GameObject.h"
#include "fx/effects/ColorOverlayFlasher.h"
#include "fx/effects/ToonMaterialFlasher.h"

namespace game {

void Utils::FlashToon(engine::GameObject* gameObject) {
    if (gameObject == nullptr) return;
    if (auto* flasher = gameObject->GetComponent<ToonMaterialFlasher>()) flasher->Flash(0.0f);
}

void Utils::FlashSprite(engine::GameObject* gameObject) {
    if (gameObject == nullptr) return;
    auto* flasher = gameObject->GetComponent<ColorOverlayFlasher>();
    // The added component stays on the object, so the next flash finds it instead of adding a
    // second.
    if (flasher == nullptr) flasher = gameObject->AddComponent<ColorOverlayFlasher>();
    flasher->Flash(engine::Color(1, 1, 1, 1), 0.5f);
}

} // namespace game
