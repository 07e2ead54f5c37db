#include "fx/devtools/CampDebugOptions.h"

#include "camp/buildings/BuildingController.h"
#include "camp/tasks/TaskController.h"
#include "engine/object/Find.h"
#include "fx/devtools/BuildingsDebugOptions.h"
#include "fx/devtools/ChestDebugOptions.h"
#include "fx/devtools/CombatDebugOptions.h"
#include "fx/devtools/MinigameDebugOptions.h"
#include "fx/devtools/OfferDebugOptions.h"
#include "fx/devtools/PerkDebugOptions.h"
#include "engine/scene/ComponentRegistry.h"
#include "platform/Platform.h"

namespace game {

STONECLAW_COMPONENT(CampDebugOptions);

int CampDebugOptions::CompleteConstructions() {
    int completed = 0;
    for (BuildingController* building : engine::FindObjectsOfType<BuildingController>()) {
        if (!building->isUpgradeOngoing()) continue;
        building->CompleteConstruction();
        ++completed;
    }
    return completed;
}

void CampDebugOptions::Awake() {
    platform::Services::Console().AddButton(kCategory, kComplete, [] { CompleteConstructions(); });
    platform::Services::Console().AddButton(kCategory, kCompleteTasks,
                                            [] { TaskController::Instance().CompleteVisibleTasks(); });
    CombatDebugOptions::AddEntries();
    BuildingsDebugOptions::AddEntries();
    PerkDebugOptions::AddEntries();
    MinigameDebugOptions::AddEntries();
    ChestDebugOptions::AddEntries();
    OfferDebugOptions::AddEntries();
}

void CampDebugOptions::OnDestroy() {
    platform::Services::Console().Remove(kComplete);
    platform::Services::Console().Remove(kCompleteTasks);
    CombatDebugOptions::RemoveEntries();
    BuildingsDebugOptions::RemoveEntries();
    PerkDebugOptions::RemoveEntries();
    MinigameDebugOptions::RemoveEntries();
    ChestDebugOptions::RemoveEntries();
    OfferDebugOptions::RemoveEntries();
}

} // namespace game
