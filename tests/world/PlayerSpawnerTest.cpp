/*
 * Activates a PlayerSpawnerController with two raised spawn points and follows the player it
 * makes: placement on the ground, respawn after death, mounts and their swaps, and the squad.
 * Building the spawner already spawns a player, so tests that need other settings change them
 * afterwards and call SpawnPlayer again. A swap through PlayerMountSwapper replaces the mount
 * under the same player. The squad tests put a slot list into the Database and look at what
 * PlayerSquadController makes of it.
 */
#include <string>
#include <vector>

#include "core/config/ConfigAssets.h"
#include "core/save/Database.h"
#include "engine/scene/Prefabs.h"
#include "engine/util/Debug.h"
#include "engine/util/Random.h"
#include "modes/squad/PlayerSquadController.h"
#include "tests/world/WorldFixture.h"
#include "world/config/WorldConfig.h"
#include "world/dinos/DinoController.h"
#include "engine/object/Find.h"
#include "world/characters/NPCController.h"
#include "world/player/PlayerSpawnerController.h"

namespace game::testing {
namespace {

using engine::Vector3;

class SpawnerTest : public WorldTest {
protected:
    PlayerSpawnerController* MakeSpawner(bool respawn) {
        engine::GameObject* go = engine::GameObject::Create("Spawner");
        // Inactive until the settings, points and callback are in place, because activation spawns
        // the first player at once; a callback added later would miss it.
        go->SetActive(false);
        auto* spawner = go->AddComponent<PlayerSpawnerController>();
        spawner->RespawnPlayerIfDead = respawn;
        // The points float at heights 3 and 5, so that a player left at a point's own height is
        // told apart from one set on the ground.
        for (Vector3 at : {Vector3{4, 3, 4}, Vector3{-4, 5, 0}}) {
            engine::GameObject* point = engine::GameObject::Create("Point");
            point->transform()->SetPosition(at);
            spawner->PlayerSpawnPoints.emplace_back(point->transform());
        }
        PlayerSpawnerController::onPlayerSpawn().Add([this](PlayerController&) { ++spawns; });
        go->SetActive(true);
        return spawner;
    }
    static bool AtASpawnPoint(const Vector3& p) {
        return (p - Vector3{4, 0, 4}).magnitude() < 1e-3f || (p - Vector3{-4, 0, 0}).magnitude() < 1e-3f;
    }
    void TearDown() override {
        engine::Prefabs::Clear();
        WorldTest::TearDown();
    }
    int spawns = 0;
};

TEST_F(SpawnerTest, ThePlayerSpawnsOnTheGroundAtASpawnPointAndRespawnsAfterDeath) {
    MakeRig();
    MakeSpawner(true);
    PlayerController* first = PlayerController::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(spawns, 1);
    EXPECT_TRUE(AtASpawnPoint(first->transform()->position()));
    ExpectNear(CameraController::Instance()->transform()->position(), first->transform()->position());

    // Reads false once its object is destroyed, which is how the test sees the replacement.
    engine::Ref<PlayerController> old(first);
    first->HPController()->Hit(100000, nullptr);
    first->HPController()->Revive();
    first->HPController()->Hit(100000, nullptr); // a second death during the delay: no second respawn
    engine::Engine::StepSeconds(2.9);
    EXPECT_TRUE(old);
    // 2.9 + 0.2 = 3.1 s since the first death, just past the delay. The 5 s further down would
    // reveal another respawn, had the second death started a timer of its own.
    engine::Engine::StepSeconds(0.2);
    EXPECT_FALSE(old) << "replaced after 3 s (no loading cover in this scene)";
    PlayerController* second = PlayerController::Instance();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(spawns, 2);
    EXPECT_TRUE(AtASpawnPoint(second->transform()->position()));
    EXPECT_EQ(second->HPController()->GetCurrentHP(), second->HPController()->GetCurrentMaxHP());
    engine::Engine::StepSeconds(5.0);
    EXPECT_EQ(spawns, 2);
}

TEST_F(SpawnerTest, WithoutRespawnTheDeadPlayerStaysAndAForcedMountSticksToTheScene) {
    MakeSpawner(false);
    PlayerController* player = PlayerController::Instance();
    ASSERT_NE(player, nullptr);
    EXPECT_FALSE(player->PlayerStatController()->IsMounted) << "the walking rider by default";
    player->HPController()->Hit(100000, nullptr);
    // Longer than the 3 s respawn delay, so a respawn would have happened by now.
    engine::Engine::StepSeconds(5.0);
    EXPECT_EQ(PlayerController::Instance(), player);

    player->HPController()->Revive();
    // (2, 0, 3) is neither of the spawn points, so finding the mounted player there shows that its
    // place was carried over, as the look-ahead set next has to be.
    player->transform()->SetPosition({2, 0, 3});
    player->CameraForwardOffset = {0, 0, 1};
    auto* spawner = PlayerSpawnerController::Instance();
    engine::GameObject* mounted = spawner->ForceSetMountInLevel();
    ASSERT_NE(mounted, nullptr);
    auto* controller = mounted->GetComponent<PlayerController>();
    EXPECT_TRUE(controller->PlayerStatController()->IsMounted);
    ExpectNear(mounted->transform()->position(), {2, 0, 3});
    ExpectNear(controller->CameraForwardOffset, {0, 0, 1});
    EXPECT_TRUE(spawner->IsForcedMount());
    // The key holds the scene's name, so the forced mount is remembered for each scene separately.
    EXPECT_TRUE(Database::Instance().IsSaved("force_mount_" + engine::SceneManager::GetActiveScene().name()));
}

} // namespace
} // namespace game::testing

