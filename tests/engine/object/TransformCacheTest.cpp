// A transform keeps its local-to-world and world-to-local matrices until it or
// an ancestor changes. These cases read the world values, change something up
// the chain (placement, parent) and check the values read next against the
// matrices built from scratch.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/loop/Engine.h"
#include "engine/math/Matrix4x4.h"
#include "engine/object/GameObject.h"
#include "engine/object/Lifetime.h"
#include "engine/object/MovedTransforms.h"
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

// A transform keeps a link to its parent's transform: every way an object gets or loses a parent
// (a copy's subtree, a copy placed under another parent or at the root, a detach) must leave the
// copies following their own chain, never the original's.
TEST_F(TransformCacheTest, ACopyFollowsItsOwnChainNeverTheOriginals) {
    Transform* holder = Make("holder");
    Transform* root = Make("root", holder);
    Transform* child = Make("child", root);
    Transform* grandchild = Make("grandchild", child);
    root->SetLocalPosition({1, 0, 0});
    child->SetLocalRotation(Quaternion::Euler({0, 30, 0}));
    grandchild->SetLocalPosition({0, 0, 2});
    Transform* other = Make("other");
    other->SetPosition({0, 4, 0});

    Transform* placed = Instantiate(root->gameObject(), other, false)->transform();
    Transform* loose = Instantiate(root->gameObject())->transform();
    EXPECT_EQ(placed->parent(), other);
    EXPECT_EQ(loose->parent(), nullptr);
    for (Transform* copy : {placed, loose}) {
        ASSERT_EQ(copy->childCount(), 1);
        Transform* copyChild = copy->GetChild(0);
        ASSERT_EQ(copyChild->childCount(), 1);
        EXPECT_EQ(copyChild->parent(), copy);
        EXPECT_EQ(copyChild->GetChild(0)->parent(), copyChild);
    }
    Transform* copyGrandchild = placed->GetChild(0)->GetChild(0);
    ExpectMatches(copyGrandchild);
    const Vector3 before = copyGrandchild->position();
    holder->SetPosition({-7, 0, 0});
    child->SetLocalRotation(Quaternion::Euler({0, 90, 0}));
    EXPECT_FLOAT_EQ(copyGrandchild->position().x, before.x);
    EXPECT_FLOAT_EQ(copyGrandchild->position().y, before.y);
    EXPECT_FLOAT_EQ(copyGrandchild->position().z, before.z);
    other->SetPosition({0, 8, 0});
    ExpectMatches(copyGrandchild);

    // With the original gone the copies still read only their own chain.
    Destroy(root->gameObject());
    Engine::Step();
    placed->GetChild(0)->SetLocalPosition({3, 0, 0});
    ExpectMatches(copyGrandchild);
    placed->DetachChildren();
    EXPECT_EQ(placed->childCount(), 0);
    Transform* detached = copyGrandchild->parent();
    EXPECT_EQ(detached->parent(), nullptr);
    other->SetPosition({0, 0, 0});
    ExpectMatches(copyGrandchild);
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

// The world values a transform keeps must be the very bits a chain computing them afresh
// gets: a copy of the hierarchy (same local values, nothing computed yet) is read against it.
class TransformCacheBitsTest : public TransformCacheTest {
protected:
    void SetUp() override {
        TransformCacheTest::SetUp();
        top = Make("top");
        middle = Make("middle", top);
        leaf = Make("leaf", middle);
        top->SetLocalPosition({1, 2, 3});
        top->SetLocalRotation(Quaternion::Euler({10, 20, 30}));
        top->SetLocalScale({1, 2, 0.5f});
        middle->SetLocalPosition({0.3f, -1, 2});
        middle->SetLocalRotation(Quaternion::Euler({-40, 5, 70}));
        middle->SetLocalScale({3, 1, 1});
        leaf->SetLocalPosition({2, 0.25f, -1});
        leaf->SetLocalRotation(Quaternion::Euler({0, 33, 0}));
    }

    static bool Same(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

    /// Every world value of `t` against the same one of its fresh twin, bit for bit.
    static void ExpectSameBits(const Transform* t, const Transform* twin, const char* step) {
        Quaternion q = t->rotation(), tq = twin->rotation();
        Vector3 s = t->lossyScale(), ts = twin->lossyScale();
        Vector3 p = t->position(), tp = twin->position();
        const float got[] = {q.x, q.y, q.z, q.w, s.x, s.y, s.z, p.x, p.y, p.z};
        const float want[] = {tq.x, tq.y, tq.z, tq.w, ts.x, ts.y, ts.z, tp.x, tp.y, tp.z};
        for (size_t i = 0; i < std::size(got); ++i) {
            EXPECT_TRUE(Same(got[i], want[i])) << step << " " << t->gameObject()->name() << " value " << i
                                               << ": " << got[i] << " against " << want[i];
        }
        Matrix4x4 m = t->localToWorldMatrix(), tm = twin->localToWorldMatrix();
        Matrix4x4 inv = t->worldToLocalMatrix(), tinv = twin->worldToLocalMatrix();
        for (size_t i = 0; i < 16; ++i) {
            EXPECT_TRUE(Same(m.data[i], tm.data[i])) << step << " " << t->gameObject()->name() << " matrix " << i;
            EXPECT_TRUE(Same(inv.data[i], tinv.data[i])) << step << " " << t->gameObject()->name() << " inverse " << i;
        }
    }

    /// Each transform against its twin in a copy of its root's hierarchy.
    void ExpectChainMatchesAFreshCopy(const char* step) {
        for (const Transform* t : {leaf, middle, top}) {
            std::string path;
            for (const Transform* n = t; n->parent() != nullptr; n = n->parent()) {
                path = n->gameObject()->name() + (path.empty() ? "" : "/" + path);
            }
            GameObject* copy = Instantiate(t->root()->gameObject(), nullptr, false);
            const Transform* twin = path.empty() ? copy->transform() : copy->transform()->Find(path);
            ASSERT_NE(twin, nullptr) << step << " " << path;
            ExpectSameBits(t, twin, step);
            DestroyImmediate(copy);
        }
    }

    /// Places the leaf at `target` in world space below the middle, as a step left it: its local
    /// position and the middle's kept inverse must be what the full inverse gives, bit for bit.
    void ExpectPlacedAsByTheFullInverse(const Vector3& target, const char* step) {
        leaf->SetPosition(target);
        const Vector3 want = middle->localToWorldMatrix().inverse().MultiplyPoint3x4(target);
        const Vector3 got = leaf->localPosition();
        EXPECT_EQ(std::memcmp(&got, &want, sizeof want), 0) << step;
        const Matrix4x4 kept = middle->worldToLocalMatrix(), full = middle->localToWorldMatrix().inverse();
        EXPECT_EQ(std::memcmp(kept.data.data(), full.data.data(), sizeof full.data), 0) << step;
    }

    /// Reads only the world positions below: the leaf keeps its position while its own
    /// matrix stays stale, so a change above must reach it all the same.
    void ReadPositions() {
        (void)leaf->position();
        (void)middle->position();
    }

    /// Reads the kept values of the middle and the leaf, so that a change must reach them.
    void ReadAll() {
        for (Transform* t : {middle, leaf}) {
            (void)t->rotation();
            (void)t->lossyScale();
            (void)t->position();
            (void)t->worldToLocalMatrix();
        }
    }

public:
    Transform* top = nullptr;
    Transform* middle = nullptr;
    Transform* leaf = nullptr;
};

struct ChainStep {
    const char* name;
    std::function<void(TransformCacheBitsTest&)> change;
};

// Every kind of change of the chain, each one a step of the cases below.
std::vector<ChainStep> ChainSteps() {
    return {
        {"top moves", [](auto& f) { f.top->SetPosition({-4, 7.5f, 0.1f}); }},
        {"middle moves", [](auto& f) { f.middle->SetLocalPosition({5, 5, -5}); }},
        {"leaf moves in world space", [](auto& f) { f.leaf->SetPosition({0.7f, 0.2f, 9}); }},
        // The leaf's world position is kept as it is placed, from a parent matrix not yet worked out.
        {"middle moves, then the leaf in world space", [](auto& f) {
             f.middle->SetLocalPosition({-2, 0.5f, 1.5f});
             f.leaf->SetPosition({3.3f, -0.6f, 4.1f});
         }},
        {"top turns", [](auto& f) { f.top->SetRotation(Quaternion::Euler({0, 90, 12})); }},
        {"middle turns about itself", [](auto& f) { f.middle->Rotate({15, 0, -3}); }},
        {"top scales", [](auto& f) { f.top->SetLocalScale({2, -1, 4}); }},
        {"middle scales", [](auto& f) { f.middle->SetLocalScale({0.5f, 0.5f, 2}); }},
        {"top turns to where it was", [](auto& f) { f.top->SetLocalRotation(f.top->localRotation()); }},
        {"leaf keeps its world rotation", [](auto& f) { f.leaf->SetRotation(f.leaf->rotation()); }},
        {"top moves and turns", [](auto& f) {
             f.top->Translate({1, 1, 1}, Space::Self);
             f.top->Rotate({0, 1, 0}, 45.0f, Space::World);
         }},
        {"middle leaves the chain keeping its world placement",
         [](auto& f) { f.middle->SetParent(nullptr, true); }},
        {"middle comes back keeping its world placement", [](auto& f) { f.middle->SetParent(f.top, true); }},
        {"middle comes back keeping its local placement", [](auto& f) {
             f.middle->SetParent(nullptr, false);
             f.middle->SetParent(f.top, false);
         }},
    };
}

// Each step changes the chain after every world value below was read (the kept ones must
// follow), then the same step is checked once more with nothing read in between.
TEST_F(TransformCacheBitsTest, KeptWorldValuesAreTheBitsOfAFreshChain) {
    for (const ChainStep& step : ChainSteps()) {
        ReadAll();
        step.change(*this);
        ExpectChainMatchesAFreshCopy(step.name);
        step.change(*this);
        ExpectChainMatchesAFreshCopy(step.name);
    }
}

// The same steps with only the world positions read before each: a position kept below a
// transform whose own matrix was never worked out must still follow a change above.
TEST_F(TransformCacheBitsTest, KeptPositionsFollowEveryChangeAboveThem) {
    for (const ChainStep& step : ChainSteps()) {
        ReadPositions();
        step.change(*this);
        ReadPositions();
        step.change(*this);
        ExpectChainMatchesAFreshCopy(step.name);
    }
}

// A followed transform taken off the list while its matrix is stale (nothing read it) must
// be reported again by the next change of it or above it, in the same order as ever, and
// read the same bits as a fresh chain.
TEST_F(TransformCacheBitsTest, AFollowedTransformTakenWhileStaleIsReportedByTheNextChange) {
    detail::SetFollower(leaf, 0);
    detail::SetFollower(middle, 1);
    std::vector<detail::MovedTransform> moved;
    auto reported = [&]() {
        detail::TakeMovedTransforms(moved);
        std::vector<Transform*> out;
        for (const auto& m : moved) out.push_back(m.transform);
        return out;
    };
    (void)reported();
    const std::vector<Transform*> below = {middle, leaf};
    for (const ChainStep& step : ChainSteps()) {
        Transform* root = middle->root();  // the middle itself once a step took it out
        root->SetLocalPosition(root->localPosition() + Vector3(0.5f, 0, 0));
        EXPECT_EQ(reported(), below) << step.name;  // both left stale
        step.change(*this);
        std::vector<Transform*> want = below;
        if (std::string(step.name).rfind("leaf", 0) == 0) want = {leaf};
        EXPECT_EQ(reported(), want) << step.name;
        if (middle->parent() != nullptr) {
            ExpectChainMatchesAFreshCopy(step.name);
            continue;
        }
        // A copy of a root normalises its rotation once more, which may move a last bit: the
        // chain is checked against its own local values instead.
        ExpectMatches(leaf);
        ExpectMatches(middle);
        const Quaternion own = middle->localRotation(), chain = own * leaf->localRotation();
        const Quaternion kept = middle->rotation(), keptBelow = leaf->rotation();
        EXPECT_EQ(std::memcmp(&kept, &own, sizeof own), 0) << step.name;
        EXPECT_EQ(std::memcmp(&keptBelow, &chain, sizeof chain), 0) << step.name;
    }
    // Taken stale twice over, then a setter that changes nothing up the chain.
    top->SetLocalPosition({1, 1, 1});
    (void)reported();
    top->SetLocalPosition({2, 2, 2});
    (void)reported();
    top->SetLocalRotation(top->localRotation());
    EXPECT_EQ(reported(), below);
    ExpectChainMatchesAFreshCopy("setter that changes nothing");
    EXPECT_TRUE(reported().empty());
    detail::SetFollower(leaf, -1);
    detail::SetFollower(middle, -1);
}

// A taker that reads matrices at once settles each transform it took after its reads: one it
// left stale must be reported by the next change of it or above it as if marked when taken,
// and one it read as well.
TEST_F(TransformCacheBitsTest, ATransformSettledAfterItsReadsIsReportedByTheNextChange) {
    struct Taker {
        const char* name;
        std::function<void(TransformCacheBitsTest&)> read; // as each one is taken
    };
    const Taker takers[] = {
        {"nothing read", [](auto&) {}},
        {"the middle read", [](auto& f) { (void)f.middle->localToWorldMatrix(); }},
        {"the leaf read", [](auto& f) { (void)f.leaf->localToWorldMatrix(); }},
    };
    for (const Taker& taker : takers) {
        detail::SetFollower(leaf, 0);
        detail::SetFollower(middle, 1);
        auto reported = [&]() {
            std::vector<Transform*> out;
            detail::MeasureMovedTransforms([&](const detail::MovedTransform& m) {
                EXPECT_EQ(m.follower, m.transform == leaf ? 0 : 1) << taker.name;
                taker.read(*this);
                out.push_back(m.transform);
            });
            return out;
        };
        (void)reported();
        const std::vector<Transform*> below = {middle, leaf};
        for (const ChainStep& step : ChainSteps()) {
            const std::string name = std::string(taker.name) + ", " + step.name;
            Transform* root = middle->root();
            root->SetLocalPosition(root->localPosition() + Vector3(0.5f, 0, 0));
            EXPECT_EQ(reported(), below) << name;
            step.change(*this);
            std::vector<Transform*> want = below;
            if (std::string(step.name).rfind("leaf", 0) == 0) want = {leaf};
            EXPECT_EQ(reported(), want) << name;
            top->SetLocalPosition(top->localPosition());
            EXPECT_EQ(reported(), middle->parent() != nullptr ? below : std::vector<Transform*>{}) << name;
        }
        EXPECT_TRUE(reported().empty()) << taker.name;
        detail::SetFollower(leaf, -1);
        detail::SetFollower(middle, -1);
        middle->SetParent(top, false);
    }
}

// The list of moved transforms grows while a step moves many: every one is reported once, in
// the order it moved, and one destroyed on the list is not.
TEST_F(TransformCacheTest, ManyMovedTransformsAreReportedInTheOrderTheyMoved) {
    constexpr int kMany = 300;
    std::vector<Transform*> all;
    for (int i = 0; i < kMany; ++i) {
        all.push_back(Make("moved"));
        detail::SetFollower(all.back(), i);
    }
    std::vector<detail::MovedTransform> moved;
    detail::TakeMovedTransforms(moved);
    std::vector<Transform*> want;
    for (int i = 0; i < kMany; ++i) {
        Transform* t = all[static_cast<size_t>((i * 7) % kMany)]; // 7 and 300 share no factor
        t->SetLocalPosition({static_cast<float>(i), 0, 0});
        want.push_back(t);
    }
    Transform* gone = want[150];
    want.erase(want.begin() + 150);
    DestroyImmediate(gone->gameObject());
    detail::TakeMovedTransforms(moved);
    std::vector<Transform*> got;
    for (const auto& m : moved) got.push_back(m.transform);
    EXPECT_EQ(got, want);
    detail::TakeMovedTransforms(moved);
    EXPECT_TRUE(moved.empty());
    EXPECT_FALSE(detail::AnyFollowedMoved());
}

// A move up the chain keeps the world rotation and scale below; a turn after it must still
// reach them, also where the move left a transform in between that held none of its own.
TEST_F(TransformCacheBitsTest, ATurnAfterAMoveReachesKeptValuesBelowATransformReadForItsMatrixOnly) {
    (void)leaf->rotation();
    (void)leaf->lossyScale();
    Transform* between = middle;
    (void)between->localToWorldMatrix();  // current, with no rotation or scale of its own kept
    top->SetPosition({3, 3, 3});
    top->SetRotation(Quaternion::Euler({0, 0, 90}));
    ExpectChainMatchesAFreshCopy("turn after move");
    top->SetPosition({-3, 0, 3});
    middle->SetLocalScale({1, 4, 1});
    ExpectChainMatchesAFreshCopy("scale after move");
}

// A parent moved to a non-finite place spoils the child's matrix; the child's kept scale must
// not survive that, nor the spoilt one the way back.
TEST_F(TransformCacheBitsTest, AParentMovedOutOfTheFiniteAndBackLeavesNoKeptScaleBehind) {
    const float inf = std::numeric_limits<float>::infinity();
    ReadAll();
    top->SetPosition({inf, 0, 0});
    ExpectChainMatchesAFreshCopy("top at infinity");
    top->SetPosition({1, 2, 3});
    ExpectChainMatchesAFreshCopy("top back");
    EXPECT_TRUE(std::isfinite(leaf->lossyScale().x));
}

// A move works out only the translation column, while the parent's translation is finite: each of
// its entries decides that, and one out of the finite has the whole matrix worked out instead.
TEST_F(TransformCacheBitsTest, EachEntryOfAParentsTranslationOutOfTheFiniteHasTheMatrixWorkedOutInFull) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct {
        const char* name;
        Vector3 place;
    } places[] = {{"x at infinity", {inf, 2, 3}}, {"y below minus infinity", {1, -inf, 3}}, {"z no number", {1, 2, nan}}};
    for (const auto& place : places) {
        ReadAll();
        top->SetPosition(place.place);
        ExpectChainMatchesAFreshCopy(place.name);
        top->SetPosition({1, 2, 3});
        ExpectChainMatchesAFreshCopy(place.name);
    }
}

// The translation of a moved child is summed from zero as the full product sums it: where every
// product of a row is a negative zero, the sum is a positive one.
TEST_F(TransformCacheBitsTest, AMoveWhoseProductsAreAllNegativeZerosSumsThemFromZero) {
    top->SetPosition({-0.0f, -0.0f, -0.0f});
    top->SetRotation(Quaternion::identity());
    top->SetLocalScale({1, 1, 1});
    middle->SetLocalRotation(Quaternion::identity());
    middle->SetLocalScale({1, 1, 1});
    ReadAll();
    middle->SetLocalPosition({-0.0f, -1, -1});
    ExpectChainMatchesAFreshCopy("negative zeros");
    EXPECT_FALSE(std::signbit(middle->localToWorldMatrix().m(0, 3)));
}

// A parent that only moves keeps the rest of its world-to-local and works out its translation
// again; whatever else changes it (a turn, a scale, a new parent, a place out of the finite, a
// translation of other signs) must have it worked out in full. A child placed in world space
// reads it, and must get the local position a full inverse gives.
TEST_F(TransformCacheBitsTest, AParentsWorldToLocalFollowsEveryChangeOfIt) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Step {
        const char* name;
        std::function<void(TransformCacheBitsTest&)> change;
    };
    const Step steps[] = {
        {"moves", [](auto& f) { f.middle->SetLocalPosition({0.5f, -2, 3}); }},
        {"moves again", [](auto& f) { f.middle->SetLocalPosition({0.75f, -1, 2.5f}); }},
        // The child's read works out the matrix again but not its inverse, which the placement needs.
        {"moves, and the child's position is read", [](auto& f) {
             f.middle->SetLocalPosition({1.25f, -3, 0.75f});
             (void)f.leaf->position();
         }},
        {"moves across an axis", [](auto& f) { f.middle->SetPosition({-0.75f, -1, 2.5f}); }},
        {"moves onto a negative zero", [](auto& f) { f.middle->SetLocalPosition({-0.0f, -1, -0.0f}); }},
        {"turns", [](auto& f) { f.middle->Rotate({0, 30, 0}); }},
        {"moves after turning", [](auto& f) { f.middle->SetLocalPosition({1, 1, 1}); }},
        {"scales", [](auto& f) { f.middle->SetLocalScale({2, -1, 0.5f}); }},
        {"moves with the top", [](auto& f) { f.top->SetLocalPosition({4, 4, 4}); }},
        {"leaves the chain", [](auto& f) { f.middle->SetParent(nullptr, true); }},
        {"moves as a root", [](auto& f) { f.middle->SetLocalPosition({3, 2, 1}); }},
        {"comes back", [](auto& f) { f.middle->SetParent(f.top, false); }},
        {"moves to infinity", [inf](auto& f) { f.middle->SetLocalPosition({inf, 0, 1}); }},
        {"moves back from infinity", [](auto& f) { f.middle->SetLocalPosition({1, 0, 1}); }},
        {"moves to no number", [nan](auto& f) { f.middle->SetLocalPosition({1, nan, 1}); }},
        {"moves back from no number", [](auto& f) { f.middle->SetLocalPosition({1, 0.5f, 1}); }},
        {"moves far", [](auto& f) { f.middle->SetLocalPosition({2e12f, 1, 1}); }},
        {"flattens", [](auto& f) { f.middle->SetLocalScale({1, 0, 1}); }},
        {"moves while flat", [](auto& f) { f.middle->SetLocalPosition({2, 0.5f, 1}); }},
        {"scales back", [](auto& f) { f.middle->SetLocalScale({1, 1, 1}); }},
        {"moves back to where it stood", [](auto& f) { f.middle->SetLocalPosition({0.75f, -1, 2.5f}); }},
    };
    const Vector3 target(2, -3, 0.5f);
    for (const Step& step : steps) {
        (void)middle->worldToLocalMatrix();
        step.change(*this);
        ExpectPlacedAsByTheFullInverse(target, step.name);
        if (middle->parent() != nullptr) ExpectChainMatchesAFreshCopy(step.name);
    }
}

