#pragma once
// The store's perk block: one card at a time for a perk not bought yet, with
// arrows paging through the others. It hides itself (and gives its height
// back) before the perk unlock level and once every offered perk is bought.
#include <memory>
#include <string>
#include <vector>

#include "core/data/PerkData.h"
#include "engine/object/ComponentT.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace game {

/// A store card that sells one perk.
class StorePerkOfferComponent : public engine::ComponentT<StorePerkOfferComponent> {
public:
    /// The perk's asset id ("perk_stoneskin").
    std::string PerkData;
    engine::Ref<engine::Text> Price, Description;
    engine::Ref<engine::Button> PurchaseButton;

    /// The perk the card sells, or null for an id the configuration lacks.
    std::shared_ptr<game::PerkData> Perk() const;

protected:
    void Awake() override;

private:
    void OnPurchase();
};

class StorePerkOfferController : public engine::ComponentT<StorePerkOfferController> {
public:
    /// One card template per offered perk, in display order.
    std::vector<engine::Ref<StorePerkOfferComponent>> StorePerkOfferComponents;
    engine::Ref<engine::GameObject> Container;
    /// Where the current card is placed.
    engine::Ref<engine::GameObject> Parent;
    engine::Ref<engine::Button> LeftButton, RightButton;

    int index = -1;
    engine::Ref<StorePerkOfferComponent> offerInstance;
    engine::Ref<engine::RectTransform> rectangle;
    float height = 0.0f;

    /// The player's level (from 0) is at least GameConfig.UnlockPerksAt.
    static bool IsUnlocked();
    /// The templates whose perk is not bought, in list order.
    std::vector<StorePerkOfferComponent*> GetAvailableOffers() const;
    void OpenRandomOffer();
    void DisplayCurrentOffer();
    void CleanupCurrentOffer();
    void Enable();
    void Disable();
    void OnLeft();
    void OnRight();
    void OnPerkPurchased(game::PerkData& perkData);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    std::shared_ptr<game::PerkData> shownPerk_;
};

} // namespace game
