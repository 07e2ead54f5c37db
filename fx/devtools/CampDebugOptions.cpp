/*
 * Registers a console button that finishes building work in the loaded scene: the button refuses a
 * scene with no buildings, then hands over to CompleteConstructions, which walks the buildings it
 * finds.
 */
#include "fx/devtools/CampDebugOptions.h"

#include <string>

#include "camp/buildings/BuildingController.h"
#include "engine/object/Find.h"
#include "platform/Platform.h"

namespace game::CampDebugOptions {

int CompleteConstructions() {
    int completed = 0;
    for (BuildingController* building : engine::FindObjectsOfType<BuildingController>()) {
        // Idle buildings are passed over, so the count holds only those completed here.
        if (!building->isUpgradeOngoing()) continue;
        building->CompleteConstruction();
        ++completed;
    }
    return completed;
}

void AddEntries(platform::DebugConsole& console) {
    console.AddCheckedButton("Developer", kComplete, [](std::string& error) {
        if (engine::FindObjectsOfType<BuildingController>().empty()) {
            error = "complete: this scene has no buildings";
            return false;
        }
        CompleteConstructions();
        return true;
    });
}

} // namespace game::CampDebugOptions
