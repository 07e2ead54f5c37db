/*
 * Decides when the dinosaur list button shows its dot and opens or closes the dinosaur screens
 * with the selection. Inventory updates refresh the dot once the button is unlocked, while Update
 * looks for growths that finished without an event. Both paths end in RefreshNotif, which asks
 * IsNotifActive again.
 */
#include "ui/hud/NavBarDinoListButton.h"

#include "camp/dinos/DinoInventoryController.h"
#include "core/data/DataLoader.h"
#include "core/data/GameUtils.h"
#include "core/scene/SceneCache.h"
#include "engine/scene/ComponentRegistry.h"
#include "screens/dinos/DinoListPanelController.h"
#include "screens/dinos/DinoPanelController.h"
#include "world/camera/CameraHighlightController.h"

namespace game {
namespace {

bool GrowthDone(const DinoDataInstance& dino) {
    return dino.IsGrowingStarted() && dino.IsGrowingComplete();
}

// Newness and finished growth need no sheet data, so they count even for a dinosaur without a
// record; the cost checks below need one.
bool WantsAttention(const std::string& id, const DinoDataInstance& dino) {
    if (DinoInventoryController::Instance().IsNew(id) || GrowthDone(dino)) return true;
    const DinoData* data = DataLoader::Instance().GetDinoData(id);
    if (data == nullptr || data->stages.empty()) return false;
    const int32_t lastStage = static_cast<int32_t>(data->stages.size()) - 1;
    // The last stage has nothing to grow into: with 3 stages, lastStage is 2, so only stages 0 and
    // 1 qualify, each paying its own stackCost.
    if (!dino.IsGrowingStarted() && dino.stage >= 0 && dino.stage < lastStage &&
        dino.stacks >= data->stages[static_cast<size_t>(dino.stage)].stackCost)
        return true;
    return GameUtils::CanSpendStacksOnUpgrades(&dino, data);
}

} // namespace

IGamePanelController* NavBarDinoListButton::Screen() const {
    return DinoListPanelController::Instance();
}

bool NavBarDinoListButton::IsNotifActive() const {
    for (const auto& [id, dino] : DinoInventoryController::Instance().GetAllDinos())
        if (dino && WantsAttention(id, *dino)) return true;
    return false;
}

void NavBarDinoListButton::OnSelect(bool fromNavButton) {
    NavBarFeatureButton::OnSelect(fromNavButton);
    DinoInventoryController::Instance().CleanNew();
    // Select refreshed the dot before this hook, while the new marks still counted, so it has to
    // be worked out again after CleanNew.
    RefreshNotif();
}

void NavBarDinoListButton::OnUnselect(bool fromNavButton) {
    NavBarFeatureButton::OnUnselect(fromNavButton);
    if (DinoPanelController* panel = DinoPanelController::Instance()) panel->Close();
}

void NavBarDinoListButton::Update() {
    // The scan runs only while the dot is hidden; once it shows, another finished growth would
    // change nothing.
    if (!Notification || Notification->activeSelf()) return;
    const CameraHighlightController* highlight = CameraHighlightController::Instance();
    // Holds the dot back during a camera highlight or while a panel is open; a later frame picks
    // the growth up.
    if ((highlight != nullptr && highlight->IsAnimating()) || SceneCache::Instance().IsAnyPanelOpen()) return;
    for (const auto& [id, dino] : DinoInventoryController::Instance().GetAllDinos()) {
        (void)id;
        if (dino && GrowthDone(*dino)) {
            RefreshNotif();
            return;
        }
    }
}

void NavBarDinoListButton::SubscribeOnceUnlocked() {
    SubscribeRefresh(DinoInventoryController::Instance().onUpdated);
}

void NavBarDinoListButton::UnsubscribeAll() {
    if (DinoInventoryController::HasInstance())
        UnsubscribeRefresh(DinoInventoryController::Instance().onUpdated);
}

STONECLAW_COMPONENT_BASE(NavBarDinoListButton, NavBarFeatureButton);

} // namespace game
