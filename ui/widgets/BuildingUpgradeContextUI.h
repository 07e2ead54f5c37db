#pragma once
// Markers over camp buildings. BuildingUpgradeContextUI calls the player to a
// building whose order is open, or whose finished construction waits to be
// completed; it stands back while the widget of the building's order box
// shows, and points from the screen edge only while the player is within
// DisableDistance. CampContextUI, on the camp's central building, turns into
// an always-on "camp" look beyond ShowCampDistance so the way back is found.
#include <vector>

#include "engine/object/Ref.h"
#include "ui/widgets/OutOfViewContextUI.h"

namespace game {

class BuildingController;
class OrderController;
struct Order;

class BuildingUpgradeContextUI : public engine::ComponentT<BuildingUpgradeContextUI, OutOfViewContextUI> {
public:
    /// Squared distance to the building beyond which no edge pointer shows.
    float DisableDistance = 0.0f;
    engine::Ref<game::BuildingController> BuildingController;
    /// The widget of the building's order box at Setup, or none.
    engine::Ref<ContextUI> OrderContextUI;
    bool OrderActive = false;
    bool IsOrderFullCache = false;
    bool IsOutOfEnableDistance = false;

    void Setup(engine::GameObject* attachedObject, engine::GameObject* pivotObject, const ContextUIMap& entry) override;
    void UpdateContextUI() override;
    void Cleanup() override;
    void UpdateOutOfViewIndicator(bool showContainer, bool fadeOutCanvas, float magnitude) override;
    bool ShowContainer() override;
    virtual bool IsActive();
    void UpdateOrderFullCheck(OrderController& controller, const Order& order);

protected:
    void OnDestroy() override;
    /// The squared distance between the player and the attached object; none without either.
    bool PlayerDistanceSqr(float& distance) const;
    /// The marker's frame: the base update, then the enable distance. False when the widget
    /// is gone; else `measured` and `distance` give what PlayerDistanceSqr gave, for a
    /// subclass that reads the same distance right after.
    bool UpdateMarker(bool& measured, float& distance);

private:
    void Unsubscribe();
    engine::Ref<game::BuildingController> subscribedTo_;
};

class CampContextUI : public engine::ComponentT<CampContextUI, BuildingUpgradeContextUI> {
public:
    /// Shown near the camp, hidden in camp mode; and the reverse.
    std::vector<engine::Ref<engine::GameObject>> DisableObject;
    std::vector<engine::Ref<engine::GameObject>> EnableObjects;
    /// Squared distance beyond which camp mode starts.
    float ShowCampDistance = 0.0f;
    /// The edge pointer's distance from the centre in camp mode (viewport units).
    float CampDistance = 0.35f;
    bool IsOutOfMinShowDistance = false;

    void Setup(engine::GameObject* attachedObject, engine::GameObject* pivotObject, const ContextUIMap& entry) override;
    void UpdateContextUI() override;
    void UpdateOutOfViewIndicator(bool showContainer, bool fadeOutCanvas, float magnitude) override;
    bool IsActive() override;
    void SetEnable(bool enabled);
    void SetCache(bool test);
};

} // namespace game
