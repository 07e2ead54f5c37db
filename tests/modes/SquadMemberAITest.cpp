// A squad member's brain: its place around the leader, its pace, harvesting
// beside the leader, joining the leader's fights, and what becomes of it when
// the leader dies or leaves.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/scene/Prefabs.h"
#include "tests/modes/SquadFixture.h"
#include "tests/world/WorldFixture.h"

namespace game::testing {
namespace {

using State = SquadMemberAIController::State;

// Builds members straight from the template, without the squad's slots, so each test picks the
// leader, the position and the fallback itself. A member made here has no fallback until a test
// sets one.
class SquadMemberAITest : public SquadTest {
protected:
    /// A member made from the shipped template, showing `dino`, standing at `at`.
    SquadMemberAIController* MakeMember(engine::Vector3 at = {}, const std::string& dino = "dino_c_1") {
        // Relies on the template entry that SquadTest's constructor puts into the prefab cache.
        const std::string* memberTemplate = PrefabConfig::FindPrefab(PlayerSquadController::kMemberTemplate);
        EXPECT_NE(memberTemplate, nullptr);
        // ASSERT macros need a function returning void, so the failed EXPECT is followed by an
        // explicit null return, which keeps the dereference below from running.
        if (memberTemplate == nullptr) return nullptr;
        engine::GameObject* go = engine::Prefabs::Instantiate(*memberTemplate);
        go->transform()->SetPosition(at);
        // Slot -1 belongs to no squad slot, so the dinosaur comes from the argument and not from
        // the saved list.
        go->GetComponent<SquadMemberBotStatController>()->OverrideSquadMemberData(-1, dino);
        return go->GetComponent<SquadMemberAIController>();
    }

