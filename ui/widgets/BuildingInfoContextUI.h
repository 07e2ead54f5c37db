#pragma once
// The world widget over a camp building. While the building waits for its
// order it shows the missing lines, what the next level grants (experience,
// battle pass progress, items), the activation bar and a gem skip of the
// order. While it is under construction it shows the progress, the time left
// and the ways to finish: gems while much time is left, a rewarded video (free
// for VIP ad-free owners) in the last minutes, nothing in the last minute, and
// the complete button once the time is over. Shown only near the player.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "ui/widgets/ContextUI.h"

namespace game {

class BuildingController;
class GameConfig;
class ItemComponent;
class OrderBox;
class OrderComponent;
class OrderController;
struct Order;

class BuildingInfoContextUI : public engine::ComponentT<BuildingInfoContextUI, ContextUI> {
public:
    /// No construction button shows while this many seconds or fewer remain.
    static constexpr float kNoButtonSeconds = 60.0f;

    // ---- authored ----
    engine::Ref<engine::Slider> ActivationBar;
    engine::Ref<engine::GameObject> HighlightContainer;  // optional
    engine::Ref<engine::GameObject> ArrowContainer;
    engine::Ref<engine::GameObject> XPUpgradeContainer;
    engine::Ref<engine::Text> XPUpgradeText;
    engine::Ref<engine::GameObject> HCSkipContainer;  // optional
    engine::Ref<engine::Button> HCSkipButton;  // optional
    engine::Ref<engine::Text> HCSkipText;  // optional
    engine::Ref<engine::GameObject> ConstructionContainer;
    engine::Ref<engine::GameObject> ConstructionProgressContainer;
    engine::Ref<engine::GameObject> ConstructionButtonContainer;
    engine::Ref<engine::Slider> ConstructionProgress;
    engine::Ref<engine::Button> ConstructionSkipButtonHC;
    engine::Ref<engine::Button> ConstructionCompleteButton;
    engine::Ref<engine::Button> ConstructionSkipButtonRV;
    engine::Ref<engine::Button> ConstructionSkipButtonFree;
    engine::Ref<engine::Text> ConstructionTimerText;
    engine::Ref<engine::Text> ConstructionSkipCostText;
    engine::Ref<engine::Text> ConstructionDescriptionText;
    engine::Ref<engine::GameObject> UnlockedContainer;
    engine::Ref<engine::GameObject> OrderComponentParent;
    engine::Ref<engine::GameObject> OrderComponentPrefab;
    engine::Ref<engine::GameObject> ItemComponentPrefab;
    engine::Ref<engine::Text> OrderName;
    engine::Ref<engine::Text> OrderLevel;
    engine::Ref<engine::GameObject> OrderLevelContainer;
    engine::Ref<engine::GameObject> BattlePassContainer;

    // ---- run-time state ----
    engine::Ref<game::BuildingController> BuildingController;
    std::vector<engine::Ref<OrderComponent>> OrderComponents;
    std::vector<engine::Ref<ItemComponent>> RewardItemComponents;
    engine::Ref<game::OrderBox> OrderBox;
    const game::GameConfig* GameConfig = nullptr;
    /// The localisation key last written to the description.
    std::string constructionDescriptionLoca;

    void Setup(engine::GameObject* attachedObject, engine::GameObject* pivotObject, const ContextUIMap& entry) override;
    void UpdateContextUI() override;
    /// The container's own active flag, as for every widget; final, for UpdateVisible.
    bool IsVisible() const final { return Showing(Container); }
    virtual void UpdateUnlockedContainer();
    virtual void UpdateOrderUnlockedContainer();
    virtual void UpdateConstructionContainer();
    /// A hook for variants, run at the end of every update (also while hidden).
    virtual void SubUpdateContextUI() {}
    virtual bool IsHidden() const;
    virtual void RefreshUI();
    virtual bool IsLevelUnlocked() const;
    virtual void OnUpgrade(game::BuildingController& building);
    virtual void BuildOrder();
    virtual void RefreshOrder(const game::Order* animateOrder);

    bool IsHCSkipOn() const;
    /// IsHCSkipOn while the order can still take items: the order's gem skip is shown, and
    /// charges, only then (not while a construction runs or waits for Complete).
    bool IsOrderSkipOffered() const;
    bool IsOrderBoxValid() const;
    /// The building's construction runs or waits to be collected.
    bool IsConstructionUnderWay() const;
    /// Gems for the time left: ConstructionHCSkipCost per ConstructionHCSkipMaxSeconds, at least the minimum.
    int32_t GetConstructionSkipHCCost(float remainingTime) const;
    void ForceRebuildContructionContainer();

    void OnOrderOverride(game::OrderController& controller);
    void OnOrderUpdate(game::OrderController& controller, const game::Order& order);
    void OnHighlightStateChange(game::OrderController& controller);
    void OnHCSkip();
    void OnConstructionComplete();
    void OnConstructionSkipRV();
    void OnConstructionSkipHC();
    void OnConstructionSkipRVComplete();

protected:
    game::OrderController* BoxController() const;

private:
    bool buttonsBound_ = false;
    // The timer shows whole seconds: the rounded seconds and the text last written, so that
    // the label is formatted again only when they move or something else wrote it.
    int timerSeconds_ = -1;  // none yet: the time shown is never negative
    std::string timerText_;
};

/// The harvest buildings' variant: it stays visible at the building's last level.
class BuildingInfoHarvestContextUI
    : public engine::ComponentT<BuildingInfoHarvestContextUI, BuildingInfoContextUI> {
public:
    bool IsHidden() const override;
};

} // namespace game
