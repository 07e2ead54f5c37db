#pragma once
// The one-time gem coupon of the store: a window opened some hours after the
// first game start during which gem packs give BoostValue times their gems.
// The first gem-pack purchase inside it uses it up; a player who has spent
// real money never sees it.
#include <functional>

#include "core/MonoBehaviourSingleton.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/ui/Text.h"
#include "engine/util/DateTime.h"

namespace game {

class HCCouponController : public MonoBehaviourSingleton<HCCouponController> {
public:
    static constexpr const char* PurchasedKey = "hc_coupon_purchased";
    static constexpr const char* StartTimeKey = "hc_coupon_start_time";

    engine::Ref<engine::Text> CountdownTimer;
    engine::Ref<engine::Text> TitleLabel;
    engine::Ref<engine::GameObject> CouponNode;
    float BoostValue = 2.0f;
    engine::DateTime CouponStartTime;
    engine::DateTime CouponEndTime;
    /// Raised when the coupon shows or hides.
    std::function<void()> CouponStateChanged;

    bool IsCouponActive() const;
    float GetCurrentGemsMultiplier() const;
    /// Shows or hides the coupon to match IsCouponActive.
    void Refresh();
    void DeactivateCouponPermanently();
    /// (BoostValue - 1) x 100, rounded half to even.
    int32_t PercentageBoost() const;
    /// Reads the saved window (also at creation).
    void Load();

    /// The coupon's gem multiplier where no coupon component exists: 1.
    static float CurrentMultiplier();
    static bool CouponRunning();

protected:
    void AwakeSingleton() override;
    void Update() override;

private:
    void RaiseChanged();
};

} // namespace game
