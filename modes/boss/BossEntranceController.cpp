#include "modes/boss/BossEntranceController.h"

#include "camp/regions/RegionController.h"
#include "core/data/DataLoader.h"
#include "engine/scene/ComponentRegistry.h"
#include "modes/boss/BossController.h"
#include "ui/tutorial/TutorialObjectIndicatorController.h"
#include "ui/widgets/ContextUIAttacher.h"
#include "world/camera/CameraHighlightController.h"
#include "world/player/PlayerLevelXPController.h"

namespace game {

void BossEntranceController::Awake() {
    HighlightableObject::Awake();
    BossData = DataLoader::Instance().GetBossData(Id);
    Completed = IsCompleted();
    if (CorruptedLayer) CorruptedLayer->SetActive(!Completed);
}

void BossEntranceController::Start() {
    if (!Completed && IsRegionUnlocked()) AttachWidget();
    if (!IsUnlocked()) {
        PlayerLevelXPController::Instance().onLevelUp.Add(this, &BossEntranceController::OnLevelUp);
        levelSubscribed_ = true;
    }
}

void BossEntranceController::OnDestroy() {
    if (levelSubscribed_ && PlayerLevelXPController::HasInstance())
        PlayerLevelXPController::Instance().onLevelUp.Remove(this, &BossEntranceController::OnLevelUp);
    levelSubscribed_ = false;
}

void BossEntranceController::AttachWidget() {
    if (auto* attacher = GetComponent<ContextUIAttacher>()) attacher->AttachContextUI();
}

bool BossEntranceController::IsRegionUnlocked() const { return !RegionController || RegionController->IsUnlocked(); }

bool BossEntranceController::IsUnlocked() const {
    const int32_t unlock = BossData != nullptr ? BossData->UnlockLevel : 0;
    return PlayerLevelXPController::Instance().level() >= unlock && IsRegionUnlocked();
}

bool BossEntranceController::IsCompleted() const { return BossController::Instance().IsCompleted(Id); }

bool BossEntranceController::IsPrerequisiteComplete() const { return !Prerequisite || Prerequisite->Completed; }

BossEntranceController* BossEntranceController::FirstOpenOfChain() {
    BossEntranceController* entrance = this;
    // A chain authored in a loop ends where it started instead of spinning.
    for (int guard = 0; entrance != nullptr && !entrance->IsPrerequisiteComplete() && guard < 64; ++guard)
        entrance = entrance->Prerequisite.Get();
    return entrance;
}

void BossEntranceController::HighlightPrerequisite() {
    if (!Prerequisite) return;
    BossEntranceController* target = Prerequisite->FirstOpenOfChain();
    if (target == nullptr) return;
    if (CameraHighlightController* highlight = CameraHighlightController::Instance())
        highlight->Highlight(target, kHighlightZoomTime);
    TutorialObjectIndicatorController::Point(target->gameObject());
}

void BossEntranceController::OnLevelUp() {
    if (IsUnlocked()) {
        if (levelSubscribed_) PlayerLevelXPController::Instance().onLevelUp.Remove(this, &BossEntranceController::OnLevelUp);
        levelSubscribed_ = false;
        if (CameraHighlightController* highlight = CameraHighlightController::Instance())
            highlight->Highlight(this, kHighlightZoomTime);
    }
    if (!Completed && IsRegionUnlocked()) AttachWidget();
}

STONECLAW_COMPONENT_BASE(BossEntranceController, HighlightableObject, FIELD(Id), FIELD(CorruptedLayer),
                         FIELD(RegionController), FIELD(Prerequisite));

} // namespace game
