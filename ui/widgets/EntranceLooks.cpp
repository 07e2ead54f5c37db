#include "ui/widgets/EntranceLooks.h"

#include "core/util/Shown.h"
#include "ui/tutorial/TutorialObjectIndicatorController.h"

namespace game {

void ShowDistantLockedLook(const EntranceLooks& looks) {
    SetShown(looks.minimised, true);
    SetShown(looks.minimisedLocked, true);
    SetShown(looks.maximised, false);
    SetShown(looks.minimisedOpen, false);
    SetShown(looks.minimisedWaiting, false);
    SetShown(looks.maximisedOpen, false);
    SetShown(looks.maximisedWaiting, false);
}

bool UpdateEntranceLooks(const EntranceLooks& looks, bool unlocked, bool prerequisiteComplete, bool near,
                         engine::GameObject* attached) {
    const bool open = unlocked && prerequisiteComplete;
    const bool waiting = unlocked && !prerequisiteComplete;
    SetShown(looks.minimisedLocked, !unlocked);
    SetShown(looks.minimisedWaiting, waiting);
    SetShown(looks.minimisedOpen, open);
    near = near && unlocked;
    if (!looks.maximised || near == looks.maximised->activeSelf()) return false;
    // The large look's parts are decided at the switch only.
    SetShown(looks.maximised, near);
    SetShown(looks.minimised, !near);
    SetShown(looks.maximisedOpen, open);
    SetShown(looks.maximisedWaiting, waiting);
    TutorialObjectIndicatorController::Unpoint(attached);
    return true;
}

} // namespace game
