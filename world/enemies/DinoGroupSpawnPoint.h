#pragma once
// Marks a place of the camp world where a wild herd is made from its row of
// the spawn sheet once its region is open: an enemy group with its members
// and, for a kind the player can collect, its egg dropper.
#include <string>

#include "engine/object/ComponentT.h"
#include "engine/object/Ref.h"

namespace game {

class EnemyGroupController;

class DinoGroupSpawnPoint : public engine::ComponentT<DinoGroupSpawnPoint> {
public:
    static constexpr const char* kGroupTemplate = "enemy_group_controller";
    /// Members stand on the integer offsets -3 to 2 around the point.
    static constexpr int kScatter = 3;

    // ---- authored ----
    /// The row id in the spawn sheet.
    std::string Id;
    bool HighlightOnUnlock = false;
    bool ShowArrowOnHighlight = false;

    // ---- run-time ----
    bool IsLocked = false;
    bool IsGenerated = false;
    engine::Ref<EnemyGroupController> enemyGroupController;

    /// Builds the group once (nothing while locked or when already built).
    void Generate();
    /// Shows or hides the group (tribe hunts hide a point while their elites stand there).
    void ToggleVisibility(bool enabled);

protected:
    void Start() override { Generate(); }
};

} // namespace game
