#pragma once
// The camp HUD's timed video offers: now and then one offer item pops up (an
// amount, an icon, a countdown); a tap plays a rewarded video and grants the
// amount, left alone it disappears. The controller decides when the next offer
// comes and which item shows, cycling through its item maps in priority order.
#include <vector>

#include "core/MonoBehaviourSingleton.h"
#include "core/ProcessLocal.h"
#include "engine/object/Ref.h"

namespace game {

class DynamicHUDRVItem;

/// An offer item with its share of the cycle.
struct DynamicRVItemMap {
    /// Shows of the item per cycle (read as at least 1).
    int ShowCount = 1;
    /// The item's countdown in seconds.
    int ShowTime = 10;
    engine::Ref<game::DynamicHUDRVItem> DynamicHUDRVItem;
    /// Shows of the item in the current cycle.
    int currentShowCount = 0;
};

class DynamicHUDRVController : public MonoBehaviourSingleton<DynamicHUDRVController> {
public:
    /// In priority order.
    std::vector<DynamicRVItemMap> DynamicRVItemMaps;
    /// Seconds added to the pause between offers.
    float AddedDelay = 0.0f;
    /// Seconds added for players with an advert removal.
    float AddedDelayWhenNoAds = 0.0f;

    /// Called by an item when it disappears: the pause to the next offer starts.
    void OnHide(DynamicHUDRVItem& item);

    /// Seconds until the next offer is chosen (below 0 while one shows).
    float ShowDelay() const { return showDelay; }
    /// The item shown now, or null.
    DynamicHUDRVItem* ShownItem() const;
    /// Whether the first controller of this run has been made (later ones wait 5 s).
    static bool InitialDelaySet() { return *initialDelaySet; }

protected:
    void AwakeSingleton() override;
    void Update() override;

private:
    void ChooseOffer();
    /// The pause a VIP owner or an advert-removal owner gets on top.
    float NoAdsAddition() const;

    float showDelay = 0.0f;
    static inline ProcessLocal<bool> initialDelaySet{"DynamicHUDRVController::initialDelaySet", false};
};

} // namespace game
