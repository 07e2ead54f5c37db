#pragma once
// A cycling building of a tribe: locked (hidden, box inactive) until the
// tribe on the same object has finished its task chain.
#include "camp/buildings/CyclingOrderBuildingController.h"
#include "engine/object/Ref.h"

namespace game {

class TribeController;

class TribeBuildingController
    : public engine::ComponentT<TribeBuildingController, CyclingOrderBuildingController> {
public:
    /// The tribe of the same object (found at creation when not authored).
    engine::Ref<game::TribeController> TribeController;

    /// The player's level once the tribe is finished; -1 (locked) before.
    int32_t GetLevelCheck() const override;
    void OnTribeTaskFinished(int32_t taskIndex);

protected:
    void Awake() override;
    void OnDestroy() override;
};

} // namespace game
