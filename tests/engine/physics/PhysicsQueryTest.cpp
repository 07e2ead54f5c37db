// Queries through real colliders: result order, layer masks, trigger
// inclusion, what takes no part, and shapes placed by their transforms.
#include <string>
#include <vector>

#include "tests/engine/physics/PhysicsFixture.h"

namespace physicstest {
namespace {

using engine::Collider;
using engine::Physics;
using engine::Quaternion;
using engine::QueryTriggerInteraction;
using engine::Ray;
using engine::RaycastHit;
using engine::Vector3;

class PhysicsQueries : public PhysicsTest {
protected:
    static std::vector<std::string> Names(const std::vector<Collider*>& found) {
        std::vector<std::string> out;
        for (Collider* c : found)
            out.push_back(c->gameObject()->name());
        return out;
    }
    static std::vector<std::string> Names(const std::vector<RaycastHit>& hits) {
        std::vector<std::string> out;
        for (const RaycastHit& h : hits)
            out.push_back(h.collider->gameObject()->name());
        return out;
    }
};

TEST_F(PhysicsQueries, OverlapSphereComesInCreationOrderWhateverTheDistance) {
    // Created far to near, with names out of order, across several grid cells.
    const char* names[] = {"far", "near", "mid", "edge"};
    const Vector3 places[] = {{7, 0, 0}, {0.5f, 0, 0}, {-4, 0, 3}, {0, 0, -8.4f}};
    for (int i = 0; i < 4; ++i)
        AddSphere(Make(names[i], places[i]), 0.5f);
    AddSphere(Make("outside", {0, 0, 9.2f}), 0.5f);
    EXPECT_EQ(Names(Physics::OverlapSphere({0, 0, 0}, 8.6f)),
              (std::vector<std::string>{"far", "near", "mid", "edge"}));

    // Recreating one puts it last: order is creation, not slot or position.
    engine::DestroyImmediate(engine::GameObject::Find("near"));
    AddSphere(Make("near", {0.5f, 0, 0}), 0.5f);
    EXPECT_EQ(Names(Physics::OverlapSphere({0, 0, 0}, 8.6f)),
              (std::vector<std::string>{"far", "mid", "edge", "near"}));
}

TEST_F(PhysicsQueries, MasksAndTriggerInclusion) {
    auto* wall = Make("wall");
    AddBox(wall, {1, 1, 1});
    wall->SetLayer(8);
    auto* enemy = Make("enemy");
    AddSphere(enemy, 1);
    enemy->SetLayer(9);
    auto* zone = Make("zone");
    AddSphere(zone, 2, true);
    zone->SetLayer(9);
    auto* hidden = Make("hidden");
    AddSphere(hidden, 1);
    hidden->SetLayer(2); // Ignore Raycast

    struct Case {
        int mask;
        QueryTriggerInteraction triggers;
        bool globalHitsTriggers;
        std::vector<std::string> overlap;
        std::vector<std::string> ray; // a ray from above, straight down
    };
    const Case cases[] = {
        {Physics::AllLayers,
         QueryTriggerInteraction::UseGlobal,
         true,
         {"wall", "enemy", "zone", "hidden"},
         {"zone", "enemy", "hidden", "wall"}},
        {Physics::DefaultRaycastLayers,
         QueryTriggerInteraction::UseGlobal,
         true,
         {"wall", "enemy", "zone"},
         {"zone", "enemy", "wall"}},
        {1 << 9, QueryTriggerInteraction::UseGlobal, true, {"enemy", "zone"}, {"zone", "enemy"}},
        {1 << 9, QueryTriggerInteraction::Ignore, true, {"enemy"}, {"enemy"}},
        {1 << 9, QueryTriggerInteraction::UseGlobal, false, {"enemy"}, {"enemy"}},
        {1 << 9, QueryTriggerInteraction::Collide, false, {"enemy", "zone"}, {"zone", "enemy"}},
        {(1 << 8) | (1 << 2), QueryTriggerInteraction::Collide, true, {"wall", "hidden"}, {"hidden", "wall"}},
        {0, QueryTriggerInteraction::Collide, true, {}, {}},
    };
    for (const Case& c : cases) {
        Physics::SetQueriesHitTriggers(c.globalHitsTriggers);
        SCOPED_TRACE("mask " + std::to_string(c.mask));
        EXPECT_EQ(Names(Physics::OverlapSphere({0, 0, 0}, 0.1f, c.mask, c.triggers)), c.overlap);
        EXPECT_EQ(Names(Physics::RaycastAll(Ray({0.1f, 10, 0}, {0, -1, 0}), 100, c.mask, c.triggers)), c.ray);
    }
}

TEST_F(PhysicsQueries, OnlyEnabledActiveLiveCollidersTakePart) {
    auto* off = Make("off");
    AddSphere(off, 1)->SetEnabled(false);
    auto* parent = Make("parent");
    parent->SetActive(false);
    auto* child = Make("child");
    child->transform()->SetParent(parent->transform(), false);
    AddSphere(child, 1);
    auto* doomed = Make("doomed");
    AddSphere(doomed, 1);
    AddSphere(Make("kept"), 1);
    engine::Destroy(doomed); // marked now, torn down at the frame's end
    RaycastHit hit;
    EXPECT_EQ(Names(Physics::OverlapSphere({0, 0, 0}, 1)), std::vector<std::string>{"kept"});
    EXPECT_TRUE(Physics::Raycast(Ray({0, 5, 0}, {0, -1, 0}), hit));
    EXPECT_EQ(hit.collider->gameObject()->name(), "kept");

    parent->SetActive(true);
    off->GetComponent<Collider>()->SetEnabled(true);
    EXPECT_EQ(Names(Physics::OverlapSphere({0, 0, 0}, 1)),
              (std::vector<std::string>{"off", "child", "kept"}));
}

TEST_F(PhysicsQueries, MovedTransformsAreSeenByTheNextQuery) {
    auto* root = Make("root");
    auto* child = Make("ball");
    child->transform()->SetParent(root->transform(), false);
    AddSphere(child, 0.5f);
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 0.1f).size(), 1u);
    root->transform()->SetPosition({30, 0, 0}); // moving the parent moves the collider
    EXPECT_TRUE(Physics::OverlapSphere({0, 0, 0}, 0.1f).empty());
    EXPECT_EQ(Physics::OverlapSphere({30, 0, 0}, 0.1f).size(), 1u);
    root->transform()->SetLocalScale({4, 4, 4}); // radius 2 now
    EXPECT_EQ(Physics::OverlapSphere({31.9f, 0, 0}, 0.0f).size(), 1u);
    child->GetComponent<engine::SphereCollider>()->SetRadius(0.1f);
    EXPECT_TRUE(Physics::OverlapSphere({31.9f, 0, 0}, 0.0f).empty());
}

