#pragma once
// Drops chests near the player while they roam the camp: a frame clock drops
// one every period while none stands (the first after half a period), and a
// successful harvesting hit may drop one sooner (it replaces a standing one).
// Which chest drops follows the player level and the running spawn count
// (GameConfig::ChestSpawnParameters); so does its payment: free, a video or
// gems. The count is saved; both clocks are process-wide and not saved.
#include <cstdint>
#include <functional>
#include <string>

#include "core/ProcessLocal.h"
#include "engine/loop/Routine.h"
#include "engine/object/ComponentT.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

namespace game {

class ChestMinigameController;
class ChestRVController;
class HarvesterController;

class ChestRVSpawnController : public engine::ComponentT<ChestRVSpawnController> {
public:
    static constexpr const char* kSpawnCountKey = "rv_chest_spawn_count";
    /// Seconds of the arc a harvest-driven drop flies.
    static constexpr float kArcSeconds = 1.0f;
    static constexpr float kSpinDegreesPerSecond = 750.0f;

    /// Frame clock: time counted since the last drop.
    static inline ProcessLocal<float> frameSpawnTime{"ChestRVSpawnController::frameSpawnTime"};
    /// Real time since start-up of the last harvest-driven drop.
    static inline ProcessLocal<float> harvestSpawnTime{"ChestRVSpawnController::harvestSpawnTime"};

    // ---- run-time state ----
    /// The chest that dropped last and still stands.
    engine::Ref<engine::GameObject> spawnedChestInstance;
    /// Chests dropped so far (saved).
    int32_t spawnCount = 0;
    /// Every this many drops a video chest costs gems and a choice chest's take-all may be paid in gems.
    int32_t hcSpawnInterval = 0;
    float frameChestSpawnPeriod = 0.0f;
    float harvestChestSpawnPeriod = 0.0f;

    static ChestRVSpawnController* Instance();

    /// Recomputes the interval and periods (VIP or not); the id is ignored.
    void RefreshParameters(const std::string& id);
    /// Starts a drop when the level's video-chest row allows drops; whether it did.
    bool TrySpawnRVChest(bool animate, float delay);
    /// The harvesters' successful-hit listener: only the player's hits count.
    void OnPositiveHarvest(HarvesterController& harvesterController);
    /// Drops the chest of `prefabId` now (the developer console's chest cheat), paid as the
    /// spawn count says; null when the template cannot be made.
    engine::GameObject* DropNow(const std::string& prefabId, bool animate);

    static engine::Routine SpawnRVChest(engine::Ref<ChestRVSpawnController> self, float delay, bool animate);
    void SpawnChestRV(ChestRVController& chest, bool animate);
    void SpawnChestMinigame(ChestMinigameController& chest, bool animate);
    void AnimateSpawn(engine::GameObject& chest, bool animate, std::function<void()> onComplete);
    /// The configured template the count and level choose now, or empty.
    std::string ChooseChest() const;

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Land(engine::Ref<engine::GameObject> chest, const std::function<void()>& onComplete);
    bool subscribedNoAds_ = false;
};

} // namespace game
