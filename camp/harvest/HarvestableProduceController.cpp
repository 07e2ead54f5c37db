/*
 * Carries a produce object from its pop-out to its count on a harvester. Spawn launches it or sets
 * it down still, Update counts CollectionDelay down, and once that is negative FixedUpdate flies
 * the object to the harvester step by step. The last step calls ForceCollection, which hands the
 * object to AddStacks; that destroys it or strips it with Cleanup for the carried pile. The pile
 * variant changes only the target and the stop distance.
 */
#include "camp/harvest/HarvestableProduceController.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "camp/CampFeedback.h"
#include "camp/harvest/HarvesterController.h"
#include "core/util/Utils.h"
#include "engine/loop/Time.h"
#include "engine/object/Lifetime.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/util/Random.h"
#include "fx/audio/AudioController.h"

namespace game {

namespace {
constexpr float kPopSideSpeed = 5.0f;
constexpr float kPopUpSpeed = 30.0f;
constexpr float kSpawnSpin = 100.0f;
constexpr float kSelectSpin = 10.0f;
constexpr float kTinyLength = 0.00001f;
} // namespace

void HarvestableProduceController::Awake() { rg = GetComponent<engine::Rigidbody>(); }

engine::Vector3 HarvestableProduceController::BodyPosition() const {
    // Flight steps place the body, so distances are measured from it; the transform serves objects
    // without one.
    return rg ? rg->position() : transform()->position();
}

void HarvestableProduceController::Spawn(std::string_view id, const engine::Vector3& fromPos,
                                         HarvesterController* harvester, bool animateSpawn) {
    id_ = std::string(id);
    harvesterController = harvester;
    transform()->SetPosition(fromPos);
    if (rg) rg->SetPosition(fromPos);
    // Without the pop the object stays where it was put, so gravity goes off at once or it could
    // fall during the delay.
    if (!animateSpawn) {
        DisablePhysics();
        DisableShadows();
        return;
    }
    if (!rg) return;
    const engine::Vector3 r = engine::Random::insideUnitSphere();
    const float length = r.magnitude();
    // Dividing by the full 3D length keeps the sideways speed at 5 or less: r = (0.3, 0, 0.4) has
    // length 0.5 and gives 3 and 4. A length near zero pops straight up instead of dividing by
    // zero.
    const float dx = length <= kTinyLength ? 0.0f : r.x / length;
    const float dz = length <= kTinyLength ? 0.0f : r.z / length;
    rg->AddForce({kPopSideSpeed * dx, kPopUpSpeed * AnimationForceMult, kPopSideSpeed * dz},
                 engine::ForceMode::VelocityChange);
    rg->AddTorque(engine::Random::insideUnitSphere().normalized() * kSpawnSpin,
                  engine::ForceMode::VelocityChange);
}

void HarvestableProduceController::Update() {
    if (CollectionDelay <= 0.0f) return;
    CollectionDelay -= engine::Time::deltaTime();
    if (CollectionDelay > 0.0f) return;
    // A countdown that lands exactly on 0 (a delay of whole frames) would neither fly
    // nor count down again, and the item would never be collected.
    if (CollectionDelay == 0.0f) CollectionDelay = -std::numeric_limits<float>::min();
    if (Utils::IsVisible(transform()->position())) {
        Select();
    } else {
        DisablePhysics();
    }
}

void HarvestableProduceController::Select() {
    DisablePhysics();
    if (rg) rg->AddTorque(engine::Random::onUnitSphere() * kSelectSpin, engine::ForceMode::VelocityChange);
    DisableShadows();
}

void HarvestableProduceController::FixedUpdate() {
    if (CollectionDelay < 0.0f && !collected_) MoveToHarvestCollector();
}

void HarvestableProduceController::MoveToHarvestCollector() {
    if (!harvesterController) {
        engine::Destroy(gameObject());
        return;
    }
    const float dt = engine::Time::fixedDeltaTime();
    const engine::Vector3 d = GetMoveDistance();
    // acceleration is a speed here: with dt 0.02 the first step is 10 * 0.02 = 0.2 units, and the
    // speed then grows by 1 to 11. The direction is measured anew each step, so a moving harvester
    // is followed.
    const engine::Vector3 step = d.normalized() * (acceleration * dt);
    const engine::Vector3 moved = BodyPosition() + step;
    // The body is this object's own: placing it places the transform.
    if (rg) {
        rg->SetPosition(moved);
    } else {
        transform()->SetPosition(moved);
    }
    acceleration += dt * kAccelerationGrowth;
    if (d.sqrMagnitude() < MinCollectionDistance()) {
        // Visibility is read first because collection may destroy this object or move it into the
        // pile.
        const bool onScreen = Utils::IsVisible(transform()->position());
        ForceCollection();
        if (onScreen) AudioController::TryPlay2D("pop", true);
    }
}

float HarvestableProduceController::MinCollectionDistance() const { return 1.0f; }

engine::Vector3 HarvestableProduceController::GetMoveDistance() const {
    const engine::Transform* pivot = harvesterController ? harvesterController->GetCollectPivot() : transform();
    return pivot->position() - BodyPosition() + engine::Vector3(0.0f, 2.0f, 0.0f);
}

void HarvestableProduceController::ForceCollection() {
    if (collected_ || !harvesterController) return;
    // Set before AddStacks, whose listeners could otherwise get the same object counted a second
    // time.
    collected_ = true;
    harvesterController->AddStacks(*this, 1);
}

void HarvestableProduceController::Cleanup() {
    if (auto* collider = GetComponent<engine::Collider>()) engine::Destroy(collider);
    if (rg) engine::Destroy(rg.Get());
    engine::Destroy(this);
}

void HarvestableProduceController::DisablePhysics() {
    if (!rg) return;
    // The body itself stays, so Select can still spin it and the flight can still place it.
    rg->SetDetectCollisions(false);
    rg->SetUseGravity(false);
}

void HarvestableProduceController::DisableShadows() {
    for (engine::MeshRenderer* r : gameObject()->GetComponentsInChildren<engine::MeshRenderer>(true)) {
        r->SetShadowCastingMode(engine::ShadowCastingMode::Off);
    }
}

// ---- pile produce ----

float HarvestablePileProduceController::MinCollectionDistance() const {
    const int32_t stacked = harvesterController ? harvesterController->GetStackedObjectCount() : 0;
    // This is a squared distance: offset -0.4 with 10 objects piled gives 0.4 + 0.1 + 0.5 = 1, so
    // 1 unit, and the cap of 10 means about 3.2 units however tall the pile.
    return std::min(std::abs(MoveDistanceYOffset) + 0.1f + 0.05f * static_cast<float>(stacked), 10.0f);
}

engine::Vector3 HarvestablePileProduceController::GetMoveDistance() const {
    const engine::Transform* pivot = harvesterController ? harvesterController->GetStackPivot() : transform();
    return pivot->position() - BodyPosition() + engine::Vector3(0.0f, MoveDistanceYOffset, 0.0f);
}

STONECLAW_COMPONENT(HarvestableProduceController, FIELD(AnimationForceMult), FIELD(CollectionDelay),
                    FIELD(ForceDestroyOnCollection));

STONECLAW_COMPONENT_BASE(HarvestablePileProduceController, HarvestableProduceController, FIELD(MoveDistanceYOffset));

} // namespace game