struct RayCase {
    const char* name;
    Ray ray;
    float maxDistance;
    bool hits;
    float distance;
    Vector3 normal;
    const char* collider;
};

class PhysicsRaycast : public PhysicsQueries, public ::testing::WithParamInterface<RayCase> {
protected:
    void SetUp() override {
        PhysicsQueries::SetUp();
        // A ball scaled by its parent, a box turned and scaled, a lying capsule off its centre.
        auto* holder = Make("holder", {0, 0, 10});
        holder->transform()->SetLocalScale({2, 2, 2});
        auto* ball = Make("ball");
        ball->transform()->SetParent(holder->transform(), false);
        AddSphere(ball, 0.5f); // world radius 1 at (0, 0, 10)

        auto* crate = Make("crate", {10, 0, 0});
        crate->transform()->SetRotation(Quaternion::Euler(0, 45, 0));
        crate->transform()->SetLocalScale({2, 1, 2});
        AddBox(crate, {1, 1, 1}); // 2 x 1 x 2, a diamond seen from above

        auto* log = Make("log", {0, 0, -10});
        auto* capsule = log->AddComponent<engine::CapsuleCollider>();
        capsule->SetDirection(0);
        capsule->SetHeight(4);
        capsule->SetRadius(0.5f);
        capsule->SetCenter({0, 1, 0}); // segment from x = -1.5 to 1.5 at y = 1
    }
};

