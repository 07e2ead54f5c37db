// A sphere or capsule collider keeps what it works out of its transform's world
// rotation and scale (its radius, its segment's half) while the transform only
// moves. Every change that can alter them, on the object, up its chain or on
// the collider, comes between two steps; the world shapes read next must be
// the very bits a fresh copy of the hierarchy gives.
#include <cmath>
#include <functional>
#include <limits>
#include <ostream>
#include <string>

#include "engine/math/SameBits.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace physicstest {
namespace {

using engine::CapsuleCollider;
using engine::GameObject;
using engine::Quaternion;
using engine::SphereCollider;
using engine::Vector3;
using engine::WorldShape;

// Handles into the hierarchy under test: world over parent and other, and mover starting under
// parent with both colliders on it. A case reaches whatever it changes through these pointers, so
// it must leave the objects and the two colliders alive for the comparison that follows.
struct Rig {
    GameObject* world = nullptr; // an untouched root, so that a copy of it copies the chain below as it is
    GameObject* parent = nullptr;
    GameObject* other = nullptr; // another turned and scaled parent
    GameObject* mover = nullptr;
    SphereCollider* sphere = nullptr;
    CapsuleCollider* capsule = nullptr;
};

// The name also becomes the end of the test's name, so it has to be unique among the cases and
// hold only letters, digits and underscores. The change runs once, between two steps.
struct ShapeCase {
    const char* name;
    std::function<void(Rig&)> change;
};

// GoogleTest finds this by argument type and prints the name on a failure, in place of the raw
// bytes of the struct.
void PrintTo(const ShapeCase& c, std::ostream* os) {
    *os << c.name;
}

// Takes no tolerance: a radius worked out by another order of multiplications, off in its last
// bit, fails. The checks are EXPECTs, so one run reports every field that differs.
void ExpectSameShape(const WorldShape& got, const WorldShape& want, const std::string& what) {
    EXPECT_EQ(got.kind, want.kind) << what;
    EXPECT_TRUE(engine::SameBits(got.center, want.center)) << what << " centre";
    EXPECT_TRUE(engine::SameBits(got.radius, want.radius)) << what << " radius " << got.radius << " against "
                                                           << want.radius;
    EXPECT_TRUE(engine::SameBits(got.segmentA, want.segmentA)) << what << " segment start";
    EXPECT_TRUE(engine::SameBits(got.segmentB, want.segmentB)) << what << " segment end";
}

class KeptShape : public PhysicsTest, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(KeptShape, TheNextStepMeasuresTheShapesOfAFreshCopy) {
    Rig rig;
    rig.world = Make("world");
    rig.parent = Make("parent");
    rig.other = Make("other");
    rig.mover = Make("mover");
    rig.parent->transform()->SetParent(rig.world->transform(), false);
    rig.other->transform()->SetParent(rig.world->transform(), false);
    rig.mover->transform()->SetParent(rig.parent->transform(), false);
    // Set after the parenting, so these are values relative to each parent. The scales are uneven
    // and the turns are about several axes: with even scales a turn could leave the radius and
    // segment length as they were, and a stale value would pass.
    rig.parent->transform()->SetLocalPosition({1, 2, 3});
    rig.parent->transform()->SetLocalRotation(Quaternion::Euler(10, 20, 30));
    rig.parent->transform()->SetLocalScale({1, 2, 0.5f});
    rig.other->transform()->SetLocalRotation(Quaternion::Euler(0, 75, 5));
    rig.other->transform()->SetLocalScale({3, 1, 1});
    rig.mover->transform()->SetLocalPosition({0.3f, -1, 2});
    rig.mover->transform()->SetLocalRotation(Quaternion::Euler(-40, 5, 70));
    rig.mover->transform()->SetLocalScale({1, 1.5f, 0.75f});
    rig.sphere = AddSphere(rig.mover, 0.5f);
    // Off the origin, so the world centre depends on the chain's rotation and scale as well as on
    // the mover's position.
    rig.sphere->SetCenter({0, 0.2f, 0});
    rig.capsule = rig.mover->AddComponent<CapsuleCollider>();
    rig.capsule->SetRadius(0.3f);
    rig.capsule->SetCenter({0.1f, 1, 0});
    AddBody(rig.mover, true);
    // Measured, then moved and measured again: what the colliders keep is in use.
    Steps();
    rig.mover->transform()->Translate({0.5f, 0, -0.25f}, engine::Space::World);
    Steps();

    GetParam().change(rig);
    Steps();

