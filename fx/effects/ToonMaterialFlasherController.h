#pragma once
// Steps every running toon flash once a frame.
#include <cstdint>
#include <vector>

#include "core/MonoBehaviourSingleton.h"
#include "engine/object/Ref.h"
#include "fx/effects/ToonMaterialFlasher.h"

namespace game {

class ToonMaterialFlasherController : public MonoBehaviourSingleton<ToonMaterialFlasherController> {
public:
    std::vector<engine::Ref<ToonMaterialFlasher>> ToonMaterialFlashers;

    /// Adds the flasher unless listed.
    void Add(ToonMaterialFlasher* toonMaterial);
    void Remove(ToonMaterialFlasher* toonMaterial);
    /// The scene's controller; created on a new object when the scene has none.
    static ToonMaterialFlasherController& GetOrCreate();

protected:
    void Update() override;

private:
    /// Walks the whole list: drops the entries of destroyed flashers, steps the flashing ones
    /// and keeps those still flashing afterwards as running_.
    void StepAll(float dt);
    /// Steps running_ alone, valid while no listed flasher started or died since StepAll.
    void StepRunning(float dt);
    /// Notes what running_ now stands on: the start count and handle epoch taken before the step.
    void Keep(uint64_t starts, uint64_t handles);

    /// The listed flashers that were flashing after the last step, in list order.
    std::vector<engine::Ref<ToonMaterialFlasher>> running_;
    /// What running_ was taken at (see StepRunning); kept_ is false until the first walk.
    bool kept_ = false;
    uint64_t keptStarts_ = 0;
    uint64_t keptHandles_ = 0;
    size_t keptSize_ = 0;
};

} // namespace game