TEST_P(PhysicsRaycast, HitsTheNearestSurface) {
    const RayCase& c = GetParam();
    RaycastHit hit;
    ASSERT_EQ(Physics::Raycast(c.ray, hit, c.maxDistance), c.hits);
    if (!c.hits) return;
    EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
    EXPECT_NEAR(hit.normal.x, c.normal.x, 1e-3f);
    EXPECT_NEAR(hit.normal.y, c.normal.y, 1e-3f);
    EXPECT_NEAR(hit.normal.z, c.normal.z, 1e-3f);
    EXPECT_EQ(hit.collider->gameObject()->name(), c.collider);
    Vector3 expectedPoint = c.ray.GetPoint(c.distance);
    EXPECT_NEAR((hit.point - expectedPoint).magnitude(), 0, 1e-3f);
}

const float kDiamond = 1.41421356f; // half-diagonal of the turned crate

INSTANTIATE_TEST_SUITE_P(
    Shapes, PhysicsRaycast,
    ::testing::Values(
        RayCase{"scaled_ball", Ray({0, 0, 0}, {0, 0, 1}), 100, true, 9, {0, 0, -1}, "ball"},
        RayCase{"ball_out_of_reach", Ray({0, 0, 0}, {0, 0, 1}), 8.9f, false, 0, {}, ""},
        RayCase{"turned_crate_face",
                Ray({0, 0.2f, 0.3f}, {1, 0, 0}),
                100,
                true,
                10 - kDiamond + 0.3f,
                {-0.70711f, 0, 0.70711f},
                "crate"},
        RayCase{"crate_top", Ray({10, 5, 0.5f}, {0, -1, 0}), 100, true, 4.5f, {0, 1, 0}, "crate"},
        RayCase{"capsule_offset_centre", Ray({0, 10, -10}, {0, -1, 0}), 100, true, 8.5f, {0, 1, 0}, "log"},
        RayCase{"capsule_end", Ray({5, 1, -10}, {-1, 0, 0}), 100, true, 3, {1, 0, 0}, "log"},
        RayCase{"below_capsule", Ray({0, 0.2f, -10}, {1, 0, 0}), 100, false, 0, {}, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsQueries, RaycastAllIsNearestFirstWithTiesInCreationOrder) {
    // Along +z: "back" at 8, "front" at 2, and two twins at exactly 5.
    AddSphere(Make("back", {0, 0, 9}), 1);
    AddSphere(Make("twin1", {0, 0, 6}), 1);
    AddSphere(Make("front", {0, 0, 3}), 1);
    AddSphere(Make("twin2", {0, 0, 6}), 1);
    auto hits = Physics::RaycastAll(Ray({0, 0, 0}, {0, 0, 1}));
    EXPECT_EQ(Names(hits), (std::vector<std::string>{"front", "twin1", "twin2", "back"}));
    ASSERT_EQ(hits.size(), 4u);
    EXPECT_NEAR(hits[0].distance, 2, 1e-4f);
    EXPECT_NEAR(hits[1].distance, 5, 1e-4f);
    EXPECT_NEAR(hits[3].distance, 8, 1e-4f);
    // A ray starting inside "front" passes it by.
    EXPECT_EQ(Names(Physics::RaycastAll(Ray({0, 0, 3}, {0, 0, 1}))),
              (std::vector<std::string>{"twin1", "twin2", "back"}));
}

TEST_F(PhysicsQueries, RaycastAndSphereCastTakeTheFirstOfTheNearestInCreationOrder) {
    // Balls of radius 1 on the +z axis, created in the order listed; the ray and the sweep
    // along it report the nearest, and of equally near ones the one created first.
    struct Ball {
        const char* name;
        float z;
    };
    struct Case {
        std::vector<Ball> balls;
        const char* nearest;
    };
    const Case cases[] = {
        {{{"back", 9}, {"twin1", 6}, {"front", 3}, {"twin2", 6}}, "front"},
        {{{"back", 9}, {"twin1", 6}, {"twin2", 6}}, "twin1"},
        {{{"far", 9}, {"near", 3}}, "near"},
        {{{"near", 3}, {"far", 9}}, "near"},
    };
    for (const Case& c : cases) {
        for (const Ball& b : c.balls) AddSphere(Make(b.name, {0, 0, b.z}), 1);
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast(Ray({0, 0, 0}, {0, 0, 1}), hit)) << c.nearest;
        EXPECT_EQ(hit.collider->gameObject()->name(), c.nearest);
        ASSERT_TRUE(Physics::SphereCast(Ray({0, 0, 0}, {0, 0, 1}), 0.5f, hit)) << c.nearest;
        EXPECT_EQ(hit.collider->gameObject()->name(), c.nearest);
        EXPECT_EQ(Names(Physics::RaycastAll(Ray({0, 0, 0}, {0, 0, 1}))).front(), c.nearest);
        engine::Engine::Reset();
        engine::PhysicsWorld::Instance().Reset();
    }
}

TEST_F(PhysicsQueries, EveryPlaceOfALayerListIsFound) {
    // Lists of one to nine colliders on a layer, each asked about every one of them alone.
    for (int n = 1; n <= 9; ++n) {
        std::vector<std::string> all;
        for (int i = 0; i < n; ++i) {
            all.push_back("ball" + std::to_string(i));
            auto* ball = Make(all.back(), {10.0f * static_cast<float>(i), 0, 0});
            AddSphere(ball, 1);
            ball->SetLayer(8);
        }
        for (int i = 0; i < n; ++i) {
            EXPECT_EQ(Names(Physics::OverlapSphere({10.0f * static_cast<float>(i), 0, 0}, 0.5f, 1 << 8)),
                      (std::vector<std::string>{all[static_cast<size_t>(i)]}))
                << n << " colliders, asked about " << i;
        }
        EXPECT_EQ(Names(Physics::OverlapSphere({40, 0, 0}, 50, 1 << 8)), all) << n << " colliders";
        engine::Engine::Reset();
        engine::PhysicsWorld::Instance().Reset();
    }
}

TEST_F(PhysicsQueries, APlaceALayerListGivesUpFindsNothing) {
    // A list's boxes run on to whole groups of four; one that shrinks keeps its room, and the
    // room its last collider left must meet nothing. Lists of four to nine lose their last
    // collider, a middle one or their first; a newcomer on another layer takes the freed slot
    // and the place, and every place is asked about with both layers.
    struct Case {
        int count;
        int leaves;
    };
    const Case cases[] = {{4, 3}, {5, 4}, {8, 7}, {9, 8}, {6, 2}, {8, 0}};
    const int layers = 1 << 8 | 1 << 9;
    for (const Case& c : cases) {
        std::vector<engine::GameObject*> balls;
        for (int i = 0; i < c.count; ++i) {
            balls.push_back(Make("ball" + std::to_string(i), {10.0f * static_cast<float>(i), 0, 0}));
            AddSphere(balls.back(), 1);
            balls.back()->SetLayer(8);
        }
        EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 200, layers).size(), static_cast<size_t>(c.count));
        engine::DestroyImmediate(balls[static_cast<size_t>(c.leaves)]);
        EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 200, layers).size(), static_cast<size_t>(c.count - 1));
        auto* newcomer = Make("newcomer", {10.0f * static_cast<float>(c.leaves), 0, 0});
        AddSphere(newcomer, 1);
        newcomer->SetLayer(9);
        for (int i = 0; i < c.count; ++i) {
            const Vector3 at{10.0f * static_cast<float>(i), 0, 0};
            const std::string expected = i == c.leaves ? "newcomer" : "ball" + std::to_string(i);
            EXPECT_EQ(Names(Physics::OverlapSphere(at, 0.5f, layers)), std::vector<std::string>{expected})
                << c.count << " colliders, the one at " << c.leaves << " gone, asked about " << i;
            EXPECT_EQ(Physics::Linecast(at + Vector3(0, 5, 0), at - Vector3(0, 5, 0), 1 << 8), i != c.leaves);
        }
        engine::Engine::Reset();
        engine::PhysicsWorld::Instance().Reset();
    }
}

