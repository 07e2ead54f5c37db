#pragma once
// The VIP advert-removal card: sells VIP (or the upgrade from basic), lists its
// daily pack, and hides once VIP is owned. Its daily collection cell sits
// outside the card in the store list so it stays for VIP owners.
#include "economy/store/NoAdsRewards.h"
#include "economy/store/PackController.h"

namespace game {

class RoyalNoAdsPackController : public engine::ComponentT<RoyalNoAdsPackController, PackController> {
public:
    /// Save key of today's collection.
    static constexpr const char* DailyCollectedKey = "daily_vip_no_ads_collected";

    engine::AssetRef<game::RewardController> RewardController;
    engine::Ref<engine::Transform> RewardContainer;
    engine::Ref<engine::Transform> DailyRewardContainer;
    engine::Ref<engine::GameObject> DailyCollectContainer;
    engine::Ref<engine::GameObject> DailyCollectFakeButtonContainer;
    engine::Ref<engine::GameObject> DailyCollectionDoneContainer;
    engine::Ref<engine::Button> DailyCollectButton;
    RewardIconList RewardControllerResults;
    RewardIconList DailyRewardResults;

    /// Today's VIP reward was collected (cleared by the next daily shop update).
    static bool IsDailyCollected();
    static void SetDailyCollected(bool collected);

    /// The VIP row's rewards and those of the stages reached.
    std::vector<RewardMap> DailyRewards() const;
    void AwakeInit() override;
    void Init() override;
    void OnDisplay() override;
    void OnPurchaseButton() override;
    void OnPurchaseResult(bool purchased, int32_t quantity) override;
    void UpdateUI(bool purchased, int32_t quantity) override;
    void OnDailyShopUpdate() override;
    void RefreshDailyCell();
    void CollectDaily();

protected:
    bool DeliversOrders() const override { return false; }
};

} // namespace game
