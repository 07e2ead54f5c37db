// A transform keeps its local-to-world and world-to-local matrices until it or
// an ancestor changes. These cases read the world values, change something up
// the chain (placement, parent) and check the values read next against the
// matrices built from scratch.
#include <gtest/gtest.h>

#include "engine/loop/Engine.h"
#include "engine/math/Matrix4x4.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"

namespace {

using namespace engine;

class TransformCacheTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::Reset(); }
    void TearDown() override { Engine::Reset(); }

    static Transform* Make(const char* name, Transform* parent = nullptr) {
        Transform* t = GameObject::Create(name)->transform();
        if (parent != nullptr) t->SetParent(parent, false);
        return t;
    }

    /// The chain's matrix computed from the local values alone.
    static Matrix4x4 FromScratch(const Transform* t) {
        Matrix4x4 m = Matrix4x4::TRS(t->localPosition(), t->localRotation(), t->localScale());
        return t->parent() ? FromScratch(t->parent()) * m : m;
    }

    static void ExpectMatches(const Transform* t) {
        Matrix4x4 expected = FromScratch(t);
        Matrix4x4 actual = t->localToWorldMatrix();
        Matrix4x4 inverse = t->worldToLocalMatrix();
        Matrix4x4 expectedInverse = expected.inverse();
        for (int r = 0; r < 4; ++r) {
            for (int c = 0; c < 4; ++c) {
                EXPECT_NEAR(actual.m(r, c), expected.m(r, c), 1e-4f) << t->gameObject()->name();
                EXPECT_NEAR(inverse.m(r, c), expectedInverse.m(r, c), 1e-4f) << t->gameObject()->name();
            }
        }
        Vector3 p = expected.MultiplyPoint3x4({0, 0, 0});
        EXPECT_NEAR(t->position().x, p.x, 1e-4f);
        EXPECT_NEAR(t->position().y, p.y, 1e-4f);
        EXPECT_NEAR(t->position().z, p.z, 1e-4f);
        Vector3 back = t->InverseTransformPoint(t->TransformPoint({1, 2, 3}));
        EXPECT_NEAR(back.x, 1.0f, 1e-3f);
        EXPECT_NEAR(back.y, 2.0f, 1e-3f);
        EXPECT_NEAR(back.z, 3.0f, 1e-3f);
    }
};

TEST_F(TransformCacheTest, AChangeUpTheChainReachesEveryDescendant) {
    Transform* top = Make("top");
    Transform* middle = Make("middle", top);
    Transform* leaf = Make("leaf", middle);
    Transform* sibling = Make("sibling", middle);
    middle->SetLocalPosition({1, 0, 0});
    leaf->SetLocalPosition({0, 2, 0});
    sibling->SetLocalPosition({0, 0, 3});
    ExpectMatches(leaf);
    ExpectMatches(sibling);

    top->SetPosition({5, 0, 0});
    ExpectMatches(leaf);
    top->SetRotation(Quaternion::Euler({0, 90, 0}));
    ExpectMatches(leaf);
    ExpectMatches(sibling);
    // Only the middle one read between two changes of the top: the leaf still follows.
    middle->SetLocalScale({2, 2, 2});
    ExpectMatches(middle);
    top->SetLocalScale({1, 3, 1});
    top->Rotate({0, 0, 30});
    ExpectMatches(leaf);
    ExpectMatches(sibling);
    // A change below leaves the ones above alone.
    leaf->Translate({1, 0, 0}, Space::Self);
    ExpectMatches(leaf);
    ExpectMatches(middle);
}

TEST_F(TransformCacheTest, AReparentedTransformFollowsItsNewParentOnly) {
    Transform* a = Make("a");
    Transform* b = Make("b");
    a->SetPosition({10, 0, 0});
    b->SetPosition({0, 0, 10});
    b->SetRotation(Quaternion::Euler({0, 45, 0}));
    Transform* child = Make("child", a);
    Transform* grandchild = Make("grandchild", child);
    grandchild->SetLocalPosition({1, 1, 1});
    ExpectMatches(grandchild);

    child->SetParent(b, false);  // keeps its local placement: the world one changes
    ExpectMatches(grandchild);
    a->SetPosition({-10, 0, 0});
    ExpectMatches(grandchild);
    b->SetPosition({0, 5, 10});
    ExpectMatches(grandchild);

    Vector3 before = grandchild->position();
    child->SetParent(a, true);  // keeps its world placement
    EXPECT_NEAR(grandchild->position().x, before.x, 1e-4f);
    EXPECT_NEAR(grandchild->position().y, before.y, 1e-4f);
    EXPECT_NEAR(grandchild->position().z, before.z, 1e-4f);
    ExpectMatches(grandchild);
    child->SetParent(nullptr, true);
    a->SetPosition({100, 0, 0});
    ExpectMatches(grandchild);
    EXPECT_NEAR(grandchild->position().x, before.x, 1e-4f);
}

// A child's world rotation and scale are kept with its matrix: a turn, scale or new parent
// up the chain must reach them too, also below a transform read in between.
TEST_F(TransformCacheTest, WorldRotationAndScaleFollowTheChain) {
    Transform* top = Make("top");
    Transform* middle = Make("middle", top);
    Transform* leaf = Make("leaf", middle);
    auto expectRotation = [](const Transform* t) {
        Quaternion q = t->localRotation();
        for (const Transform* p = t->parent(); p != nullptr; p = p->parent()) q = p->localRotation() * q;
        Vector3 want = q * Vector3(1, 2, 3), got = t->rotation() * Vector3(1, 2, 3);
        EXPECT_NEAR(got.x, want.x, 1e-4f) << t->gameObject()->name();
        EXPECT_NEAR(got.y, want.y, 1e-4f) << t->gameObject()->name();
        EXPECT_NEAR(got.z, want.z, 1e-4f) << t->gameObject()->name();
    };
    auto expectScale = [](const Transform* t, Vector3 want) {
        Vector3 got = t->lossyScale();
        EXPECT_NEAR(got.x, want.x, 1e-4f) << t->gameObject()->name();
        EXPECT_NEAR(got.y, want.y, 1e-4f) << t->gameObject()->name();
        EXPECT_NEAR(got.z, want.z, 1e-4f) << t->gameObject()->name();
    };
    expectRotation(leaf);
    expectScale(leaf, {1, 1, 1});

    top->SetRotation(Quaternion::Euler({0, 90, 0}));
    expectRotation(leaf);
    middle->SetLocalScale({2, 2, 2});
    expectScale(leaf, {2, 2, 2});
    // Only the middle one read between two changes of the top: the leaf still follows.
    top->Rotate({0, 0, 30});
    expectRotation(middle);
    top->SetLocalScale({1, 3, 1});
    top->Rotate({30, 0, 0});
    expectRotation(leaf);
    expectScale(middle, {2, 6, 2});
    expectScale(leaf, {2, 6, 2});

    // Taken out of the chain: only its own values count.
    leaf->SetParent(nullptr, false);
    expectRotation(leaf);
    expectScale(leaf, {1, 1, 1});
    leaf->SetParent(middle, false);
    expectScale(leaf, {2, 6, 2});
    middle->SetLocalScale({1, 1, 1});
    expectScale(leaf, {1, 3, 1});
    expectRotation(leaf);
}

} // namespace