namespace game::testing {
namespace {

TEST_F(SpawnerTest, TheMountedPlayerRidesTheCurrentMountAndASwapReplacesTheModel) {
    auto* spawner = MakeSpawner(false);
    // MakeSpawner has already spawned a walking player, so the flag takes effect with the
    // SpawnPlayer call that follows.
    spawner->StartMounted = true;
    engine::GameObject* player = spawner->SpawnPlayer();
    auto* stats = player->GetComponent<PlayerStatController>();
    ASSERT_TRUE(stats->MountController);
    EXPECT_EQ(stats->MountController->gameObject()->name(), "dino_c_0(Clone)");
    const int32_t hp = player->GetComponent<HPController>()->GetCurrentMaxHP();

    engine::Ref<engine::GameObject> first(stats->MountController->gameObject());
    int swaps = 0;
    PlayerMountSwapper::onMountSwap().Add([&](const std::string&) { ++swaps; });
    PlayerMountSwapper::Instance().SetMount("dino_r_0", false);
    EXPECT_EQ(swaps, 1);
    EXPECT_FALSE(first) << "the old model goes";
    EXPECT_EQ(stats->MountController->gameObject()->name(), "dino_r_0(Clone)");
    EXPECT_GE(player->GetComponent<HPController>()->GetCurrentMaxHP(), hp) << "a rare mount adds at least as much";
    EXPECT_EQ(PlayerMountSwapper::Instance().CurrentMount(), "dino_r_0");

    // An unknown id and the mount already ridden are both ignored: no event, and no extra entry in
    // the ridden ids, where the starting mount counts as well.
    PlayerMountSwapper::Instance().SetMount("no_such_dino", false);
    PlayerMountSwapper::Instance().SetMount("dino_r_0", false);
    EXPECT_EQ(swaps, 1);
    const auto& ridden = PlayerMountSwapper::Instance().MountedIds();
    EXPECT_EQ(std::vector<std::string>(ridden.begin(), ridden.end()), (std::vector<std::string>{"dino_c_0", "dino_r_0"}));
}

// The rider sits on its mount's saddle and the mount's animator is the one its steps drive;
// a swap seats it on the new saddle before the old mount (which carried it) goes.
TEST_F(SpawnerTest, TheRiderSitsOnTheMountsSaddleAndMovesToTheNewOneOnASwap) {
    auto* spawner = MakeSpawner(false);
    spawner->StartMounted = true;
    engine::GameObject* player = spawner->SpawnPlayer();
    auto* npc = player->GetComponent<NPCController>();
    auto* stats = player->GetComponent<PlayerStatController>();
    const engine::Ref<engine::Transform> rider = npc->RenderTransform;
    ASSERT_TRUE(rider && stats->MountController);
    // Ends on the mount the player started with, so going back to one ridden before is checked
    // too.
    for (const char* swapTo : {"", "dino_r_0", "dino_c_0"}) {
        if (*swapTo != '\0') PlayerMountSwapper::Instance().SetMount(swapTo, false);
        // The count at the end of the loop needs this frame: until it is over, the old mount may
        // still be found beside the new one.
        engine::Engine::StepFrames(1); // the old mount goes at the end of the frame
        DinoController* mount = stats->MountController.Get();
        ASSERT_NE(mount, nullptr) << swapTo;
        ASSERT_TRUE(rider) << "the rider's model outlives the mount it sat on";
        EXPECT_EQ(rider->parent(), mount->SaddleTransform.Get()) << swapTo;
        EXPECT_EQ(mount->transform()->parent(), player->transform()) << swapTo;
        EXPECT_EQ(npc->Animator.Get(), mount->MountAnimator.Get()) << swapTo;
        EXPECT_EQ(mount->gameObject()->layer(), player->layer()) << swapTo;
        EXPECT_EQ(engine::FindObjectsOfType<DinoController>().size(), 1u) << "one mount at a time";
    }
}

} // namespace
} // namespace game::testing


