/*
 * Runs a purchase stand from its creation to its removal. Awake registers the paid delivery, then
 * either removes the stand or subscribes to the max-stage event. Trigger callbacks track the
 * player, and TryPurchase sends the order, whose answer comes back through OnPurchaseResult to
 * RewardDino. DeliverPaidDino is static and works from the order's dinosaur id, so it needs no
 * stand.
 */
#include "camp/dinos/IAPDinoController.h"

#include "camp/CampFeedback.h"
#include "camp/dinos/DinoInventoryController.h"
#include "core/data/DataLoader.h"
#include "economy/iap/IAPManager.h"
#include "engine/object/GameObject.h"
#include "engine/object/Lifetime.h"
#include "engine/physics/Collider.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/util/Debug.h"
#include "ui/dialogs/ConfirmationPanel.h"
#include "world/player/PlayerController.h"
#include "world/player/PlayerLevelXPController.h"
#include "world/player/PlayerMountSwapper.h"

namespace game {

void IAPDinoController::Awake() {
    // An approval that arrives after the stand stopped waiting (or after a restart) still
    // grants the dinosaur saved with its order.
    if (!IAPPackId.empty()) IAPManager::SetDeliveryHandler(IAPPackId, &IAPDinoController::DeliverPaidDino);
    // Checked after the delivery handler is set, so a stand that removes itself here has still
    // registered it. The early return leaves subscribed_ false, and OnDestroy then has nothing to
    // remove.
    DinoDataInstance* owned = DinoInventoryController::Instance().Get(DinoId);
    if (owned != nullptr && owned->IsMaxStageUpgradable()) {
        engine::Destroy(gameObject());
        return;
    }
    DinoInventoryController::Instance().onDinoMaxStage.Add(this, &IAPDinoController::CheckDinoValidity);
    subscribed_ = true;
}

void IAPDinoController::OnDestroy() {
    if (subscribed_) DinoInventoryController::Instance().onDinoMaxStage.Remove(this, &IAPDinoController::CheckDinoValidity);
    subscribed_ = false;
}

void IAPDinoController::CheckDinoValidity(const std::string& id) {
    // The event carries the id of whichever dinosaur was grown, so other ids are ignored.
    if (id == DinoId) engine::Destroy(gameObject());
}

void IAPDinoController::OnTriggerEnter(engine::Collider& other) {
    // Store readiness is tested only on entry; leaving clears the flag without that test.
    if (IAPManager::IAPInitialized() && other.GetComponent<PlayerController>() != nullptr) isPlayerInside_ = true;
}

void IAPDinoController::OnTriggerExit(engine::Collider& other) {
    if (other.GetComponent<PlayerController>() != nullptr) isPlayerInside_ = false;
}

bool IAPDinoController::IsUnlocked() const { return PlayerLevelXPController::Instance().level() >= UnlockAtLevel; }

void IAPDinoController::TryPurchase() {
    // The answer can come after the stand is destroyed, so the callback holds a Ref and not a bare
    // this.
    engine::Ref<IAPDinoController> self(this);
    IAPManager::Purchase(
        IAPPackId,
        [self](bool purchased, int quantity) {
            if (IAPDinoController* stand = self.Get()) {
                stand->OnPurchaseResult(purchased, quantity);
            } else if (purchased) {
                // The stand went while the store answered: the dinosaur is still owed.
                engine::Debug::LogWarning("A stand purchase answered after its stand went");
            }
        },
        DinoId);
}

void IAPDinoController::OnPurchaseResult(bool purchased, int quantity) {
    (void)quantity;
    if (purchased) {
        RewardDino();
        camp::Haptic(platform::HapticStrength::Heavy);
        return;
    }
    if (ConfirmationPanel* dialog = ConfirmationPanel::Instance())
        dialog->Show(DataLoader::Instance().GetLocalized("UI.Confirm.ErrorTitle"),
                     DataLoader::Instance().GetLocalized("UI.Confirm.ErrorConnect"), nullptr);
}

bool IAPDinoController::DeliverPaidDino(const std::string& productId, int quantity, const std::string& dinoId) {
    (void)productId;
    (void)quantity;
    // A refused grant returns before the mount is changed.
    if (!DinoInventoryController::Instance().GrantAdult(dinoId)) return false;
    PlayerMountSwapper::Instance().SetMount(dinoId, true);
    return true;
}

void IAPDinoController::RewardDino() {
    // Grown to its last stage (never past it), written to the device and announced: the
    // max-stage event removes this stand and any other selling the same dinosaur.
    const std::string id = DinoId;
    // The id and the object are taken before the grant, because its event can already ask for this
    // stand's removal through CheckDinoValidity. After the grant no member is read.
    engine::GameObject* stand = gameObject();
    if (DinoInventoryController::Instance().GrantAdult(id)) PlayerMountSwapper::Instance().SetMount(id, true);
    engine::Destroy(stand);
}

STONECLAW_COMPONENT(IAPDinoController, FIELD(DinoId), FIELD(UnlockAtLevel), FIELD(IAPPackId));

} // namespace game
