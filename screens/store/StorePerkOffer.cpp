/*
 * Picks a random perk not bought yet, shows a copy of its card template, and draws again once that
 * perk is bought. The list of offers is rebuilt from the templates at each step, and index is a
 * position in that filtered list, not in the authored one. DisplayCurrentOffer replaces the copy
 * and listens to its perk; a purchase leads back to OpenRandomOffer, which hides the block when
 * nothing is left.
 */
#include "screens/store/StorePerkOffer.h"

#include "core/config/GameConfig.h"
#include "engine/object/Lifetime.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/util/Random.h"
#include "modes/perks/PerkController.h"
#include "world/player/PlayerLevelXPController.h"

namespace game {

namespace {
void Show(engine::GameObject* object, bool shown) {
    if (object != nullptr && object->activeSelf() != shown) object->SetActive(shown);
}
} // namespace

// ---- the card ----

std::shared_ptr<game::PerkData> StorePerkOfferComponent::Perk() const {
    // Inside the class PerkData means the id field, which hides the type of the same name; hence
    // the qualified game::PerkData elsewhere.
    return PerkController::Instance().GetPerkById(PerkData);
}

// The texts are filled once, here, so PerkData has to be set before the card wakes. An unknown id
// leaves them blank.
void StorePerkOfferComponent::Awake() {
    const auto perk = Perk();
    if (Price) Price->SetText(perk ? std::to_string(perk->Cost) : std::string());
    if (Description) Description->SetText(perk ? perk->GetOfferDescription() : std::string());
    if (PurchaseButton) PurchaseButton->onClick.Add(this, &StorePerkOfferComponent::OnPurchase);
}

void StorePerkOfferComponent::OnPurchase() {
    if (auto perk = Perk()) perk->Purchase();
}

// ---- the block ----

bool StorePerkOfferController::IsUnlocked() {
    return PlayerLevelXPController::Instance().level() >= GameConfig::Current().UnlockPerksAt;
}

void StorePerkOfferController::Awake() {
    if (LeftButton) LeftButton->onClick.Add(this, &StorePerkOfferController::OnLeft);
    if (RightButton) RightButton->onClick.Add(this, &StorePerkOfferController::OnRight);
    rectangle = GetComponent<engine::RectTransform>();
    // Read before Disable first writes a zero height, because Enable restores this value.
    height = rectangle ? rectangle->sizeDelta().y : 0.0f;
}

// The level is checked again on each enabling, and an unlocked block starts from a fresh random
// offer.
void StorePerkOfferController::OnEnable() {
    if (!IsUnlocked()) {
        Disable();
        return;
    }
    index = -1;
    OpenRandomOffer();
}

// The perk is shared and can outlive this block, so the listener must not stay behind on it.
void StorePerkOfferController::OnDestroy() {
    if (shownPerk_) shownPerk_->onPerkPurchased.Remove(this, &StorePerkOfferController::OnPerkPurchased);
}

std::vector<StorePerkOfferComponent*> StorePerkOfferController::GetAvailableOffers() const {
    std::vector<StorePerkOfferComponent*> offers;
    for (const auto& card : StorePerkOfferComponents) {
        if (!card) continue;
        const auto perk = card->Perk();
        if (perk && !perk->IsActive()) offers.push_back(card.Get());
    }
    return offers;
}

void StorePerkOfferController::OpenRandomOffer() {
    const auto offers = GetAvailableOffers();
    if (offers.empty()) {
        CleanupCurrentOffer();
        Disable();
        return;
    }
    const int count = static_cast<int>(offers.size());
    // The index has to lie in 0 to count - 1; DisplayCurrentOffer shows no card for anything else.
    index = engine::Random::Range(0, count);
    DisplayCurrentOffer();
    if (LeftButton) Show(LeftButton->gameObject(), count > 1);
    if (RightButton) Show(RightButton->gameObject(), count > 1);
    Enable();
}

void StorePerkOfferController::DisplayCurrentOffer() {
    CleanupCurrentOffer();
    const auto offers = GetAvailableOffers();
    if (index < 0 || index >= static_cast<int>(offers.size())) return;
    engine::GameObject* copy = engine::Instantiate(offers[static_cast<size_t>(index)]->gameObject(),
                                                   Parent ? Parent->transform() : transform(), false);
    Show(copy, true);
    offerInstance = copy->GetComponent<StorePerkOfferComponent>();
    // Kept apart from the card so that CleanupCurrentOffer can remove the listener from the same
    // perk even if the copy is already gone.
    shownPerk_ = offerInstance ? offerInstance->Perk() : nullptr;
    if (shownPerk_) shownPerk_->onPerkPurchased.Add(this, &StorePerkOfferController::OnPerkPurchased);
}

// Both fields are cleared, so calling this twice in a row does nothing the second time.
void StorePerkOfferController::CleanupCurrentOffer() {
    if (shownPerk_) shownPerk_->onPerkPurchased.Remove(this, &StorePerkOfferController::OnPerkPurchased);
    shownPerk_ = nullptr;
    if (offerInstance) engine::Destroy(offerInstance->gameObject());
    offerInstance = nullptr;
}

void StorePerkOfferController::OnPerkPurchased(game::PerkData& perkData) {
    (void)perkData;
    OpenRandomOffer();
}

void StorePerkOfferController::OnLeft() {
    const int count = static_cast<int>(GetAvailableOffers().size());
    if (count == 0) return;
    // Wraps at the start: with 3 offers, index 0 goes to 2 and index 2 goes to 1.
    index = index - 1 < 0 ? count - 1 : index - 1;
    DisplayCurrentOffer();
}

void StorePerkOfferController::OnRight() {
    const int count = static_cast<int>(GetAvailableOffers().size());
    if (count == 0) return;
    // Wraps at the end: with 3 offers, index 2 goes back to 0.
    index = index + 1 >= count ? 0 : index + 1;
    DisplayCurrentOffer();
}

void StorePerkOfferController::Disable() {
    Show(Container.Get(), false);
    if (rectangle) rectangle->SetSizeDelta({rectangle->sizeDelta().x, 0.0f});
}

void StorePerkOfferController::Enable() {
    Show(Container.Get(), true);
    if (rectangle) rectangle->SetSizeDelta({rectangle->sizeDelta().x, height});
}

STONECLAW_COMPONENT(StorePerkOfferComponent, FIELD(PerkData), FIELD(Price), FIELD(Description),
                    FIELD(PurchaseButton));
STONECLAW_COMPONENT(StorePerkOfferController, FIELD(StorePerkOfferComponents), FIELD(Container), FIELD(Parent),
                    FIELD(LeftButton), FIELD(RightButton));

} // namespace game
