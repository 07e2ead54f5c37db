// The turn a body keeps from its last SetRotation, against every change that
// makes the same rotation work out to another local one.
#include <functional>
#include <ostream>
#include <string>

#include "engine/math/SameBits.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace physicstest {
namespace {

using engine::GameObject;
using engine::Physics;
using engine::Quaternion;

struct TurnCase {
    const char* name;
    // Changes the body's object `go` or its parents, and the same for its twin (a plain object
    // under the same parent, turned by its transform alone).
    std::function<void(GameObject* go, GameObject* twin, GameObject* other)> change;
};

void PrintTo(const TurnCase& c, std::ostream* os) {
    *os << c.name;
}

class KeptTurn : public PhysicsTest, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(KeptTurn, ASetAfterAChangeWorksTheRotationOutAfresh) {
    GameObject* parent = Make("parent", {1, 0, 0});
    parent->transform()->SetRotation(Quaternion::Euler(10, 20, 30));
    GameObject* other = Make("other");
    other->transform()->SetRotation(Quaternion::Euler(0, 75, 5));
    GameObject* go = Make("mover");
    GameObject* twin = Make("twin");
    go->transform()->SetParent(parent->transform(), false);
    twin->transform()->SetParent(parent->transform(), false);
    AddSphere(go, 0.5f);
    engine::Rigidbody* body = AddBody(go, true);
    const Quaternion asked(0.1f, 0.7f, 0.1f, 0.71f); // a little off unit length: the set normalises

    body->SetRotation(asked);
    twin->transform()->SetRotation(asked);
    EXPECT_TRUE(engine::SameBits(go->transform()->localRotation(), twin->transform()->localRotation()));
    // The same set again changes nothing, yet still reports the transform as moved.
    Physics::OverlapSphere({}, 0.1f);
    EXPECT_FALSE(engine::detail::AnyFollowedMoved());
    body->SetRotation(asked);
    EXPECT_TRUE(engine::detail::AnyFollowedMoved());
    EXPECT_TRUE(engine::SameBits(go->transform()->localRotation(), twin->transform()->localRotation()));

    GetParam().change(go, twin, other);
    body->SetRotation(asked);
    twin->transform()->SetRotation(asked);
    EXPECT_TRUE(engine::SameBits(go->transform()->localRotation(), twin->transform()->localRotation()));
    EXPECT_TRUE(engine::SameBits(go->transform()->rotation(), twin->transform()->rotation()));
}

INSTANTIATE_TEST_SUITE_P(
    Changes, KeptTurn,
    ::testing::Values(TurnCase{"TurnedByItsTransform",
                               [](GameObject* go, GameObject*, GameObject*) {
                                   go->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
                               }},
                      TurnCase{"ParentTurned",
                               [](GameObject* go, GameObject*, GameObject*) {
                                   go->transform()->parent()->SetRotation(Quaternion::Euler(40, 0, 0));
                               }},
                      TurnCase{"MovedUnderAnotherParent",
                               [](GameObject* go, GameObject* twin, GameObject* other) {
                                   go->transform()->SetParent(other->transform(), true);
                                   twin->transform()->SetParent(other->transform(), true);
                               }},
                      TurnCase{"Unparented",
                               [](GameObject* go, GameObject* twin, GameObject*) {
                                   go->transform()->SetParent(nullptr, true);
                                   twin->transform()->SetParent(nullptr, true);
                               }}),
    [](const ::testing::TestParamInfo<TurnCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace physicstest
