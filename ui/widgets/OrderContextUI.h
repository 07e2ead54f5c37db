#pragma once
// The world widget over an order box: one line per order line that still needs
// items, the order's name and level, a highlight frame, the activation bar that
// fills while the player stands in the box, and two ways to fill the whole
// order at once (a rewarded video, gems). Shown only while the player is near.
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "ui/widgets/ContextUI.h"

namespace game {

class GameConfig;
struct Order;
class OrderBox;
class OrderComponent;
class OrderController;

class OrderContextUI : public engine::ComponentT<OrderContextUI, ContextUI> {
public:
    // ---- authored ----
    engine::Ref<engine::GameObject> UnlockedContainer;
    engine::Ref<engine::GameObject> OrderComponentParent;
    engine::Ref<engine::GameObject> OrderComponentPrefab;
    engine::Ref<engine::Text> OrderName;
    engine::Ref<engine::Text> OrderLevel;
    engine::Ref<engine::GameObject> OrderLevelContainer;
    engine::Ref<engine::Slider> ActivationBar;
    engine::Ref<engine::GameObject> HCSkipContainer;  // optional
    engine::Ref<engine::GameObject> HighlightContainer;  // optional
    engine::Ref<engine::Button> RVSkip;  // optional; its parent is the video-skip container
    engine::Ref<engine::Button> HCSkip;  // optional
    engine::Ref<engine::Text> HCSkipText;  // optional

    // ---- run-time state ----
    /// The live lines, in the order's line order.
    std::vector<engine::Ref<OrderComponent>> OrderComponents;
    engine::Ref<game::OrderBox> OrderBox;
    const game::GameConfig* GameConfig = nullptr;

    void Setup(engine::GameObject* attachedObject, engine::GameObject* pivotObject, const ContextUIMap& entry) override;
    void UpdateContextUI() override;
    /// The container's own active flag, as for every widget; final, for UpdateVisible.
    bool IsVisible() const final { return Showing(Container); }
    virtual bool IsLevelUnlocked() const;
    virtual bool IsHidden() const;
    /// Recreates the lines of the unfilled order lines.
    virtual void BuildOrder();
    /// Refreshes the lines (the line that just received items pops) and drops filled ones.
    virtual void RefreshOrder(const game::Order* animateOrder);
    /// The gem skip is open at the player's level and no line asks for gems.
    bool CanHCSkip() const;

    void OnOrderOverride(game::OrderController& controller);
    void OnOrderUpdate(game::OrderController& controller, const game::Order& order);
    void OnHighlightStateChange(game::OrderController& controller);
    void OnRVSkip();
    void OnSkipComplete();
    void OnHCSkip();

protected:
    game::OrderController* Controller() const;
    bool BoxValid() const;

private:
    bool buttonsBound_ = false;
};

} // namespace game
