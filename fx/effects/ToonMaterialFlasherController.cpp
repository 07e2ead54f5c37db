#include "fx/effects/ToonMaterialFlasherController.h"
#include "engine/scene/ComponentRegistry.h"

#include <algorithm>

#include "engine/loop/Time.h"
#include "engine/object/GameObject.h"

namespace game {

ToonMaterialFlasherController& ToonMaterialFlasherController::GetOrCreate() {
    if (ToonMaterialFlasherController* controller = Instance()) return *controller;
    return *engine::GameObject::Create("ToonMaterialFlasherController")->AddComponent<ToonMaterialFlasherController>();
}

void ToonMaterialFlasherController::Add(ToonMaterialFlasher* toonMaterial) {
    engine::Ref<ToonMaterialFlasher> ref(toonMaterial);
    if (std::find(ToonMaterialFlashers.begin(), ToonMaterialFlashers.end(), ref) == ToonMaterialFlashers.end()) {
        ToonMaterialFlashers.push_back(ref);
    }
}

void ToonMaterialFlasherController::Remove(ToonMaterialFlasher* toonMaterial) {
    engine::Ref<ToonMaterialFlasher> ref(toonMaterial);
    auto it = std::find(ToonMaterialFlashers.begin(), ToonMaterialFlashers.end(), ref);
    if (it != ToonMaterialFlashers.end()) ToonMaterialFlashers.erase(it);
}

void ToonMaterialFlasherController::Update() {
    const float dt = engine::Time::deltaTime();
    for (size_t i = 0; i < ToonMaterialFlashers.size();) {
        const ToonMaterialFlasher* listed = ToonMaterialFlashers[i].Get();
        if (listed == nullptr) {
            ToonMaterialFlashers.erase(ToonMaterialFlashers.begin() + static_cast<long>(i));
            continue;
        }
        // Most listed flashers have finished and stay for their next flash: a step of one does
        // nothing, so it is not taken.
        if (!listed->isFlashing) {
            ++i;
            continue;
        }
        engine::Ref<ToonMaterialFlasher> flasher = ToonMaterialFlashers[i];
        flasher->UpdateFlash(dt);
        // A finished flash may have removed itself from the list.
        if (i < ToonMaterialFlashers.size() && ToonMaterialFlashers[i] == flasher) ++i;
    }
}

STONECLAW_COMPONENT(ToonMaterialFlasherController, );

} // namespace game
