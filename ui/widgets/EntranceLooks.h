#pragma once
// The looks an adventure entrance's widget (a boss cave, an enemy tribe) switches
// between: small from afar (locked, waiting for the entrance before it, or open)
// and large while the player stands at it (open, or waiting).
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

namespace game {

struct EntranceLooks {
    engine::GameObject* minimised = nullptr;
    engine::GameObject* maximised = nullptr;
    engine::GameObject* minimisedLocked = nullptr;
    engine::GameObject* minimisedWaiting = nullptr;
    engine::GameObject* minimisedOpen = nullptr;
    engine::GameObject* maximisedOpen = nullptr;
    engine::GameObject* maximisedWaiting = nullptr;
};

/// The same parts as the widget's handles, read as they are needed.
struct EntranceParts {
    const engine::Ref<engine::GameObject>* minimised;
    const engine::Ref<engine::GameObject>* maximised;
    const engine::Ref<engine::GameObject>* minimisedLocked;
    const engine::Ref<engine::GameObject>* minimisedWaiting;
    const engine::Ref<engine::GameObject>* minimisedOpen;
    const engine::Ref<engine::GameObject>* maximisedOpen;
    const engine::Ref<engine::GameObject>* maximisedWaiting;
};

/// Every part read now.
EntranceLooks ReadLooks(const EntranceParts& parts);
/// The small locked look alone, as a widget shows when it is set up.
void ShowDistantLockedLook(const EntranceLooks& looks);
/// Once a frame: the small look follows the state; when `near` (for an unlocked entrance)
/// differs from the large look's state, the looks switch, the large look's parts are decided
/// and the tutorial arrow leaves the attached object. Returns whether they switched.
bool UpdateEntranceLooks(const EntranceParts& parts, bool unlocked, bool prerequisiteComplete, bool near,
                         engine::GameObject* attached);

} // namespace game
