#pragma once
// One place on the expedition map: a touch-selectable object carrying the record
// of the expedition it offers. Activated, it loads or draws that expedition and
// keeps it under per-pin keys; its widget lets the player open the briefing.
#include <cstdint>
#include <memory>
#include <string>

#include "core/data/AdventureRecords.h"
#include "core/ids/UniqueID.h"
#include "engine/object/Ref.h"
#include "ui/widgets/ContextUIAttacher.h"
#include "world/input/InputSelectable.h"

namespace game {

class ExpeditionPinController : public engine::ComponentT<ExpeditionPinController, InputSelectable> {
public:
    /// The pin's record; its kind, terrain and tile size are authored per pin. Shared, so
    /// the level that runs it marks this very record completed.
    std::shared_ptr<ExpeditionPinData> Data = std::make_shared<ExpeditionPinData>();

    ExpeditionPinController() = default;
    ExpeditionPinController(const ExpeditionPinController& other)
        : engine::ComponentT<ExpeditionPinController, InputSelectable>(other),
          Data(std::make_shared<ExpeditionPinData>(*other.Data)) {}

    uint32_t UniqueId() const { return uniqueID_ ? uniqueID_->ID() : 0; }
    /// Active: load or draw the data, attach the widget. Inactive: drop the per-pin
    /// keys, detach the widget.
    void SetActive(bool active, bool isOnboarding);
    bool IsActivePin() const { return active_; }
    void LoadPinData(bool isOnboarding);
    void CleanupPinData();

    /// The authored terrain (a TerrainType name) and tile size, copied into the record
    /// at creation; an unknown name is logged and leaves Valley.
    std::string TerrainType = "Valley";
    int32_t TileSize = 126;

protected:
    void Awake() override;

private:
    void OnSelected();

    engine::Ref<UniqueID> uniqueID_;
    engine::Ref<game::ContextUIAttacher> attacher_;
    bool active_ = false;
};

} // namespace game
