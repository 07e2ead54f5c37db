/*
 * Shows a tribe's entrance as corrupted or cleared and watches for the moment the player may raid
 * it. Awake caches the saved defeat and the tribe's unlock level, and Start and OnLevelUp work
 * from those cached values, so Awake has to run first. A locked entrance listens to level-ups, and
 * subscribed_ records that so the listener is taken off at unlocking or, failing that, at
 * destruction.
 */
#include "modes/tribes/EnemyTribeEntranceController.h"

#include "camp/regions/RegionController.h"
#include "core/data/DataLoader.h"
#include "core/save/Database.h"
#include "engine/object/Find.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/util/Debug.h"
#include "ui/tutorial/TutorialObjectIndicatorController.h"
#include "ui/widgets/ContextUIAttacher.h"
#include "world/camera/CameraHighlightController.h"
#include "world/player/PlayerLevelXPController.h"

namespace game {

bool EnemyTribeEntranceController::IsCompleted() const {
    return Database::Instance().GetData(CompletedKey(Id), false);
}

bool EnemyTribeEntranceController::IsRegionUnlocked() const {
    return !RegionController || RegionController->IsUnlocked();
}

bool EnemyTribeEntranceController::IsUnlocked() const {
    return PlayerLevelXPController::Instance().level() >= unlockLevel && IsRegionUnlocked();
}

// Reads the other entrance's cached Completed, not the save, so the answer holds only once that
// entrance has run its Awake.
bool EnemyTribeEntranceController::IsPrerequisiteComplete() const { return !Prerequisite || Prerequisite->Completed; }

void EnemyTribeEntranceController::HighlightPrerequisite() {
    if (!Prerequisite) return;
    // If C needs B, B needs A and none is defeated, a call on C starts at B, steps back to A and
    // stops there, because A needs nothing.
    EnemyTribeEntranceController* entrance = Prerequisite.Get();
    // A chain that loops back on itself (a content fault) stops after one round.
    for (int guard = 0; entrance && !entrance->IsPrerequisiteComplete() && guard < 64; ++guard)
        entrance = entrance->Prerequisite.Get();
    if (!entrance) return;
    if (CameraHighlightController* camera = CameraHighlightController::Instance()) camera->Highlight(entrance, 1.0f);
    TutorialObjectIndicatorController::Point(entrance->gameObject());
}

EnemyTribeEntranceController* EnemyTribeEntranceController::Find(const std::string& tribeId) {
    for (EnemyTribeEntranceController* entrance : engine::FindObjectsOfType<EnemyTribeEntranceController>())
        if (entrance->Id == tribeId) return entrance;
    return nullptr;
}

void EnemyTribeEntranceController::Awake() {
    HighlightableObject::Awake();
    Completed = IsCompleted();
    const EnemyTribeData* tribe = DataLoader::Instance().GetEnemyTribeData(Id);
    if (tribe == nullptr) engine::Debug::LogWarning("EnemyTribeEntranceController: no enemy tribe \"" + Id + "\"");
    // Without a data row the level becomes 0, which leaves the region as the only real lock.
    unlockLevel = tribe ? tribe->UnlockLevel : 0;
    if (CorruptedLayer) CorruptedLayer->SetActive(!Completed);
}

void EnemyTribeEntranceController::Start() {
    if (!Completed && IsRegionUnlocked()) AttachWidget();
    // An entrance whose level is reached but whose region is closed subscribes too, since
    // IsUnlocked needs both.
    if (!IsUnlocked()) {
        PlayerLevelXPController::Instance().onLevelUp.Add(this, &EnemyTribeEntranceController::OnLevelUp);
        subscribed_ = true;
    }
}

void EnemyTribeEntranceController::OnDestroy() {
    if (!subscribed_) return;
    PlayerLevelXPController::Instance().onLevelUp.Remove(this, &EnemyTribeEntranceController::OnLevelUp);
    subscribed_ = false;
}

void EnemyTribeEntranceController::OnLevelUp() {
    if (IsUnlocked()) {
        // The listener goes as soon as the entrance unlocks, so later level-ups do not fly the
        // camera here again.
        PlayerLevelXPController::Instance().onLevelUp.Remove(this, &EnemyTribeEntranceController::OnLevelUp);
        subscribed_ = false;
        if (CameraHighlightController* camera = CameraHighlightController::Instance()) camera->Highlight(this, 1.0f);
    }
    // A defeated tribe wears no widget, whatever the level.
    if (!Completed && IsRegionUnlocked()) AttachWidget();
}

void EnemyTribeEntranceController::AttachWidget() {
    if (ContextUIAttacher* attacher = GetComponent<ContextUIAttacher>()) attacher->AttachContextUI();
}

STONECLAW_COMPONENT_BASE(EnemyTribeEntranceController, HighlightableObject, FIELD(Id), FIELD(CorruptedLayer),
                         FIELD(RegionController), FIELD(Prerequisite));

} // namespace game