// The world-to-local of a matrix neither turned nor scaled is written without the adjugate; it must
// be inverse()'s bits for every finite translation (zeros of either sign, the smallest and largest
// sizes) and be refused for anything else, however close to the identity's rotation and scale part.
TEST(TransformInverseTest, AnUnturnedInverseIsTheFullOneOrRefused) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float tiny = std::numeric_limits<float>::denorm_min();
    const float huge = std::numeric_limits<float>::max();
    struct Case {
        const char* name;
        Vector3 translation;
        int entry = -1; // an entry of the first three columns set to `value`, none for -1
        float value = 0.0f;
        float corner = 1.0f;
        bool taken = true;
    };
    const Case cases[] = {
        {"a plain place", {1739.2f, 1997.8f, 0}},
        {"negative places", {-3.5f, -0.25f, -7}},
        {"positive zeros", {0, 0, 0}},
        {"negative zeros", {-0.0f, -0.0f, -0.0f}},
        {"zeros of both signs among places", {-0.0f, 5, 0}},
        {"a place and zeros of both signs", {-2, 0, -0.0f}},
        {"the smallest sizes", {tiny, -tiny, 0}},
        {"the largest sizes", {huge, -huge, 2e12f}},
        {"an infinite place", {inf, 1, 2}, -1, 0.0f, 1.0f, false},
        {"a place of no number", {1, nan, 2}, -1, 0.0f, 1.0f, false},
        {"a negative zero off the diagonal", {1, 2, 3}, 1, -0.0f, 1.0f, false},
        {"a negative zero in the bottom row", {1, 2, 3}, 7, -0.0f, 1.0f, false},
        {"a scale", {1, 2, 3}, 5, 2.0f, 1.0f, false},
        {"a turn", {1, 2, 3}, 4, 0.5f, 1.0f, false},
        {"a bottom row that is not affine", {1, 2, 3}, 3, 0.25f, 1.0f, false},
        {"a corner other than one", {1, 2, 3}, -1, 0.0f, 2.0f, false},
    };
    // The signs of the zeros summed depend on the translation's signs and zeros alone: every class.
    std::vector<Case> all(std::begin(cases), std::end(cases));
    const float classes[] = {2.5f, -2.5f, 0.0f, -0.0f};
    for (float x : classes) {
        for (float y : classes) {
            for (float z : classes) all.push_back({"a class of signs and zeros", {x, y, z}});
        }
    }
    for (const Case& c : all) {
        Matrix4x4 m = Matrix4x4::identity();
        m.m(0, 3) = c.translation.x;
        m.m(1, 3) = c.translation.y;
        m.m(2, 3) = c.translation.z;
        m.m(3, 3) = c.corner;
        if (c.entry >= 0) m.data[static_cast<size_t>(c.entry)] = c.value;
        Matrix4x4 got;
        got.data.fill(42.0f);
        const Matrix4x4 before = got;
        ASSERT_EQ(detail::InvertUnturned(m, got), c.taken)
            << c.name << " " << c.translation.x << " " << c.translation.y << " " << c.translation.z;
        const Matrix4x4 want = c.taken ? m.inverse() : before;
        EXPECT_EQ(std::memcmp(got.data.data(), want.data.data(), sizeof want.data), 0)
            << c.name << " " << c.translation.x << " " << c.translation.y << " " << c.translation.z;
    }
}

