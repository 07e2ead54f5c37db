#pragma once
// The widget over a meat pickup: while the player stands in the pickup's zone
// it offers the level's meat for a rewarded video (for gems to a VIP player),
// through the reward panel.
#include <cstdint>
#include <string>

#include "engine/object/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/widgets/ContextUI.h"

namespace game {

class RVMeatController;
struct StoreData;

class MeatRVContextUI : public engine::ComponentT<MeatRVContextUI, ContextUI> {
public:
    static constexpr const char* kPlacement = "meat_rv_world";
    static constexpr const char* kAnalyticsName = "MeatDrop";

    std::string StoreDataId = "meat_pack_0";
    engine::Ref<engine::Text> Amount;
    engine::Ref<engine::Text> HCCost;
    engine::Ref<engine::Button> RVButton;
    engine::Ref<engine::Button> HCButton;
    /// The store row of StoreDataId, set in Setup.
    const game::StoreData* StoreData = nullptr;
    engine::Ref<game::RVMeatController> RVMeatController;

    void Setup(engine::GameObject* attachedObject, engine::GameObject* pivotObject, const ContextUIMap& entry) override;
    void UpdateContextUI() override;
    /// The container's own active flag, as for every widget; final, for UpdateVisible.
    bool IsVisible() const final { return Showing(Container); }
    void OnRV();
    void OnHC();
    /// The meat the pickup gives now: the level's meat multiplier x the row's amount.
    int32_t Total() const;

private:
    void Grant(bool paid);
    bool registered_ = false;
};

} // namespace game
