// A sphere or capsule the world has measured once is measured again by its core
// alone (centre, radius, segment ends), compared with and written over the shape
// the world holds. Each case changes, between two steps, something a core is
// worked out from; the world's answers to rays aimed at each collider must then
// be the very bits the collider's shape, worked out afresh, gives.
#include <functional>
#include <ostream>
#include <string>

#include "engine/math/SameBits.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace physicstest {
namespace {

using engine::CapsuleCollider;
using engine::Collider;
using engine::GameObject;
using engine::Quaternion;
using engine::SphereCollider;
using engine::Vector3;

constexpr int kSphereLayer = 8;
constexpr int kCapsuleLayer = 9;

struct Rig {
    GameObject* parent = nullptr;
    GameObject* ball = nullptr; // a sphere
    GameObject* pill = nullptr; // a capsule lying along its x axis, centred on its object
    SphereCollider* sphere = nullptr;
    CapsuleCollider* capsule = nullptr;
};

struct CoreCase {
    const char* name;
    std::function<void(Rig&)> change;
};

void PrintTo(const CoreCase& c, std::ostream* os) {
    *os << c.name;
}

// Rays from three sides at the centre of `fresh`, through the world and against `fresh` alone:
// hit or miss, point, normal and distance must agree bit for bit.
void ExpectWorldHoldsShape(const Collider& collider, int layer, const engine::WorldShape& fresh,
                           const std::string& what) {
    const Vector3 offsets[] = {{6, 0.25f, 0}, {0.125f, 7, -0.5f}, {-0.25f, 0.5f, -8}};
    for (const Vector3& offset : offsets) {
        const Vector3 origin = fresh.center + offset;
        const Vector3 direction = (fresh.center - origin).normalized();
        engine::SurfaceHit want;
        const bool wanted = engine::RaycastShape(fresh, origin, direction, 100.0f, want);
        engine::RaycastHit got;
        const bool hit = engine::Physics::Raycast(origin, direction, got, 100.0f, 1 << layer);
        ASSERT_EQ(hit, wanted) << what;
        if (!hit) continue;
        EXPECT_EQ(got.collider, &collider) << what;
        EXPECT_TRUE(engine::SameBits(got.point, want.point)) << what << " point";
        EXPECT_TRUE(engine::SameBits(got.normal, want.normal)) << what << " normal";
        EXPECT_TRUE(engine::SameBits(got.distance, want.distance)) << what << " distance";
    }
}

// The same against the collider's own shape as it works it out now.
void ExpectWorldHoldsFreshShape(const Collider& collider, int layer, const std::string& what) {
    ExpectWorldHoldsShape(collider, layer, collider.ComputeWorldShape(), what);
}

// The shape a collider just added to the same object, with the same authored shape, works out:
// it has kept nothing of the transform, so all of it is worked out afresh. It leaves before the
// world takes it in.
engine::WorldShape ShapeOfAFreshTwin(const SphereCollider& sphere) {
    auto* twin = sphere.gameObject()->AddComponent<SphereCollider>();
    twin->SetRadius(sphere.radius());
    twin->SetCenter(sphere.center());
    const engine::WorldShape shape = twin->ComputeWorldShape();
    twin->SetEnabled(false);
    return shape;
}

engine::WorldShape ShapeOfAFreshTwin(const CapsuleCollider& capsule) {
    auto* twin = capsule.gameObject()->AddComponent<CapsuleCollider>();
    twin->SetRadius(capsule.radius());
    twin->SetHeight(capsule.height());
    twin->SetDirection(capsule.direction());
    twin->SetCenter(capsule.center());
    const engine::WorldShape shape = twin->ComputeWorldShape();
    twin->SetEnabled(false);
    return shape;
}

class MeasuredCore : public PhysicsTest, public ::testing::WithParamInterface<CoreCase> {
protected:
    // Measured, then moved and measured again: the next measures go by the core.
    Rig MovedRig() {
        Rig rig;
        rig.parent = Make("parent", {1, 2, 3});
        rig.parent->transform()->SetLocalRotation(Quaternion::Euler(10, 20, 30));
        rig.parent->transform()->SetLocalScale({1, 2, 0.5f});
        rig.ball = Make("ball");
        rig.pill = Make("pill");
        rig.ball->SetLayer(kSphereLayer);
        rig.pill->SetLayer(kCapsuleLayer);
        rig.ball->transform()->SetParent(rig.parent->transform(), false);
        rig.pill->transform()->SetParent(rig.parent->transform(), false);
        rig.ball->transform()->SetLocalPosition({0.3f, -1, 2});
        rig.pill->transform()->SetLocalPosition({-2, 0.5f, 1});
        rig.pill->transform()->SetLocalRotation(Quaternion::Euler(-40, 5, 70));
        rig.sphere = AddSphere(rig.ball, 0.5f);
        rig.sphere->SetCenter({0, 0.2f, 0});
        rig.capsule = rig.pill->AddComponent<CapsuleCollider>();
        rig.capsule->SetRadius(0.3f);
        rig.capsule->SetHeight(2.5f);
        rig.capsule->SetDirection(0);
        AddBody(rig.ball, true);
        AddBody(rig.pill, true);
        Steps();
        rig.parent->transform()->Translate({0.5f, 0, -0.25f}, engine::Space::World);
        Steps();
        return rig;
    }
};

TEST_P(MeasuredCore, TheWorldHoldsTheShapeWorkedOutAfresh) {
    Rig rig = MovedRig();
    ExpectWorldHoldsFreshShape(*rig.sphere, kSphereLayer, "sphere before");
    ExpectWorldHoldsFreshShape(*rig.capsule, kCapsuleLayer, "capsule before");

    GetParam().change(rig);
    Steps();

    ExpectWorldHoldsFreshShape(*rig.sphere, kSphereLayer, "sphere");
    ExpectWorldHoldsFreshShape(*rig.capsule, kCapsuleLayer, "capsule");
}

// What a collider keeps of its transform between measures (its radius, its centre turned and
// scaled, a capsule's segment) must be what a collider that kept nothing works out.
TEST_P(MeasuredCore, TheWorldHoldsWhatAColliderThatKeptNothingWorksOut) {
    Rig rig = MovedRig();
    GetParam().change(rig);
    Steps();
    ExpectWorldHoldsShape(*rig.sphere, kSphereLayer, ShapeOfAFreshTwin(*rig.sphere), "sphere");
    ExpectWorldHoldsShape(*rig.capsule, kCapsuleLayer, ShapeOfAFreshTwin(*rig.capsule), "capsule");
    // Moved again without a turn: the measure goes by what it kept.
    rig.parent->transform()->Translate({-0.75f, 0.25f, 0.5f}, engine::Space::World);
    Steps();
    ExpectWorldHoldsShape(*rig.sphere, kSphereLayer, ShapeOfAFreshTwin(*rig.sphere), "sphere moved");
    ExpectWorldHoldsShape(*rig.capsule, kCapsuleLayer, ShapeOfAFreshTwin(*rig.capsule), "capsule moved");
}

INSTANTIATE_TEST_SUITE_P(
    Changes, MeasuredCore,
    ::testing::Values(
        CoreCase{"Nothing", [](Rig&) {}},
        CoreCase{"SetWhereTheyStand",
                 [](Rig& r) {
                     for (GameObject* go : {r.ball, r.pill}) go->transform()->SetPosition(go->transform()->position());
                 }},
        CoreCase{"Moved",
                 [](Rig& r) {
                     r.ball->transform()->SetPosition({4, -1, 2});
                     r.pill->transform()->SetPosition({-3, 1, 0.5f});
                 }},
        CoreCase{"ParentMoved", [](Rig& r) { r.parent->transform()->SetLocalPosition({-3, 0.5f, 7}); }},
        CoreCase{"TurnedOnTheSpot",
                 [](Rig& r) {
                     // The capsule's ends swing round its centre.
                     r.pill->transform()->Rotate({0, 0, 90});
                     r.ball->transform()->Rotate({0, 45, 0});
                 }},
        CoreCase{"ParentTurned", [](Rig& r) { r.parent->transform()->Rotate({0, 35, 5}); }},
        CoreCase{"Scaled",
                 [](Rig& r) {
                     r.ball->transform()->SetLocalScale({1, 3, 1});
                     r.pill->transform()->SetLocalScale({1, 1.5f, 1.5f});
                 }},
        CoreCase{"RadiiChanged",
                 [](Rig& r) {
                     r.sphere->SetRadius(1.25f);
                     r.capsule->SetRadius(0.6f);
                 }},
        CoreCase{"CapsuleLengthened", [](Rig& r) { r.capsule->SetHeight(4.0f); }},
        CoreCase{"CentresChanged",
                 [](Rig& r) {
                     r.sphere->SetCenter({1, 0, 0});
                     r.capsule->SetCenter({0, 0, -1});
                 }}),
    [](const ::testing::TestParamInfo<CoreCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace physicstest