// A UI object moved under an unscaled canvas has its inverse written without the adjugate; every
// place it is moved to, and every turn or scale that takes it out of that case and back, must leave
// the kept inverse, and the local position of a child placed in world space, as a full inverse
// gives them.
TEST_F(TransformCacheBitsTest, AnUnturnedParentsWorldToLocalFollowsEveryChangeOfIt) {
    const float inf = std::numeric_limits<float>::infinity();
    top->SetLocalPosition({540, 960, 0});
    top->SetLocalRotation(Quaternion::identity());
    top->SetLocalScale({1, 1, 1});
    middle->SetLocalRotation(Quaternion::identity());
    middle->SetLocalScale({1, 1, 1});
    leaf->SetLocalRotation(Quaternion::identity());
    struct Step {
        const char* name;
        std::function<void(TransformCacheBitsTest&)> change;
    };
    const Step steps[] = {
        {"moves", [](auto& f) { f.middle->SetPosition({1739.2f, 1997.8f, 0}); }},
        {"moves again", [](auto& f) { f.middle->SetPosition({120.5f, -33, 0}); }},
        {"moves onto the canvas centre", [](auto& f) { f.middle->SetLocalPosition({-0.0f, 0, -0.0f}); }},
        {"moves onto zeros", [](auto& f) { f.middle->SetLocalPosition({-540, -960, -0.0f}); }},
        {"moves far", [](auto& f) { f.middle->SetLocalPosition({2e12f, -1, 3}); }},
        {"moves to infinity", [inf](auto& f) { f.middle->SetLocalPosition({1, inf, 0}); }},
        {"moves back from infinity", [](auto& f) { f.middle->SetLocalPosition({1, 2, 0}); }},
        {"turns", [](auto& f) { f.middle->SetLocalRotation(Quaternion::Euler({0, 0, 30})); }},
        {"moves while turned", [](auto& f) { f.middle->SetLocalPosition({-7, 8, 0}); }},
        {"turns back", [](auto& f) { f.middle->SetLocalRotation(Quaternion::identity()); }},
        {"moves after turning back", [](auto& f) { f.middle->SetLocalPosition({7, -8, 0}); }},
        {"scales", [](auto& f) { f.middle->SetLocalScale({2, 2, 2}); }},
        {"moves while scaled", [](auto& f) { f.middle->SetLocalPosition({3, 4, 0}); }},
        {"scales back", [](auto& f) { f.middle->SetLocalScale({1, 1, 1}); }},
        {"the canvas scales", [](auto& f) { f.top->SetLocalScale({0.5f, 0.5f, 0.5f}); }},
        {"moves under the scaled canvas", [](auto& f) { f.middle->SetLocalPosition({5, 6, 0}); }},
        {"the canvas scales back", [](auto& f) { f.top->SetLocalScale({1, 1, 1}); }},
        {"moves with the canvas", [](auto& f) { f.top->SetLocalPosition({600, 1000, 0}); }},
    };
    const Vector3 targets[] = {{2, -3, 0.5f}, {-0.0f, 960, 0.375f}, {1739.2f, 1997.8f, 0}};
    for (const Step& step : steps) {
        for (const Vector3& target : targets) {
            (void)middle->worldToLocalMatrix();
            step.change(*this);
            ExpectPlacedAsByTheFullInverse(target, step.name);
            ExpectChainMatchesAFreshCopy(step.name);
        }
    }
}

