#include "fx/effects/ToonMaterialFlasherController.h"
#include "engine/scene/ComponentRegistry.h"

#include <algorithm>

#include "engine/loop/Time.h"
#include "engine/object/GameObject.h"
#include "engine/object/Object.h"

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
    // Most frames no flasher starts and none dies: the finished ones, most of the list, wait
    // for their next flash, and only the running ones need a step.
    if (kept_ && keptStarts_ == ToonMaterialFlasher::flashStarts() && keptHandles_ == engine::detail::g_handleEpoch &&
        keptSize_ == ToonMaterialFlashers.size()) {
        StepRunning(dt);
    } else {
        StepAll(dt);
    }
}

void ToonMaterialFlasherController::StepAll(float dt) {
    // Taken before the walk: a flash begun or a flasher destroyed meanwhile is seen next frame.
    const uint64_t starts = ToonMaterialFlasher::flashStarts();
    const uint64_t handles = engine::detail::g_handleEpoch;
    running_.clear();
    for (size_t i = 0; i < ToonMaterialFlashers.size();) {
        const ToonMaterialFlasher* listed = ToonMaterialFlashers[i].Get();
        if (listed == nullptr) {
            ToonMaterialFlashers.erase(ToonMaterialFlashers.begin() + static_cast<long>(i));
            continue;
        }
        if (!listed->isFlashing) {
            ++i;
            continue;
        }
        engine::Ref<ToonMaterialFlasher> flasher = ToonMaterialFlashers[i];
        flasher->UpdateFlash(dt);
        // A finished flash may have removed itself from the list.
        if (i < ToonMaterialFlashers.size() && ToonMaterialFlashers[i] == flasher) {
            if (flasher->isFlashing) running_.push_back(flasher);
            ++i;
        }
    }
    Keep(starts, handles);
}

void ToonMaterialFlasherController::StepRunning(float dt) {
    const uint64_t starts = ToonMaterialFlasher::flashStarts();
    const uint64_t handles = engine::detail::g_handleEpoch;
    // No handle died since the walk that listed them: every running flasher is alive, still
    // listed, and the list holds no destroyed one to drop.
    for (size_t i = 0; i < running_.size();) {
        ToonMaterialFlasher* flasher = running_[i].Get();
        if (flasher->isFlashing) flasher->UpdateFlash(dt);
        if (running_[i] && running_[i]->isFlashing) {
            ++i;
        } else {
            running_.erase(running_.begin() + static_cast<long>(i));
        }
    }
    Keep(starts, handles);
}

void ToonMaterialFlasherController::Keep(uint64_t starts, uint64_t handles) {
    kept_ = true;
    keptStarts_ = starts;
    keptHandles_ = handles;
    keptSize_ = ToonMaterialFlashers.size();
}

STONECLAW_COMPONENT(ToonMaterialFlasherController, );

} // namespace game