namespace game::testing {
namespace {

TEST_F(SpawnerTest, TheSquadHasOneEntryPerConfiguredSlotAndASpawnWithEmptySlotsAddsNobody) {
    const size_t slots = WorldConfig()->SquadSlotUnlockLevels.size();
    ASSERT_GT(slots, 1u);
    {
        auto& squad = PlayerSquadController::Instance();
        EXPECT_EQ(squad.SquadMembers(), std::vector<std::string>(slots)) << "a first start: every slot empty";
        EXPECT_FALSE(Database::Instance().HasKey(PlayerSquadController::kSlotsKey)) << "stored at the first change only";
        // The index equals the number of slots, one past the last, so this asks outside the list
        // on purpose.
        EXPECT_EQ(squad.GetSquadMember(static_cast<int32_t>(slots)), "");
    }

    auto* spawner = MakeSpawner(false);
    spawner->SpawnSquad = true;
    spawner->SpawnPlayer();
    for (const auto& member : PlayerSquadController::Instance().GetSpawnedSquadMembers()) EXPECT_FALSE(member);

    // A saved list longer than the configured slots stays as it is.
    PlayerSquadController::ResetForTests();
    auto longer = std::make_shared<std::vector<std::string>>(slots + 2);
    (*longer)[slots + 1] = "dino_c_0";
    Database::Instance().SetData(PlayerSquadController::kSlotsKey, longer, true);
    EXPECT_EQ(PlayerSquadController::Instance().SquadMembers().size(), slots + 2);
    EXPECT_EQ(PlayerSquadController::Instance().GetSquadMember(static_cast<int32_t>(slots + 1)), "dino_c_0");
}

TEST_F(SpawnerTest, AFilledSlotWithoutAMemberTemplateIsLoggedAndSpawnsNobody) {
    MakePlayer();
    // Without the template the slot is filled but there is nothing to make the member from, which
    // is the failure under test.
    PrefabConfig::cache().erase(std::string(PlayerSquadController::kMemberTemplate));
    auto slots = std::make_shared<std::vector<std::string>>(std::vector<std::string>{"dino_c_0"});
    Database::Instance().SetData(PlayerSquadController::kSlotsKey, slots, true);
    // Has to exist before SpawnSquad runs in order to catch its message.
    engine::LogCapture log;
    EXPECT_NO_THROW(PlayerSquadController::Instance().SpawnSquad()) << "the frame loop goes on";
    EXPECT_TRUE(log.Contains("Can't find prefab id or prefab reference : squad_member", engine::LogLevel::Error));
    const auto& members = PlayerSquadController::Instance().GetSpawnedSquadMembers();
    // A member that could not be made still leaves an unset entry. An empty list would let the
    // loop below pass without checking anything.
    ASSERT_FALSE(members.empty());
    for (const auto& member : members) EXPECT_FALSE(member);
}

} // namespace
} // namespace game::testing
