#pragma once
// The widget over a building block: how many obstacles are left, a marker
// while they all lie inside the land circle (the area can be cleared), and a
// marker once the block's order is open. Off screen, an edge pointer shows the
// way, fading with distance only while the order is open.
#include <cstdint>

#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/ui/Text.h"
#include "ui/widgets/OutOfViewContextUI.h"

namespace game {

class BuildingBlockController;

class BuildingBlockContextUI : public engine::ComponentT<BuildingBlockContextUI, OutOfViewContextUI> {
public:
    engine::Ref<engine::GameObject> ClearAreaNotif;
    engine::Ref<engine::GameObject> OrderAreaNotif;
    engine::Ref<engine::Text> Counter;
    engine::Ref<engine::GameObject> ClearAreaContainer;

    engine::Ref<game::BuildingBlockController> BuildingBlockController;
    int32_t Count = -1;
    bool ClearAreaActive = false;
    bool OrderActive = false;

    void Setup(engine::GameObject* attachedObject, engine::GameObject* pivotObject, const ContextUIMap& entry) override;
    /// Sets OrderActive (the block shown, its order open and not full); the clear-area or order state.
    bool IsActive();
    bool ShowContainer() override;
    void UpdateContextUI() override;
    void UpdateOutOfViewIndicator(bool showContainer, bool fadeOutCanvas, float magnitude) override;
};

} // namespace game
