#pragma once
// The widget over an enemy tribe's entrance: small from afar (locked, waiting
// for the tribe before it, or open), large when the player stands at it (the
// tribe's name, its reward, Enter, or the button that finds the tribe to beat
// first), and an edge pointer while the open entrance is near but off screen.
#include <string>

#include "economy/rewards/RewardController.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "engine/scene/ContentRef.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/widgets/EntranceLooks.h"
#include "ui/widgets/OutOfViewContextUI.h"

namespace game {

class EnemyTribeEntranceController;

class EnemyTribeEntranceContextUI : public engine::ComponentT<EnemyTribeEntranceContextUI, OutOfViewContextUI> {
public:
    /// The edge pointer shows within this multiple of the usual proximity (squared distances).
    static constexpr float kPointerProximity = 25.0f;

    engine::Ref<engine::GameObject> MinimisedContainer;
    engine::Ref<engine::GameObject> MaximisedContainer;
    engine::Ref<engine::GameObject> MinimisedLockedContainer;
    engine::Ref<engine::GameObject> MinimisedPrerequisiteLockedContainer;
    engine::Ref<engine::GameObject> MinimisedUnlockedContainer;
    engine::Ref<engine::GameObject> MaximisedUnlockedContainer;
    engine::Ref<engine::GameObject> MaximisedPrerequisiteLockedContainer;
    engine::Ref<engine::Text> LockedText;
    engine::Ref<engine::Text> TribeName;
    engine::Ref<engine::Button> EnterButton;
    engine::Ref<engine::Button> FindPrerequisiteButton;
    engine::Ref<engine::Transform> RewardLayout;
    engine::AssetRef<game::RewardController> RewardController;

    void Setup(engine::GameObject* attachedObject, engine::GameObject* pivotObject, const ContextUIMap& entry) override;
    void UpdateContextUI() override;
    void UpdateOutOfViewIndicator(bool showContainer, bool fadeOutCanvas, float magnitude) override;
    bool ShowContainer() override;
    void Cleanup() override;

    /// Enter: the tribe's entrance panel.
    void OpenPanel();
    /// Find: the camera to the tribe that must be beaten first.
    void HighlightPrerequisite();

    EnemyTribeEntranceController* entranceController() const { return entranceController_.Get(); }

private:
    void ClearRewards();
    EntranceParts Parts() const;

    engine::Ref<EnemyTribeEntranceController> entranceController_;
    RewardControllerResults rewards_;
    bool bound_ = false;
};

} // namespace game