    // Copied after the last step, so whatever the change and the step did to the transforms is in
    // both hierarchies and no expected numbers are needed. The copy starts at the root because the
    // mover's world values come from its whole chain of parents.
    GameObject* copy = engine::Instantiate(rig.world, nullptr, false);
    std::string path;
    // Built from the mover upwards, each name put in front: "mover", then "parent/mover", or
    // "other/mover" once a case has changed its parent. The root's own name is left out, as the
    // search starts at the copy's root. The loop ends only at world, so a case must keep the mover
    // somewhere below it.
    for (const engine::Transform* t = rig.mover->transform(); t != rig.world->transform(); t = t->parent())
        path = t->gameObject()->name() + (path.empty() ? "" : "/" + path);
    engine::Transform* twin = copy->transform()->Find(path);
    // An ASSERT, since the lines below dereference the twin.
    ASSERT_NE(twin, nullptr) << path;
    ExpectSameShape(rig.sphere->ComputeWorldShape(), twin->GetComponent<SphereCollider>()->ComputeWorldShape(),
                    "sphere");
    ExpectSameShape(rig.capsule->ComputeWorldShape(),
                    twin->GetComponent<CapsuleCollider>()->ComputeWorldShape(), "capsule");
    engine::DestroyImmediate(copy);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, KeptShape,
    ::testing::Values(
        ShapeCase{"Nothing", [](Rig&) {}},
        ShapeCase{"MoverMoved", [](Rig& r) { r.mover->transform()->SetPosition({4, -1, 2}); }},
        ShapeCase{"ParentMoved", [](Rig& r) { r.parent->transform()->SetLocalPosition({-3, 0.5f, 7}); }},
        ShapeCase{"ParentTurned",
                  [](Rig& r) { r.parent->transform()->SetLocalRotation(Quaternion::Euler(0, 90, 12)); }},
        ShapeCase{"ParentScaled", [](Rig& r) { r.parent->transform()->SetLocalScale({2, -1, 4}); }},
        ShapeCase{"WorldTurnedAboveAll", [](Rig& r) { r.world->transform()->Rotate({0, 30, 0}); }},
        ShapeCase{"MoverTurned", [](Rig& r) { r.mover->transform()->Rotate({15, 0, -3}); }},
        ShapeCase{"MoverScaledItself", [](Rig& r) { r.mover->transform()->SetLocalScale({0.5f, 3, 1}); }},
        ShapeCase{"MoverUnderAnotherParentKeepingItsWorldPlacement",
                  [](Rig& r) { r.mover->transform()->SetParent(r.other->transform(), true); }},
        ShapeCase{"MoverUnderAnotherParentKeepingItsLocalPlacement",
                  [](Rig& r) { r.mover->transform()->SetParent(r.other->transform(), false); }},
        ShapeCase{"ParentMovedOutOfTheFiniteAndBack",
                  [](Rig& r) {
                      engine::Transform* p = r.parent->transform();
                      // Saved and put back as it was, so the local position returns to the same
                      // bits. Rotation and scale never change here; only the place does.
                      const Vector3 was = p->localPosition();
                      p->SetLocalPosition({std::numeric_limits<float>::infinity(), 0, 0});
                      // A step taken while the place is infinite, followed by direct reads of both
                      // shapes, gives non-finite results the chance to be kept. Nothing of them
                      // may show once the parent is back.
                      engine::Physics::Simulate(0.02f);
                      (void)r.sphere->ComputeWorldShape();
                      (void)r.capsule->ComputeWorldShape();
                      p->SetLocalPosition(was);
                  }},
        ShapeCase{"CentresChanged",
                  [](Rig& r) {
                      // The radii and the segment's half stay right here, but the centres, and the
                      // segment's ends with them, must follow.
                      r.sphere->SetCenter({1, 0, 0});
                      r.capsule->SetCenter({0, 0, -1});
                  }},
        ShapeCase{"SphereRadiusChanged", [](Rig& r) { r.sphere->SetRadius(1.25f); }},
        ShapeCase{"CapsuleRadiusChanged", [](Rig& r) { r.capsule->SetRadius(0.6f); }},
        ShapeCase{"CapsuleHeightChanged", [](Rig& r) { r.capsule->SetHeight(3.5f); }},
        ShapeCase{"CapsuleDirectionChanged", [](Rig& r) { r.capsule->SetDirection(2); }},
        ShapeCase{"ChangedWhileDisabled",
                  [](Rig& r) {
                      // Both colliders are off while their own sizes and the parent's scale
                      // change.
                      r.capsule->SetEnabled(false);
                      r.sphere->SetEnabled(false);
                      r.capsule->SetHeight(4);
                      r.sphere->SetRadius(2);
                      r.parent->transform()->SetLocalScale({1, 1, 1});
                      // This step passes before the colliders are back on, so they must pick up
                      // changes made during a step they took no part in, and not return with the
                      // values kept from before.
                      engine::Physics::Simulate(0.02f);
                      r.capsule->SetEnabled(true);
                      r.sphere->SetEnabled(true);
                  }}),
    [](const ::testing::TestParamInfo<ShapeCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace physicstest
