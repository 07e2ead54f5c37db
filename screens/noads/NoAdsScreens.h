#pragma once
// The offer screens of advert removal: the basic offer (which also pops up
// after interstitials), the VIP choice, the upgrade from basic to VIP, and the
// next VIP stage. They show offers and start purchases; the grant follows in
// the no-ads HUD when the store reports success.
#include <string>
#include <vector>

#include "economy/store/NoAdsRewards.h"
#include "engine/loop/Routine.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/panels/GamePanelController.h"

namespace game {

/// The screen is free: no camera highlight or circle animation, no panel open.
bool IsNoAdsScreenFree();

class NoAdsPanelController : public GamePanelController<NoAdsPanelController> {
public:
    engine::Ref<engine::Button> NoAdsButton;
    engine::Ref<engine::Button> CloseButton;
    engine::Ref<engine::Text> DailyRVText;
    engine::Ref<engine::Text> NoAdsPrice;
    engine::AssetRef<game::RewardController> RewardController;
    engine::Ref<engine::Transform> NoAdsRewardContainer;
    RewardIconList BasicNoAdsRewardControllerResults;

    /// Interstitials counted since the last pop-up, and whether one popped up this run.
    static int32_t& interCounter();
    static bool& sessionShown();

    void OnNoAdsButton();
    void OnInterShown(bool success);

protected:
    void Start() override;
    void OnDestroy() override;
    void DisplayInternal() override;

private:
    static engine::Routine StartRoutine(engine::Ref<NoAdsPanelController> self);
    static engine::Routine DisplayWhenFree(engine::Ref<NoAdsPanelController> self);
    bool subscribed_ = false;
};

class VIPNoAdsPanelController : public GamePanelController<VIPNoAdsPanelController> {
public:
    engine::Ref<engine::Button> NoAdsButton;
    engine::Ref<engine::Button> RoyalNoAdsButton;
    engine::Ref<engine::Button> CloseButton;
    engine::Ref<engine::Text> DailyRVText;
    engine::Ref<engine::Text> NoAdsPrice;
    engine::Ref<engine::Text> RoyalNoAdsPrice;
    engine::AssetRef<game::RewardController> RewardController;
    engine::Ref<engine::Transform> NoAdsRewardContainer;
    engine::Ref<engine::Transform> RoyalNoAdsRewardContainer;
    RewardIconList BasicNoAdsRewardControllerResults;
    RewardIconList VIPNoAdsRewardControllerResults;

    void OnBasic();
    void OnRoyal();

protected:
    void Start() override;
    void DisplayInternal() override;

private:
    static engine::Routine StartRoutine(engine::Ref<VIPNoAdsPanelController> self);
};

class UpgradeVIPNoAdsPanelController : public GamePanelController<UpgradeVIPNoAdsPanelController> {
public:
    engine::Ref<engine::Button> BuyButton;
    engine::Ref<engine::Button> CloseButton;
    engine::Ref<engine::Text> PriceLabel;
    engine::AssetRef<game::RewardController> RewardController;
    engine::Ref<engine::Transform> RoyalNoAdsRewardContainer;
    RewardIconList RewardControllerResults;

    void OnBuy();

protected:
    void Start() override;
    void DisplayInternal() override;

private:
    static engine::Routine StartRoutine(engine::Ref<UpgradeVIPNoAdsPanelController> self);
};

class VIPNoAdsStagePopup : public GamePanelController<VIPNoAdsStagePopup> {
public:
    struct StageReference {
        int32_t Stage = 0;
        engine::Ref<engine::GameObject> Title;
        engine::Ref<engine::GameObject> ProgressActive;
        engine::Ref<engine::GameObject> ProgressNext;
        engine::Ref<engine::GameObject> Container;
        engine::Ref<engine::Transform> DailyRewardContainer;
        engine::Ref<engine::Transform> OneTimeRewardContainer;
    };

    engine::Ref<engine::Button> CloseButton;
    engine::Ref<engine::Button> PurchaseButton;
    engine::Ref<engine::Text> PriceText;
    engine::AssetRef<game::RewardController> RewardController;
    std::vector<StageReference> StageReferences;
    RewardIconList AddedDailyRewardControllerResults;
    RewardIconList OneTimeRewardControllerResults;

    void OnPurchase();

protected:
    void Start() override;
    void DisplayInternal() override;

private:
    static engine::Routine StartRoutine(engine::Ref<VIPNoAdsStagePopup> self);
};

} // namespace game
