#pragma once
// A worker character employed by a harvest building: it walks from the
// building's stack box to the nearest harvestable of the building's produce,
// harvests until it carries its load, walks back and drops the load into the
// box, then starts again. With the box full, or nothing to harvest, it waits
// in a queue behind the box.
#include <cstdint>
#include <optional>
#include <string>

#include "core/data/CampRecords.h"
#include "engine/math/Vector3.h"
#include "engine/object/ComponentT.h"
#include "engine/object/Ref.h"
#include "world/camera/HighlightableObject.h"
#include "world/characters/NPCController.h"

namespace game {

class BuildingHarvestController;
class HarvestableController;
class HarvesterController;

class NPCWorkerController : public engine::ComponentT<NPCWorkerController, HighlightableObject> {
public:
    enum class State { Idle = 0, GotoHarvest = 1, Harvest = 2, GotoDropHarvest = 3 };

    // ---- authored ----
    /// Animator trigger played when the worker is highlighted.
    std::string SelectAnimationTrigger = "Select";

    // ---- run-time state ----
    State CurrentState = State::Idle;
    /// The employing building.
    engine::Ref<game::BuildingHarvestController> BuildingHarvestController;
    /// The worker kind's row (null until Init).
    const WorkerData* workerData = nullptr;
    engine::Ref<HarvesterController> harvester;
    /// The harvestable walked to or harvested, or none.
    engine::Ref<HarvestableController> harvestable;
    int32_t maxHarvestCarry = 0;
    /// Successful hits of this trip.
    int32_t currentHarvestCarry = 0;
    /// Items actually received this trip.
    int32_t realCarryAmount = 0;
    /// Place in the building's worker queue.
    int32_t index = 0;

    /// The locomotion.
    game::NPCController* NPCController() const { return npc_.Get(); }
    /// The worker record it embodies (none before Init).
    const std::optional<game::WorkerInstance>& WorkerInstance() const { return workerInstance_; }

    /// Binds the worker to its building and record (once), reads its kind and registers it.
    void Init(game::BuildingHarvestController* building, const game::WorkerInstance& workerInstance, int32_t index);
    /// Speed, carry and harvest speed from the kind raised by the upgrade tree.
    void RefreshStats();
    /// Its place in the queue behind the box (its own position when something is missing).
    engine::Vector3 GetIdlePosition() const;
    void SetState(State state);
    void Highlight() override;
    /// The harvester received items.
    void OnStackAdded(const std::string& produceId, int32_t amount);

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnTreeUpgrade(const std::string& node);
    void ReleaseHarvestable();
    void IdleStep();
    void GoToIdlePosition();
    void GotoHarvestStep();
    void HarvestStep();
    void GotoDropHarvestStep();
    bool IsHalted() const;

    engine::Ref<game::NPCController> npc_;
    std::optional<game::WorkerInstance> workerInstance_;
    bool subscribedTree_ = false;
};

} // namespace game
