/*
 * Ties a widget to one worker cage: Setup finds the cage's controller and writes the texts,
 * UpdateContextUI shows or hides the container, and a click leads through pay_to_act to the cage's
 * Release. Setup has to run first, as the other methods work from the controller handle it stores.
 * Without a controller the container is kept hidden and clicks do nothing.
 */
#include "ui/widgets/CageContextUI.h"

#include "camp/buildings/CageWorkerController.h"
#include "economy/ads/AdsUtils.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/util/Format.h"
#include "ui/widgets/PayToAct.h"
#include "world/player/PlayerController.h"

namespace game {

STONECLAW_COMPONENT_BASE(CageContextUI, ContextUI, FIELD(WorkerCount), FIELD(HCPrice), FIELD(RVButton),
                         FIELD(HCButton));

void CageContextUI::Setup(engine::GameObject* attachedObject, engine::GameObject* pivotObject,
                          const ContextUIMap& entry) {
    ContextUI::Setup(attachedObject, pivotObject, entry);
    cageWorkerController = attachedObject != nullptr ? attachedObject->GetComponent<CageBaseWorkerController>() : nullptr;
    // Setup runs again when the pool hands the widget out for another cage; a second Add of the
    // same handlers would make one click start two payments.
    if (!registered_) {
        registered_ = true;
        if (RVButton) RVButton->onClick.Add(this, &CageContextUI::OnRV);
        if (HCButton) HCButton->onClick.Add(this, &CageContextUI::OnHC);
    }
    SetButtons();
    if (cageWorkerController) {
        if (HCPrice) HCPrice->SetText(std::to_string(cageWorkerController->GetHCPrice()));
        if (WorkerCount) WorkerCount->SetText(engine::Format("+{0}", cageWorkerController->WorkerCount));
    }
    if (Container) Container->SetActive(false);
}

void CageContextUI::SetButtons() {
    const bool rv = cageWorkerController && cageWorkerController->IsRV && !AdsUtils::IsNoAdsActive();
    if (RVButton) RVButton->gameObject()->SetActive(rv);
    if (HCButton) HCButton->gameObject()->SetActive(!rv);
}

void CageContextUI::UpdateContextUI() {
    const ContainerRead read = UpdateVisible();
    // UpdateVisible destroys a widget whose attached object is gone, so the rest must not run on
    // it.
    if (!IsAlive()) return;
    const bool show = cageWorkerController && cageWorkerController->IsUnlocked &&
                      PlayerController::IsNearby(Pivot() ? Pivot() : Attached(), 2.0f) &&
                      !WorldAnimating();
    engine::GameObject* container = read.Of(Container);
    if (container == nullptr || container->activeSelf() == show) return;
    container->SetActive(show);
    if (show) SetButtons();
}

// Both payments ask first whether the release can seat anyone, so a full building is never charged.
void CageContextUI::OnRV() {
    if (!cageWorkerController || !cageWorkerController->CanRelease()) return;
    // The callback holds the cage and not this widget, which may belong to another cage by the
    // time the payment completes.
    engine::Ref<CageBaseWorkerController> cage = cageWorkerController;
    pay_to_act::Video(kPlacement, [cage] {
        if (cage) cage->Release();
    });
}

void CageContextUI::OnHC() {
    if (!cageWorkerController || !cageWorkerController->CanRelease()) return;
    engine::Ref<CageBaseWorkerController> cage = cageWorkerController;
    pay_to_act::Gems(cageWorkerController->GetHCPrice(), kAnalyticsName, [cage] {
        if (cage) cage->Release();
    });
}

} // namespace game
