#pragma once
// The chest widgets. RVChestContextUI lists a dropped video chest's contents
// and offers its one payment (free, a video or gems) while the player stands
// by it. ChestChoiceContextUI is a mini-game chest's open button.
// ChestContextUI points at a produce chest while it is off screen.
#include <vector>

#include "engine/object/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/widgets/ContextUI.h"
#include "ui/widgets/OutOfViewContextUI.h"

namespace game {

class ChestMinigameController;
class ChestRandomProduceController;
class ChestRVController;

class RVChestContextUI : public engine::ComponentT<RVChestContextUI, ContextUI> {
public:
    static constexpr const char* kPlacement = "rv_chest";
    static constexpr const char* kAnalyticsName = "RvChest";

    engine::Ref<engine::GameObject> IdleContainer;
    engine::Ref<engine::GameObject> ActiveContainer;
    engine::Ref<engine::GameObject> IconContainer;
    /// One reward icon: an image, with a text child "Amount".
    engine::Ref<engine::GameObject> RewardIconTemplate;
    engine::Ref<engine::Button> RVButton;
    engine::Ref<engine::Button> FreeButton;
    engine::Ref<engine::Button> HCButton;
    engine::Ref<engine::Text> HCCost;
    engine::Ref<game::ChestRVController> ChestRVController;

    void Setup(engine::GameObject* attachedObject, engine::GameObject* pivotObject, const ContextUIMap& entry) override;
    void UpdateContextUI() override;
    /// The container or its idle look shows.
    bool IsVisible() const override;
    void OnRV();
    void OnFree();
    void OnHC();

private:
    void BuildIcons();
    bool registered_ = false;
    std::vector<engine::Ref<engine::GameObject>> icons_;
};

class ChestChoiceContextUI : public engine::ComponentT<ChestChoiceContextUI, ContextUI> {
public:
    engine::Ref<engine::Button> OpenButton;
    engine::Ref<ChestMinigameController> controller;

    void Setup(engine::GameObject* attachedObject, engine::GameObject* pivotObject, const ContextUIMap& entry) override;
    void UpdateContextUI() override;
    void OnOpen();

private:
    bool registered_ = false;
};

class ChestContextUI : public engine::ComponentT<ChestContextUI, OutOfViewContextUI> {
public:
    engine::Ref<game::ChestRandomProduceController> ChestRandomProduceController;
    /// Points only while the chest lies inside the healed land.
    bool ShowOnlyInsideHealedLand = false;

    void Setup(engine::GameObject* attachedObject, engine::GameObject* pivotObject, const ContextUIMap& entry) override;
    bool ShowContainer() override;
};

} // namespace game
