#pragma once
// The egg gacha card: opens a chest of one tier's drops, bought with gems or
// money, once a day by video, or with key items (several openings at a time).
// The store rows of the pack form tiers; the last tier comes every so many
// openings, and a label counts the openings left.
#include <string>
#include <vector>

#include "economy/store/PackController.h"
#include "engine/ui/Image.h"

namespace game {

class EggGachaPackController : public engine::ComponentT<EggGachaPackController, PackController> {
public:
    std::string Chest3DId;
    bool CanRV = false;
    /// Localisation key with one placeholder: the openings left.
    std::string GuaranteedTextString;
    engine::Ref<engine::Text> GuaranteedText;
    engine::Ref<engine::Text> KeyTextCount;
    engine::Ref<engine::Button> RVButton;
    engine::Ref<engine::Button> KeyButtonSpend;
    engine::Ref<engine::Image> KeyIcon;
    engine::Ref<engine::GameObject> KeyNotif;
    std::string ReplaceMaxGachaWith;
    std::vector<const game::StoreData*> allStoreData;

    void AwakeInit() override;
    void OnPurchaseResult(bool purchased, int32_t quantity) override;
    void UpdateUI(bool purchased, int32_t quantity) override;
    void OnDailyShopUpdate() override;
    virtual void OnRVButton();
    virtual void OnRVComplete();
    virtual void OnKeyButton();
    virtual void RewardChestReward(int32_t quantity);

    /// The saved position in the tier cycle ("purchased_" + IapId; can be -1).
    int32_t CyclePosition() const;
    /// openCount of the last tier.
    int32_t LastTierOpenCount() const;
    /// Keys one opening needs (rewardAmount; 0 when the pack has no key).
    int32_t KeyCost() const;
    /// The key item's id ("" when the pack takes no keys).
    std::string KeyItem() const;
    bool IsRVShown() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnItemChanged(const std::string& id, int32_t amount);
    void RefreshRVButton();
};

} // namespace game
