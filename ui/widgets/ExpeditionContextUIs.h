#pragma once
// The world widgets of expeditions: a map pin's coloured marker (its button focuses
// the map on the pin and opens the briefing) and a camp bot's card (idle, or with
// the time left and the button to the briefing while the player stands at it).
#include <vector>

#include "economy/rewards/RewardController.h"
#include "engine/scene/ContentRef.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/widgets/ContextUI.h"
#include "ui/widgets/OutOfViewContextUI.h"

namespace game {

class ExpeditionPinController;
class ExpeditionBotStatController;

class ExpeditionPinHuntContextUI : public engine::ComponentT<ExpeditionPinHuntContextUI, OutOfViewContextUI> {
public:
    std::vector<engine::Ref<engine::Image>> PinImage;
    engine::Ref<engine::Button> FocusButton;
    engine::Ref<game::ExpeditionPinController> ExpeditionPinController;

    void Setup(engine::GameObject* attachedObject, engine::GameObject* pivotObject,
               const ContextUIMap& entry) override;
    void OnFocus();

private:
    bool bound_ = false;
};

class ExpeditionBotContextUI : public engine::ComponentT<ExpeditionBotContextUI, ContextUI> {
public:
    engine::Ref<engine::GameObject> IdleContainer;
    engine::Ref<engine::GameObject> MaximisedContainer;
    engine::Ref<engine::Button> ShowButton;
    engine::Ref<engine::Text> TitleText;
    engine::Ref<engine::Text> DinoName;
    engine::Ref<engine::Text> Timer;
    engine::Ref<engine::Image> RarityColorPin;
    engine::Ref<engine::Transform> MainObjectiveParent;
    engine::AssetRef<game::RewardController> RewardController;
    engine::Ref<game::ExpeditionBotStatController> ExpeditionBotStatController;

    /// Drops the build of a former bot (a pooled widget) before building this one's.
    void Setup(engine::GameObject* attachedObject, engine::GameObject* pivotObject,
               const ContextUIMap& entry) override;
    void UpdateContextUI() override;
    void Cleanup() override;
    void OnShowButton();

    const RewardControllerResults& objective() const { return objective_; }

protected:
    void OnDestroy() override;

private:
    RewardControllerResults objective_;
    bool bound_ = false;
};

/// "<color=#RRGGBB>" + text + "</color>".
std::string ColoredText(const Color& color, const std::string& text);

} // namespace game