// A world rotation is the product of the chain's local rotations, taken from the transform up;
// an ancestor that is not turned at all leaves a product with it as it was only for some values.
// Each case sets the leaf's rotation (the middle one's, too, where given) below a top and a
// middle that are not turned, and reads the world rotation against the full product, bit for bit.
TEST_F(TransformCacheBitsTest, AnAncestorThatIsNotTurnedLeavesTheBitsOfTheFullProduct) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* name;
        Quaternion leaf;
        Quaternion middle = Quaternion::identity();
    };
    const Case cases[] = {
        {"a turn about y", Quaternion(0, 0.6f, 0, 0.8f)},
        {"a turn about y with a negative zero", Quaternion(-0.0f, 0.6f, 0, 0.8f)},
        {"negative zeros about a negative turn", Quaternion(-0.0f, -0.6f, -0.0f, 0.8f)},
        {"a negative zero in w", Quaternion(0.6f, 0, 0.8f, -0.0f)},
        {"every lane turned", Quaternion(0.1f, -0.2f, 0.3f, 0.9f)},
        {"an infinite lane", Quaternion(inf, 0, 0, 1)},
        {"a NaN lane", Quaternion(0, nan, 0, 1)},
        {"a negative zero left by a turned middle", Quaternion(0, 0, 0.6f, 0.8f), Quaternion(0, 0, -0.6f, 0.8f)},
    };
    top->SetLocalRotation(Quaternion::identity());
    auto bits = [](const Quaternion& q) {
        std::uint32_t b[4];
        std::memcpy(b, &q, sizeof b);
        return std::vector<std::uint32_t>(b, b + 4);
    };
    for (const Case& c : cases) {
        middle->SetLocalRotation(c.middle);
        leaf->SetLocalRotation(c.leaf);
        const Quaternion want = top->localRotation() * (middle->localRotation() * leaf->localRotation());
        EXPECT_EQ(bits(leaf->rotation()), bits(want)) << c.name;
        EXPECT_EQ(bits(middle->rotation()), bits(top->localRotation() * middle->localRotation())) << c.name;
    }
}

