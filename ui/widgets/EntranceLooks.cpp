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

namespace {
bool Holds(const engine::GameObject* part, bool shown) { return part == nullptr || part->activeSelf() == shown; }

// The parts every frame reads: the small look's three and the large look itself.
EntranceLooks ReadFrameParts(const EntranceParts& parts) {
    return {.maximised = parts.maximised->Get(),
            .minimisedLocked = parts.minimisedLocked->Get(),
            .minimisedWaiting = parts.minimisedWaiting->Get(),
            .minimisedOpen = parts.minimisedOpen->Get()};
}

// The parts a switch alone reads.
void ReadLargeParts(const EntranceParts& parts, EntranceLooks& looks) {
    looks.minimised = parts.minimised->Get();
    looks.maximisedOpen = parts.maximisedOpen->Get();
    looks.maximisedWaiting = parts.maximisedWaiting->Get();
}
} // namespace

EntranceLooks ReadLooks(const EntranceParts& parts) {
    EntranceLooks looks = ReadFrameParts(parts);
    ReadLargeParts(parts, looks);
    return looks;
}

bool UpdateEntranceLooks(const EntranceParts& parts, bool unlocked, bool prerequisiteComplete, bool near,
                         engine::GameObject* attached) {
    const bool open = unlocked && prerequisiteComplete;
    const bool waiting = unlocked && !prerequisiteComplete;
    EntranceLooks looks = ReadFrameParts(parts);
    // The switch's parts are read before the small look changes, whose callbacks may destroy
    // them; a small look that already holds its state runs none, and they wait for a switch.
    const bool still =
        Holds(looks.minimisedLocked, !unlocked) && Holds(looks.minimisedWaiting, waiting) && Holds(looks.minimisedOpen, open);
    if (!still) {
        ReadLargeParts(parts, looks);
        SetShown(looks.minimisedLocked, !unlocked);
        SetShown(looks.minimisedWaiting, waiting);
        SetShown(looks.minimisedOpen, open);
    }
    near = near && unlocked;
    if (!looks.maximised || near == looks.maximised->activeSelf()) return false;
    if (still) ReadLargeParts(parts, looks);
    // The large look's parts are decided at the switch only.
    SetShown(looks.maximised, near);
    SetShown(looks.minimised, !near);
    SetShown(looks.maximisedOpen, open);
    SetShown(looks.maximisedWaiting, waiting);
    TutorialObjectIndicatorController::Unpoint(attached);
    return true;
}

} // namespace game
