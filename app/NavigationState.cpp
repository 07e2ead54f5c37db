// The navigation bar and the store in every state dump: each button of the bar
// (type, locked, selected, dot shown) and the store panel (open, category asked
// for last, the gems its label shows, the saved shop day).
#include <string>

#include "app/StateDump.h"
#include "core/save/Database.h"
#include "engine/scene/EnumNames.h"
#include "screens/store/StorePanelController.h"
#include "ui/hud/NavBarController.h"

namespace app {

// Builds two sections of the state dump, "navbar" and "store", from the live bar and store panel.
// Both tolerate a missing instance: the navbar becomes an empty array, and the store keeps only
// its open flag and the saved shop day. The cards and the coupon come from the two functions
// declared here, called only once the store is known to exist.
engine::Json StoreCardsJson();
// Both declarations stand outside the unnamed namespace to have external linkage; inside it they
// would name functions local to this file.
engine::Json StoreCouponJson();

namespace {

engine::Json NavbarSection() {
    engine::Json out = engine::Json::array();
    game::NavBarController* bar = game::NavBarController::Instance();
    if (bar == nullptr) return out;
    for (const engine::Ref<game::NavBarButton>& button : bar->NavBarButtons) {
        if (!button) continue;
        out.push_back({{"type", std::string(engine::EnumToName(button->Type))},
                       {"locked", !button->IsUnlocked()},
                       {"selected", button->IsSelected()},
                       {"dot", button->Notification && button->Notification->activeSelf()}});
    }
    return out;
}

engine::Json StoreSection() {
    engine::Json out;
    game::StorePanelController* store = game::StorePanelController::Instance();
    // False covers both a closed store and an absent one; the presence of "category" tells them
    // apart.
    out["open"] = store != nullptr && store->IsOpen();
    if (store != nullptr) {
        out["category"] = std::string(engine::EnumToName(store->scrolledCategory));
        out["gems"] = store->HCtext ? engine::Json(store->HCtext->text()) : engine::Json(nullptr);
        out["closeButton"] = store->IsCloseButtonShown();
        out["cards"] = StoreCardsJson();
        out["coupon"] = StoreCouponJson();
        // Null means the skip counter is missing or inactive, while an empty string means it is
        // active but has no text object.
        out["skips"] = store->DailyRVSkipCount && store->DailyRVSkipCount->gameObject()->activeSelf()
                           ? engine::Json(store->DailyRVSkipCount->RVSkipText ? store->DailyRVSkipCount->RVSkipText->text()
                                                                               : std::string())
                           : engine::Json(nullptr);
    }
    // Read outside the block above, since the saved day does not depend on a panel.
    out["daily_shop_day"] =
        game::Database::Instance().GetData(game::StorePanelController::DailyShopDayKey, int32_t{-1});
    return out;
}

[[maybe_unused]] const bool kSections = [] {
    RegisterStateSection("navbar", NavbarSection);
    RegisterStateSection("store", StoreSection);
    return true;
}();

} // namespace
} // namespace app
