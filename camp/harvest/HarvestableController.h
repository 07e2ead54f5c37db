#pragma once
// A resource source standing in the camp (a tree, a bush, a rock pile): it
// holds a number of stacks of one item kind. Harvesters hit it; after enough
// hits a stack is taken and produce pops out of it and flies to the
// harvester. A one-shot harvestable disappears for good when emptied
// (remembered under "harvest_" + its persistent id); the others stay emptied.
// Harvestables wait outside the land circle until the circle grows over them.
//
// Class-wide registries by item id let workers and the idle play find
// harvestables without searching the scene.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/data/CampRecords.h"
#include "core/ids/UniqueID.h"
#include "engine/math/Vector3.h"
#include "engine/object/ComponentT.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/util/Event.h"
#include "engine/util/OrderedMap.h"

namespace game {

class HarvesterController;
class HarvestableProduceController;
class ObjectShake;
class ContextUIAttacher;

class HarvestableController : public engine::ComponentT<HarvestableController> {
public:
    using OnStateChange = engine::Event<bool>;
    using ProduceList = std::vector<HarvestableProduceController*>;
    /// Receives the produce spawned for one taken stack.
    using ProduceCallback = std::function<void(const ProduceList&)>;
    using Registry = engine::OrderedMap<std::string, std::vector<engine::Ref<HarvestableController>>>;

    /// Save key prefix of a one-shot harvestable that was emptied.
    static constexpr const char* kHarvestKeyPrefix = "harvest_";

    // ---- authored ----
    /// Item id of the produce (and the registry key).
    std::string Id;
    /// Stacks when full.
    int32_t HarvestStacks = 1;
    /// Hits needed per stack after the first.
    int32_t HitsToHarvest = 1;
    /// Produce objects spawned per stack taken.
    int32_t SpawnProducePerHarvest = 1;
    /// One-shot: destroyed and remembered when emptied.
    bool DestroyIfDepleted = false;
    /// Shaker played on each visible hit.
    engine::Ref<game::ObjectShake> objectShake;
    /// Ready from the start, independent of the land circle.
    bool SetReadyAwake = false;
    /// Persistent id of the save key (the object's own when not set).
    engine::Ref<game::UniqueID> UniqueID;
    /// What harvesters' sphere overlaps find.
    engine::Ref<engine::Collider> Collider;
    /// The three looks: harvestable, emptied, locked outside the circle.
    engine::Ref<engine::GameObject> ReadyRender;
    engine::Ref<engine::GameObject> DepletedRender;
    engine::Ref<engine::GameObject> OutOfCircleRender;
    /// Effect and sound of a visible hit, and of emptying (empty: none).
    std::string HarvestVFX;
    std::string HarvestSFX;
    std::string OnDepleteVFX;
    std::string OnDepleteSFX;
    /// A building worker is walking to it.
    bool IsWorkerTarget = false;
    /// Raised on every readiness change.
    OnStateChange onStateChange;

    // ---- class-wide registries (keys are never removed) ----
    static engine::OrderedMap<std::string, const ItemData*>& CachedItemData();
    /// Every harvestable of each id created so far.
    static Registry& HarvestableControllers();
    /// The harvestables that have become ready inside the land circle.
    static Registry& InCircleHarvestableControllers();

    /// The nearest available harvestable of an id (a random id when empty); none when there
    /// is no such one.
    static HarvestableController* GetClosestHarvestable(const engine::Vector3& position, std::string_view Id,
                                                        bool inCircle);
    /// Every active registered harvestable strictly within range, in registry order.
    static std::vector<HarvestableController*> GetHarvestableInRange(const engine::Vector3& position, float range,
                                                                     bool inCircle);

    /// One hit of `count` (clamped to the stacks left); true when a stack was taken.
    virtual bool TryHarvest(HarvesterController* harvester, bool animateSpawn, int32_t count,
                            const ProduceCallback& callback);
    /// The ready look shows and stacks remain.
    virtual bool CanHarvest() const;
    /// Active, harvestable now, and no worker walks to it: what a harvester may be sent to
    /// (GetClosestHarvestable and the player's auto-play choose among these).
    bool IsAvailable() const;
    /// The squash of a visible hit.
    virtual void AnimateHarvest();
    /// Shows the look of the state and raises onStateChange; emptied one-shots go for good.
    virtual void SetReady(bool ready, bool animate);
    /// Where produce appears.
    virtual engine::Vector3 ProduceSpawnPosition();
    /// The produce of one stack, flying to `harvester`.
    ProduceList SpawnProduce(HarvesterController* harvester, bool animateSpawn);
    /// The land circle's change callback.
    void OnCircleChange(float currentRadius);

    int32_t GetCurrentStacks() const { return currentStacks; }
    /// Stacks left as a fraction of HarvestStacks.
    float GetStackPerc() const;
    bool IsToBeDestroyed() const { return isToBeDestroyed_; }
    bool IsInsideCircle() const { return isInsideCircle_; }
    int32_t GetCurrentHits() const { return currentHits; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    /// The creation steps shared with the pile (which runs its own set-up around them).
    void CreateHarvestable();
    void SetCurrentStacks(int32_t stacks) { currentStacks = stacks; }
    std::string HarvestKey() const;

    int32_t currentStacks = 0;
    int32_t currentHits = 0;
    bool firstSetReady = false;
    engine::Vector3 initialRenderReadyScale = engine::Vector3::one();
    engine::Ref<ContextUIAttacher> contextUIAttacher;

private:
    void SetReadyLooks(bool ready);
    void AnimateReadyScale(bool ready);
    void AttachContextUI();
    void DetachContextUI();
    void SubscribeToCircle();
    void UnsubscribeFromCircle();

    bool isToBeDestroyed_ = false;
    bool readyShown_ = false;
    bool isInsideCircle_ = false;
    bool subscribedToCircle_ = false;
};

} // namespace game
