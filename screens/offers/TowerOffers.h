#pragma once
// Tower offers: a special offer shown as floors bought one after the other from
// the bottom, each with its own rewards and price (free, a rewarded video or a
// store purchase). Only the next floor can be bought; buying the last completes
// the tower and ends the offer. The mount tower also grants a dinosaur at the
// top and shows it live on a portrait stage while open.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/object/ComponentT.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/scene/ContentRef.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "screens/offers/SpecialOfferPanel.h"

namespace game {

class TreasureTowerPanel;

class TreasureTowerFloor : public engine::ComponentT<TreasureTowerFloor> {
public:
    enum class PurchaseCurrency { Free = 0, RV = 1, IAP = 2 };

    PurchaseCurrency Currency = PurchaseCurrency::Free;
    /// The store product of an IAP floor.
    std::string IapId;
    /// The floor's own offer row (its rewards) and its purchase button and price.
    game::SpecialOfferMap SpecialOfferMap;
    engine::Ref<engine::GameObject> FreeContainer;
    engine::Ref<engine::GameObject> RVContainer;
    engine::Ref<engine::GameObject> IAPContainer;
    engine::Ref<engine::GameObject> NotPurchasedContainer;
    engine::Ref<engine::GameObject> PurchasedContainer;
    engine::Ref<engine::GameObject> LockContainer;
    engine::Ref<engine::Button> FreeButton;
    engine::Ref<engine::Button> RVButton;

    /// Prepares the floor once, at the panel's creation.
    void Setup(int32_t floor, TreasureTowerPanel* panel);
    /// The state objects and the price text.
    void Refresh();
    /// Every button of the floor: buys it when it is the next one, else wiggles the lock.
    void OnPurchase();
    /// The video placement of this floor ("treasure_tower_" + index).
    std::string Placement() const;
    int32_t floor() const { return floor_; }

private:
    void RefreshState();
    void GiveReward();
    void GiveReward(bool success, int32_t quantity);
    void GivePaidReward(bool success, int32_t quantity);
    void Wiggle();

    int32_t floor_ = 0;
    engine::Ref<TreasureTowerPanel> panel_;
};

class TreasureTowerPanel : public engine::ComponentT<TreasureTowerPanel, SpecialOfferPanel> {
public:
    std::vector<engine::Ref<TreasureTowerFloor>> Floors;
    /// The portrait stage template (the mount tower only).
    engine::PrefabRef RenderPrefab;

    /// Floors bought: the index of the floor that can be bought next.
    int32_t CurrentFloor() const { return currentFloor_; }
    /// Save key of CurrentFloor: the offer id + "_floor".
    std::string FloorKey() const { return OfferId() + "_floor"; }

    /// One floor more bought (saved); the top floor completes the tower.
    void OnFloorPurchased();
    /// One floor more bought and saved, without completing the tower (a store floor's
    /// advance, saved together with its pending reward at the purchase).
    void AdvanceFloor();
    /// Completes the tower when every floor is bought.
    void CompleteIfTop();
    void ResetOffer() override;

protected:
    void InitPack(game::SpecialOfferMap& map, RewardPurchaseCallback callback) override;
    void BuildRewardList(game::SpecialOfferMap& map) override;
    bool EndInsteadOfDisplay() override;
    /// Every floor bought: the offer ends (a buy-once tower for good) and the panel closes.
    virtual void CompleteTower();
    void BaseCompleteTower();

private:
    int32_t currentFloor_ = 0;
};

class MountTowerPanel : public engine::ComponentT<MountTowerPanel, TreasureTowerPanel> {
public:
    engine::Ref<engine::Text> DinoNameLabel;
    engine::Ref<engine::Text> DinoRarityLabel;
    engine::Ref<engine::Text> DinoStackLabel;
    engine::Ref<engine::Image> RarityBacking;
    /// The dinosaur granted at the top, and how many of it.
    std::string DinoId;
    int32_t StackAmount = 1;

    /// The player can still receive the dinosaur (not owned, or owned and allowed to drop).
    bool CanShow() override;
    /// The portrait stage while the panel shows it.
    engine::GameObject* render() const { return render_.Get(); }

protected:
    void DisplayInternal() override;
    void CloseInternal() override;
    void CompleteTower() override;
    void OnDestroy() override;

private:
    engine::Ref<engine::GameObject> render_;
};

} // namespace game
