/*
 * Drives HPController through hits, heals, revival, maximum changes, regeneration, team lists and
 * destruction, and checks both the points and the events raised. The fixture builds a fighter
 * whose event listeners append short strings to one shared log, so comparing the log checks which
 * events ran and in what order. Tests that depend on time or deferred destruction step the engine
 * by hand, in frames of 0.02 s.
 */
#include <string>
#include <vector>

#include "core/scene/SceneCache.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "fx/effects/ToonMaterialFlasher.h"
#include "tests/world/WorldFixture.h"

namespace game::testing {
namespace {

class HealthTest : public WorldTest {
protected:
    // Current and maximum points are written directly, so the character is full at hp as soon as
    // this returns, without a frame being stepped.
    HPController* MakeHealth(int32_t hp, const std::string& tag = "enemy") {
        engine::GameObject* go = engine::GameObject::Create("fighter");
        go->AddComponent<engine::SphereCollider>();
        auto* health = go->AddComponent<HPController>();
        health->TeamTag = tag;
        health->HP = hp;
        health->currentHP = health->currentMaxHP = hp;
        health->SetTeamTag(tag);
        Listen(*health);
        return health;
    }
    void Listen(HPController& h) {
        h.onBeingHit.Add([this](HPController&, int32_t d, engine::GameObject*) { log.push_back("hit" + std::to_string(d)); });
        // The suffixes record the event's arguments: a kill by nobody logs plain "death", a kill
        // with an attacker "death(killer)".
        h.onDeathDelegate.Add([this](HPController&, engine::GameObject* killer, bool fromDestroy) {
            log.push_back(std::string("death") + (fromDestroy ? "(destroy)" : "") + (killer ? "(killer)" : ""));
        });
        h.onReviveDelegate.Add([this](HPController&) { log.push_back("revive"); });
        h.onHealFull.Add([this](HPController&) { log.push_back("full"); });
    }
    // Every character made in a test writes here without a name, so entries from two characters
    // mix in the order they happen.
    std::vector<std::string> log;
};

TEST_F(HealthTest, HitsLowerPointsAndTheOneReachingZeroKills) {
    HPController* h = MakeHealth(50);
    engine::GameObject* attacker = engine::GameObject::Create("attacker");
    h->Hit(20, attacker);
    EXPECT_EQ(h->GetCurrentHP(), 30);
    h->Hit(45, attacker);
    EXPECT_TRUE(h->IsDead());
    EXPECT_EQ(h->GetCurrentHP(), 0); // overshoot is not kept
    EXPECT_FALSE(h->GetComponent<engine::Collider>()->enabled());
    h->Hit(10, attacker); // a dead character ignores hits entirely
    // The hit of 45 against 30 points leaves no "hit45": a killing blow raises the death event
    // only.
    EXPECT_EQ(log, (std::vector<std::string>{"hit20", "death(killer)"}));
    EXPECT_TRUE(HPController::HPControllers()["enemy"].empty());
}

TEST_F(HealthTest, ExactlyZeroKillsAndTheAuthoredListRunsFirst) {
    HPController* h = MakeHealth(10);
    // Added after the fixture's death listener, yet expected before it, so the order comes from
    // the controller and not from the order of subscription.
    h->OnDeath.Add([this] { log.push_back("OnDeath"); });
    h->Hit(10, nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"OnDeath", "death"}));
}

TEST_F(HealthTest, HealCapsAtTheMaximumAndNeverRevives) {
    HPController* h = MakeHealth(50);
    h->Hit(30, nullptr);
    // 50 - 30 + 10 = 30 stays under the maximum and logs nothing; the next heal would reach 130,
    // is cut to 50 and logs "full".
    h->Heal(10);
    EXPECT_EQ(h->GetCurrentHP(), 30);
    h->Heal(100);
    EXPECT_EQ(h->GetCurrentHP(), 50);
    h->Heal(1); // full again: the event is raised again
    h->Hit(60, nullptr);
    // Healing the dead changes nothing and raises nothing, so "death" stays the last entry.
    h->Heal(20);
    EXPECT_TRUE(h->IsDead());
    EXPECT_EQ(log, (std::vector<std::string>{"hit30", "full", "full", "death"}));
}

