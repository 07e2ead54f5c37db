// Perks bought with gems, applied to the player and re-applied when the stats
// they read grow, and the fight effects they grant: bombs with their burning
// ground, the fire breath, and the enemy bomber.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/ScriptableInstance.h"
#include "core/save/Database.h"
#include "engine/render/ParticleSystem.h"
#include "core/scene/IGamePanelController.h"
#include "core/scene/SceneCache.h"
#include "world/player/PlayerMountSwapper.h"
#include "engine/object/LayerMask.h"
#include "engine/util/Debug.h"
#include "modes/perks/BombPerkEffector.h"
#include "modes/perks/FirebreathPerkEffector.h"
#include "modes/perks/PerkController.h"
#include "modes/perks/PerkEffectors.h"
#include "platform/analytics/AnalyticsSdkStandIn.h"
#include "platform/haptics/HapticsStandIn.h"
#include "tests/camp/CampFixture.h"
#include "tests/support/PanelCover.h"
#include "world/characters/HPController.h"
#include "world/combat/PlayerAttackControllers.h"
#include "world/enemies/NPCEnemyController.h"
#include "world/player/PlayerSpawnerController.h"
#include "world/stats/PlayerStatController.h"
#include "world/stats/PlayerStatSingleton.h"

namespace game::testing {
namespace {

class PerkTest : public CampTest {
protected:
    PerkTest() {
        game_.standIns().analytics->Initialize();
        PerkController::ResetForTests();
    }
    ~PerkTest() override { PerkController::ResetForTests(); }

    template <class T> std::shared_ptr<T> Perk() { return PerkController::Instance().GetPerk<T>(); }

    static int EnemyLayer() { return engine::LayerMask::NameToLayer("Enemy"); }

    /// A body with health on a layer.
    static HPController* MakeBody(const std::string& name, engine::Vector3 at, int32_t hp, const std::string& tag,
                                  int layer) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->SetLayer(layer);
        go->transform()->SetPosition(at);
        go->AddComponent<engine::Rigidbody>()->SetUseGravity(false);
        go->AddComponent<engine::SphereCollider>();
        auto* health = go->AddComponent<HPController>();
        health->HP = hp;
        // This object is active from the start, unlike the rider below, so current and maximum
        // health are written directly instead of being left to activation.
        health->currentHP = health->currentMaxHP = hp;
        health->SetTeamTag(tag);
        return health;
    }

    /// The rider: health, a melee bite, the stat component, announced as the spawner does.
    PlayerController* SpawnRider(bool announce = true) {
        engine::GameObject* go = engine::GameObject::Create("Player");
        // The rider is activated after its components and their settings are complete, so they can
        // find each other and their values on activation.
        go->SetActive(false);
        go->SetLayer(engine::LayerMask::NameToLayer("Player"));
        go->AddComponent<engine::Rigidbody>()->SetUseGravity(false);
        go->AddComponent<engine::SphereCollider>();
        go->AddComponent<NPCController>();
        auto* health = go->AddComponent<HPController>();
        health->HP = 100;
        health->SetTeamTag("player");
        auto* melee = go->AddComponent<PlayerMeleeAttackController>();
        melee->MeleeAttackRadius = 3.0f;
        go->AddComponent<PlayerStatController>()->IsMounted = false;
        auto* player = go->AddComponent<PlayerController>();
        go->SetActive(true);
        // Bought perks are applied in response to this announcement. With announce false the rider
        // exists without it, for tests that add their own effector.
        if (announce) PlayerSpawnerController::onPlayerSpawn().Invoke(*player);
        return player;
    }