TEST_F(PhysicsQueries, EveryBoundOfEveryPlaceInAGroupDecides) {
    // A list tests its boxes four at a time, each bound of the four side by side, after the span
    // of the four along x and z. Boxes of six sizes, each at its own height and depth (above
    // and in front, or below and behind), are touched on every face by a ball just inside it
    // (found) and just outside it (not found): each bound of each place must be its own box's.
    const int layer = 1 << 8;
    std::vector<Vector3> centres, halves;
    for (int i = 0; i < 6; ++i) {
        const auto f = static_cast<float>(i);
        const float side = i % 2 == 0 ? 1.0f : -1.0f;
        centres.push_back({10.0f * f, 1.5f * f * side, -2.0f * f * side});
        halves.push_back({0.5f + 0.1f * f, 1.0f + 0.15f * f, 0.75f + 0.2f * f});
        auto* crate = Make("crate" + std::to_string(i), centres.back());
        AddBox(crate, halves.back() * 2.0f);
        crate->SetLayer(8);
    }
    const float r = 0.5f;
    for (std::size_t i = 0; i < centres.size(); ++i) {
        for (int axis = 0; axis < 3; ++axis) {
            for (float side : {-1.0f, 1.0f}) {
                Vector3 inside = centres[i], outside = centres[i];
                inside[axis] += side * (halves[i][axis] + r - 0.05f);
                outside[axis] += side * (halves[i][axis] + r + 0.05f);
                const std::string where = "crate " + std::to_string(i) + ", axis " + std::to_string(axis) +
                                          (side < 0 ? ", low side" : ", high side");
                EXPECT_EQ(Names(Physics::OverlapSphere(inside, r, layer)),
                          std::vector<std::string>{"crate" + std::to_string(i)})
                    << where;
                EXPECT_TRUE(Physics::OverlapSphere(outside, r, layer).empty()) << where;
            }
        }
    }
}

