/*
 * Ties a cycling building to a tribe, whose Id it takes over and whose progress decides whether it
 * is unlocked. Each finished task triggers an unlock update, and GetLevelCheck supplies the level
 * for such checks.
 */
#include "camp/buildings/TribeBuildingController.h"

#include "camp/tribe/TribeController.h"
#include "engine/util/Debug.h"
#include "engine/scene/ComponentRegistry.h"
#include "world/player/PlayerLevelXPController.h"

namespace game {

void TribeBuildingController::Awake() {
    if (!TribeController) TribeController = GetComponent<game::TribeController>();
    if (game::TribeController* tribe = TribeController.Get()) {
        tribe->onTaskFinished.Add(this, &TribeBuildingController::OnTribeTaskFinished);
        // The tribe is made to load now, so its data does not depend on which component wakes
        // first. Id must be set before the base Awake runs.
        tribe->ForceLoadData();
        Id = tribe->Id;
    } else {
        engine::Debug::LogWarning("TribeBuildingController on \"" + gameObject()->name() + "\" has no tribe: it stays locked");
    }
    CyclingOrderBuildingController::Awake();
}

void TribeBuildingController::OnDestroy() {
    if (game::TribeController* tribe = TribeController.Get())
        tribe->onTaskFinished.Remove(this, &TribeBuildingController::OnTribeTaskFinished);
    CyclingOrderBuildingController::OnDestroy();
}

int32_t TribeBuildingController::GetLevelCheck() const {
    const game::TribeController* tribe = TribeController.Get();
    if (tribe == nullptr || !tribe->IsFinished()) return -1;
    return PlayerLevelXPController::Instance().level();
}

// The task index is not needed: GetLevelCheck asks about the whole chain, so tasks before the last
// leave it at -1.
void TribeBuildingController::OnTribeTaskFinished(int32_t) { UpdateLevelUnlock(); }

STONECLAW_COMPONENT_BASE(TribeBuildingController, CyclingOrderBuildingController, FIELD(TribeController));

} // namespace game
