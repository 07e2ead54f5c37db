/*
 * Checks objects that react to the land circle: highlight zones that are shown once the circle
 * grows over them, and a trigger that seats the walking player on a mount. Each zone carries a
 * unique id, and a highlighted zone is saved under "included_" plus that id, which a later zone
 * with the same id reads to remove itself. Because removal is the outcome most tests look for,
 * they take references before stepping and then check whether these have become empty.
 */
#include <string>

#include "core/ids/UniqueID.h"
#include "core/save/Database.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/Prefabs.h"
#include "modes/perks/PerkController.h"
#include "tests/world/WorldFixture.h"
#include "world/camera/CameraHighlightController.h"
#include "world/inclusion/CircleInclusionHighlightController.h"
#include "world/player/PlayerForceMountTrigger.h"
#include "world/player/PlayerSpawnerController.h"
#include "world/stats/PlayerStatController.h"

namespace game::testing {
namespace {

using engine::Vector3;

class InclusionTest : public WorldTest {
protected:
    // Templates are registered globally, so they are cleared here to keep one test's set from
    // reaching the next.
    void TearDown() override {
        engine::Prefabs::Clear();
        WorldTest::TearDown();
    }

    /// An inactive object with a unique id and a trigger box at `at`; the caller adds its
    /// component and activates it.
    static engine::GameObject* MakeZone(const std::string& name, Vector3 at, uint32_t id) {
        engine::GameObject* go = engine::GameObject::Create(name);
        // Kept inactive so that the component added by the caller finds its id, box and settings
        // in place when it starts.
        go->SetActive(false);
        go->transform()->SetPosition(at);
        go->AddComponent<UniqueID>()->_id = id;
        auto* box = go->AddComponent<engine::BoxCollider>();
        box->SetSize({2, 2, 2});
        box->SetIsTrigger(true);
        return go;
    }

    // The destroy flag is set before activation: false removes only the component on a later load,
    // true the whole object.
    template <class T> static T* MakeInclusion(Vector3 at, uint32_t id, bool destroyObject = false) {
        engine::GameObject* go = MakeZone("Zone", at, id);
        auto* inclusion = go->AddComponent<T>();
        inclusion->DestroyGObjectIfIncluded = destroyObject;
        go->SetActive(true);
        return inclusion;
    }

    /// A walking-rider spawner with one spawn point at the origin.
    static PlayerSpawnerController* MakeSpawner() {
        engine::GameObject* go = engine::GameObject::Create("Spawner");
        go->SetActive(false);
        auto* spawner = go->AddComponent<PlayerSpawnerController>();
        engine::GameObject* point = engine::GameObject::Create("Point");
        spawner->PlayerSpawnPoints.emplace_back(point->transform());
        // Activation spawns the rider at once: the mount test reads the player's instance straight
        // after this without stepping a frame.
        go->SetActive(true);
        return spawner;
    }

