/*
 * Keeps a building's order box and looks hidden while obstacles from a list remain. Start
 * subscribes to the obstacles still there, and one that turns not ready re-runs the unlock: gone
 * entries are pruned, box and looks are refreshed, and the camera is sent over if the box shows.
 * With nothing left at Start, the refresh runs one frame later without that extra camera move.
 */
#include "camp/buildings/BuildingBlockController.h"

#include <algorithm>

#include "camp/harvest/HarvestableController.h"
#include "camp/orders/OrderBox.h"
#include "engine/scene/ComponentRegistry.h"
#include "ui/panels/DialogPanelController.h"
#include "world/camera/CameraHighlightController.h"
#include "world/land/CircleLandController.h"

namespace game {

namespace {
bool Gone(const engine::Ref<HarvestableController>& h) { return !h || h->IsToBeDestroyed(); }
} // namespace

bool BuildingBlockController::AreHarvestablesDepleted() {
    Harvestables.erase(std::remove_if(Harvestables.begin(), Harvestables.end(), Gone), Harvestables.end());
    return Harvestables.empty();
}

bool BuildingBlockController::Depleted() const { return std::all_of(Harvestables.begin(), Harvestables.end(), Gone); }

// Empty references count as inside, so an empty list gives true. Unlike Gone, an obstacle about to
// be destroyed is still asked.
bool BuildingBlockController::AreAllHarvestableInCircle() const {
    if (CircleLandController::Instance() == nullptr) return true;
    return std::all_of(Harvestables.begin(), Harvestables.end(),
                       [](const engine::Ref<HarvestableController>& h) { return !h || h->IsInsideCircle(); });
}

bool BuildingBlockController::IsHidden() const {
    // Asking prunes the gone obstacles, so the widget's count follows them.
    return isMaxLevel || IsLockedOrAnimating() || !const_cast<BuildingBlockController*>(this)->AreHarvestablesDepleted();
}

void BuildingBlockController::UpdateLevelUnlock() {
    const bool depleted = AreHarvestablesDepleted();
    RefreshBox(depleted);
    UpdateLevelRenders();
    if (depleted && !wasUnlocked) {
        wasUnlocked = true;
        if (CameraHighlightController* highlight = CameraHighlightController::Instance())
            highlight->Highlight(this, 1.0f);
    }
}

void BuildingBlockController::UpdateLevelRenders() {
    if (Depleted()) {
        BuildingController::UpdateLevelRenders();
        return;
    }
    // The base class would pick a look from the player's level, so it is not called while an
    // obstacle remains.
    for (const auto& look : LevelRenders) {
        if (look && look->activeSelf()) look->SetActive(false);
    }
}

void BuildingBlockController::UpdateUnlock(bool highlight) {
    UpdateLevelUnlock();
    // RefreshBox leaves the box active only with all obstacles gone and a level below max, so
    // clearing one of several moves no camera.
    if (highlight && OrderBox && OrderBox->gameObject()->activeSelf()) {
        if (CameraHighlightController* camera = CameraHighlightController::Instance()) camera->Highlight(this, 1.0f);
    }
}

void BuildingBlockController::OnHarvestableStateChange(bool ready) {
    if (!ready) UpdateUnlock(true);
}

void BuildingBlockController::Start() {
    BuildingController::Start();
    if (AreHarvestablesDepleted()) {
        StartCoroutine(UnlockNextFrame(engine::Ref<BuildingBlockController>(this)));
        return;
    }
    for (const auto& h : Harvestables) {
        if (!h) continue;
        h->onStateChange.Add(this, &BuildingBlockController::OnHarvestableStateChange);
        // Harvestables is pruned later, so OnDestroy needs this second list to unsubscribe from
        // obstacles that were dropped but still exist.
        subscribed_.push_back(h);
    }
}

void BuildingBlockController::OnDestroy() {
    for (const auto& h : subscribed_) {
        if (h) h->onStateChange.Remove(this, &BuildingBlockController::OnHarvestableStateChange);
    }
    subscribed_.clear();
    BuildingController::OnDestroy();
}

engine::Routine BuildingBlockController::UnlockNextFrame(engine::Ref<BuildingBlockController> self) {
    co_await engine::Wait::NextFrame();
    if (self) self->UpdateUnlock(false);
}

void BuildingBlockController::CompleteUpgradeInternal() {
    const int32_t before = level;
    BuildingController::CompleteUpgradeInternal();
    // The base returns early in some cases, so an unchanged level means no gain and no dialog.
    if (level == before || UpgradeDialogId.empty()) return;
    if (DialogPanelController* dialog = DialogPanelController::Instance()) dialog->PlayDialog(UpgradeDialogId);
}

STONECLAW_COMPONENT_BASE(BuildingBlockController, BuildingController, FIELD(Harvestables), FIELD(UpgradeDialogId));

} // namespace game