TEST_F(HealthTest, HealFullRevivesADeadCharacterRevivalEventsFirst) {
    HPController* h = MakeHealth(40);
    h->transform()->SetLocalEulerAngles({80, 30, 10}); // a fallen corpse
    h->Hit(40, nullptr);
    log.clear();
    h->HealFull();
    EXPECT_EQ(h->GetCurrentHP(), 40);
    EXPECT_TRUE(h->GetComponent<engine::Collider>()->enabled());
    EXPECT_EQ(log, (std::vector<std::string>{"revive", "full"}));
    // Revival stands the body up: pitch and roll go to zero while the heading of 30 degrees is
    // kept.
    const engine::Vector3 e = h->transform()->localEulerAngles();
    EXPECT_NEAR(e.x, 0.0f, 1e-3f);
    EXPECT_NEAR(e.y, 30.0f, 1e-3f);
    EXPECT_NEAR(e.z, 0.0f, 1e-3f);
    // A revived character is not listed again under its team.
    EXPECT_TRUE(HPController::HPControllers()["enemy"].empty());
    log.clear();
    h->Revive(); // alive: nothing
    EXPECT_TRUE(log.empty());
}

TEST_F(HealthTest, ADeadCharacterStaysOnTheGroundItDiedOnAndFallsAgainOnceRevived) {
    HPController* h = MakeHealth(40);
    auto* body = h->gameObject()->AddComponent<engine::Rigidbody>();
    // Gravity has to be on at the start, or the last check could not show that revival switched it
    // back on.
    ASSERT_TRUE(body->useGravity());
    h->Hit(40, nullptr);
    ASSERT_FALSE(h->GetComponent<engine::Collider>()->enabled());
    engine::Engine::StepFrames(100);  // two seconds
    EXPECT_NEAR(h->transform()->position().y, 0.0f, 1e-4f) << "no collider holds it up, so nothing may pull it down";
    h->HealFull();
    EXPECT_TRUE(body->useGravity());
}

// One starting state, the arguments of the override, and the current and maximum points expected
// afterwards.
struct OverrideCase {
    int32_t current, max, newHP;
    bool overrideCurrent;
    int32_t expectCurrent, expectMax;
};

TEST_F(HealthTest, OverrideKeepsAFullCharacterFullAndAWoundedOneItsPoints) {
    // Without overrideCurrent, 30/50 keeps its 30 points, 50/50 was full and follows to 100, and
    // 80/120 is cut to the new maximum of 60. With it, current points take the new value whatever
    // they were, even a negative one.
    const std::vector<OverrideCase> cases = {
        {30, 50, 100, false, 30, 100},
        {50, 50, 100, false, 100, 100},
        {80, 120, 60, false, 60, 60},
        {30, 50, 100, true, 100, 100},
        {30, 50, -5, true, -5, -5},
    };
    for (const OverrideCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.current << "/" << c.max << " with " << c.newHP);
        HPController* h = MakeHealth(c.max);
        // Lowered directly instead of through Hit, so the wounded start raises no event.
        h->currentHP = c.current;
        h->OverrideHP(c.newHP, c.overrideCurrent, true);
        EXPECT_EQ(h->GetCurrentHP(), c.expectCurrent);
        EXPECT_EQ(h->GetCurrentMaxHP(), c.expectMax);
        EXPECT_EQ(h->HP, c.newHP);
    }
    HPController* h = MakeHealth(15);
    // Half of 15 is 7.5, which is cut to 7; the HP field keeps its 15, unlike after OverrideHP
    // above.
    h->OverrideHPPerc(0.5f, true);
    EXPECT_EQ(h->GetCurrentMaxHP(), 7);
    EXPECT_EQ(h->HP, 15);
}