    static void MakeHighlighter() {
        engine::GameObject::Create("Highlighter")->AddComponent<CameraHighlightController>();
    }
};

TEST_F(InclusionTest, AnObjectIsShownOnceWhenTheCircleReachesItAndRemovesItselfOnLaterLoads) {
    MakeRig();
    MakeHighlighter();
    // The first value is a diameter: 10 gives radius 5, which does not reach x = 8. Growing it by
    // 8 gives 18 / 2 = 9, which does.
    CircleLandController* circle = MakeCircle(10.0f, 20.0f);
    auto* far = MakeInclusion<CircleInclusionHighlightController>({8, 0, 0}, 41);
    engine::Ref<CircleInclusionHighlightController> farRef(far);
    engine::Engine::Step();
    const std::string key = "included_41";
    EXPECT_FALSE(Database::Instance().GetData(key, false)) << "outside: it keeps listening";
    EXPECT_TRUE(farRef);

    circle->IncreaseDiameter(8.0f, false); // radius 9 now reaches x = 8
    EXPECT_TRUE(Database::Instance().GetData(key, false));
    EXPECT_TRUE(Database::Instance().IsSaved(key));
    EXPECT_TRUE(CameraHighlightController::Instance()->IsAnimating()) << "the camera flies to it";
    EXPECT_TRUE(farRef) << "the component stays until the scene loads again";

    // A later load: the saved inclusion removes the component (or its whole object) before its first frame.
    auto* again = MakeInclusion<CircleInclusionHighlightController>({8, 0, 0}, 41);
    // Object and component are tracked separately, since this zone must lose its component and
    // keep its object.
    engine::Ref<engine::GameObject> againObject(again->gameObject());
    engine::Ref<CircleInclusionHighlightController> againRef(again);
    auto* whole = MakeInclusion<CircleInclusionHighlightController>({8, 0, 0}, 41, true);
    engine::Ref<engine::GameObject> wholeObject(whole->gameObject());
    engine::Engine::Step();
    EXPECT_FALSE(againRef);
    EXPECT_TRUE(againObject);
    EXPECT_FALSE(wholeObject);
}

TEST_F(InclusionTest, WithoutALandCircleTheInclusionRemovesItself) {
    auto* inclusion = MakeInclusion<CircleInclusionHighlightController>({1, 0, 0}, 7);
    engine::Ref<CircleInclusionHighlightController> ref(inclusion);
    engine::Engine::Step();
    EXPECT_FALSE(ref);
    // Removal without a circle is not saved as an inclusion, so the zone can still be shown in a
    // later scene that has one.
    EXPECT_FALSE(Database::Instance().GetData("included_7", false));
}

TEST_F(InclusionTest, ThePlayerWalkingIntoTheMountTriggerMountsForGoodInTheScene) {
    MakeRig();
    MakeHighlighter();
    MakeCircle(20.0f, 20.0f); // healed radius 10, maximum radius 20
    PlayerSpawnerController* spawner = MakeSpawner();
    PlayerController* walker = PlayerController::Instance();
    ASSERT_NE(walker, nullptr);
    ASSERT_FALSE(walker->PlayerStatController()->IsMounted);
    EXPECT_TRUE(PerkController::HasInstance()) << "a spawn makes sure the perks exist";
    engine::Ref<PlayerController> walkerRef(walker);

    // The player entering a trigger outside the healed circle does nothing.
    walker->IgnoreCircleBoundaries = true; // so that it can reach the trigger at all
    // At x = 15 the trigger lies between the healed radius of 10 and the maximum of 20.
    auto* outside = MakeInclusion<PlayerForceMountTrigger>({15, 0, 0}, 5);
    engine::Ref<PlayerForceMountTrigger> outsideRef(outside);
    engine::Engine::StepSeconds(0.1);
    walker->transform()->SetPosition({15, 0, 0});
    // Transform and physics body are both moved, so they agree on the position when the next
    // physics step looks for contacts.
    walker->GetComponent<engine::Rigidbody>()->SetPosition({15, 0, 0});
    engine::Engine::StepSeconds(0.1);
    // Confirms that the player really arrived; otherwise an untouched trigger would prove nothing.
    ExpectNear(walker->transform()->position(), {15, 0, 0}, 0.5f);
    EXPECT_TRUE(outsideRef);
    EXPECT_TRUE(walkerRef);
    EXPECT_FALSE(spawner->IsForcedMount());

    // A character that is not the player does nothing either.
    auto* inside = MakeInclusion<PlayerForceMountTrigger>({3, 0, 3}, 6);
    engine::Ref<PlayerForceMountTrigger> insideRef(inside);
    NPCController* villager = MakeCharacter("Villager", {3, 0, 3});
    engine::Engine::StepSeconds(0.1);
    EXPECT_TRUE(insideRef);
    EXPECT_FALSE(spawner->IsForcedMount());
    // The villager is taken away first, so the next character to enter is the player.
    engine::Destroy(villager->gameObject());
    engine::Engine::Step();

    walker->transform()->SetPosition({3, 0, 3});
    walker->GetComponent<engine::Rigidbody>()->SetPosition({3, 0, 3});
    engine::Engine::StepSeconds(0.1);
    EXPECT_FALSE(insideRef) << "it removes itself once the rider mounted";
    EXPECT_FALSE(walkerRef) << "the walking rider is replaced";
    // The instance is fetched again because mounting replaced the walking rider and the old
    // pointer must not be used.
    PlayerController* rider = PlayerController::Instance();
    ASSERT_NE(rider, nullptr);
    EXPECT_TRUE(rider->PlayerStatController()->IsMounted);
    // The mounted rider appears where the walker stood, not at the spawn point at the origin.
    ExpectNear(rider->transform()->position(), {3, 0, 3}, 0.5f);
    EXPECT_TRUE(spawner->IsForcedMount());

    // The scene's next creation of a trigger finds the forced mount and removes it at once.
    auto* later = MakeInclusion<PlayerForceMountTrigger>({-3, 0, 0}, 8, true);
    engine::Ref<engine::GameObject> laterObject(later->gameObject());
    engine::Engine::Step();
    EXPECT_FALSE(laterObject);
}

} // namespace
} // namespace game::testing
