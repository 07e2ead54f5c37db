// Player attacks, projectiles and the enemy brain, on fighters built in code.
#include <cmath>
#include <string>
#include <vector>

#include "economy/chests/ChestBootSpawnController.h"
#include "engine/object/Find.h"
#include "modes/perks/PerkEffectors.h"
#include "tests/world/CombatFixture.h"
#include "world/combat/CombatRules.h"
#include "world/combat/ProjectileController.h"

namespace game::testing {
namespace {

// ---- attacks ----

struct TargetCase {
    // Also becomes the last part of the generated test's name, so a new row needs its own name
    // made of letters, digits and underscores. GoogleTest rejects duplicates and other characters.
    const char* name;
    std::string attackerTag;
    std::string targetTag;
    // With own set, the attacker is its own target and targetTag goes unused. withoutAttacker
    // still builds the attacker but passes nullptr in its place.
    bool own, dead, withoutAttacker;
    bool valid;
};

class AttackTargets : public CombatTest, public ::testing::WithParamInterface<TargetCase> {};

TEST_P(AttackTargets, FollowTheTeamRule) {
    const TargetCase& c = GetParam();
    HPController* attacker = MakeFighter("attacker", {}, 10, c.attackerTag, 0);
    // A separate target stands one unit away.
    HPController* target = c.own ? attacker : MakeFighter("target", {1, 0, 0}, 10, c.targetTag);
    // The hit equals the target's full 10 hit points, so it dies before the rule is asked about
    // it.
    if (c.dead) target->Hit(10, nullptr);
    EXPECT_EQ(combat::IsValidTarget(c.withoutAttacker ? nullptr : attacker, target), c.valid) << c.name;
}

// Two fighters of one tag refuse each other, while an empty tag on either side counts as another
// team. The last row has matching tags yet is valid, because without an attacker there is no team
// to compare.
INSTANTIATE_TEST_SUITE_P(
    Combat, AttackTargets,
    ::testing::Values(TargetCase{"own", "player", "player", true, false, false, false},
                      TargetCase{"dead", "player", "enemy", false, true, false, false},
                      TargetCase{"same", "enemy", "enemy", false, false, false, false},
                      TargetCase{"other", "player", "enemy", false, false, false, true},
                      TargetCase{"empty_target", "enemy", "", false, false, false, true},
                      TargetCase{"empty_attacker", "", "enemy", false, false, false, true},
                      TargetCase{"no_attacker", "player", "player", false, false, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

// The wait between bites has to run down even while nobody is in reach. If it started when an
// enemy arrived, the single frame stepped after the move would bring no damage.
TEST_F(CombatTest, AnEnemyEnteringTheBiteAfterALongPauseIsHitOnThatFrame) {
    PlayerMeleeAttackController* melee = MakeBiter({}, 10, 3.0f);
    HPController* enemy = MakeFighter("enemy", {10, 0, 0}, 50);
    engine::Engine::StepFrames(100);
    EXPECT_EQ(enemy->GetCurrentHP(), 50);
    // Nothing is left to wait for, so the next frame may bite.
    EXPECT_LE(melee->currentAttackTime, 0.0f);
    // From 10 units away to 2 in one move, which brings the enemy inside the biter's reach of 3.
    enemy->transform()->SetPosition({2, 0, 0});
    engine::Engine::StepFrames(1);
    EXPECT_EQ(enemy->GetCurrentHP(), 40);
}

// One bite serves every enemy in reach instead of picking one: a stands 1 unit away and b about
// 1.41. The ally is as near as a, so its tag is what spares it.
TEST_F(CombatTest, TwoEnemiesInReachAreBothHitEachRaisingOnAttack) {
    PlayerMeleeAttackController* melee = MakeBiter({}, 10, 3.0f);
    HPController* a = MakeFighter("a", {1, 0, 0}, 50);
    HPController* b = MakeFighter("b", {-1, 0, 1}, 50);
    HPController* ally = MakeFighter("ally", {0, 0, 1}, 50, "player");
    std::vector<std::string> attacked;
    melee->onAttack.Add([&](HPController& h) { attacked.push_back(h.gameObject()->name()); });
    engine::Engine::StepFrames(1);
    EXPECT_EQ(a->GetCurrentHP(), 40);
    EXPECT_EQ(b->GetCurrentHP(), 40);
    EXPECT_EQ(ally->GetCurrentHP(), 50);
    // Compares order as well as content, so the test also relies on a being visited before b.
    EXPECT_EQ(attacked, (std::vector<std::string>{"a", "b"}));
    engine::Engine::StepFrames(10);  // the rate holds the next bite back
    EXPECT_EQ(a->GetCurrentHP(), 40);
}

// The boost time is static and shared by both controllers, so it must be back at zero before the
// test ends or later tests would see doubled damage. The checks are EXPECT, which lets the test
// run on to that reset after a failure.
TEST_F(CombatTest, TheChestAttackBoostDoublesBothAttackKinds) {
    *ChestBootSpawnController::AttackBoostTime = 30.0f;
    PlayerMeleeAttackController* melee = MakeBiter({}, 7, 3.0f);
    EXPECT_EQ(melee->CurrentDamage(), 14);
    // The ranged controller sits on the same object as the biter, and one boost covers both.
    auto* ranged = melee->gameObject()->AddComponent<PlayerRangeAttackController>();
    ranged->RangeAttackDamage = 5;
    EXPECT_EQ(ranged->CurrentDamage(), 10);
    *ChestBootSpawnController::AttackBoostTime = 0.0f;
    // Back to 7 with nothing else touched: CurrentDamage works from the boost time when it is
    // called and does not keep a doubled value.
    EXPECT_EQ(melee->CurrentDamage(), 7);
}

// Adds a ranged shooter to the combat fixture. The lock tests vary its radius and angle, while the
// projectile tests call Shoot directly and need no attack controller.
class RangedTest : public CombatTest {
protected:
    // Builds a player-team shooter at the origin. Its values are set before a frame is stepped, so
    // the first search for a target already uses them.
    PlayerRangeAttackController* MakeShooter(float radius = 10.0f, float angle = 45.0f) {
        HPController* health = MakeFighter("Shooter", {}, 100, "player", 0);
        health->gameObject()->AddComponent<NPCController>();
        auto* ranged = health->gameObject()->AddComponent<PlayerRangeAttackController>();
        ranged->RangeAttackRadius = radius;
        ranged->RangeAttackSpeed = 1.0f;
        ranged->AttackAngle = angle;
        ranged->RangeAttackDamage = 5;
        return ranged;
    }
};

TEST_F(RangedTest, ALockHoldsInsideRootOneSeventyFiveRadiiAndIsLostBeyond) {
    PlayerRangeAttackController* ranged = MakeShooter(10.0f);
    HPController* target = MakeFighter("target", {9, 0, 0}, 1000);
    engine::Engine::StepFrames(1);
    // An ASSERT, because the later steps mean nothing unless the lock was taken at 9 units, inside
    // the radius of 10.
    ASSERT_EQ(ranged->lockedTarget.Get(), target);
    target->transform()->SetPosition({13, 0, 0});  // sqrt(1.75) x 10 = 13.2
    engine::Engine::StepFrames(1);
    EXPECT_EQ(ranged->lockedTarget.Get(), target);
    target->transform()->SetPosition({13.5f, 0, 0});
    engine::Engine::StepFrames(1);
    EXPECT_FALSE(ranged->lockedTarget);
}

// The target is 3 units away in a radius of 10, so distance cannot be what prevents the lock.
TEST_F(RangedTest, WithAttackAngleZeroAStandingCharacterNeverLocks) {
    PlayerRangeAttackController* ranged = MakeShooter(10.0f, 0.0f);
    MakeFighter("target", {3, 0, 0}, 100);
    engine::Engine::StepFrames(120);
    EXPECT_FALSE(ranged->lockedTarget);
    // The second shooter stands on the same spot and differs in its angle alone. It locks within a
    // frame, which shows that the target could be locked all along.
    PlayerRangeAttackController* wide = MakeShooter(10.0f, 45.0f);
    engine::Engine::StepFrames(1);
    EXPECT_TRUE(wide->lockedTarget);  // standing: every target counts as in front
}

TEST_F(RangedTest, AHarvestableInTheLineBlocksTheLockUnlessIgnored) {
    PlayerRangeAttackController* ranged = MakeShooter(10.0f);
    MakeFighter("target", {6, 0, 0}, 100);
    engine::GameObject* tree = engine::GameObject::Create("tree");
    tree->SetLayer(engine::LayerMask::NameToLayer("Harvestable"));
    tree->transform()->SetPosition({3, 1, 0});
    // Centred at height 1, the box covers x from 2.5 to 3.5 and y from -0.5 to 2.5, so it cuts the
    // line from the origin to the target at x 6.
    tree->AddComponent<engine::BoxCollider>()->SetSize({1, 3, 1});
    engine::Engine::StepFrames(2);
    EXPECT_FALSE(ranged->lockedTarget);
    // The tree stays where it is; this flag is the one thing that changes between the two checks.
    // The frames that follow leave time for another search.
    ranged->IgnoreHarvestable = true;
    engine::Engine::StepFrames(60);
    EXPECT_TRUE(ranged->lockedTarget);
}

TEST_F(RangedTest, ATargetDeadInFlightMakesTheProjectileVanishWithoutAHit) {
    HPController* shooter = MakeFighter("Shooter", {}, 100, "player", 0);
    HPController* target = MakeFighter("target", {8, 0, 0}, 30);
    int hits = 0;
    target->onBeingHit.Add([&](HPController&, int32_t, engine::GameObject*) { ++hits; });
    engine::GameObject* shot = engine::GameObject::Create("shot");
    shot->transform()->SetPosition({1, 0, 0});
    // The Ref turns false once the shot is destroyed, where a raw pointer would be left dangling.
    engine::Ref<engine::GameObject> shotRef(shot);
    auto* projectile = shot->AddComponent<ProjectileController>();
    // Flight time from the shooter 8 units away at 4 units a second: two seconds.
    shooter->transform()->SetPosition({9, 0, 0});
    // The flight time comes from the gap between shot and shooter, here x 1 to x 9, and not from
    // the distance to the target. That keeps the shot in the air through the ten frames below.
    projectile->Shoot(target, 10, 0, 0.0f, "", shooter->gameObject(), 4.0f, false);
    engine::Engine::StepFrames(10);
    ASSERT_TRUE(shotRef);
    target->Hit(30, nullptr);
    engine::Engine::StepFrames(2);
    EXPECT_FALSE(shotRef);
    // Runs well past the two seconds of flight, so a hit that was merely late would still be
    // counted.
    engine::Engine::StepFrames(200);
    // The killing Hit above does not raise onBeingHit either, so the count stays at zero
    // throughout.
    EXPECT_EQ(hits, 0);
}

TEST_F(RangedTest, AProjectileHitsOnArrival) {
    HPController* shooter = MakeFighter("Shooter", {}, 100, "player", 0);
    HPController* target = MakeFighter("target", {4, 0, 0}, 30);
    engine::GameObject* shot = engine::GameObject::Create("shot");
    auto* projectile = shot->AddComponent<ProjectileController>();
    projectile->Shoot(target, 10, 0, 0.0f, "", shooter->gameObject(), 20.0f, false);
    // Shoot itself deals no damage; that waits for the frames that follow.
    EXPECT_EQ(target->GetCurrentHP(), 30);
    engine::Engine::StepFrames(3);  // the shooter stands at the start: the flight is over at once
    EXPECT_EQ(target->GetCurrentHP(), 20);
}

// ---- enemies ----

TEST_F(CombatTest, PowerScalingNeverCompoundsAndDamageStaysAtLeastOne) {
    // Starts from 100 hit points and a damage of 5. Scaled by 0.1 the damage would be 0.5, which
    // is raised to 1, while the hit points become 10.
    NPCEnemyController* enemy = MakeEnemy("e", {}, 100, 5);
    enemy->ScalePowerSeparately(0.1f, 0.1f);
    EXPECT_EQ(enemy->Damage, 1);
    EXPECT_EQ(enemy->GetHPController()->GetCurrentMaxHP(), 10);
    enemy->ScalePower(2.0f);
    // The second call changes nothing, because scaling starts from the unscaled values: 5 x 2 = 10
    // and 100 x 2 = 200. Compounding on the weakened enemy would have given 4 and 40.
    enemy->ScalePower(2.0f);
    EXPECT_EQ(enemy->Damage, 10);
    EXPECT_EQ(enemy->GetHPController()->GetCurrentMaxHP(), 200);
    // Current hit points follow the new maximum, so a scaled enemy starts at full health.
    EXPECT_EQ(enemy->GetHPController()->GetCurrentHP(), 200);
}

// The prey stands 30 units from the leash's centre and the radius is 5, so the enemy has to leave
// its area before it could reach the prey.
TEST_F(CombatTest, ALeashedEnemyChasingPastItsRadiusDropsTheTarget) {
    NPCEnemyController* enemy = MakeEnemy("e", {}, 100, 5);
    HPController* prey = MakeFighter("prey", {30, 0, 0}, 100, "player", 0);
    enemy->SetAggro({0, 0, 0}, 5.0f);
    int lost = 0;
    enemy->onTargetLost.Add([&](NPCEnemyController&) { ++lost; });
    enemy->AttackTarget(prey);
    // AttackTarget changes the state at once, without a frame. Without this check, an enemy that
    // never started the chase would also end up Idle.
    ASSERT_EQ(enemy->CurrentState, NPCEnemyController::State::Attack);
    engine::Engine::StepFrames(200);
    EXPECT_EQ(enemy->CurrentState, NPCEnemyController::State::Idle);
    EXPECT_FALSE(enemy->TargetHPController);
    // The target is dropped once and not taken up again in the remaining frames.
    EXPECT_EQ(lost, 1);
}

TEST_F(CombatTest, MeleeContactIsRootTwoTimesTheLargestZExtent) {
    NPCEnemyController* enemy = MakeEnemy("e", {}, 100, 5);
    // Shrunk so that the jaw, and not the enemy's own sphere, has the largest z extent.
    enemy->GetComponent<engine::SphereCollider>()->SetRadius(0.25f);
    engine::GameObject* jaw = engine::GameObject::Create("jaw");
    jaw->transform()->SetParent(enemy->transform(), false);
    // A depth of 3 gives a half extent of 1.5, so contact comes at about 2.12.
    jaw->AddComponent<engine::BoxCollider>()->SetSize({1, 1, 3});
    // The range is worked out from the colliders on this call, so it must be repeated after they
    // change.
    enemy->RefreshAttackRange();
    EXPECT_NEAR(enemy->attackRange.magnitude(), std::sqrt(2.0f) * 1.5f, 1e-4f);
    // AttackRange is the setting and attackRange the vector computed from it. A set distance takes
    // the place of the collider measure, but again not until the refresh.
    enemy->AttackRange = 4.0f;  // a ranged attacker keeps its own distance
    enemy->RefreshAttackRange();
    EXPECT_NEAR(enemy->attackRange.x, 4.0f, 1e-6f);
}

TEST_F(CombatTest, AnOpenPanelHaltsEnemies) {
    NPCEnemyController* enemy = MakeEnemy("e", {}, 100, 5);
    enemy->RefreshAttackRange();
    HPController* prey = MakeFighter("prey", {3, 0, 0}, 100, "player", 0);
    {
        // The panel counts as open for the life of this object, and the end of the block closes
        // it.
        ScopedOpenPanel panel;
        enemy->AttackTarget(prey);
        engine::Engine::StepFrames(100);
        EXPECT_EQ(prey->GetCurrentHP(), 100);
        EXPECT_LT(enemy->transform()->position().x, 0.5f);  // it glides to a halt instead of chasing
    }
    // AttackTarget is not called again: the target given under the open panel was kept, and the
    // enemy goes for it once the panel is gone.
    engine::Engine::StepFrames(100);
    EXPECT_LT(prey->GetCurrentHP(), 100);
}

// The hunter stands behind the enemy and the wall ahead, its near face at x 2.5, so running away
// leads straight into the wall.
TEST_F(CombatTest, AFleeingEnemyMeetingAWallTurnsRound) {
    NPCEnemyController* enemy = MakeEnemy("e", {}, 100, 5);
    HPController* source = MakeFighter("hunter", {-3, 0, 0}, 100, "player", 0);
    engine::GameObject* wall = engine::GameObject::Create("wall");
    wall->SetLayer(engine::LayerMask::NameToLayer("Environment"));
    wall->transform()->SetPosition({3, 1, 0});
    wall->AddComponent<engine::BoxCollider>()->SetSize({1, 4, 10});
    enemy->FleeFromTarget(source->gameObject(), {1, 0, 0});
    // The look-ahead follows the movement heading, so it is set here to match the flee direction
    // before the first frame.
    enemy->GetNPCController()->SetMovementDir({1, 0, 0}, false);
    enemy->CheckEnvironmentCollision = false;
    engine::Engine::StepFrames(1);
    EXPECT_GT(enemy->fleeVector.x, 0.0f);  // without the look-ahead it keeps running at the wall
    enemy->CheckEnvironmentCollision = true;
    engine::Engine::StepFrames(1);
    EXPECT_LT(enemy->fleeVector.x, 0.0f);
}

// No frame is stepped in this test, so any answer kept from an earlier call has to notice a change
// of the collider, transform or layer right away.
TEST_F(CombatTest, AnEnemyStandingStillSeesEveryChangeOfTheWallAhead) {
    NPCEnemyController* enemy = MakeEnemy("e", {}, 100, 5);
    enemy->GetNPCController()->SetMovementDir({1, 0, 0}, false);
    enemy->CheckEnvironmentCollision = true;
    engine::GameObject* wall = engine::GameObject::Create("wall");
    wall->SetLayer(engine::LayerMask::NameToLayer("Environment"));
    wall->transform()->SetPosition({3, 1, 0});
    auto* box = wall->AddComponent<engine::BoxCollider>();
    box->SetSize({1, 4, 10});
    // The same line each time: the answer must follow the wall.
    EXPECT_TRUE(enemy->IsCollidingWithEnvironment());
    EXPECT_TRUE(enemy->IsCollidingWithEnvironment());
    box->SetEnabled(false);
    EXPECT_FALSE(enemy->IsCollidingWithEnvironment());
    box->SetEnabled(true);
    EXPECT_TRUE(enemy->IsCollidingWithEnvironment());
    // The box is 10 deep, so at z 20 it covers 15 to 25 and is clear of the line along x.
    wall->transform()->SetPosition({3, 1, 20});
    EXPECT_FALSE(enemy->IsCollidingWithEnvironment());
    wall->transform()->SetPosition({3, 1, 0});
    EXPECT_TRUE(enemy->IsCollidingWithEnvironment());
    // The wall is back in the way, but a collider on the Enemy layer does not count as
    // environment.
    wall->SetLayer(engine::LayerMask::NameToLayer("Enemy"));
    EXPECT_FALSE(enemy->IsCollidingWithEnvironment());
}

TEST_F(CombatTest, AnEnemyLooksAheadAlongItsHeadingAsItTurns) {
    NPCEnemyController* enemy = MakeEnemy("e", {}, 100, 5);
    enemy->CheckEnvironmentCollision = true;
    engine::GameObject* wall = engine::GameObject::Create("wall");
    wall->SetLayer(engine::LayerMask::NameToLayer("Environment"));
    wall->transform()->SetPosition({3, 1, 0});
    wall->AddComponent<engine::BoxCollider>()->SetSize({1, 4, 10});
    // Each heading in turn: the look-ahead follows the one set last, whatever came before.
    const struct {
        engine::Vector3 heading;
        bool blocked;
    } turns[] = {
        {{1, 0, 0}, true},
        {{-1, 0, 0}, false},
        {{0, 0, 1}, false},
        {{1, 3, 0}, true}, // flattened to a short heading, which reaches the wall only once made a unit
        {{0, 0, 0}, false},
        {{1, 0, 0}, true},
        {{1, 0, 0}, true},
        {{-0.0f, 0, -1}, false},
    };
    // One enemy takes all the turns in order, so an answer left over from the previous heading
    // would show. The repeated heading must give the same answer twice, and the last one holds a
    // negative zero, which compares equal to zero though its sign differs.
    for (const auto& turn : turns) {
        SCOPED_TRACE(::testing::Message() << turn.heading.x << "," << turn.heading.y << "," << turn.heading.z);
        enemy->GetNPCController()->SetMovementDir(turn.heading, false);
        EXPECT_EQ(enemy->IsCollidingWithEnvironment(), turn.blocked);
    }
}

TEST_F(CombatTest, AnEnemyInContactIgnoresOtherTargets) {
    NPCEnemyController* enemy = MakeEnemy("e", {}, 100, 5);
    // Whether a target is in contact depends on the range, so it is worked out before the first
    // AttackTarget.
    enemy->RefreshAttackRange();
    HPController* first = MakeFighter("first", {0.5f, 0, 0}, 100, "player", 0);
    HPController* second = MakeFighter("second", {5, 0, 0}, 100, "player", 0);
    enemy->AttackTarget(first);
    enemy->AttackTarget(second);
    EXPECT_EQ(enemy->TargetHPController.Get(), first);
    HPController* ally = MakeFighter("ally", {0.5f, 0, 0.5f}, 100, "enemy");
    // Cleared first, so that contact with the first target cannot be the reason the ally is
    // refused.
    enemy->TargetHPController.Reset();
    enemy->AttackTarget(ally);  // same team: refused
    EXPECT_FALSE(enemy->TargetHPController);
}

// ---- effectors ----

TEST_F(CombatTest, ArmourOfTenAgainstAHitOfTwentyFiveCostsSixteenAndRegrowsAtFullHealth) {
    HPController* holder = MakeFighter("holder", {}, 100);
    auto* armor = holder->gameObject()->AddComponent<ArmorPerkEffector>();
    armor->MaxArmor = armor->CurrentArmor = 10;
    // Of the 25 points the holder loses 16, so the armour takes off 9 and is itself used up.
    holder->Hit(25, nullptr);
    EXPECT_EQ(holder->GetCurrentHP(), 84);
    EXPECT_EQ(armor->CurrentArmor, 0);
    EXPECT_TRUE(armor->isDepleted);
    engine::Engine::StepFrames(50);
    EXPECT_EQ(armor->CurrentArmor, 0);  // wounded: the armour waits
    // Full health is what lets the armour grow back, and isDepleted clears along with it.
    holder->HealFull();
    engine::Engine::StepFrames(200);
    EXPECT_EQ(armor->CurrentArmor, 10);
    EXPECT_FALSE(armor->isDepleted);
}

TEST_F(CombatTest, TwoPoisonsTickSideBySideUnderOneEffectAndDeathClearsThem) {
    MakePlayer({50, 0, 50});  // the poison ticks while a player lives
    HPController* victim = MakeFighter("victim", {}, 100);
    // Each call adds an entry of its own to the one component on the victim, and neither replaces
    // nor extends the other.
    DamageOverTimePerkEffector::Apply(victim, 10, 2.0f, "", nullptr);
    DamageOverTimePerkEffector::Apply(victim, 10, 2.0f, "", nullptr);
    auto* poison = victim->GetComponent<DamageOverTimePerkEffector>();
    ASSERT_NE(poison, nullptr);
    EXPECT_EQ(poison->damageOverTimeDatas.size(), 2u);
    EXPECT_EQ(victim->gameObject()->GetComponents<DamageOverTimePerkEffector>().size(), 1u);
    engine::Engine::StepFrames(26);  // just past half a second: one tick of each
    // A tick of each poison costs 5, so the two together take 100 to 90.
    EXPECT_EQ(victim->GetCurrentHP(), 90);
    // Takes the remaining 90. The effect is then removed within the next two frames.
    victim->Hit(90, nullptr);
    engine::Engine::StepFrames(2);
    EXPECT_EQ(victim->GetComponent<DamageOverTimePerkEffector>(), nullptr);
    DamageOverTimePerkEffector::Apply(victim, 10, 2.0f, "", nullptr);  // nothing on the dead
    EXPECT_EQ(victim->GetComponent<DamageOverTimePerkEffector>(), nullptr);
}

// The three others stand one unit from the healer in a radius of 5, so team and health alone
// decide who is healed.
TEST_F(CombatTest, TheAreaHealSkipsFullAndOtherTeams) {
    HPController* healer = MakeFighter("healer", {}, 100);
    auto* heal = healer->gameObject()->AddComponent<AoEHealingPerkEffector>();
    heal->HealingAmount = 7;
    heal->AoE = 5.0f;
    heal->Cooldown = 0.1f;
    HPController* wounded = MakeFighter("wounded", {1, 0, 0}, 100);
    HPController* full = MakeFighter("full", {0, 0, 1}, 100);
    HPController* foe = MakeFighter("foe", {-1, 0, 0}, 100, "player", 0);
    wounded->Hit(20, nullptr);
    foe->Hit(20, nullptr);
    // Hit points cannot show a heal on a full fighter, so its heal event is counted instead.
    int fullEvents = 0;
    full->onHealFull.Add([&](HPController&) { ++fullEvents; });
    // Long enough for one heal at a cooldown of 0.1 seconds: 80 + 7 = 87. A second one would give
    // 94.
    engine::Engine::StepFrames(6);
    EXPECT_EQ(wounded->GetCurrentHP(), 87);
    EXPECT_EQ(foe->GetCurrentHP(), 80);
    EXPECT_EQ(fullEvents, 0);
}

} // namespace
} // namespace game::testing
