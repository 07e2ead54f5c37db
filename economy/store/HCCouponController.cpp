/*
 * Runs a single timed coupon that multiplies gems while its window is open. Load restores or
 * starts the window from saved data, and IsCouponActive judges it against the clock and the
 * purchased flag. Refresh and Update bring the node into line with that and raise
 * CouponStateChanged when they switch it. The static helpers let other code ask without holding an
 * instance.
 */
#include "economy/store/HCCouponController.h"

#include <cmath>

#include "core/config/GameConfig.h"
#include "core/data/DataLoader.h"
#include "core/save/Database.h"
#include "core/StaticScriptable.h"
#include "core/session/SessionDataController.h"
#include "core/util/ConversionUtils.h"
#include "economy/iap/IAPManager.h"
#include "engine/math/Mathf.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/util/Clock.h"

namespace game {

void HCCouponController::AwakeSingleton() {
    // Hidden before Load, so that a Refresh from inside Load finds nothing to change and raises no
    // event.
    if (CouponNode) CouponNode->SetActive(false);
    Load();
    if (TitleLabel)
        TitleLabel->SetText(DataLoader::Instance().GetLocalized("UI.Shop.CouponGems", MakeLocArgs(PercentageBoost())));
}

void HCCouponController::Load() {
    CouponStartTime = engine::DateTime::MinValue();
    CouponEndTime = engine::DateTime::MinValue();
    // This sets the flag that is read just below, so Load then returns with both times at MinValue
    // and the coupon inactive.
    if (IAPManager::LTV() > 0.0f) DeactivateCouponPermanently();
    Database& db = Database::Instance();
    if (db.GetData(PurchasedKey, false)) return;
    const engine::DateTime unset = engine::DateTime::MinValue();
    engine::DateTime start = db.GetData(StartTimeKey, unset);
    auto config = StaticScriptable<GameConfig>::Instance();
    const int32_t startAfter = config ? config->CouponStartTime : 43200;
    const int32_t duration = config ? config->CouponDuration : 86400;
    if (start == unset) {
        const engine::DateTime opens = SessionDataController::FirstGameStartTime().AddSeconds(startAfter);
        const engine::DateTime now = engine::Clock::Now();
        if (opens < now) {
            // The window starts at the first Load after the opening time, not at that time itself,
            // so a late player still gets its full length. With the fallback values, a first game
            // at 08:00 opens at 20:00; a Load at 22:00 gives 22:00 to 22:00 the next day. Saving
            // the start keeps later loads from restarting it.
            start = now;
            db.SetData(StartTimeKey, start, true);
        }
    }
    if (start == unset) return;
    CouponStartTime = start;
    CouponEndTime = start.AddSeconds(duration);
}

bool HCCouponController::IsCouponActive() const {
    const engine::DateTime now = engine::Clock::Now();
    // The start instant is outside the window and the end instant inside. With both times at
    // MinValue this is false.
    return now > CouponStartTime && now <= CouponEndTime && !Database::Instance().GetData(PurchasedKey, false);
}

float HCCouponController::GetCurrentGemsMultiplier() const { return IsCouponActive() ? BoostValue : 1.0f; }

// Rounds because 1.3f gives slightly under 30, which a plain cast would cut to 29.
int32_t HCCouponController::PercentageBoost() const { return engine::Mathf::RoundToInt((BoostValue - 1.0f) * 100.0f); }

void HCCouponController::Refresh() {
    if (!CouponNode) return;
    const bool active = IsCouponActive();
    // The node's own state serves as the last announced one, so repeated calls raise no event.
    if (active == CouponNode->activeSelf()) return;
    CouponNode->SetActive(active);
    RaiseChanged();
}

void HCCouponController::DeactivateCouponPermanently() {
    Database::Instance().SetData(PurchasedKey, true, true);
    Refresh();
}

void HCCouponController::RaiseChanged() {
    if (CouponStateChanged) CouponStateChanged();
}

void HCCouponController::Update() {
    // The node sits in the store's list: it is in the hierarchy only while the store is open.
    if (!CouponNode || !CouponNode->activeInHierarchy()) return;
    const double left = (CouponEndTime - engine::Clock::Now()).TotalSeconds();
    // The cast drops the fraction, so the node goes once less than a second is left. Hiding it
    // makes the next Update return early, and the event is raised once.
    const int seconds = static_cast<int>(left);
    if (CountdownTimer) CountdownTimer->SetText(ConversionUtils::ToTimer(seconds));
    if (seconds > 0) return;
    CouponNode->SetActive(false);
    RaiseChanged();
}

float HCCouponController::CurrentMultiplier() {
    HCCouponController* coupon = HasInstance() ? Instance() : nullptr;
    // Without an instance the factor is 1, which leaves gem amounts unchanged.
    return coupon ? coupon->GetCurrentGemsMultiplier() : 1.0f;
}

bool HCCouponController::CouponRunning() {
    HCCouponController* coupon = HasInstance() ? Instance() : nullptr;
    return coupon != nullptr && coupon->IsCouponActive();
}

STONECLAW_COMPONENT(HCCouponController, FIELD(CountdownTimer), FIELD(TitleLabel), FIELD(CouponNode),
                    FIELD(BoostValue));

} // namespace game