// A world rotation worked out below a parent that knows its own takes what the parent knows of
// the chain above it. Each case turns one level (or none) of a four-deep chain, reads the
// rotations from the top down or from the bottom up, then turns or straightens a level and
// reads again: every rotation must keep the bits of the full product from the transform up.
TEST_F(TransformCacheBitsTest, AWorldRotationBelowAKnownOneKeepsTheBitsOfTheFullProduct) {
    Transform* tip = Make("tip", leaf);
    const Quaternion turn(0.1f, -0.2f, 0.3f, 0.9f);
    const Quaternion turnWithNegativeZero(-0.0f, 0.6f, 0, 0.8f);
    auto bits = [](const Quaternion& q) {
        std::uint32_t b[4];
        std::memcpy(b, &q, sizeof b);
        return std::vector<std::uint32_t>(b, b + 4);
    };
    struct Case {
        const char* name;
        int turnedLevel;  // 0 top .. 3 tip, -1 none
        Quaternion tip;   // the tip's own rotation when it is not the turned level
        int changedLevel; // the level turned or straightened between the reads
        bool topDown;
    };
    const Case cases[] = {
        {"nothing turned, read from the top", -1, Quaternion::identity(), 0, true},
        {"nothing turned, the tip turned by negative zeros", -1, turnWithNegativeZero, 1, true},
        {"the top turned, read from the top", 0, turn, 1, true},
        {"the top turned, read from the tip", 0, turn, 2, false},
        {"the middle turned, read from the top", 1, Quaternion::identity(), 0, true},
        {"the middle turned, straightened then", 1, turn, 1, true},
        {"the leaf turned, read from the top", 2, Quaternion::identity(), 2, true},
        {"the leaf turned, the top turned then", 2, turn, 0, true},
        {"the tip turned alone, the middle turned then", 3, turn, 1, false},
    };
    Transform* const levels[] = {top, middle, leaf, tip};
    for (const Case& c : cases) {
        for (int i = 0; i < 4; ++i) {
            levels[i]->SetLocalRotation(i == c.turnedLevel ? turn : i == 3 ? c.tip : Quaternion::identity());
        }
        for (int pass = 0; pass < 2; ++pass) {
            for (int k = 0; k < 4; ++k) (void)levels[c.topDown ? k : 3 - k]->rotation();
            for (int i = 1; i < 4; ++i) {
                Quaternion want = levels[i]->localRotation();
                for (int a = i - 1; a >= 0; --a) want = levels[a]->localRotation() * want;
                EXPECT_EQ(bits(levels[i]->rotation()), bits(want)) << c.name << ", pass " << pass << ", level " << i;
            }
            Transform* changed = levels[c.changedLevel];
            const bool straight = bits(changed->localRotation()) == bits(Quaternion::identity());
            changed->SetLocalRotation(straight ? turn : Quaternion::identity());
        }
    }
}

