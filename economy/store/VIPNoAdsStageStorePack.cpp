/*
 * Shows a store entry for the next VIP stage and opens the stage popup when pressed. Refresh
 * decides everything from the AdsUtils state, on enable and after each announced removal purchase,
 * and collapses the entry to zero height when there is nothing to offer.
 */
#include "economy/store/VIPNoAdsStageStorePack.h"

#include "core/util/ExtensionMethods.h"
#include "economy/ads/AdsUtils.h"
#include "engine/scene/ComponentRegistry.h"
#include "screens/noads/VIPNoAdsStagePopup.h"

namespace game {

void VIPNoAdsStageStorePack::Awake() {
    if (SelectButton) SelectButton->onClick.Add(this, &VIPNoAdsStageStorePack::OnSelect);
    if (!RectTransform) RectTransform = GetComponent<engine::RectTransform>();
    // The full height is remembered before Refresh can set it to zero; read afterwards, the entry
    // could never grow back.
    if (RectTransform) height = ExtensionMethods::GetHeight(*RectTransform);
}

void VIPNoAdsStageStorePack::OnSelect() {
    if (VIPNoAdsStagePopup::HasInstance())
        if (VIPNoAdsStagePopup* popup = VIPNoAdsStagePopup::Instance()) popup->Display();
}

void VIPNoAdsStageStorePack::OnEnable() {
    Refresh();
    AdsUtils::onNoAdsPurchased->Add(this, &VIPNoAdsStageStorePack::OnNoAdsPurchased);
}

void VIPNoAdsStageStorePack::OnDisable() {
    AdsUtils::onNoAdsPurchased->Remove(this, &VIPNoAdsStageStorePack::OnNoAdsPurchased);
}

void VIPNoAdsStageStorePack::OnNoAdsPurchased(const std::string& id) {
    (void)id;
    Refresh();
}

void VIPNoAdsStageStorePack::Refresh() {
    // All three must hold: a popup to open, VIP owned, and at least one stage still to buy.
    const bool shown =
        VIPNoAdsStagePopup::HasInstance() && AdsUtils::IsVIPNoAdsActive() && !AdsUtils::HasAllVIPStages();
    if (Container && Container->activeSelf() != shown) Container->SetActive(shown);
    if (shown) {
        const int32_t stage = AdsUtils::GetActiveVIPStage();
        for (const StageReference& ref : StageReferences)
            if (ref.Container) ref.Container->SetActive(ref.Stage == stage);
    }
    // Hiding the container alone would leave the rect at its old height, so the height goes to
    // zero as well.
    if (RectTransform) ExtensionMethods::SetHeight(*RectTransform, shown ? height : 0.0f);
}

STONECLAW_RECORD(VIPNoAdsStageStorePack::StageReference, FIELD(Stage), FIELD(Container));
STONECLAW_COMPONENT(VIPNoAdsStageStorePack, FIELD(Container), FIELD(SelectButton), FIELD(StageReferences),
                    FIELD(RectTransform));

} // namespace game