TEST_F(PhysicsQueries, LinecastSphereCastAndCheckSphere) {
    auto* wall = Make("wall", {0, 1, 5});
    AddBox(wall, {4, 2, 1}); // z from 4.5 to 5.5
    wall->SetLayer(8);
    const int walls = 1 << 8;
    RaycastHit hit;

    EXPECT_TRUE(Physics::Linecast({0, 1, 0}, {0, 1, 10}, hit, walls));
    EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);
    EXPECT_FALSE(Physics::Linecast({0, 1, 0}, {0, 1, 4.4f}, walls)); // stops short
    EXPECT_FALSE(Physics::Linecast({0, 1, 0}, {0, 1, 10}, 1 << 9));  // other layer
    EXPECT_FALSE(Physics::Linecast({0, 3, 0}, {0, 3, 10}, walls));   // over the top
    EXPECT_FALSE(Physics::Linecast({0, 1, 0}, {0, 1, 0}, walls));    // no length

    // A sphere of radius 0.5 at height 2.3 clips the top edge (y = 2) that a ray misses.
    EXPECT_FALSE(Physics::Raycast({0, 2.3f, 0}, {0, 0, 1}, hit, 100, walls));
    ASSERT_TRUE(Physics::SphereCast(Ray({0, 2.3f, 0}, {0, 0, 1}), 0.5f, hit, 100, walls));
    EXPECT_NEAR(hit.distance, 4.5f - 0.4f, 1e-3f);
    EXPECT_NEAR(hit.point.y, 2, 1e-3f);
    EXPECT_NEAR(hit.point.z, 4.5f, 1e-3f);
    EXPECT_EQ(Physics::SphereCastAll(Ray({0, 2.3f, 0}, {0, 0, 1}), 0.5f, 3).size(), 0u);

    EXPECT_TRUE(Physics::CheckSphere({0, 1, 3.6f}, 1, walls));
    EXPECT_FALSE(Physics::CheckSphere({0, 1, 3.4f}, 1, walls));
}

