// The squad's slots and members: the saved list, unlock levels, spawning and
// removing members, the assignable-dinosaur questions, and a member killed in
// the camp or in a fight.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "world/dinos/DinoController.h"
#include "core/save/Database.h"
#include "engine/util/Debug.h"
#include "tests/modes/SquadFixture.h"

namespace game::testing {
namespace {

// The list takes its length from the configured levels, so three entries give three empty strings
// before anything has been stored. Reading it must not write it: the key appears with the first
// accepted change.
TEST_F(SquadTest, AFirstStartHasEverySlotEmptyAndSavesNothingUntilAChange) {
    config().SquadSlotUnlockLevels = {0, 0, 0};
    EXPECT_EQ(Squad().SquadMembers(), std::vector<std::string>(3));
    EXPECT_FALSE(Database::Instance().HasKey(PlayerSquadController::kSlotsKey));
    OwnAdult("dino_c_1");
    ASSERT_TRUE(Squad().ChangeDino(1, "dino_c_1"));
    EXPECT_TRUE(Database::Instance().HasKey(PlayerSquadController::kSlotsKey));
    // Reads the store itself rather than asking Squad(), so the check covers what was written,
    // empty neighbours included.
    auto saved = Database::Instance().GetData(PlayerSquadController::kSlotsKey,
                                              std::make_shared<std::vector<std::string>>());
    EXPECT_EQ(*saved, (std::vector<std::string>{"", "dino_c_1", ""}));
}

// Level 9 meets the second requirement exactly, so the comparison is inclusive: 4 and 9 are open,
// 14 is not.
TEST_F(SquadTest, WithLevels4And9And14AtLevel9TheFirstTwoSlotsAreOpen) {
    config().SquadSlotUnlockLevels = {4, 9, 14};
    SetPlayerLevel(9);
    EXPECT_TRUE(PlayerSquadController::IsUnlocked());
    EXPECT_TRUE(PlayerSquadController::IsSlotUnlocked(0));
    EXPECT_TRUE(PlayerSquadController::IsSlotUnlocked(1));
    EXPECT_FALSE(PlayerSquadController::IsSlotUnlocked(2));
    EXPECT_EQ(PlayerSquadController::GetSlotUnlockLevel(2), 14);
    // The valid indexes are 0 to 2. One past the end and one below zero both give the locked level
    // instead of reading outside the list.
    EXPECT_EQ(PlayerSquadController::GetSlotUnlockLevel(3), PlayerSquadController::kLockedSlotLevel);
    EXPECT_EQ(PlayerSquadController::GetSlotUnlockLevel(-1), PlayerSquadController::kLockedSlotLevel);
    // All three slots are empty here, but the third is locked, which leaves 2.
    EXPECT_EQ(Squad().GetSquadMembersWithoutMountCount(), 2) << "neither locked nor filled slots count";
}

// A refused change returns false, logs an error that names the bad value, raises no event and
// leaves the list as it was.
TEST_F(SquadTest, BadSlotsAndUnknownDinosaursAreRefusedAndNamed) {
    config().SquadSlotUnlockLevels = {0, 0, 0};
    int changes = 0;
    Squad().onSquadChanged.Add(this, [&](int32_t) { ++changes; });
    // Must exist before the refused calls, because their log lines are looked up in it afterwards.
    engine::LogCapture log;
    EXPECT_FALSE(Squad().ChangeDino(-1, "dino_c_1"));
    // With three slots, 3 is the first index past the end.
    EXPECT_FALSE(Squad().ChangeDino(3, "dino_c_1"));
    EXPECT_FALSE(Squad().ChangeDino(0, "no_such_dino"));
    EXPECT_EQ(changes, 0);
    EXPECT_TRUE(log.Contains("no squad slot -1", engine::LogLevel::Error));
    EXPECT_TRUE(log.Contains("no dinosaur \"no_such_dino\"", engine::LogLevel::Error));
    // A bad index reads like an empty slot, so a caller cannot tell the two apart from this
    // result.
    EXPECT_EQ(Squad().GetSquadMember(-1), "");
    EXPECT_EQ(Squad().SquadMembers(), std::vector<std::string>(3));
}

TEST_F(SquadTest, FillingASlotSpawnsAMemberAtTheRiderAndClearingItRemovesItAtOnce) {
    config().SquadSlotUnlockLevels = {0, 0, 0};
    // The rider stands away from the origin, so a member left at a default position would fail the
    // check below.
    MakeRider({4, 0, 2});
    OwnAdult("dino_c_1");
    ASSERT_TRUE(Squad().ChangeDino(0, "dino_c_1"));
    // A Ref turns false once its object is destroyed. The check after the slot is cleared depends
    // on that, and a raw pointer could not show it.
    engine::Ref<SquadMemberAIController> member(Member(0));
    ASSERT_TRUE(member);
    ExpectAt(member->transform()->position(), {4, 0, 2});
    EXPECT_EQ(member->Follow(), PlayerController::Instance()->gameObject());
    EXPECT_EQ(member->FollowFallback(), PlayerController::Instance()->gameObject());
    EXPECT_EQ(member->GetHPController()->TeamTag, "player");
    // A newly spawned member learns its dinosaur in its first update, so its id and attack range
    // are checked after one frame.
    Step();
    EXPECT_EQ(member->GetStatController()->dinoId, "dino_c_1") << "read from the slot at its first update";
    EXPECT_FLOAT_EQ(member->GetStatController()->GetAttackRange(), 1.45f)
        << "half the model's authored depth";

    // The empty id is the accepted way to clear a slot and returns true, unlike an unknown id,
    // which is refused.
    ASSERT_TRUE(Squad().ChangeDino(0, ""));
    EXPECT_FALSE(member) << "gone in the same frame";
    // The spawned list still has an entry for the slot; the reference in it is empty.
    EXPECT_FALSE(Squad().GetSpawnedSquadMembers()[0]);
}

TEST_F(SquadTest, AChangedDinosaurKeepsTheMemberAndItsHealth) {
    config().SquadSlotUnlockLevels = {0, 0, 0};
    MakeRider();
    OwnAdult("dino_c_1");
    OwnAdult("dino_u_0");
    ASSERT_TRUE(Squad().ChangeDino(0, "dino_c_1"));
    Step();
    engine::Ref<SquadMemberAIController> member(Member(0));
    HPController* health = member->GetHPController();
    // The hit of 7 must wound without killing, or the comparison after the swap would say nothing
    // about health being kept.
    ASSERT_GT(health->GetCurrentMaxHP(), 10);
    health->Hit(7, nullptr);
    const int32_t wounded = health->GetCurrentHP();
    // No frame is stepped after this call, so an existing member takes on its new dinosaur and
    // model inside ChangeDino itself. A new member waits for its first update instead.
    ASSERT_TRUE(Squad().ChangeDino(0, "dino_u_0"));
    EXPECT_EQ(Member(0), member.Get()) << "the same member";
    EXPECT_EQ(member->GetStatController()->dinoId, "dino_u_0");
    // The health carries over as a plain number; it is not scaled to the new dinosaur's maximum.
    EXPECT_EQ(health->GetCurrentHP(), wounded);
    EXPECT_NE(member->GetStatController()->MountController, nullptr);
    EXPECT_EQ(member->GetStatController()->MountController->gameObject()->name(), "dino_u_0(Clone)");
}

TEST_F(SquadTest, TheRiddenOrSeatedAdultsLeaveOnlyAnyMountAssignable) {
    config().SquadSlotUnlockLevels = {0, 0, 0};
    MakeRider();
    // With dino_c_0 ridden, dino_c_1 is the one unused adult. Seating it turns the first answer to
    // false, while the second still counts it.
    PlayerMountSwapper::Instance().SetMount("dino_c_0", false);
    OwnAdult("dino_c_0");
    OwnAdult("dino_c_1");
    EXPECT_TRUE(Squad().CanAssignUnusedMount());
    ASSERT_TRUE(Squad().ChangeDino(0, "dino_c_1"));
    EXPECT_FALSE(Squad().CanAssignUnusedMount()) << "every adult is ridden or in the squad";
    EXPECT_TRUE(Squad().CanAssignAnyMount()) << "the seated one can move to another slot";
}

// The comparison is "at least", whatever the method's name suggests: one free adult answers true
// for amount 1 and false for 2.
TEST_F(SquadTest, EnoughAdultsOutsideTheSquadMeansAtLeastThatMany) {
    config().SquadSlotUnlockLevels = {0, 0, 0};
    // The starter is the one owned adult of a new game.
    int adults = 0;
    for (const auto& [id, dino] : DinoInventoryController::Instance().GetAllDinos())
        adults += dino->IsMaxStage() ? 1 : 0;
    // Every expected value below is counted from this one adult, so a different starting inventory
    // stops the test here.
    ASSERT_EQ(adults, 1);
    DinoInventoryController::Instance().Add("dino_c_2", 0); // young: owned, not an adult
    struct Case {
        int amount;
        bool expected;
    };
    for (const Case& c : {Case{-1, true}, Case{0, true}, Case{1, true}, Case{2, false}})
        EXPECT_EQ(Squad().IsAdultMountCountGreaterThan(c.amount), c.expected)
            << "one adult, amount " << c.amount;
    OwnAdult("dino_c_1");
    for (const Case& c : {Case{1, true}, Case{2, true}, Case{3, false}})
        EXPECT_EQ(Squad().IsAdultMountCountGreaterThan(c.amount), c.expected)
            << "two adults, amount " << c.amount;
    ASSERT_TRUE(Squad().ChangeDino(0, "dino_c_1"));
    // Two adults are owned and one is seated, which leaves 1: too few for amount 2, enough for
    // amount 1.
    EXPECT_FALSE(Squad().IsAdultMountCountGreaterThan(2)) << "a seated adult does not count";
    EXPECT_TRUE(Squad().IsAdultMountCountGreaterThan(1));
}

TEST_F(SquadTest, AMemberKilledInTheCampComesBackAliveAtTheOrderBox) {
    config().SquadSlotUnlockLevels = {0, 0, 0};
    MakeRider();
    engine::GameObject* box = Dormant("order_box", 0, {12, 0, -5});
    box->AddComponent<CampBuildingOrderBox>();
    // The box is switched on after its component is added, so the component is already there when
    // the object becomes active.
    box->SetActive(true);
    OwnAdult("dino_c_1");
    ASSERT_TRUE(Squad().ChangeDino(0, "dino_c_1"));
    Step();
    SquadMemberAIController* member = Member(0);
    HPController* enemy = MakeEnemy("biter", {1, 0, 1});
    // The damage is far above any health used here. No frame is stepped before the checks, so the
    // revival, the full health and the move to the box all happen within this call.
    member->GetHPController()->Hit(100000, enemy->gameObject());
    EXPECT_FALSE(member->GetHPController()->IsDead());
    EXPECT_EQ(member->GetHPController()->GetCurrentHP(), member->GetHPController()->GetCurrentMaxHP());
    ExpectAt(member->transform()->position(), {12, 0, -5});
    EXPECT_EQ(member->Follow(), PlayerController::Instance()->gameObject());
    // The hit names an attacker, yet the member ends up following the rider and not fighting the
    // enemy.
    EXPECT_EQ(member->CurrentState, SquadMemberAIController::State::Follow);
}

TEST_F(SquadTest, WithoutAnOrderBoxAKilledMemberStaysDownUntilTheSquadIsRevived) {
    config().SquadSlotUnlockLevels = {0, 0, 0};
    MakeRider();
    OwnAdult("dino_c_1");
    ASSERT_TRUE(Squad().ChangeDino(0, "dino_c_1"));
    Step();
    SquadMemberAIController* member = Member(0);
    member->GetHPController()->Hit(100000, nullptr);
    // Two seconds pass to show that no timer revives the member by itself.
    StepSeconds(2);
    EXPECT_TRUE(member->GetHPController()->IsDead());
    // A dead member reports that it must not move, even though it still has a leader.
    EXPECT_TRUE(member->StopMovement());
    Squad().ReviveSquad();
    EXPECT_FALSE(member->GetHPController()->IsDead());
    EXPECT_EQ(member->GetHPController()->GetCurrentHP(), member->GetHPController()->GetCurrentMaxHP());
}

TEST_F(SquadTest, ASlotIdTheSheetLacksStaysSavedAndSpawnsNobody) {
    config().SquadSlotUnlockLevels = {0, 0, 0};
    auto saved = std::make_shared<std::vector<std::string>>(std::vector<std::string>{"gone_dino", "", ""});
    // Stored before this test first calls Squad(), so the controller meets the list as an already
    // saved one.
    Database::Instance().SetData(PlayerSquadController::kSlotsKey, saved, true);
    MakeRider();
    Squad().SpawnSquad();
    EXPECT_FALSE(Member(0));
    // The unknown id is kept, not blanked, so the slot counts as taken and IsDinoInSquad answers
    // true although nobody stands in the scene for it.
    EXPECT_EQ(Squad().GetSquadMember(0), "gone_dino");
    EXPECT_TRUE(Squad().IsDinoInSquad("gone_dino"));
}

TEST_F(SquadTest, ASavedListLongerThanTheSlotsIsKeptAndEveryEntrySpawns) {
    // Two slots are configured but three entries are saved, so index 2 has no unlock level of its
    // own.
    config().SquadSlotUnlockLevels = {0, 0};
    OwnAdult("dino_c_1");
    auto saved = std::make_shared<std::vector<std::string>>(std::vector<std::string>{"", "", "dino_c_1"});
    Database::Instance().SetData(PlayerSquadController::kSlotsKey, saved, true);
    MakeRider();
    Squad().SpawnSquad();
    EXPECT_EQ(Squad().SquadMembers().size(), 3u);
    ASSERT_EQ(Squad().GetSpawnedSquadMembers().size(), 3u);
    EXPECT_TRUE(Member(2));
    // Spawning follows the saved list and not the unlock state: the member at index 2 exists while
    // its slot counts as locked.
    EXPECT_FALSE(PlayerSquadController::IsSlotUnlocked(2)) << "beyond the configured slots: level 100";
}

} // namespace
} // namespace game::testing
