/*
 * Offers a meat reward for either a video or gems while the player stands inside the attached
 * object's area. Setup fills in the amounts and picks the one button to show, and UpdateContextUI
 * toggles the container. Both buttons lead to Grant through a callback, which marks the object as
 * used, hands out the meat and destroys the object.
 */
#include "ui/widgets/MeatRVContextUI.h"

#include "core/data/DataLoader.h"
#include "core/util/ConversionUtils.h"
#include "core/util/Shown.h"
#include "economy/chests/RVMeatController.h"
#include "engine/object/Lifetime.h"
#include "engine/scene/ComponentRegistry.h"
#include "screens/rewards/RewardPanelController.h"
#include "ui/widgets/PayToAct.h"
#include "world/stats/PlayerStatSingleton.h"

namespace game {

STONECLAW_COMPONENT_BASE(MeatRVContextUI, ContextUI, FIELD(StoreDataId), FIELD(Amount), FIELD(HCCost),
                         FIELD(RVButton), FIELD(HCButton));

int32_t MeatRVContextUI::Total() const {
    return StoreData != nullptr ? PlayerStatSingleton::Instance().GetMeatMultiplier(
                                      static_cast<float>(StoreData->rewardAmount))
                                : 0;
}

void MeatRVContextUI::Setup(engine::GameObject* attachedObject, engine::GameObject* pivotObject,
                            const ContextUIMap& entry) {
    ContextUI::Setup(attachedObject, pivotObject, entry);
    RVMeatController = attachedObject != nullptr ? attachedObject->GetComponent<game::RVMeatController>() : nullptr;
    StoreData = DataLoader::Instance().GetStoreData(StoreDataId);
    if (Amount) Amount->SetText("+" + ConversionUtils::ToAA(Total(), 2));
    if (HCCost) HCCost->SetText(std::to_string(StoreData != nullptr ? StoreData->hcPrice : 0));
    // Setup can run again on the same widget, and the flag keeps the click handlers from being
    // added a second time.
    if (!registered_) {
        registered_ = true;
        if (RVButton) RVButton->onClick.Add(this, &MeatRVContextUI::OnRV);
        if (HCButton) HCButton->onClick.Add(this, &MeatRVContextUI::OnHC);
    }
    const bool video = pay_to_act::OffersVideo();
    if (RVButton) RVButton->gameObject()->SetActive(video);
    if (HCButton) HCButton->gameObject()->SetActive(!video);
    // Starts hidden; UpdateContextUI shows it once the player is inside.
    if (Container) Container->SetActive(false);
}

void MeatRVContextUI::UpdateContextUI() {
    const ContainerRead read = UpdateVisible();
    // Checked after UpdateVisible, since the widget may no longer be alive when that call returns.
    if (!IsAlive()) return;
    const bool show = RVMeatController && RVMeatController->IsPlayerInside();
    SetShown(read.Of(Container), show);
}

void MeatRVContextUI::OnRV() {
    if (!RVMeatController || RVMeatController->used) return;
    engine::Ref<MeatRVContextUI> self(this);
    engine::Ref<game::RVMeatController> meat = RVMeatController;
    pay_to_act::Video(kPlacement, [self, meat] {
        // The callback may come after the widget is gone or bound to another object, so it grants
        // only if both still exist and still belong together.
        if (self && meat && self->RVMeatController == meat) self->Grant(false);
    });
}

void MeatRVContextUI::OnHC() {
    // StoreData is required here because the price is read from it.
    if (!RVMeatController || RVMeatController->used || StoreData == nullptr) return;
    engine::Ref<MeatRVContextUI> self(this);
    pay_to_act::Gems(StoreData->hcPrice, kAnalyticsName, [self] {
        if (self) self->Grant(true);
    });
}

void MeatRVContextUI::Grant(bool paid) {
    if (!RVMeatController || RVMeatController->used) return;
    // Set before the reward is given, so another callback for the same object stops at the check
    // above.
    RVMeatController->used = true;
    // Computed again now: a level gained since the widget showed gives the new amount.
    const std::vector<RewardMap> meat{RewardMap("meat", Total())};
    if (paid) {
        RewardPanelController::RewardPaid(meat, true, nullptr, 0.0f, true, "default");
    } else if (RewardPanelController* panel = RewardPanelController::Instance()) {
        panel->Reward(meat, true, nullptr, 0.0f, true, "default");
    }
    // Comes last, as the steps above still work with the object.
    engine::Destroy(RVMeatController->gameObject());
}

} // namespace game
