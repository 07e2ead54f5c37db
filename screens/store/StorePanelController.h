#pragma once
// The store: one full-screen panel with a scrolling list of pack cards. It
// wakes its cards, initialises them once the purchase service is ready,
// refreshes them whenever it opens, passes them the daily shop reset, keeps
// the gem label current, and scrolls to a category on request. It opens as the
// navigation bar's store tab, and at its gem packs anywhere the player lacks gems.
#include <vector>

#include "economy/store/DailyRVSkipCount.h"
#include "economy/store/HCCouponController.h"
#include "economy/store/PackController.h"
#include "engine/loop/Routine.h"
#include "engine/math/Vector3.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "engine/scene/EnumNames.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/panels/GamePanelController.h"

namespace game {

class StorePanelController : public GamePanelController<StorePanelController> {
public:
    enum class StoreCategory { GemPack = 0, MeatPack = 1 };
    /// Where a category begins in the scrolling list.
    struct StoreCategoryMap {
        StoreCategory Category = StoreCategory::GemPack;
        engine::Ref<engine::GameObject> PivotScrollList;
    };

    /// Save key of the day of the month on which the daily shop reset last ran.
    static constexpr const char* DailyShopDayKey = "daily_shop_day";
    /// How far above a category's pivot the list stops, and the distance below which it
    /// does not move at all, in the list's layout units.
    static constexpr float kPivotOffset = 60.0f;
    static constexpr float kScrollThreshold = 5.0f;

    /// Hidden unless a caller asks for it.
    engine::Ref<engine::Button> CloseButton;
    /// The player's gem balance.
    engine::Ref<engine::Text> HCtext;
    /// Every pack card of the store.
    std::vector<engine::Ref<PackController>> PackControllers;
    engine::Ref<game::DailyRVSkipCount> DailyRVSkipCount;
    /// The gem coupon card.
    engine::Ref<game::HCCouponController> CouponController;
    /// The scrolling content that holds the cards.
    engine::Ref<engine::Transform> ScrollListContainer;
    std::vector<StoreCategoryMap> StoreCategoryMaps;

    engine::Ref<engine::GameObject> scrollCategoryPivot;
    engine::Vector3 scrollListStartLocalPos;
    /// A category scroll is pending.
    bool scrollTocategory = false;
    /// The panel's place among its siblings when it was created.
    int startHierarchyIndex = 0;
    /// The category the list was last asked to show.
    StoreCategory scrolledCategory = StoreCategory::GemPack;

    /// Opens the store (or keeps it open) at `storeCategory`; with showCloseButton the close
    /// button shows and the panel takes the sibling position hierarchyIndex (-1: none);
    /// without it the navigation bar, when the scene has one, selects its store tab.
    void ScrollToCategory(StoreCategory storeCategory, bool showCloseButton, int hierarchyIndex);
    /// The daily shop reset, run once at creation: on another day of the month than the saved
    /// one, every pack's OnDailyShopUpdate and the video skips back to the daily count; the
    /// very first run only saves the day.
    void CheckDailyShopUpdate();
    /// The gem label from the inventory.
    void UpdateHCWAllet();
    /// The close button is shown.
    bool IsCloseButtonShown() const;

protected:
    void InitPanel() override;
    void Start() override;
    void OnDestroy() override;
    void DisplayInternal() override;
    void CloseInternal() override;

private:
    void OnStackAdded(const std::string& produceId, int32_t amount);
    void OnStackRemoved(const std::string& produceId, int32_t amount);
    void OnRVSkipSuccessful(int32_t amount);
    void ExecuteScrollToCategory();
    void SetCloseButton(bool shown);
    static engine::Routine InitPacksWhenReady(engine::Ref<StorePanelController> self);
    static engine::Routine ScrollNextFrame(engine::Ref<StorePanelController> self);
};

STONECLAW_ENUM(StorePanelController::StoreCategory, GemPack, MeatPack);

} // namespace game
