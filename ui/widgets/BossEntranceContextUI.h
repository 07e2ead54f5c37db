#pragma once
// The widget over a boss cave: from afar a small look telling locked (with the
// level that opens it), waiting for the boss before it, or open; at the cave
// a large look with the boss's health, Enter (the boss screen) or, while the
// chain's earlier boss stands, a find button. An edge pointer shows an open
// cave nearby while a ticket is held. A beaten boss, or one in a locked
// region, shows nothing.
#include <cstdint>

#include "engine/object/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "ui/widgets/EntranceLooks.h"
#include "ui/widgets/OutOfViewContextUI.h"

namespace game {

class BossEntranceController;

class BossEntranceContextUI : public engine::ComponentT<BossEntranceContextUI, OutOfViewContextUI> {
public:
    static constexpr float kPointerProximity = 25.0f;

    engine::Ref<engine::GameObject> MinimisedContainer;
    engine::Ref<engine::GameObject> MaximisedContainer;
    engine::Ref<engine::GameObject> MinimisedLockedContainer;
    engine::Ref<engine::GameObject> MinimisedPrerequisiteLockedContainer;
    engine::Ref<engine::GameObject> MinimisedUnlockedContainer;
    engine::Ref<engine::GameObject> MaximisedUnlockedContainer;
    engine::Ref<engine::GameObject> MaximisedPrerequisiteLockedContainer;
    engine::Ref<engine::GameObject> EnterNotification;
    engine::Ref<engine::Text> LockedText;
    engine::Ref<engine::Button> EnterButton;
    engine::Ref<engine::Button> FindPrerequisiteButton;
    engine::Ref<engine::Slider> HPSlider;
    engine::Ref<engine::Image> IdleHPSlider;
    engine::Ref<engine::Text> HPText;
    engine::Ref<game::BossEntranceController> BossEntranceController;

    void Setup(engine::GameObject* attachedObject, engine::GameObject* pivotObject, const ContextUIMap& entry) override;
    void UpdateContextUI() override;
    void UpdateOutOfViewIndicator(bool showContainer, bool fadeOutCanvas, float magnitude) override;
    bool ShowContainer() override;
    void Cleanup() override;

    /// The enter button: the boss screen for this cave.
    void OpenPanel();
    /// The find button: the chain's first unbeaten boss.
    void HighlightPrerequisite();
    static bool CanEnter();
    void RefreshBossUI(int32_t currentHp, int32_t totalHp);

private:
    EntranceParts Parts() const;
    bool bound_ = false;
};

} // namespace game
