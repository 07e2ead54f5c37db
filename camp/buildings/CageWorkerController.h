#pragma once
// A cage holding a group of workers in the camp. Once reachable (inside the
// healed land circle, when so configured) its widget offers to free them for
// gems or a rewarded video; freeing creates random workers for a named harvest
// building, where they walk out of the cage. A freed cage never comes back
// ("worker_cage_" + the persistent id).
#include <cstdint>
#include <string>

#include "engine/object/ComponentT.h"
#include "engine/object/Ref.h"

namespace game {

class BuildingHarvestController;
class ContextUIAttacher;
class UniqueID;

class CageBaseWorkerController : public engine::ComponentT<CageBaseWorkerController> {
public:
    /// Freed by a rewarded video rather than gems.
    bool IsRV = false;
    int32_t WorkerCount = 0;
    /// Gems per worker.
    int32_t HCPricePerWorker = 0;
    /// The cage can be freed now.
    bool IsUnlocked = false;

    /// WorkerCount x HCPricePerWorker to the nearest multiple of 5, halves up.
    int32_t GetHCPrice() const;
    /// Whether a release now would seat at least one worker (asked before charging).
    virtual bool CanRelease() const { return false; }
    /// Frees the workers; false (and the cage kept) when none could be made.
    virtual bool Release() { return false; }
};

class CageWorkerController : public engine::ComponentT<CageWorkerController, CageBaseWorkerController> {
public:
    static constexpr const char* kCagePrefix = "worker_cage_";

    /// Id of the harvest building that receives the workers.
    std::string AutoAssignBuildingId;
    bool IsToggledByCircle = false;
    engine::Ref<game::UniqueID> UniqueID;
    engine::Ref<game::ContextUIAttacher> ContextUIAttacher;

    /// The first live harvest building of AutoAssignBuildingId, or null.
    BuildingHarvestController* GetBuilding() const;
    bool CanRelease() const override;
    /// Creates WorkerCount random workers for the building, spawning at the cage; those no
    /// slot takes are pooled. Saves the cage as freed and removes it.
    bool Release() override;
    void OnCircleChange(float diameter);
    std::string CageKey() const;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void AttachWidget();
    void Unsubscribe();
    bool subscribed_ = false;
};

} // namespace game
