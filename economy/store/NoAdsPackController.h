#pragma once
// The basic advert-removal card: shown once the purchase service is ready and
// no removal is owned; lists the offer's rewards and the daily video skips.
#include "economy/store/DailyRVSkipCount.h"
#include "economy/store/NoAdsRewards.h"
#include "economy/store/PackController.h"

namespace game {

class NoAdsPackController : public engine::ComponentT<NoAdsPackController, PackController> {
public:
    engine::Ref<engine::Text> DailyRVText;
    engine::Ref<engine::Text> DailyDescrText;
    engine::AssetRef<game::RewardController> RewardController;
    engine::Ref<engine::Transform> RewardContainer;
    engine::Ref<game::DailyRVSkipCount> DailyRVSkipCount;
    RewardIconList RewardControllerResults;

    void AwakeInit() override;
    void Init() override;
    void OnDisplay() override;
    void OnPurchaseResult(bool purchased, int32_t quantity) override;
    /// Shown when the service is ready and no removal is owned.
    void RefreshVisibility();

protected:
    bool DeliversOrders() const override { return false; }
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnNoAdsPurchased(const std::string& id);
    void RefreshSkips();
};

} // namespace game
