#pragma once
// The free gem pack: once a day for a rewarded video (at once for a VIP owner);
// never sold for gems or money.
#include "economy/store/PackController.h"

namespace game {

class HCRVPackController : public engine::ComponentT<HCRVPackController, PackController> {
public:
    engine::Ref<engine::Text> Amount;
    engine::Ref<engine::GameObject> RVButton;
    engine::Ref<engine::GameObject> FreeButton;

    bool IsRvActive() const;
    bool IsFree() const;

    void AwakeInit() override;
    void OnDisplay() override;
    void OnPurchaseButton() override;
    void OnRVComplete();
    void OnPurchaseResult(bool purchased, int32_t quantity) override;
    void UpdateUI(bool purchased, int32_t quantity) override;
    void OnDailyShopUpdate() override;

protected:
    bool DeliversOrders() const override { return false; }
};

} // namespace game