TEST_F(PhysicsQueries, BoundsFollowPositionRotationAndScale) {
    auto* crate = Make("crate", {1, 2, 3});
    crate->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
    crate->transform()->SetLocalScale({2, 1, 1});
    auto* box = AddBox(crate, {1, 2, 4});
    box->SetCenter({0, 1, 0});
    engine::Bounds b = box->bounds();
    // Scaled size (2, 2, 4) turned a quarter: x and z swap.
    EXPECT_NEAR(b.center.x, 1, 1e-4f);
    EXPECT_NEAR(b.center.y, 3, 1e-4f);
    EXPECT_NEAR(b.center.z, 3, 1e-4f);
    EXPECT_NEAR(b.size().x, 4, 1e-4f);
    EXPECT_NEAR(b.size().y, 2, 1e-4f);
    EXPECT_NEAR(b.size().z, 2, 1e-4f);

    auto* rider = Make("rider");
    auto* capsule = rider->AddComponent<engine::CapsuleCollider>();
    capsule->SetCenter({0, 1, 0});
    EXPECT_NEAR(capsule->bounds().size().y, 2, 1e-4f);
    EXPECT_NEAR(capsule->bounds().size().z, 1, 1e-4f);
    EXPECT_NEAR(capsule->bounds().min().y, 0, 1e-4f);
}

TEST_F(PhysicsQueries, StaticsAndCollidersOnBodiesOfOneLayerComeInCreationOrder) {
    // A layer's list keeps its statics apart from the colliders on bodies, so that a walker's
    // move leaves the statics' boxes as they were copied; those met in both come in creation
    // order all the same, before and after a walker moves.
    const int layer = 1 << 8;
    const char* names[] = {"post1", "walker2", "post3", "walker4", "post5"};
    std::vector<engine::GameObject*> made;
    for (int i = 0; i < 5; ++i) {
        made.push_back(Make(names[i], {0.2f * static_cast<float>(i), 0, 0}));
        AddSphere(made.back(), 0.5f);
        if (i % 2 == 1) AddBody(made.back(), true);
        made.back()->SetLayer(8);
    }
    const std::vector<std::string> all(std::begin(names), std::end(names));
    Steps(1);
    EXPECT_EQ(Names(Physics::OverlapSphere({0.4f, 0, 0}, 1.0f, layer)), all);
    made[1]->transform()->SetPosition({0.3f, 0, 0});
    EXPECT_EQ(Names(Physics::OverlapSphere({0.4f, 0, 0}, 1.0f, layer)), all);
    made[2]->transform()->SetPosition({0.5f, 0, 0});
    EXPECT_EQ(Names(Physics::OverlapSphere({0.4f, 0, 0}, 1.0f, layer)), all);
}

TEST_F(PhysicsQueries, AColliderThatLostItsBodyIsFoundWhereverItMovesNext) {
    // Once a static of its list moves, a collider whose body went away is kept among the statics,
    // whose boxes are copied again only when one of them moves: its own move must count as one.
    const int layer = 1 << 8;
    auto* walker = Make("walker");
    AddSphere(walker, 0.5f);
    auto* body = AddBody(walker, true);
    std::vector<engine::GameObject*> posts;
    for (int i = 0; i < 4; ++i) {
        posts.push_back(Make("post" + std::to_string(i), {10.0f + 2.0f * static_cast<float>(i), 0, 0}));
        AddSphere(posts.back(), 0.5f);
    }
    auto* other = Make("other", {30, 0, 0});
    AddSphere(other, 0.5f);
    AddBody(other, true);
    // Put in the layer once their bodies are known: the walker is listed among the colliders on
    // bodies.
    Steps(1);
    for (engine::GameObject* go : posts) go->SetLayer(8);
    walker->SetLayer(8);
    other->SetLayer(8);
    auto movePost = [&](float z) {
        posts[0]->transform()->SetPosition({10, 0, z});
        EXPECT_EQ(Names(Physics::OverlapSphere({10, 0, z}, 0.6f, layer)), std::vector<std::string>{"post0"});
    };
    movePost(1);
    engine::DestroyImmediate(body);
    movePost(2); // the walker is kept among the statics now
    other->transform()->SetPosition({30, 0, 1});
    EXPECT_EQ(Names(Physics::OverlapSphere({30, 0, 1}, 0.6f, layer)), std::vector<std::string>{"other"});
    walker->transform()->SetPosition({0, 0, 5});
    EXPECT_EQ(Names(Physics::OverlapSphere({0, 0, 5}, 0.6f, layer)), std::vector<std::string>{"walker"});
    EXPECT_TRUE(Physics::OverlapSphere({0, 0, 0}, 0.6f, layer).empty());
}

} // namespace
} // namespace physicstest
