/*
 * Runs the store panel, from waking its pack cards to scrolling its list. Setup has two stages:
 * InitPanel wakes the cards, checks the shop day and subscribes to events, then a coroutine begun
 * in Start initialises the cards once purchases are ready. A category request is kept in
 * scrollTocategory and scrollCategoryPivot, which the display path or an already open panel
 * consumes one frame later. Closing restores the list position and clears the pending request and
 * the close button, so the next plain opening starts at the default view.
 */
#include "screens/store/StorePanelController.h"

#include <cmath>

#include "core/config/GameConfig.h"
#include "core/save/Database.h"
#include "core/util/ConversionUtils.h"
#include "core/util/Utils.h"
#include "economy/ads/AdsUtils.h"
#include "economy/iap/IAPManager.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/tween/TransformTweens.h"
#include "engine/util/Clock.h"
#include "ui/hud/NavBarController.h"
#include "ui/widgets/OrderLines.h"
#include "world/inventory/InventoryController.h"

namespace game {

// The order matters: the coupon is set up before the cards wake, and the cards are awake before
// CheckDailyShopUpdate may call OnDailyShopUpdate on them.
void StorePanelController::InitPanel() {
    GamePanelController::InitPanel();
    if (ScrollListContainer) scrollListStartLocalPos = ScrollListContainer->localPosition();
    // The coupon sits in the hidden list: set up now, so the gem packs read its window.
    if (CouponController) CouponController->Initialise();
    for (const engine::Ref<PackController>& pack : PackControllers) {
        if (!pack) continue;
        pack->AwakeInit();
        // A card short of gems jumps to the gem packs, keeping the close button as it is.
        pack->onNotEnoughGems.Add(
            this, [this] { ScrollToCategory(StoreCategory::GemPack, IsCloseButtonShown(), -1); });
    }
    CheckDailyShopUpdate();
    if (CloseButton) CloseButton->onClick.Add(this, [this] { Close(); });
    InventoryController& inventory = InventoryController::Instance();
    inventory.onItemAdded.Add(this, &StorePanelController::OnStackAdded);
    inventory.onItemRemoved.Add(this, &StorePanelController::OnStackRemoved);
    AdsUtils::onRVSkipSuccessful->Add(this, &StorePanelController::OnRVSkipSuccessful);
    // Tied to this component: a destroyed store is never called.
    order_lines::onGemsShort().Add(this, [this] {
        // Only the current store instance answers, so a panel that has been superseded does not
        // open itself.
        if (Instance() == this) ScrollToCategory(StoreCategory::GemPack, false, -1);
    });
    startHierarchyIndex = transform()->GetSiblingIndex();
}

void StorePanelController::Start() {
    StartCoroutine(InitPacksWhenReady(engine::Ref<StorePanelController>(this)));
}

// Static and given its own reference, so the wait does not depend on the panel staying alive. The
// reference is tested after the wait and before any member is used.
engine::Routine StorePanelController::InitPacksWhenReady(engine::Ref<StorePanelController> self) {
    while (!IAPManager::IAPInitialized())
        co_await engine::Wait::NextFrame();
    if (!self) co_return;
    for (const engine::Ref<PackController>& pack : self->PackControllers)
        if (pack) pack->Init();
}

void StorePanelController::OnDestroy() {
    GamePanelController::OnDestroy();
    // A new run of the game may have dropped the inventory already: nothing to leave then.
    if (InventoryController::HasInstance()) {
        InventoryController& inventory = InventoryController::Instance();
        inventory.onItemAdded.Remove(this, &StorePanelController::OnStackAdded);
        inventory.onItemRemoved.Remove(this, &StorePanelController::OnStackRemoved);
    }
    AdsUtils::onRVSkipSuccessful->Remove(this, &StorePanelController::OnRVSkipSuccessful);
    order_lines::onGemsShort().Remove(this);
}

// Compares the saved day with today's. A saved 14 on the 15th resets the cards and the skip count,
// then saves 15; a saved 14 on the 14th returns at once. A missing entry reads as -1, which skips
// the reset but still saves the day.
void StorePanelController::CheckDailyShopUpdate() {
    Database& db = Database::Instance();
    const int32_t stored = db.GetData(DailyShopDayKey, int32_t{-1});
    // Only the day of the month counts: the same day a month later is the same shop day.
    const int32_t today = engine::Clock::Now().Day();
    if (stored == today) return;
    if (stored >= 0) {
        for (const engine::Ref<PackController>& pack : PackControllers)
            if (pack) pack->OnDailyShopUpdate();
        AdsUtils::ResetRVSkipCount();
    }
    db.SetData(DailyShopDayKey, today, true);
}

void StorePanelController::DisplayInternal() {
    GamePanelController::DisplayInternal();
    for (const engine::Ref<PackController>& pack : PackControllers)
        if (pack) pack->OnDisplay();
    if (DailyRVSkipCount) DailyRVSkipCount->Refresh();
    if (CouponController) CouponController->Refresh();
    UpdateHCWAllet();
    // With a scroll pending, the sibling place is left to ScrollToCategory, which sets it after
    // Display returns. A plain opening restores the starting place here, undoing a position given
    // by an earlier request.
    if (scrollTocategory) {
        ExecuteScrollToCategory();
    } else {
        transform()->SetSiblingIndex(startHierarchyIndex);
    }
}

void StorePanelController::CloseInternal() {
    GamePanelController::CloseInternal();
    if (ScrollListContainer) ScrollListContainer->SetLocalPosition(scrollListStartLocalPos);
    // Drops a request that was never carried out, so it cannot move the list at the next opening.
    scrollTocategory = false;
    SetCloseButton(false);
}

void StorePanelController::UpdateHCWAllet() {
    if (!HCtext) return;
    HCtext->SetText(
        ConversionUtils::ToAA(InventoryController::Instance().GetAmount(GameConfig::HCItemId), 2));
}

void StorePanelController::OnStackAdded(const std::string& produceId, int32_t amount) {
    (void)produceId;
    (void)amount;
    // Any item change rewrites the label, whichever item it was. A closed store can skip this
    // because DisplayInternal updates the label on opening.
    if (IsOpen()) UpdateHCWAllet();
}

void StorePanelController::OnStackRemoved(const std::string& produceId, int32_t amount) {
    OnStackAdded(produceId, amount);
}

void StorePanelController::OnRVSkipSuccessful(int32_t amount) {
    (void)amount;
    if (DailyRVSkipCount) DailyRVSkipCount->Refresh();
}

bool StorePanelController::IsCloseButtonShown() const {
    return CloseButton && CloseButton->gameObject()->activeSelf();
}

void StorePanelController::SetCloseButton(bool shown) {
    if (CloseButton && CloseButton->gameObject()->activeSelf() != shown)
        CloseButton->gameObject()->SetActive(shown);
}

void StorePanelController::ScrollToCategory(StoreCategory storeCategory, bool showCloseButton,
                                            int hierarchyIndex) {
    scrolledCategory = storeCategory;
    // Cleared before the search, so a category without an entry in StoreCategoryMaps still opens
    // the store but neither scrolls nor reuses an older pivot.
    scrollTocategory = false;
    for (const StoreCategoryMap& map : StoreCategoryMaps) {
        if (map.Category != storeCategory) continue;
        scrollCategoryPivot = map.PivotScrollList;
        scrollTocategory = true;
        break;
    }
    // An open panel scrolls directly; a closed one goes through Display, whose DisplayInternal
    // picks up the pending flag.
    if (IsOpen()) {
        ExecuteScrollToCategory();
    } else {
        Display();
    }
    SetCloseButton(showCloseButton);
    // A given position applies only together with the close button. With the button shown and -1,
    // the code falls through to the starting place and leaves the navigation bar alone.
    if (showCloseButton && hierarchyIndex != -1) {
        transform()->SetSiblingIndex(hierarchyIndex);
        return;
    }
    if (!showCloseButton && NavBarController::HasInstance()) {
        if (NavBarController* bar = NavBarController::Instance())
            bar->SetSelection(NavBarButtonType::Store, false);
    }
    transform()->SetSiblingIndex(startHierarchyIndex);
}

void StorePanelController::ExecuteScrollToCategory() {
    if (!scrollTocategory) return;
    // The flag is consumed before the coroutine starts, so one request gives one scroll.
    scrollTocategory = false;
    StartCoroutine(ScrollNextFrame(engine::Ref<StorePanelController>(this)));
}

engine::Routine StorePanelController::ScrollNextFrame(engine::Ref<StorePanelController> self) {
    // After the frame's wait the panel, the pivot or the list may be gone, so all three are
    // checked before use.
    co_await engine::Wait::NextFrame();
    if (!self || !self->scrollCategoryPivot || !self->ScrollListContainer) co_return;
    engine::Transform& panel = *self->transform();
    engine::Transform& list = *self->ScrollListContainer;
    const float p = panel.InverseTransformPoint(self->scrollCategoryPivot->transform()->position()).y;
    const float c = panel.InverseTransformPoint(list.position()).y;
    // Both heights are measured in the panel's space. With c = 100 and p = -400 the target is 100
    // - (-400 + 60) = 440. If the list's local y is also 100, it moves up by 340 and the pivot
    // comes to rest at -60.
    const float target = c - (p + kPivotOffset);
    // This exit has to come before input is switched off, since only the tween's completion
    // switches it back on. With a target of 440, a list at 437 stays where it is.
    if (std::fabs(list.localPosition().y - target) <= kScrollThreshold) co_return;
    Utils::SetInputState(false);
    engine::Tweens::LocalMoveY(list, target, 0.5f).SetEase(engine::Ease::InOutQuart).OnComplete([] {
        Utils::SetInputState(true);
    });
}

// Describes the element type of StoreCategoryMaps, which the component registration below lists as
// a field.
STONECLAW_RECORD(StorePanelController::StoreCategoryMap, FIELD(Category), FIELD(PivotScrollList));

STONECLAW_COMPONENT(StorePanelController, FIELD(PanelHideBanner), FIELD(AnimationTime),
                    FIELD(DisplayDelayTime), FIELD(Container), FIELD(CloseButton), FIELD(HCtext),
                    FIELD(PackControllers), FIELD(DailyRVSkipCount), FIELD(CouponController), FIELD(ScrollListContainer),
                    FIELD(StoreCategoryMaps));

} // namespace game
