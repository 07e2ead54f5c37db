#pragma once
// The altar kind of building: its generic order completes at once when full,
// pays the level's rewards through the reward panel and moves to the next
// level (the last repeats, or it starts over with ResetIfMaxLevel). With
// ResetDaily it falls back to level 0 on a later day of the month than its
// last completion ("daily_reset_day_" + id). The order is rebuilt at every load.
#include <cstdint>
#include <string>

#include "camp/buildings/GenericResourceBuildingController.h"

namespace game {

class CyclingOrderBuildingController
    : public engine::ComponentT<CyclingOrderBuildingController, GenericResourceBuildingController> {
public:
    static constexpr const char* kDailyResetKeyPrefix = "daily_reset_day_";

    // ---- authored ----
    /// Past the last row the levels start again at 0 (else the last row repeats).
    bool ResetIfMaxLevel = false;
    /// Back to level 0 on a later day than the last completion.
    bool ResetDaily = false;

    std::string DailyResetKey() const { return kDailyResetKeyPrefix + std::to_string(SavedId()); }
    /// The shared amount of the current row's first line, with the row's other lines.
    virtual void ResetOrder();
    /// Level 0 again when the last completion was on another day of the month. A building
    /// already at level 0 keeps its order (and what was delivered to it).
    void CheckDailyReset();
    void OnPauseCallback(bool pause);

    void LoadSavedData() override;
    void UpgradeAnimation(bool justStarted) override;
    void CompleteUpgradeInternal() override;
    void CompleteUpgradeInternalVFX() override {}

protected:
    void OnDestroy() override;
    /// Moves `level` onto an existing row (0 or the last one past the sheet) and saves it.
    void SettleLevel();

private:
    bool listensPause_ = false;
};

} // namespace game
