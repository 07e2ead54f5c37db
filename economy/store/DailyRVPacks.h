#pragma once
// The bone and meat packs of the store: once a day free for a rewarded video
// (at once for a VIP advert-removal owner), otherwise bought with gems or money.
// The two differ only in what they give.
#include <string>

#include "economy/store/PackController.h"

namespace game {

class DailyRVPackController : public engine::ComponentT<DailyRVPackController, PackController> {
public:
    /// The daily video take is offered.
    bool CanRV = false;
    engine::Ref<engine::Text> Amount;
    engine::Ref<engine::GameObject> HCContainer;
    engine::Ref<engine::GameObject> RVContainer;
    engine::Ref<engine::GameObject> FreeContainer;

    /// Save key prefix of today's video take ("pack_rv_active_" + IapId, default true).
    static constexpr const char* RVActivePrefix = "pack_rv_active_";

    bool IsRvActive() const;
    bool IsFree() const;
    /// What one take gives: the item and its amount.
    virtual std::string RewardId() const = 0;
    virtual int32_t RewardAmount() const = 0;

    void OnPurchaseButton() override;
    void OnPurchaseResult(bool purchased, int32_t quantity) override;
    void UpdateUI(bool purchased, int32_t quantity) override;
    void OnDailyShopUpdate() override;
};

class BonePackController : public engine::ComponentT<BonePackController, DailyRVPackController> {
public:
    std::string RewardId() const override { return "bone_0"; }
    int32_t RewardAmount() const override;
};

class MeatPackController : public engine::ComponentT<MeatPackController, DailyRVPackController> {
public:
    std::string RewardId() const override { return "meat"; }
    /// The row's amount scaled by the player level's meat multiplier.
    int32_t RewardAmount() const override;
};

} // namespace game
