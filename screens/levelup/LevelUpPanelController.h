#pragma once
// Opens by itself when the player gains a level: drops in the new level number
// and a title, presents the cards about what the level brings one after
// another, then offers continue, which hands over to the feature unlock
// overlay. Level-ups that arrive while it is registered join the running
// presentation instead of starting another.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/loop/Routine.h"
#include "engine/math/Vector3.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "screens/levelup/LevelUpComponent.h"
#include "ui/panels/GamePanelController.h"

namespace game {

class LevelUpPanelController : public GamePanelController<LevelUpPanelController> {
public:
    engine::Ref<engine::Transform> ComponentParent;
    engine::Ref<engine::Transform> TitleContainer;
    engine::Ref<engine::Transform> LevelContainer;
    engine::Ref<engine::Text> LevelLabel;
    engine::Ref<engine::Button> ContinueButton;
    /// One template per kind of card, in the order they are offered.
    std::vector<engine::Ref<LevelUpComponent>> ComponentPrefabs;
    /// The number of cards at which the dinosaur card stops adding cards.
    int32_t ComponentLimit = 3;
    /// The cards created for the current display.
    LevelUpRegistrar instantiatedComponents = std::make_shared<std::vector<engine::Ref<LevelUpComponent>>>();

    /// Subscribed to the player's level-ups: displays the panel unless it is already registered.
    void OnLevelUp();
    /// The panel is in the open-panel registry (waiting for its fade or open).
    bool IsRegistered() const;
    /// The presentation routine.
    engine::Routine ShowSequence();
    /// The last level whose circle growth has been played (the level at creation, then the
    /// level of the latest finalised level-up).
    int32_t finalizedLevel = 0;
    /// The last level whose feature pages have been shown (the level at creation, then the
    /// last level the feature unlock overlay went through).
    int32_t announcedLevel = 0;
    /// The sequence has shown the continue button.
    bool sequenceDone() const { return sequenceDone_; }

protected:
    void AwakeSingleton() override;
    void OnDestroy() override;
    void DisplayInternal() override;
    void CloseInternal() override;

private:
    static engine::Routine Sequence(engine::Ref<LevelUpPanelController> self);

    engine::RoutineHandle sequence_;
    bool restTaken_ = false;
    engine::Vector3 titleRest_;
    engine::Vector3 levelRest_;
    bool sequenceDone_ = false;
};

} // namespace game