// A setter that leaves the values as they are still reports the followed transforms below as
// moved (the physics world measures them again), in the order a real change reports them.
TEST_F(TransformCacheBitsTest, ASetterThatChangesNothingStillReportsTheFollowedOnesBelow) {
    detail::SetFollower(leaf, 0);
    detail::SetFollower(middle, 1);
    std::vector<detail::MovedTransform> moved;
    detail::TakeMovedTransforms(moved);
    auto reported = [&]() {
        detail::TakeMovedTransforms(moved);
        std::vector<Transform*> out;
        for (const auto& m : moved) out.push_back(m.transform);
        return out;
    };
    const std::vector<Transform*> below = {middle, leaf};
    top->SetLocalPosition(top->localPosition());
    EXPECT_EQ(reported(), below);
    top->SetLocalRotation(top->localRotation());
    EXPECT_EQ(reported(), below);
    top->SetLocalScale(top->localScale());
    EXPECT_EQ(reported(), below);
    leaf->SetLocalPosition(leaf->localPosition());
    EXPECT_EQ(reported(), std::vector<Transform*>{leaf});
    top->SetLocalPosition({9, 9, 9});
    EXPECT_EQ(reported(), below);
    // Nothing set: nothing reported.
    EXPECT_TRUE(reported().empty());
    detail::SetFollower(leaf, -1);
    detail::SetFollower(middle, -1);
}