    std::vector<std::string> GemSpendings() {
        // Keeps the resource events whose first argument is "sink" and joins the next two, so a
        // purchase at a cost of 50 would read "hcPerkPurchase 50".
        std::vector<std::string> out;
        for (const auto& call : game_.standIns().analytics->Calls())
            if (call.name == "ResourceEvent" && call.args.at(0) == "sink") out.push_back(call.args.at(1) + " " + call.args.at(2));
        return out;
    }
    size_t HeavyTaps() {
        const auto& played = game_.standIns().haptics->Played();
        return static_cast<size_t>(std::count(played.begin(), played.end(), platform::HapticStrength::Heavy));
    }
};

// ---- buying ----

TEST_F(PerkTest, APurchaseNeedsACostAndEveryGemAndThenSavesReportsAndTaps) {
    auto bomb = Perk<BombPerkData>();
    ASSERT_TRUE(bomb);
    int raised = 0;
    bomb->onPerkPurchased.Add(this, [&raised](PerkData&) { ++raised; });

    // One gem below the cost must leave everything as it was: no partial payment, no event and no
    // report.
    inventory().AddItem("hc_item", bomb->Cost - 1);  // a gem short
    bomb->Purchase();
    EXPECT_FALSE(bomb->IsActive());
    EXPECT_EQ(inventory().GetAmount("hc_item"), bomb->Cost - 1);
    EXPECT_EQ(raised, 0);
    EXPECT_TRUE(GemSpendings().empty());

    // The balance now equals the cost, so the purchase must accept equality and leave exactly 0.
    inventory().AddItem("hc_item", 1);  // exactly the cost
    bomb->Purchase();
    EXPECT_TRUE(bomb->IsActive());
    EXPECT_TRUE(Database::Instance().GetData("perk_purchased_BombPerkData", false));
    EXPECT_EQ(inventory().GetAmount("hc_item"), 0);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(GemSpendings(), std::vector<std::string>{"hcPerkPurchase " + std::to_string(bomb->Cost)});
    EXPECT_EQ(HeavyTaps(), 1u);
    // The handler refers to the local counter and the perk can outlive this test, so it must be
    // removed before the counter goes out of scope.
    bomb->onPerkPurchased.Remove(this);

    BombPerkData free;  // a cost of 0 sells nothing
    // The wallet holds 100 gems, so it is the cost of 0 that stops the purchase; the tap count
    // stays at the 1 from the real one.
    free.Cost = 0;
    inventory().AddItem("hc_item", 100);
    free.Purchase();
    EXPECT_EQ(inventory().GetAmount("hc_item"), 100);
    EXPECT_EQ(HeavyTaps(), 1u);
}

TEST_F(PerkTest, ABoughtPerkActsAtOnceAndAgainOnTheNextSpawn) {
    // The controller has to be listening before the rider is announced, or it would have no player
    // to apply the purchase to.
    PerkController::ForceInitialize();
    PlayerController* rider = SpawnRider();
    inventory().AddItem("hc_item", 10000);
    // The rider is already in the scene, so the effector looked up next can come only from the
    // purchase itself, with no new spawn in between.
    Perk<StoneskinPerkData>()->Purchase();
    auto* armor = rider->GetComponent<ArmorPerkEffector>();
    ASSERT_NE(armor, nullptr);
    const int32_t maxHp = rider->GetComponent<HPController>()->GetCurrentMaxHP();
    // The share of maximum health is truncated, not rounded: 30.9 would give 30 armor.
    EXPECT_EQ(armor->MaxArmor, static_cast<int32_t>(Perk<StoneskinPerkData>()->ArmorPercentage * maxHp));

    // Immediate destruction takes the old rider out before the next one is announced, so the
    // second rider's armor comes from the stored purchase.
    engine::DestroyImmediate(rider->gameObject());
    PlayerController* next = SpawnRider();
    EXPECT_NE(next->GetComponent<ArmorPerkEffector>(), nullptr);
    EXPECT_EQ(next->GetComponent<BombPerkEffector>(), nullptr);  // not bought
}

TEST_F(PerkTest, ABoughtBuilderPerkChangesNothingOnTheRider) {
    PerkController::ForceInitialize();
    PlayerController* rider = SpawnRider();
    // The component count is taken after the spawn, so a builder perk that added an effector to
    // the rider would show up as a difference.
    const size_t before = rider->gameObject()->GetComponents<engine::Component>().size();
    inventory().AddItem("hc_item", 10000);
    Perk<BuilderBossPerkData>()->Purchase();
    EXPECT_TRUE(Perk<BuilderBossPerkData>()->IsActive());
    EXPECT_EQ(rider->gameObject()->GetComponents<engine::Component>().size(), before);
}

// The rider spawns after the perks listen: a re-application must still read the
// damage and health of after the stat refresh.
TEST_F(PerkTest, AStatUpgradeReappliesThePerksThatReadIt) {
    PerkController::ForceInitialize();
    // The purchased flags are stored directly, without gems or Purchase, and before the spawn, so
    // the announcement applies the configured perks together.
    for (const auto& perk : GameConfig::Current().Perks) Database::Instance().SetData(perk->PurchasedKey(), true, true);
    PlayerController* rider = SpawnRider();
    auto* bomb = rider->GetComponent<BombPerkEffector>();
    auto* fire = rider->GetComponent<FirebreathPerkEffector>();
    auto* heal = rider->GetComponent<AoEHealingPerkEffector>();
    auto* armor = rider->GetComponent<ArmorPerkEffector>();
    auto* melee = rider->GetComponent<PlayerMeleeAttackController>();
    ASSERT_TRUE(bomb && fire && heal && armor);
    auto* stats = rider->GetComponent<PlayerStatController>();

    struct Case {
        PlayerStat stat;
        // Says which group of perks must be recomputed for the stat: bomb, fire and poison read
        // damage, healing and armor read health. Movement speed touches neither.
        bool damage, health;
    };
    for (const Case& c : {Case{PlayerStat::Damage, true, false}, Case{PlayerStat::Hp, false, true},
                          Case{PlayerStat::MovementSpeed, false, false}}) {
        SCOPED_TRACE(static_cast<int>(c.stat));
        // Dent what each perk set, then upgrade the stat.
        bomb->impactDamage = fire->damage = melee->TotalDamageOverTime = -7;
        // The value -7 works as a marker: the formulas below give no negative result for positive
        // stats, so a field still at -7 was not written again.
        heal->HealingAmount = armor->CurrentArmor = -7;
        // Pays for the upgrade; the meat is added in each round so that the cost cannot be what
        // makes it fail.
        inventory().AddItem("meat", 1000000);
        ASSERT_TRUE(PlayerStatSingleton::Instance().UpgradeStat(c.stat));
        // Damage and maximum health are read after the upgrade, so a perk re-applied too early,
        // from the old stats, would miss the expected values.
        const int32_t damage = stats->GetDamage();
        const int32_t maxHp = rider->GetComponent<HPController>()->GetCurrentMaxHP();
        if (c.damage) {
            // Bomb and fire round while poison truncates: a product of 2.7 gives 3 for the first
            // two and 2 for poison. Bomb and poison are also raised to at least 1.
            EXPECT_EQ(bomb->impactDamage,
                      std::max(1, engine::Mathf::RoundToInt(Perk<BombPerkData>()->BombInfo.DamageMultImpact * damage)));
            // Fire has no lower limit of 1, so a small product may round to 0.
            EXPECT_EQ(fire->damage, engine::Mathf::RoundToInt(Perk<FirebreathPerkData>()->DamageMultiplier * damage));
            EXPECT_EQ(melee->TotalDamageOverTime,
                      std::max(1, static_cast<int32_t>(Perk<PoisonPerkData>()->DamagePercentage * damage)));
        } else {
            EXPECT_EQ(bomb->impactDamage, -7);
            EXPECT_EQ(fire->damage, -7);
            EXPECT_EQ(melee->TotalDamageOverTime, -7);
        }
        if (c.health) {
            EXPECT_EQ(heal->HealingAmount, static_cast<int32_t>(Perk<HealPerkData>()->HealingPercentage * maxHp));
            // The marker was in CurrentArmor alone, so equality with the maximum shows that
            // re-applying fills the armor as well as setting its limit.
            EXPECT_EQ(armor->CurrentArmor, armor->MaxArmor);  // refilled
            EXPECT_EQ(armor->MaxArmor, static_cast<int32_t>(Perk<StoneskinPerkData>()->ArmorPercentage * maxHp));
        } else {
            EXPECT_EQ(heal->HealingAmount, -7);
            EXPECT_EQ(armor->CurrentArmor, -7);
        }
    }
    // A mount swap re-applies all five.
    bomb->impactDamage = fire->damage = heal->HealingAmount = armor->CurrentArmor = melee->TotalDamageOverTime = -7;
    // No stat changes here; the swap event alone must replace the five markers.
    PlayerMountSwapper::onMountSwap().Invoke("dino_c_0");
    EXPECT_GT(bomb->impactDamage, 0);
    // Fire may legitimately round to 0, so the check allows it and still tells a new value from
    // -7.
    EXPECT_GE(fire->damage, 0);
    EXPECT_GT(heal->HealingAmount, 0);
    EXPECT_GT(armor->CurrentArmor, 0);
    EXPECT_GT(melee->TotalDamageOverTime, 0);
}

TEST_F(PerkTest, ThePoisonTotalIsAtLeastOne) {
    PerkController::ForceInitialize();
    Database::Instance().SetData("perk_purchased_PoisonPerkData", true, true);
    PlayerController* rider = SpawnRider();
    auto* melee = rider->GetComponent<PlayerMeleeAttackController>();
    // The damage is lowered after the spawn has already applied the perk, so Apply is called again
    // by hand to compute from the new value.
    melee->MeleeAttackDamage = 1;  // 1 x the percentage truncates to 0
    Perk<PoisonPerkData>()->Apply(*rider);
    EXPECT_EQ(melee->TotalDamageOverTime, 1);
    EXPECT_FLOAT_EQ(melee->DamageOverTimeDuration, Perk<PoisonPerkData>()->Duration);
    EXPECT_EQ(melee->DamageOverTimeVFX, Perk<PoisonPerkData>()->VFX);
}

TEST_F(PerkTest, AnUnconfiguredKindIsNoneAndLoggedOnce) {
    // The change is made on a copy, because clearing the list in the current configuration would
    // take the perks from everything else that shares it.
    auto config = std::make_shared<GameConfig>(GameConfig::Current());
    config->Perks.clear();
    GameConfig::SetCurrent(config);
    // The controller is reset after the configuration is switched, so that it looks for perks in
    // the emptied list.
    PerkController::ResetForTests();
    engine::LogCapture log;
    EXPECT_EQ(PerkController::Instance().GetPerk<BombPerkData>(), nullptr);
    // The second request must give the same empty result without adding to the log; the count
    // below covers both calls.
    EXPECT_EQ(PerkController::Instance().GetPerk<BombPerkData>(), nullptr);
    EXPECT_TRUE(log.Contains("no perk of kind BombPerkData", engine::LogLevel::Warning));
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
    // The current configuration is global, so the fixture's own is put back for whatever runs
    // next.
    GameConfig::SetCurrent(config_);
}

// ---- effects ----

TEST_F(PerkTest, ABombBelowOneStillDealsOneAndLandsOnTheGroundNearItsTarget) {
    // Layer 0 keeps the thrower outside the enemy mask passed to Setup.
    HPController* thrower = MakeBody("thrower", {}, 100, "player", 0);
    auto* bomb = thrower->gameObject()->AddComponent<BombPerkEffector>();
    BombInfo info;
    info.DamageMultImpact = info.DamageMultTick = 0.01f;
    info.Area = 4.0f;
    info.Range = 12.0f;
    // With no cooldown each request in the loop below can throw at once.
    info.AttackCooldown = 0.0f;
    info.TickCooldown = 0.5f;
    info.Duration = 3.0f;
    // Base damage 10 times 0.01 is 0.1, which is raised to 1 for both the impact and the tick.
    bomb->Setup(info, 10, 1 << EnemyLayer());
    EXPECT_EQ(bomb->impactDamage, 1);
    EXPECT_EQ(bomb->tickDamage, 1);

    // The target floats at height 3, so a ground effect at height 0 shows that the bomb does not
    // simply land at the target's position.
    HPController* target = MakeBody("target", {6, 3, 0}, 100, "enemy", EnemyLayer());
    // Five rounds of one frame plus 0.6 s take about 3 s. The first ground appears only after its
    // flight and lasts 3 s, so all five still exist when they are counted.
    for (int throwIndex = 0; throwIndex < 5; ++throwIndex) {
        bomb->SetAttacking(true);
        Step();
        EXPECT_FALSE(bomb->isAttacking);
        StepSeconds(0.6);  // the flight
    }
    std::vector<BombPerkGroundEffect*> grounds = engine::FindObjectsOfType<BombPerkGroundEffect>();
    ASSERT_EQ(grounds.size(), 5u);
    for (const BombPerkGroundEffect* ground : grounds) {
        const engine::Vector3 at = ground->transform()->position();
        EXPECT_FLOAT_EQ(at.y, 0.0f);
        // Distance is measured in the horizontal plane from the target's x of 6: landings may
        // scatter by half the area, here 2 units, plus a small float tolerance.
        EXPECT_LE(std::hypot(at.x - 6.0f, at.z), info.Area / 2 + 1e-4f);
    }
    EXPECT_LT(target->GetCurrentHP(), 100);
    // A ground lasting 3 s with a tick every 0.5 s gives up to 6 ticks. Five impacts and 30 ticks
    // of 1 damage leave at least 65 health.
    EXPECT_GE(target->GetCurrentHP(), 100 - 5 - 5 * 6);  // 1 an impact, 1 a tick
}

TEST_F(PerkTest, AnAttackWithNoEnemyInRangeIsUsedUpWithoutAThrow) {
    HPController* thrower = MakeBody("thrower", {}, 100, "player", 0);
    auto* bomb = thrower->gameObject()->AddComponent<BombPerkEffector>();
    BombInfo info;
    info.Range = 5.0f;
    info.Duration = 1.0f;
    bomb->Setup(info, 10, 1 << EnemyLayer());
    // The two bodies fail for different reasons: the first is an enemy 20 units away with a range
    // of 5, the second is near and on the target layer but shares the thrower's team.
    MakeBody("far", {20, 0, 0}, 100, "enemy", EnemyLayer());
    MakeBody("friend", {1, 0, 0}, 50, "player", EnemyLayer());
    bomb->SetAttacking(true);
    Step();
    EXPECT_FALSE(bomb->isAttacking);
    // The wait is longer than the 0.6 s flight allowed for above, so a bomb thrown by mistake
    // would have had time to land.
    StepSeconds(1.0);
    EXPECT_TRUE(engine::FindObjectsOfType<BombPerkGroundEffect>().empty());
}

TEST_F(PerkTest, TheFireBurnsThreeSecondsAfterTheLastAttackAndNotUnderAPanel) {
    // The rider is not announced, so the fire under test is the one added here with fixed values,
    // not one from a perk.
    PlayerController* rider = SpawnRider(false);
    auto* fire = rider->gameObject()->AddComponent<FirebreathPerkEffector>();
    fire->SetupOnPlayer(5, 0.1f);
    // With 1000 health the foe outlives the burn, so its health can keep showing whether damage
    // continues.
    HPController* foe = MakeBody("foe", {0, 0, 4}, 1000, "enemy", EnemyLayer());
    fire->OnAttack(*foe);
    StepSeconds(1.0);
    const int32_t afterOne = foe->GetCurrentHP();
    EXPECT_LT(afterOne, 1000);
    // This brings the time since the attack to 3.2 s, just past the 3 s burn. The further second
    // must then leave the health unchanged.
    StepSeconds(2.2);
    const int32_t afterBurn = foe->GetCurrentHP();
    StepSeconds(1.0);
    EXPECT_EQ(foe->GetCurrentHP(), afterBurn);  // out 3 s after the attack
    EXPECT_LE(fire->durationTimer, 0.0f);

    // Under an open panel the flame hits nothing.
    support::PanelCover cover;
    fire->OnAttack(*foe);
    StepSeconds(1.0);
    EXPECT_EQ(foe->GetCurrentHP(), afterBurn);
}

TEST_F(PerkTest, ThreeReapplicationsKeepOneFlame) {
    // The camp's effect table, so the fire breath has its flame.
    engine::GameObject* managers = engine::GameObject::Create("Managers");
    // The table ids are set while the object is inactive, so they are known when the component is
    // activated.
    managers->SetActive(false);
    managers->AddComponent<ScriptableInstance>()->SetScriptableIds({"VFXConfig"});
    managers->SetActive(true);
    PerkController::ForceInitialize();
    Database::Instance().SetData("perk_purchased_FirebreathPerkData", true, true);
    PlayerController* rider = SpawnRider();
    auto* fire = rider->GetComponent<FirebreathPerkEffector>();
    ASSERT_NE(fire, nullptr);
    // The flame must exist here, because comparing two empty pointers below would pass without
    // proving anything.
    ASSERT_TRUE(fire->particles) << "the flame was spawned";
    engine::ParticleSystem* flame = fire->particles.Get();
    // Reapply is called straight on the perk, so the three repeats do not depend on a stat or
    // mount event.
    for (int i = 0; i < 3; ++i) Perk<FirebreathPerkData>()->Reapply(*rider);
    EXPECT_EQ(rider->gameObject()->GetComponents<FirebreathPerkEffector>().size(), 1u);
    EXPECT_EQ(fire->particles.Get(), flame);
    // Inactive children are included, so a flame that was replaced and merely switched off would
    // still be counted.
    EXPECT_EQ(rider->GetComponentsInChildren<engine::ParticleSystem>(true).size(), 1u);
    StepSeconds(3.0);  // the flame's own timed release is off: it stays on its holder
    EXPECT_TRUE(flame->gameObject()->activeSelf());
    EXPECT_EQ(flame->transform()->parent(), rider->transform());
}

TEST_F(PerkTest, AnEnemyBomberThrowsAtThePlayerAndWorkerLayers) {
    NPCEnemyController* bomber = nullptr;
    {
        engine::GameObject* go = engine::GameObject::Create("bomber");
        go->SetActive(false);
        go->SetLayer(EnemyLayer());
        go->AddComponent<engine::Rigidbody>()->SetUseGravity(false);
        go->AddComponent<engine::SphereCollider>();
        go->AddComponent<NPCController>();
        auto* health = go->AddComponent<HPController>();
        health->HP = 100;
        health->TeamTag = "enemy";
        bomber = go->AddComponent<NPCEnemyController>();
        // The setup component derives the bomb's damage from this value: 20 times the 0.5 impact
        // multiplier gives the 10 expected below.
        bomber->Damage = 20;
        auto* bomb = go->AddComponent<BombPerkEffector>();
        bomb->BombInfo.DamageMultImpact = 0.5f;
        bomb->BombInfo.Area = 3.0f;
        bomb->BombInfo.Range = 10.0f;
        // A cooldown of 100 s allows a single throw within the second or so that the test runs.
        bomb->BombInfo.AttackCooldown = 100.0f;
        // The ground lasts 0.1 s against a tick interval of 1 s, which keeps tick damage out of
        // the health checked at the end.
        bomb->BombInfo.Duration = 0.1f;
        bomb->BombInfo.TickCooldown = 1.0f;
        go->AddComponent<BombPerkEnemySetup>();
        go->SetActive(true);
    }
    // The worker stands 8 units away, inside the range of 10, and has an empty team tag, so it
    // does not share the bomber's team.
    HPController* worker = MakeBody("worker", {8, 0, 0}, 100, "", engine::LayerMask::NameToLayer("Worker"));
    // One frame runs before the derived damage and target mask are read.
    Step();
    auto* bomb = bomber->GetComponent<BombPerkEffector>();
    EXPECT_EQ(bomb->impactDamage, 10);
    EXPECT_EQ(bomb->targetLayer, (1 << engine::LayerMask::NameToLayer("Player")) |
                                     (1 << engine::LayerMask::NameToLayer("Worker")));
    // The test does not call SetAttacking here: the bomber starts its own attack, and this second
    // gives the bomb time to land.
    StepSeconds(1.0);
    EXPECT_EQ(worker->GetCurrentHP(), 90);  // one impact of half the bomber's damage
}

} // namespace
} // namespace game::testing