    /// A leader of a generated level: locomotion and health, no fallback for its members.
    static engine::GameObject* MakeBot(engine::Vector3 at = {}) {
        // The object stays dormant until its speed, health and team are set, so its components
        // start with these values.
        engine::GameObject* go = Dormant("bot", 0, at);
        go->AddComponent<engine::Rigidbody>()->SetUseGravity(false);
        go->AddComponent<NPCController>()->MovementSpeed = 5.0f;
        auto* health = go->AddComponent<HPController>();
        health->HP = 50;
        health->SetTeamTag("0");
        go->SetActive(true);
        return go;
    }
};

// Members join one at a time and every place is checked again after each join, because a newcomer
// moves the others: the first member goes from {0, 0, -3} when alone to {7, 0, -7} when there are
// two.
TEST_F(SquadMemberAITest, OneToFourMembersTakeTheirPlacesAroundTheLeader) {
    // Three slots do not limit the four members below, which are created directly and follow the
    // leader without a slot.
    config().SquadSlotUnlockLevels = {0, 0, 0};
    PlayerController* rider = MakeRider();
    engine::GameObject* leader = rider->gameObject();
    std::vector<SquadMemberAIController*> members;
    for (int n = 1; n <= 4; ++n) {
        members.push_back(MakeMember({20.0f * static_cast<float>(n), 0, 30}));
        members.back()->SetFollow(leader, SquadMemberAIController::kOffsetDistance);
        Step();
        for (size_t i = 0; i < members.size(); ++i)
            EXPECT_EQ(members[i]->FollowIndex, static_cast<int32_t>(i + 1));
        if (n == 1) {
            ExpectAt(members[0]->Offset, {0, 0, -3}); // a lone follower stands 3 behind
            continue;
        }
        // Two members sit at opposite ends of the circle: the centre {0, 0, -7} plus and minus 7
        // along x.
        if (n == 2) {
            ExpectAt(members[0]->Offset, {7, 0, -7});
            ExpectAt(members[1]->Offset, {-7, 0, -7});
        }
        // Evenly on the circle of radius 7 around the point 7 behind the leader.
        for (size_t i = 0; i < members.size(); ++i) {
            // Taking away the centre leaves the radius: {7, 0, -7} becomes {7, 0, 0}, with length
            // 7.
            const engine::Vector3 fromCentre = members[i]->Offset - engine::Vector3(0, 0, -7);
            EXPECT_NEAR(fromCentre.magnitude(), 7.0f, 1e-3f) << n << " members, place " << i + 1;
            // Starting j below i compares each pair once. Four even places on this circle are
            // about 9.9 apart, so a gap of 1 or less means a shared place.
            for (size_t j = 0; j < i; ++j)
                EXPECT_GT((members[i]->Offset - members[j]->Offset).magnitude(), 1.0f) << "two share a place";
        }
    }
}

TEST_F(SquadMemberAITest, AFarMemberRunsAtTripleSpeedANearOneWalksAndAtItsPlaceItStands) {
    PlayerController* rider = MakeRider();
    // A lone follower's place is 3 behind the rider at the origin, so z = -18 is 15 away from it.
    SquadMemberAIController* member = MakeMember({0, 0, -3 - 15});
    member->SetFollow(rider->gameObject(), SquadMemberAIController::kOffsetDistance);
    Step();
    EXPECT_TRUE(member->GetNPCController()->IsAccelerating());
    EXPECT_FLOAT_EQ(member->GetNPCController()->GetCurrentMovementSpeedMult(), 3.0f) << "15 from its place";
    // Distance changes the multiplier only; the base speed stays at the 6 that MakeRider gave the
    // rider.
    EXPECT_FLOAT_EQ(member->GetNPCController()->MovementSpeed, 6.0f) << "the leader's speed";
    member->transform()->SetPosition({0, 0, -3 - 5});
    Step();
    EXPECT_FLOAT_EQ(member->GetNPCController()->GetCurrentMovementSpeedMult(), 1.0f) << "5 from its place";
    // Off by 0.5 on both x and z, which is about 0.71 from the place and so inside the stopping
    // distance of 1.
    member->transform()->SetPosition({0.5f, 0, -3.5f});
    Step();
    EXPECT_FALSE(member->GetNPCController()->IsAccelerating()) << "within 1 of its place";
}

TEST_F(SquadMemberAITest, ALeadersHarvestSendsMembersToTheFarSideOfTheArea) {
    PlayerController* rider = MakeRider();
    HarvesterController* leaderHarvester = rider->GetComponent<HarvesterController>();
    // The area is four times the harvest radius. The objects at 2, 8 and 7.5 lie inside it, the
    // one at 30 does not. Their squared distances are 4, 64 and 56.25; 70 % of 64 is 44.8, so the
    // near tree drops out and the other two stay as candidates.
    leaderHarvester->HarvestRadius = 3.0f; // the area: 12 around the leader
    HarvestableController* nearTree = MakeHarvestable("wood", {2, 0, 0}, 5, 1);
    HarvestableController* farTree = MakeHarvestable("wood", {8, 0, 0}, 5, 1);
    HarvestableController* farRock = MakeHarvestable("stone", {0, 0, 7.5f}, 5, 1);
    MakeHarvestable("stone", {30, 0, 0}, 5, 1); // beyond the area
    SquadMemberAIController* member = MakeMember({0, 0, 0});
    member->SetFollow(rider->gameObject(), SquadMemberAIController::kOffsetDistance);
    Step();
    HPController* enemy = MakeEnemy("wolf", {3, 0, 3});
    // Puts the member into a fight first, so that the harvest event has a target to clear.
    member->OnAttack(*enemy);
    ASSERT_EQ(member->CurrentState, State::Combat);

    // The event is shared by all harvesters and passes the one that hit, so a member has to
    // compare it with its leader's. The change of state shows at once, without a frame.
    HarvesterController::onPositiveHit->Invoke(*leaderHarvester);
    EXPECT_EQ(member->CurrentState, State::Harvest) << "a fighting member drops its fight";
    EXPECT_EQ(member->TargetHPController(), nullptr);
    ASSERT_NE(member->HarvestTarget(), nullptr);
    EXPECT_NE(member->HarvestTarget(), nearTree) << "beyond 70 % of the farthest squared distance only";
    // Either far object is a valid choice, so the test does not fix which one is picked.
    EXPECT_TRUE(member->HarvestTarget() == farTree || member->HarvestTarget() == farRock);

    // Another harvester's hit is not the leader's.
    SquadMemberAIController* other = MakeMember({0, 0, 0});
    // This member joins after the leader's hit was raised, so it is still following when the
    // stranger's hit arrives.
    other->SetFollow(rider->gameObject(), SquadMemberAIController::kOffsetDistance);
    HarvesterController* stranger = MakeHarvester({50, 0, 50}, 3.0f, 1.0f);
    HarvesterController::onPositiveHit->Invoke(*stranger);
    EXPECT_EQ(other->CurrentState, State::Follow);
}

TEST_F(SquadMemberAITest, WithNothingToHarvestAMemberIsBackToFollowingNextFrame) {
    PlayerController* rider = MakeRider();
    // By the same factor of four the area is 4 around the leader, and the only harvestable stands
    // 30 away.
    rider->GetComponent<HarvesterController>()->HarvestRadius = 1.0f;
    MakeHarvestable("wood", {30, 0, 0}, 5, 1);
    SquadMemberAIController* member = MakeMember({0, 0, 0});
    member->SetFollow(rider->gameObject(), SquadMemberAIController::kOffsetDistance);
    Step();
    HarvesterController::onPositiveHit->Invoke(*rider->GetComponent<HarvesterController>());
    // The event changes the state even when the search finds nothing. The next update sees the
    // missing target and returns to Follow.
    EXPECT_EQ(member->CurrentState, State::Harvest);
    EXPECT_EQ(member->HarvestTarget(), nullptr);
    Step();
    EXPECT_EQ(member->CurrentState, State::Follow);
}

TEST_F(SquadMemberAITest, AMemberInReachHitsOnceASecondAndFollowsAgainWhenItsTargetDies) {
    PlayerController* rider = MakeRider();
    SquadMemberAIController* member = MakeMember({0, 0, -3});
    member->SetFollow(rider->gameObject(), SquadMemberAIController::kOffsetDistance);
    Step();
    const float reach = member->GetStatController()->GetAttackRange();
    ASSERT_GT(reach, 1.0f);
    // At 70 % of its reach the member can hit without walking first, so the first hit falls at 0
    // s.
    HPController* enemy = MakeEnemy("wolf", {0, 0, -3 - reach * 0.7f});
    member->OnAttack(*enemy);
    const int32_t damage = member->GetStatController()->GetDamage();
    ASSERT_GT(damage, 0);
    // Stopping at 2.5 s lies midway between the third hit and a fourth at 3 s, so small
    // differences in frame timing cannot change the count.
    StepSeconds(2.5);
    EXPECT_EQ(enemy->GetCurrentHP(), 1000 - 3 * damage) << "hits at 0, 1 and 2 s";
    // The kill comes from elsewhere, so the member has to notice the death in its own update.
    enemy->Hit(100000, nullptr);
    Step();
    EXPECT_EQ(member->CurrentState, State::Follow);
    EXPECT_EQ(member->TargetHPController(), nullptr);
}

TEST_F(SquadMemberAITest, AFarTargetIsChasedAtTripleSpeed) {
    PlayerController* rider = MakeRider();
    SquadMemberAIController* member = MakeMember({0, 0, -3});
    member->SetFollow(rider->gameObject(), SquadMemberAIController::kOffsetDistance);
    Step();
    // The target is 10 away along x at the member's own z, so the chase direction should be almost
    // purely +x.
    HPController* enemy = MakeEnemy("wolf", {10, 0, -3});
    member->OnAttack(*enemy);
    Step();
    EXPECT_FLOAT_EQ(member->GetNPCController()->GetCurrentMovementSpeedMult(), 3.0f);
    EXPECT_GT(member->GetNPCController()->GetMovementDirection().x, 0.9f);
}

TEST_F(SquadMemberAITest, AHitOnTheLeaderTurnsEveryMemberOnTheAttacker) {
    PlayerController* rider = MakeRider();
    SquadMemberAIController* member = MakeMember({0, 0, -3});
    member->SetFollow(rider->gameObject(), SquadMemberAIController::kOffsetDistance);
    Step();
    HPController* first = MakeEnemy("first", {5, 0, 5});
    HPController* second = MakeEnemy("second", {-5, 0, 5});
    member->OnAttack(*first);
    ASSERT_EQ(member->TargetHPController(), first);
    // One point of damage is enough: the attacker passed with the hit becomes the new target. A
    // hit on the leader overrides a running fight, unlike the leader's own attacks, which leave
    // busy members alone.
    rider->GetComponent<HPController>()->Hit(1, second->gameObject());
    EXPECT_EQ(member->TargetHPController(), second) << "even while fighting another";
    EXPECT_EQ(member->CurrentState, State::Combat);
}

TEST_F(SquadMemberAITest, TheLeadersAttackRecruitsOnlyMembersWithoutATarget) {
    PlayerController* rider = MakeRider();
    SquadMemberAIController* busy = MakeMember({0, 0, -3});
    busy->SetFollow(rider->gameObject(), SquadMemberAIController::kOffsetDistance);
    HPController* first = MakeEnemy("first", {5, 0, 5});
    HPController* second = MakeEnemy("second", {-5, 0, 5});
    // Raised by hand, because the rider's bite has radius 0 in this fixture and finds no targets
    // by itself.
    melee_->onAttack.Invoke(*first);
    ASSERT_EQ(busy->TargetHPController(), first);
    // Created after the first attack event, so it has no target when the second is raised.
    SquadMemberAIController* idle = MakeMember({0, 0, -6});
    idle->SetFollow(rider->gameObject(), SquadMemberAIController::kOffsetDistance);
    melee_->onAttack.Invoke(*second);
    EXPECT_EQ(busy->TargetHPController(), first);
    EXPECT_EQ(idle->TargetHPController(), second);
    // The dead enemy's object is still passed to the event below, so the member has to check for
    // death and not just for a target.
    second->Hit(100000, nullptr);
    SquadMemberAIController* late = MakeMember({0, 0, -9});
    late->SetFollow(rider->gameObject(), SquadMemberAIController::kOffsetDistance);
    melee_->onAttack.Invoke(*second);
    EXPECT_EQ(late->TargetHPController(), nullptr) << "a dead target recruits nobody";

    // A hit on the member itself counts as an attack on it: only an idle member turns.
    HPController* third = MakeEnemy("third", {0, 0, -12});
    // The busy member keeps its first enemy although the third one hit it; the same hit on the
    // idle member gives that one a target.
    busy->GetHPController()->Hit(1, third->gameObject());
    EXPECT_EQ(busy->TargetHPController(), first);
    late->GetHPController()->Hit(1, third->gameObject());
    EXPECT_EQ(late->TargetHPController(), third);
}

TEST_F(SquadMemberAITest, AGeneratorsMemberDiesWithItsLeaderAndASquadMemberGoesBackToTheRider) {
    PlayerController* rider = MakeRider();
    engine::GameObject* bot = MakeBot({10, 0, 10});
    // Refs are needed because one of these members is destroyed during the test.
    engine::Ref<SquadMemberAIController> botMember(MakeMember({10, 0, 5}));
    botMember->SetFollow(bot, SquadMemberAIController::kOffsetDistance);
    engine::Ref<SquadMemberAIController> squadMember(MakeMember({10, 0, 4}));
    // The fallback decides what one and the same death does to each member: without it the member
    // is destroyed, with it the member changes leader.
    squadMember->SetFollowFallback(rider->gameObject());
    squadMember->SetFollow(bot, SquadMemberAIController::kOffsetDistance);
    bot->GetComponent<HPController>()->Hit(100000, nullptr);
    EXPECT_FALSE(botMember) << "no fallback: it vanishes with its leader";
    ASSERT_TRUE(squadMember);
    EXPECT_EQ(squadMember->Follow(), rider->gameObject());
    // It joins the rider's own list and is numbered from 1 there, whatever its number behind the
    // bot was.
    EXPECT_EQ(squadMember->FollowIndex, 1);

    // Here the dead leader is also the fallback, so there is nobody else to turn to and the member
    // stays with it.
    rider->GetComponent<HPController>()->Hit(100000, nullptr);
    EXPECT_TRUE(squadMember) << "members of the player's squad keep following the dead rider";
    EXPECT_EQ(squadMember->Follow(), rider->gameObject());
}

TEST_F(SquadMemberAITest, ALeavingMemberClosesRanksAndAGoneLeaderLeavesNoListBehind) {
    engine::GameObject* bot = MakeBot();
    std::vector<engine::Ref<SquadMemberAIController>> members;
    for (int i = 0; i < 3; ++i) {
        members.emplace_back(MakeMember({static_cast<float>(i), 0, -5}));
        members.back()->SetFollow(bot, SquadMemberAIController::kOffsetDistance);
    }
    // Removes the middle one of three, so the last has to move up from 3 to 2 while the first
    // keeps its number.
    engine::Destroy(members[1]->gameObject());
    Step();
    EXPECT_EQ(members[0]->FollowIndex, 1);
    EXPECT_EQ(members[2]->FollowIndex, 2) << "renumbered at once, so no two share a place";
    // The map has one entry per followed leader, and all members here share the bot.
    ASSERT_EQ(SquadMemberAIController::followerMap().size(), 1u);

    // A scene unload: the leader goes first (no death), then its members.
    engine::Destroy(bot);
    Step();
    for (auto& member : members)
        if (member) engine::Destroy(member->gameObject());
    Step();
    // The map is static and outlives the scene, so an entry left behind would remain for whatever
    // runs next.
    EXPECT_TRUE(SquadMemberAIController::followerMap().empty());
}

TEST_F(SquadMemberAITest, AMemberStandsStillWhileAPanelIsOpen) {
    PlayerController* rider = MakeRider();
    SquadMemberAIController* member = MakeMember({0, 0, -30});
    // The member is 27 from its place and would normally run, so standing still is due to the
    // panel.
    member->SetFollow(rider->gameObject(), SquadMemberAIController::kOffsetDistance);
    EXPECT_FALSE(member->StopMovement());
    {
        ScopedOpenPanel panel;
        EXPECT_TRUE(member->StopMovement());
        Step();
        EXPECT_FALSE(member->GetNPCController()->IsAccelerating());
    }
    // The panel has closed with its block, so the missing leader is what stops the member now.
    member->SetFollow(nullptr, SquadMemberAIController::kOffsetDistance);
    EXPECT_TRUE(member->StopMovement()) << "no leader and no fallback";
}

} // namespace
} // namespace game::testing
