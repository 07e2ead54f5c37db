#pragma once
// Steps every running toon flash once a frame.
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
};

} // namespace game
