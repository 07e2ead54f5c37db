/*
 * Runs three chest widgets, each of which looks up its controller in Setup and reads that
 * controller's state from then on. The video chest's widget chooses its payment button and builds
 * its icons in Setup, then switches between the idle and active looks from frame to frame; its
 * click handlers lead to the controller's Reward. The mini-game widget shows its container beside
 * an activated chest and passes the click to Open. The pointer widget narrows the answer its base
 * gives in ShowContainer.
 */
#include "ui/widgets/ChestContextUIs.h"

#include "core/config/GameConfig.h"
#include "core/data/DataLoader.h"
#include "core/util/ConversionUtils.h"
#include "economy/chests/ChestController.h"
#include "economy/chests/ChestMinigameController.h"
#include "economy/chests/ChestRVController.h"
#include "engine/object/Lifetime.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "ui/widgets/PayToAct.h"
#include "world/land/CircleLandController.h"

namespace game {

STONECLAW_COMPONENT_BASE(RVChestContextUI, ContextUI, FIELD(IdleContainer), FIELD(ActiveContainer),
                         FIELD(IconContainer), FIELD(RewardIconTemplate), FIELD(RVButton), FIELD(FreeButton),
                         FIELD(HCButton), FIELD(HCCost));
STONECLAW_COMPONENT_BASE(ChestChoiceContextUI, ContextUI, FIELD(OpenButton));
STONECLAW_COMPONENT_BASE(ChestContextUI, OutOfViewContextUI, FIELD(ShowOnlyInsideHealedLand));

// ---- the video chest ----

void RVChestContextUI::Setup(engine::GameObject* attachedObject, engine::GameObject* pivotObject,
                             const ContextUIMap& entry) {
    ContextUI::Setup(attachedObject, pivotObject, entry);
    ChestRVController = attachedObject != nullptr ? attachedObject->GetComponent<game::ChestRVController>() : nullptr;
    // One of the three buttons ends up on: free wins over gems, and gems over the video. A chest
    // with both IsFree and IsHC gives free = true and hc = false, so FreeButton alone shows;
    // without a controller both are false and RVButton shows.
    const bool free = ChestRVController && ChestRVController->IsFree;
    const bool hc = ChestRVController && ChestRVController->IsHC && !free;
    if (RVButton) RVButton->gameObject()->SetActive(!free && !hc);
    if (HCButton) HCButton->gameObject()->SetActive(hc);
    if (FreeButton) FreeButton->gameObject()->SetActive(free);
    // The buttons keep their handlers while the widget lies in the pool, so a later Setup for
    // another chest must not add them again.
    if (!registered_) {
        registered_ = true;
        if (RVButton) RVButton->onClick.Add(this, &RVChestContextUI::OnRV);
        if (FreeButton) FreeButton->onClick.Add(this, &RVChestContextUI::OnFree);
        if (HCButton) HCButton->onClick.Add(this, &RVChestContextUI::OnHC);
    }
    if (HCCost) HCCost->SetText(std::to_string(GameConfig::Current().HCChestCost));
    BuildIcons();
    // Back to the idle look, since a reused widget may still have the active one from its last
    // chest.
    if (IdleContainer) IdleContainer->SetActive(true);
    if (ActiveContainer) ActiveContainer->SetActive(false);
}

void RVChestContextUI::BuildIcons() {
    // The last chest's icons go before the early return below, so a reused widget does not keep
    // old rewards even when the new object has no controller.
    for (const auto& icon : icons_)
        if (icon) engine::Destroy(icon.Get());
    icons_.clear();
    if (!ChestRVController || !RewardIconTemplate || !IconContainer) return;
    // The template is only a model to copy and stays hidden; each copy is switched on after its
    // image and amount are filled in.
    RewardIconTemplate->SetActive(false);
    for (const auto& [id, amount] : ChestRVController->GetRewardItems()) {
        engine::GameObject* icon = engine::Instantiate(RewardIconTemplate.Get(), IconContainer->transform(), false);
        icon->SetName(id);
        if (auto* image = icon->GetComponent<engine::Image>()) {
            const ItemData* item = DataLoader::Instance().GetItemData(id);
            // An id without item data still gets a sprite, looked up under the id itself.
            image->sprite = item != nullptr ? item->image : id;
        }
        if (auto* label = icon->GetComponentInChildren<engine::Text>(true))
            label->SetText(ConversionUtils::ToAA(amount, 2));
        icon->SetActive(true);
        icons_.emplace_back(icon);
    }
}

void RVChestContextUI::UpdateContextUI() {
    // The base call places the widget, or destroys it when its chest is gone, which is why IsAlive
    // is asked right after.
    ContextUI::UpdateContextUI();
    if (!IsAlive()) return;
    const bool show = !WorldAnimating();
    if (Container && Container->activeSelf() != show) Container->SetActive(show);
    const bool active = ChestRVController && ChestRVController->IsPlayerActivated() && ChestRVController->Interactable;
    // Nothing changes while the look already matches. This also keeps SetAsLastSibling to the
    // moment of activation, instead of reordering the widgets every frame.
    if (!ActiveContainer || ActiveContainer->activeSelf() == active) return;
    ActiveContainer->SetActive(active);
    if (IdleContainer) IdleContainer->SetActive(!active);
    // Drawn above the other widgets while it asks for the payment.
    if (active) transform()->SetAsLastSibling();
}

// The base moves the widget only while this is true. When a world animation switches Container
// off, an idle container that is still flagged on keeps the widget following its chest.
bool RVChestContextUI::IsVisible() const {
    return (Container && Container->activeSelf()) || (IdleContainer && IdleContainer->activeSelf());
}

void RVChestContextUI::OnRV() {
    if (!ChestRVController || !ChestRVController->CanGrant()) return;
    engine::Ref<game::ChestRVController> chest = ChestRVController;
    pay_to_act::Video(kPlacement, [chest] {
        // A harvest drop may have replaced the chest while the video played: then nothing.
        if (chest && chest->CanGrant()) chest->Reward();
    });
}

void RVChestContextUI::OnFree() {
    if (!ChestRVController || !ChestRVController->CanGrant()) return;
    // There is no payment to wait for, so the reward follows the check at once and needs no handle
    // held for a callback.
    ChestRVController->Reward();
}

void RVChestContextUI::OnHC() {
    if (!ChestRVController || !ChestRVController->CanGrant()) return;
    engine::Ref<game::ChestRVController> chest = ChestRVController;
    pay_to_act::Gems(GameConfig::Current().HCChestCost, kAnalyticsName, [chest] {
        if (chest) chest->Reward(true);
    });
}

// ---- the mini-game chest ----

void ChestChoiceContextUI::Setup(engine::GameObject* attachedObject, engine::GameObject* pivotObject,
                                 const ContextUIMap& entry) {
    ContextUI::Setup(attachedObject, pivotObject, entry);
    controller = attachedObject != nullptr ? attachedObject->GetComponent<ChestMinigameController>() : nullptr;
    if (!registered_) {
        registered_ = true;
        if (OpenButton) OpenButton->onClick.Add(this, &ChestChoiceContextUI::OnOpen);
    }
    // Hidden until an update finds the player at the chest; a reused widget could otherwise show
    // its button for the wrong moment.
    if (Container) Container->SetActive(false);
}

void ChestChoiceContextUI::UpdateContextUI() {
    ContextUI::UpdateContextUI();
    if (!IsAlive()) return;
    const bool show = controller && controller->IsPlayerActivated() && controller->Interactable &&
                      !WorldAnimating();
    if (Container && Container->activeSelf() != show) Container->SetActive(show);
}

void ChestChoiceContextUI::OnOpen() {
    if (controller) controller->Open();
}

// ---- the produce chest's pointer ----

void ChestContextUI::Setup(engine::GameObject* attachedObject, engine::GameObject* pivotObject,
                           const ContextUIMap& entry) {
    OutOfViewContextUI::Setup(attachedObject, pivotObject, entry);
    ChestRandomProduceController =
        attachedObject != nullptr ? attachedObject->GetComponent<game::ChestRandomProduceController>() : nullptr;
}

// Hides the pointer once the chest is rewarded or its controller is gone, even if the base would
// show it. With ShowOnlyInsideHealedLand set, a scene without a land circle counts as outside.
bool ChestContextUI::ShowContainer() {
    if (!OutOfViewContextUI::ShowContainer() || !ChestRandomProduceController ||
        ChestRandomProduceController->Rewarded())
        return false;
    if (!ShowOnlyInsideHealedLand) return true;
    const CircleLandController* circle = CircleLandController::Instance();
    return circle != nullptr && circle->IsInsideHealed(ChestRandomProduceController->transform()->position(), 0.0f);
}

} // namespace game
