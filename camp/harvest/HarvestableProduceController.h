#pragma once
// A produce object: the visible item that pops out of a harvestable (or an
// enemy group, or a chest) when a stack is taken, lies a moment, then flies to
// its harvester and is counted there as one carried item. The basic produce
// flies to the harvester's collect point; the pile produce to the top of the
// carried pile, with a stop distance that grows with the pile.
#include <string>
#include <string_view>

#include "engine/math/Vector3.h"
#include "engine/object/ComponentT.h"
#include "engine/object/Ref.h"
#include "engine/physics/Rigidbody.h"

namespace game {

class HarvesterController;

class HarvestableProduceController : public engine::ComponentT<HarvestableProduceController> {
public:
    /// Starting flight speed, units per second, and its growth per second of flight.
    static constexpr float kStartAcceleration = 10.0f;
    static constexpr float kAccelerationGrowth = 50.0f;

    // ---- authored ----
    /// Scales the upward pop speed.
    float AnimationForceMult = 1.0f;
    /// Seconds before the object starts flying; counts down.
    float CollectionDelay = 2.2f;
    /// Destroyed on collection even when the harvester shows a 3D pile.
    bool ForceDestroyOnCollection = false;

    // ---- run-time state ----
    /// The object's body, fetched at creation.
    engine::Ref<engine::Rigidbody> rg;
    /// The harvester it flies to.
    engine::Ref<HarvesterController> harvesterController;
    /// Current flight speed, units per second.
    float acceleration = kStartAcceleration;

    /// The item id it stands for.
    const std::string& id() const { return id_; }

    /// Starts the object: called by every spawner right after creating it.
    virtual void Spawn(std::string_view id, const engine::Vector3& fromPos, HarvesterController* harvester,
                       bool animateSpawn);
    /// Ends the resting phase: physics off, a spin, no shadows.
    virtual void Select();
    /// One physics step of the flight.
    virtual void MoveToHarvestCollector();
    /// Squared distance under which the object is collected.
    virtual float MinCollectionDistance() const;
    /// From the body to the flight's target.
    virtual engine::Vector3 GetMoveDistance() const;

    /// Counts it at once on its harvester.
    void ForceCollection();
    /// Leaves only the visual object: removes this component, the body and the collider.
    void Cleanup();
    void DisablePhysics();
    void DisableShadows();
    /// The object was counted by its harvester.
    bool IsCollected() const { return collected_; }

protected:
    void Awake() override;
    void Update() override;
    void FixedUpdate() override;
    engine::Vector3 BodyPosition() const;

private:
    std::string id_;
    bool collected_ = false;
};

/// Produce that flies to the top of the harvester's carried pile.
class HarvestablePileProduceController
    : public engine::ComponentT<HarvestablePileProduceController, HarvestableProduceController> {
public:
    /// Height of the flight's target above the stack pivot.
    float MoveDistanceYOffset = -0.4f;

    float MinCollectionDistance() const override;
    engine::Vector3 GetMoveDistance() const override;
};

} // namespace game
