#pragma once
// The carrying component of every harvesting character (the player, building
// workers, squad members). At its rate it hits every harvestable within its
// radius; the produce that comes out flies to it and each one adds an item to
// its wallet. It can show the carried items as a pile on the carrier, hand
// them to a stack box or an order box, and, for the player, mirror the wallet
// into the saved inventory.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/ProcessLocal.h"
#include "core/boot/GameLayers.h"
#include "engine/math/Vector3.h"
#include "engine/object/ComponentT.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/util/Event.h"
#include "engine/util/OrderedMap.h"

namespace game {

class HarvestableController;
class HarvestableProduceController;
class HPController;
class NPCController;
class StackBox;

class HarvesterController : public engine::ComponentT<HarvesterController> {
public:
    /// Item id to count: the carried stock.
    using Wallet = engine::OrderedMap<std::string, int32_t>;
    using OnStackAdded = engine::Event<const std::string&, int32_t>;
    using OnPositiveHit = engine::Event<HarvesterController&>;

    // ---- authored ----
    /// Reach of a hit, units (the player's and workers' are set at run time).
    float HarvestRadius = 1.0f;
    /// Hit passes per second.
    float HarvestSpeed = 1.0f;
    /// No automatic hits each frame.
    bool DisableAutoHarvest = false;
    /// Collected produce becomes a pile on the carrier.
    bool Display3dStack = false;
    /// The wallet mirrors the global inventory (the player).
    bool SyncWithGlobalInventory = false;
    /// Haptic feedback on visible hits.
    bool IsPlayer = false;
    /// Where basic produce flies to (the own transform when unset).
    engine::Ref<engine::Transform> CollectPivot;
    /// Parent of the 3D pile; where pile produce flies to (the own transform when unset).
    engine::Ref<engine::Transform> StackPivot;
    /// Pile items per row.
    int32_t stackColumn = 1;
    /// Effect and sound of a visible hit pass.
    std::string HarvestVFX;
    std::string HarvestSFX;
    /// Animator trigger set on a visible hit pass.
    std::string HarvestAnimationTrigger = "Attack";
    /// Height reference of the hit effect.
    engine::Ref<engine::GameObject> Pivot;
    /// Raised on every addition to the wallet (item id, amount).
    OnStackAdded onStackAdded;
    /// Raised after every hit pass that took a stack, for every harvester.
    static inline ProcessLocal<OnPositiveHit> onPositiveHit{"HarvesterController::onPositiveHit"};

    // ---- run-time state ----
    /// Seconds since the scene was loaded, of the last hit pass that found a harvestable.
    float currentHarvestTime = 0.0f;
    /// The 3D pile, bottom first.
    std::vector<engine::Ref<engine::GameObject>> stackedObjects;
    /// The next free pile cell.
    int32_t stackX = 0;
    int32_t stackY = 0;

    /// A hit pass when the rate allows one.
    bool TryHarvest(const engine::Vector3& position);
    /// One hit pass now; true when any stack was taken.
    virtual bool Harvest(const engine::Vector3& position);
    /// Counts `amount` of an item (the inventory too when synced).
    void AddStacks(const std::string& produceId, int32_t amount);
    /// Counts a collected produce object, then destroys it or piles it.
    void AddStacks(HarvestableProduceController& produce, int32_t amount);
    /// Holds at least amount of the item (the inventory when synced).
    bool Has(std::string_view produceId, int32_t amount) const;
    /// Removes up to amount of the item and the top pile items; returns what was removed.
    int32_t RemoveStacks(const std::string& produceId, int32_t amount);
    /// The wallet itself (live).
    Wallet& GetWallet() { return collectedHarvestProduce; }
    const Wallet& GetWallet() const { return collectedHarvestProduce; }
    /// Hands the stock to a stack box, one item at a time while it has room; only what the
    /// box took leaves the wallet (and the inventory, when synced).
    void DropHarvestsToBox(StackBox& stackBox);
    /// Piles an object on the carrier.
    virtual void Stack3D(engine::GameObject& object);
    /// Destroys the pile.
    void Cleanup3DStack();
    int32_t GetStackedObjectCount() const { return static_cast<int32_t>(stackedObjects.size()); }
    engine::Transform* GetCollectPivot() const;
    engine::Transform* GetStackPivot() const;
    NPCController* GetNPCController() const;

protected:
    void Start() override;
    void Update() override;
    /// The gates of automatic harvesting that every harvester shares.
    bool IsWorldAnimating() const;
    /// The feedback of a visible pass that took a stack: haptic tap, animator trigger, sound.
    void PlayHitFeedback(bool withHaptic);
    void TakeInventoryCopy();
    engine::Vector3 OwnPosition() const { return transform()->position(); }

    Wallet collectedHarvestProduce;
    engine::Ref<NPCController> npc_;
    engine::Ref<HPController> hp_;
    std::vector<engine::Collider*> overlapBuffer_;
    std::vector<engine::Collider*> hitBuffer_;
    KeptLayerMask harvestableMask_;

private:
    bool IsDead() const;
    void SpawnHitEffect(float reachFactor);
    void PopTopPileObject();
};

/// A harvester that works around its collect point, keeps the harvestables in reach,
/// shows a ground ring and piles produce loosely.
class HarvesterPileController : public engine::ComponentT<HarvesterPileController, HarvesterController> {
public:
    /// The ring effect under the collect point.
    engine::Ref<engine::GameObject> VFXInstance;
    /// The harvestables in reach this frame.
    std::vector<engine::Ref<HarvestableController>> selectedHarvestables;

    /// Lists the harvestables around position that can be harvested.
    void BuildHarvestableList(const engine::Vector3& position);
    bool Harvest(const engine::Vector3& position) override;
    void Stack3D(engine::GameObject& object) override;

protected:
    void Update() override;

private:
    /// The list walked by a pass (hits may change the selection); kept to avoid allocating.
    std::vector<engine::Ref<HarvestableController>> hitList_;
};

} // namespace game