TEST_F(HealthTest, RegenerationStartsTenSecondsAfterTheLastHitAtThirtyPercentASecond) {
    HPController* h = MakeHealth(1000);
    h->RegenerateHP = true;
    h->Hit(600, nullptr);
    // The hit leaves 400 of 1000. At 9.9 s the pause still holds; 0.2 s later it is over and a few
    // frames have healed, so that check asks only for more than 400.
    engine::Engine::StepSeconds(9.9);
    EXPECT_EQ(h->GetCurrentHP(), 400);
    engine::Engine::StepSeconds(0.2);
    EXPECT_GT(h->GetCurrentHP(), 400);
    // 0.02 s frames heal 1000 x 0.3 x 0.02 = 6 points each.
    const int32_t before = h->GetCurrentHP();
    engine::Engine::Step();
    EXPECT_EQ(h->GetCurrentHP(), before + 6);
    // Healing by other means does not restart the pause: only hits do.
    h->Heal(10);
    const int32_t healed = h->GetCurrentHP();
    engine::Engine::Step();
    EXPECT_EQ(h->GetCurrentHP(), healed + 6);
    // Three seconds at 300 points a second would give 900, more than is missing, so the total must
    // stop at the maximum.
    engine::Engine::StepSeconds(3.0);
    EXPECT_EQ(h->GetCurrentHP(), 1000);

    // A small maximum heals at least one point a frame.
    HPController* small = MakeHealth(10);
    small->RegenerateHP = true;
    small->Hit(5, nullptr);
    // With no pause, healing begins in the first frame. 10 x 0.3 x 0.02 = 0.06 would come to
    // nothing, so each frame gives 1 point and 5 becomes 8 after three.
    small->SetTimeToRegenerate(0.0f);
    engine::Engine::StepFrames(3);
    EXPECT_EQ(small->GetCurrentHP(), 8);
}

TEST_F(HealthTest, DestroyingALivingCharacterRaisesDeathFromDestroy) {
    HPController* h = MakeHealth(10);
    engine::Destroy(h->gameObject());
    engine::Engine::Step();
    EXPECT_EQ(log, (std::vector<std::string>{"death(destroy)"}));
    EXPECT_TRUE(HPController::HPControllers()["enemy"].empty());
}

TEST_F(HealthTest, TeamTagMovesTheComponentBetweenLists) {
    HPController* h = MakeHealth(10, "player");
    h->SetTeamTag("enemy");
    EXPECT_TRUE(HPController::HPControllers()["player"].empty());
    ASSERT_EQ(HPController::HPControllers()["enemy"].size(), 1u);
    EXPECT_EQ(HPController::HPControllers()["enemy"][0].Get(), h);
}

TEST_F(HealthTest, FeedbackOnlyOnScreenAndWithoutPanelButEventsAlways) {
    // The rig supplies the camera that decides whether a character is on screen.
    MakeRig();
    HPController* h = MakeHealth(100);
    h->FlashOnHit = true;
    h->Hit(10, nullptr); // in view at the origin: the flash runs
    // The fixture adds no flasher, so finding one means the hit created it; the character out of
    // view must not get one.
    ASSERT_NE(h->GetComponent<ToonMaterialFlasher>(), nullptr);
    EXPECT_TRUE(h->GetComponent<ToonMaterialFlasher>()->isFlashing);

    HPController* far = MakeHealth(100);
    far->FlashOnHit = true;
    far->transform()->SetPosition({500, 0, 500});
    far->Hit(10, nullptr);
    EXPECT_EQ(far->GetComponent<ToonMaterialFlasher>(), nullptr);
    EXPECT_EQ(far->GetCurrentHP(), 90);
    EXPECT_EQ(std::count(log.begin(), log.end(), "hit10"), 2);

    // On death the corpse takes its colour and loses its outline (on its renderers).
    h->gameObject()->AddComponent<engine::MeshRenderer>();
    // The first hit created the flasher before this renderer existed, so its list is emptied
    // before the killing hit applies the death colour.
    h->GetComponent<ToonMaterialFlasher>()->MeshRenderers.clear();
    h->SetColorOnDeath = engine::Color(0.2f, 0.2f, 0.2f, 1.0f);
    h->Hit(100, nullptr);
    auto* flasher = h->GetComponent<ToonMaterialFlasher>();
    EXPECT_FALSE(flasher->isFlashing);
    EXPECT_NEAR(flasher->MaterialPropertyBlock.GetColor(ToonMaterialFlasher::kColor).r, 0.2f, 1e-6f);
    EXPECT_EQ(flasher->MaterialPropertyBlock.GetFloat(ToonMaterialFlasher::kOutline), 0.0f);
}

TEST_F(HealthTest, DestroyIfDeadRemovesTheObject) {
    HPController* h = MakeHealth(5);
    h->DestroyIfDead = true;
    engine::Ref<engine::GameObject> object(h->gameObject());
    h->Hit(5, nullptr);
    // The reference must read empty before any frame runs; the step that follows would let a late
    // destroy callback log a second death.
    EXPECT_FALSE(object);
    engine::Engine::Step();
    EXPECT_EQ(log, (std::vector<std::string>{"death"})); // no second death from the destruction
}

} // namespace
} // namespace game::testing