// A change walks only to the children that hold a current matrix or a known position, and where
// one child alone does (a body's followed reach beside its unread model), to that one alone. Each
// step below changes which children those are or what the tree is, after the reach alone was
// read (as the physics reads what it takes): the next move of the body must still reach every
// value below it, and report exactly the followed transforms still below it.
TEST_F(TransformCacheTest, AMoveReachesTheChildrenThatWereReadWhateverChangedSince) {
    struct Body {
        Transform* body;
        Transform* model;
        Transform* hip;
        Transform* reach;
        Transform* other;
        Transform* copy = nullptr;
    };
    struct Step {
        const char* name;
        std::function<void(Body&)> change;
    };
    const Step steps[] = {
        {"nothing", [](Body&) {}},
        {"the model read too", [](Body& b) { (void)b.model->position(); }},
        {"the hip read too", [](Body& b) { (void)b.hip->localToWorldMatrix(); }},
        {"the hip followed", [](Body& b) { detail::SetFollower(b.hip, 1); }},
        // Taken while stale: the next change must walk down to them.
        {"the body moved and the reach taken unread", [](Body& b) {
             b.body->SetLocalPosition({3, 0, 2});
             std::vector<detail::MovedTransform> taken;
             detail::TakeMovedTransforms(taken);
         }},
        {"the hip followed, then moved and taken unread", [](Body& b) {
             detail::SetFollower(b.hip, 1);
             (void)b.reach->localToWorldMatrix();
             b.model->SetLocalPosition({0, 2, 0});
             std::vector<detail::MovedTransform> taken;
             detail::TakeMovedTransforms(taken);
         }},
        {"the reach moved out and read", [](Body& b) {
             b.reach->SetParent(b.other, false);
             (void)b.reach->localToWorldMatrix();
         }},
        {"the reach moved out and back", [](Body& b) {
             b.reach->SetParent(b.other, true);
             (void)b.reach->localToWorldMatrix();
             b.reach->SetParent(b.body, false);
         }},
        {"the reach destroyed", [](Body& b) {
             DestroyImmediate(b.reach->gameObject());
             b.reach = nullptr;
         }},
        {"the reach unfollowed", [](Body& b) { detail::SetFollower(b.reach, -1); }},
        {"the hip moved under the reach and read", [](Body& b) {
             b.hip->SetParent(b.reach, true);
             (void)b.hip->position();
         }},
        {"the body copied and the copy's reach read", [](Body& b) {
             b.copy = Instantiate(b.body->gameObject())->transform();
             (void)b.copy->Find("reach")->localToWorldMatrix();
         }},
    };
    auto reported = [&]() {
        std::vector<Transform*> out;
        detail::MeasureMovedTransforms([&](const detail::MovedTransform& m) {
            (void)m.transform->localToWorldMatrix();
            out.push_back(m.transform);
        });
        return out;
    };
    for (const Step& step : steps) {
        Body b{Make("body"), nullptr, nullptr, nullptr, Make("other")};
        b.model = Make("model", b.body);
        b.hip = Make("hip", b.model);
        b.reach = Make("reach", b.body);
        b.body->SetLocalPosition({1, 0, 2});
        b.model->SetLocalPosition({0, 1, 0});
        b.hip->SetLocalPosition({0, 0.5f, 0});
        b.reach->SetLocalPosition({0, 0, 1.5f});
        b.other->SetLocalPosition({-3, 0, 0});
        detail::SetFollower(b.reach, 0);
        (void)reported();
        b.body->SetLocalPosition({2, 0, 2});
        EXPECT_EQ(reported(), std::vector<Transform*>{b.reach});
        step.change(b);
        (void)reported();

        std::vector<Transform*> below;  // the followed ones under the body, depth first
        for (Transform* t : {b.hip, b.reach}) {
            if (t == nullptr || !t->IsChildOf(b.body) || detail::FollowerOf(t) < 0) continue;
            below.push_back(t);
        }
        if (below.size() == 2 && b.hip->IsChildOf(b.reach)) std::swap(below[0], below[1]);
        b.body->SetLocalPosition({2, 0, 5});
        EXPECT_EQ(reported(), below) << step.name;
        for (Transform* t : {b.model, b.hip, b.reach}) {
            if (t != nullptr) ExpectMatches(t);
        }
        // A setter that changes nothing reports the same ones, now all read.
        b.body->SetLocalPosition(b.body->localPosition());
        EXPECT_EQ(reported(), below) << step.name << ", then set as it was";
        if (b.copy != nullptr) {
            Transform* copyReach = b.copy->Find("reach");
            b.copy->SetLocalPosition({7, 7, 7});
            ExpectMatches(copyReach);
            EXPECT_TRUE(reported().empty()) << step.name;
            DestroyImmediate(b.copy->gameObject());
        }
        for (Transform* t : {b.hip, b.reach}) {
            if (t != nullptr) detail::SetFollower(t, -1);
        }
        DestroyImmediate(b.body->gameObject());
        DestroyImmediate(b.other->gameObject());
        (void)reported();
    }
}

} // namespace
