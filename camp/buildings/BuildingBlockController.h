#pragma once
// A building that stands behind obstacles: its looks and order box stay
// hidden until every listed harvestable (trees, rocks) is gone, whatever the
// player's level. Clearing the last one shows the block with the camera.
#include <string>
#include <vector>

#include "camp/buildings/BuildingController.h"
#include "engine/loop/Routine.h"
#include "engine/object/Ref.h"

namespace game {

class HarvestableController;

class BuildingBlockController : public engine::ComponentT<BuildingBlockController, BuildingController> {
public:
    BuildingBlockController() { askingHiddenHasEffect_ = true; }

    // ---- authored ----
    /// The obstacles; entries that are gone are dropped as they are found.
    std::vector<engine::Ref<HarvestableController>> Harvestables;
    /// Dialog played after each level gain (empty: none).
    std::string UpgradeDialogId;

    /// Drops the gone and going obstacles; true when none remain.
    bool AreHarvestablesDepleted();
    /// No land circle, or every obstacle has become ready inside it.
    bool AreAllHarvestableInCircle() const;
    int32_t GetHarvestablesCount() const { return static_cast<int32_t>(Harvestables.size()); }
    bool IsHidden() const override;
    void UpdateLevelUnlock() override;
    void UpdateLevelRenders() override;
    void UpdateUnlock(bool highlight);
    void OnHarvestableStateChange(bool ready);
    void CompleteUpgradeInternal() override;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    static engine::Routine UnlockNextFrame(engine::Ref<BuildingBlockController> self);
    /// The list as it stands; const queries must not prune it.
    bool Depleted() const;
    std::vector<engine::Ref<HarvestableController>> subscribed_;
};

} // namespace game
