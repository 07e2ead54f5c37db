#pragma once
// The battle pass screens: the ladder (a special-offer panel of "battle_pass_0"),
// one row per level with its free and premium reward, and the premium track's
// purchase screen. The pass's state is BattlePassController's; these screens
// read it, collect through it and grant what it marks collected.
#include <cstdint>
#include <string>
#include <vector>

#include "core/data/AdventureRecords.h"
#include "core/data/RewardMap.h"
#include "engine/loop/Routine.h"
#include "engine/object/ComponentT.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/scene/ContentRef.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "screens/offers/SpecialOfferPanel.h"

namespace game {

/// A level reward as shown and granted: a "meat" reward scaled to the player's level
/// (max(NoAdsMinMeat, MRound(meat multiplier x 2 x amount, 10))); others as in the sheet.
RewardMap BattlePassShownReward(const RewardMap& reward);

/// One level of the ladder.
class BattlePassComponent : public engine::ComponentT<BattlePassComponent> {
public:
    engine::Ref<engine::Text> LevelLabel;
    engine::Ref<engine::Slider> Progress;
    engine::Ref<engine::GameObject> PremiumLockContainer;
    engine::Ref<engine::GameObject> PremiumClaimableState;
    engine::Ref<engine::GameObject> PremiumClaimedState;
    engine::Ref<engine::Transform> PremiumRewardContainer;
    engine::Ref<engine::Transform> PremiumDinoContainer;
    engine::Ref<engine::Text> PremiumDinoAmountLabel;
    engine::Ref<engine::Button> CollectPremiumButton;
    engine::Ref<engine::GameObject> FreeLockContainer;
    engine::Ref<engine::GameObject> FreeClaimableState;
    engine::Ref<engine::GameObject> FreeClaimedState;
    engine::Ref<engine::Transform> FreeRewardContainer;
    engine::Ref<engine::Transform> FreeDinoContainer;
    engine::Ref<engine::Text> FreeDinoAmountLabel;
    engine::Ref<engine::Button> CollectFreeButton;

    /// Fills the row for level index `level`, building its reward widgets.
    void Setup(int32_t level, const game::RewardController* rewardController);
    /// The progress bar and the six state objects, from the pass.
    void Refresh();
    void CollectFree();
    void CollectPremium();

    int32_t level() const { return level_; }
    /// The ids the row's two widgets show ("bone_0" for a dinosaur that cannot drop any more).
    const std::string& shownFreeId() const { return shownFree_; }
    const std::string& shownPremiumId() const { return shownPremium_; }

private:
    void SetupTrack(const RewardMap& reward, engine::Transform* dinoContainer, engine::Transform* itemContainer,
                    engine::Text* amountLabel, const char* replacement, std::string& shown,
                    const game::RewardController* rewardController);
    void Dim();
    void Grant(const RewardMap& reward);

    BattlePassLevel data_;
    int32_t level_ = 0;
    std::string shownFree_;
    std::string shownPremium_;
};

class BattlePassPanel : public engine::ComponentT<BattlePassPanel, SpecialOfferPanel> {
public:
    static constexpr const char* kDialogId = "Dialog.TotemUnlock0";

    engine::PrefabRef ComponentPrefab;
    engine::Ref<engine::Transform> LayoutContainer;
    engine::Ref<engine::Slider> Progress;
    engine::Ref<engine::Text> LevelLabel;
    engine::Ref<engine::Text> ProgressLabel;
    engine::Ref<engine::Button> PurchasePanelButton;

    void ResetOffer() override;
    bool IsNonConsumablePurchased() override { return false; }
    /// Every row refreshed; the purchase button hidden once the premium track is owned.
    void RefreshContentAfterPurchase();
    /// Brings the lowest claimable row (or the current level's) into view, two frames on.
    void ResetScroll();
    float GetOffsetOfFirstUnlockableUpgrade() const;
    const std::vector<engine::Ref<BattlePassComponent>>& components() const { return components_; }
    /// Destroys the rows; the next display builds them anew (a close does so once the pass ended).
    void DestroyRows();

protected:
    void AwakeSingleton() override;
    void DisplayInternal() override;
    void CloseInternal() override;
    void Update() override;
    void InitPack(game::SpecialOfferMap& map, RewardPurchaseCallback callback) override;
    void OnRewardItemsSpecialOffer(int32_t) override {}
    bool EndInsteadOfDisplay() override;

private:
    void RefreshHeader();
    void ApplyScroll();
    static engine::Routine ScrollRoutine(engine::Ref<BattlePassPanel> self);

    std::vector<engine::Ref<BattlePassComponent>> components_;
};

class BattlePassPremiumPanel : public GamePanelController<BattlePassPremiumPanel> {
public:
    engine::Ref<engine::Button> PurchaseButton;
    engine::Ref<engine::Button> CloseButton;
    engine::Ref<engine::Text> PriceText;

    void Purchase();
    /// The store's answer for "battle_pass_0" (also a late or restored order).
    static void OnPurchase(bool isSuccess, int32_t quantity);

protected:
    void AwakeSingleton() override;
    void DisplayInternal() override;
};

} // namespace game
