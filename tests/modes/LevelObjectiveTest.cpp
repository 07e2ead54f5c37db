// The objectives of the generated levels: an expedition group whose enemies
// die, come back and die again; the arrow that points at the group after a
// while (sooner during the map onboarding); the hunting ground's kill count
// that stops at its target.
#include <gtest/gtest.h>

#include "core/save/Database.h"
#include "core/scene/SceneCache.h"
#include "modes/levels/MapOnboarding.h"
#include "modes/levels/ObjectiveControllers.h"
#include "screens/modes/ExpeditionOverlays.h"
#include "tests/modes/SquadFixture.h"
#include "ui/tutorial/TutorialObjectIndicatorController.h"
#include "world/enemies/EnemyGroupController.h"
#include "world/enemies/NPCEnemyController.h"

namespace game::testing {
namespace {

// Drives two objective controllers with real enemies and watches three outcomes: the kill count,
// the Completed flag on the active expedition's pin, and the end banner. The fixture publishes the
// pin through SceneCache and builds the banner overlay, and its helpers create enemies, kill them
// and bring them back. Each test hooks an objective to a group before the deaths it wants counted,
// since kills reach the objective through the enemies' death delegates. The expedition test needs
// the whole group dead at once, while the hunting ground test needs a running total, so the same
// Kill and Revive calls lead to different results.
class ObjectiveTest : public SquadTest {
protected:
    ObjectiveTest() {
        pin_ = std::make_shared<ExpeditionPinData>();
        SceneCache::Instance().ActiveExpedition = pin_;
        engine::GameObject* overlay = engine::GameObject::Create("EndOverlay");
        // The overlay stays inactive until its container and duration are set, so the component
        // finds them in place when it is activated.
        overlay->SetActive(false);
        end_ = overlay->AddComponent<ExpeditionEndOverlay>();
        end_->Container = Child(overlay, "Container");
        end_->OverlayDuration = 1.0f;
        overlay->SetActive(true);
    }
    ~ObjectiveTest() override { SceneCache::Instance().ActiveExpedition.reset(); }

    static NPCEnemyController* Enemy(engine::Vector3 at) {
        engine::GameObject* go = engine::GameObject::Create("enemy");
        // Components are added and configured while the object is inactive, so health 50 and the
        // team tag are set before activation.
        go->SetActive(false);
        go->SetLayer(kEnemyLayer);
        go->transform()->SetPosition(at);
        go->AddComponent<engine::Rigidbody>()->SetUseGravity(false);
        go->AddComponent<engine::SphereCollider>();
        go->AddComponent<NPCController>();
        auto* health = go->AddComponent<HPController>();
        health->HP = 50;
        health->TeamTag = "enemy";
        auto* enemy = go->AddComponent<NPCEnemyController>();
        enemy->CheckEnvironmentCollision = false;
        go->SetActive(true);
        return enemy;
    }

    /// A group of `size` enemies 40 units from the origin.
    static EnemyGroupController* Group(int size) {
        engine::GameObject* go = engine::GameObject::Create("group");
        go->transform()->SetPosition({40, 0, 0});
        auto* group = go->AddComponent<EnemyGroupController>();
        EnemyGroupController::Members members;
        // Members stand 2 units apart: a group of three is at x = 40, 42 and 44.
        for (int i = 0; i < size; ++i) members.emplace_back(Enemy({40.0f + 2.0f * i, 0, 0}));
        group->SetEnemies(members);
        return group;
    }

    static void Kill(const EnemyGroupController& group, size_t i) {
        // A hit of 1000 against the 50 health given in Enemy kills with one call; it has no
        // attacker.
        group.NPCEnemyControllers[i]->GetHPController()->Hit(1000, nullptr);
    }
    static void Revive(const EnemyGroupController& group, size_t i) {
        group.NPCEnemyControllers[i]->GetHPController()->Revive();
    }

    /// The end banner shows (its fade starts the frame after the display).
    bool EndShown() {
        // This advances the simulation by two frames even when the banner is expected to stay
        // hidden.
        Step(2);
        return end_->IsOpen();
    }

    ExpeditionObjectiveController* Expedition() {
        engine::GameObject* go = engine::GameObject::Create("objective");
        return go->AddComponent<ExpeditionObjectiveController>();
    }

    std::shared_ptr<ExpeditionPinData> pin_;
    ExpeditionEndOverlay* end_ = nullptr;
};

TEST_F(ObjectiveTest, ARevivedEnemyCountsAgainButNeverPastTheGroupAndAClearCompletesEachTime) {
    EnemyGroupController* group = Group(3);
    ExpeditionObjectiveController* objective = Expedition();
    objective->SetObjective(group, "dino_c_1");
    objective->SetObjective(Group(2), "dino_c_2"); // only the first call counts
    EXPECT_EQ(objective->ObjectiveId(), "dino_c_1");
    ASSERT_EQ(objective->TargetCount(), 3);

    // Three deaths of one enemy already bring the count to the target of 3, and the fourth death
    // below would make it 4 without the cap. The count alone therefore cannot stand for a cleared
    // group.
    for (int round = 0; round < 3; ++round) { // the first enemy dies three times while the others live
        Kill(*group, 0);
        Revive(*group, 0);
    }
    Kill(*group, 0);
    EXPECT_EQ(objective->KilledCount(), 3) << "capped at the group's enemy count";
    EXPECT_FALSE(pin_->Completed) << "not all dead at the same time";
    EXPECT_FALSE(EndShown());
    Kill(*group, 1);
    EXPECT_FALSE(pin_->Completed);
    // Enemies 0 and 1 are still dead here, so this death leaves no one alive and completes the
    // expedition.
    Kill(*group, 2);
    EXPECT_EQ(objective->KilledCount(), 3);
    EXPECT_TRUE(pin_->Completed);
    EXPECT_TRUE(EndShown());

    // A death raised by destruction never counts or completes.
    pin_->Completed = false;
    // The banner is closed and the flag lowered so that the second clear has to raise both again.
    end_->Close();
    HPController* first = group->NPCEnemyControllers[0]->GetHPController();
    // All three enemies are still dead, so the group would pass as cleared; the last argument,
    // true, marks the death as a destruction and is what keeps the flag down.
    first->onDeathDelegate.Invoke(*first, nullptr, true);
    EXPECT_FALSE(pin_->Completed);

    // The group comes back (its cooldown) and is cleared again: completion again.
    for (size_t i = 0; i < 3; ++i) Revive(*group, i);
    for (size_t i = 0; i < 3; ++i) Kill(*group, i);
    EXPECT_TRUE(pin_->Completed);
    EXPECT_TRUE(EndShown());
    EXPECT_EQ(objective->KilledCount(), 3);
}

TEST_F(ObjectiveTest, TheArrowPointsAtTheGroupAfterItsTimeSoonerInTheOnboarding) {
    // The expected delay is in seconds; clearFirst kills the group before that delay has run out.
    struct Case {
        bool onboarding;
        float after;
        bool clearFirst;
    };
    for (const Case& c : {Case{true, 100.0f, false}, Case{false, 200.0f, false}, Case{true, 100.0f, true}}) {
        SCOPED_TRACE(::testing::Message() << "onboarding " << c.onboarding << ", cleared " << c.clearFirst);
        // Each case starts from a fresh engine. The third case expects 100 again after the second
        // stored false for onboarding, so it relies on these resets to drop that value.
        engine::Engine::Reset();
        ForgetManagers();
        PrefabConfig::cache()["arrow_indicator"] = {"arrow_indicator"};
        // The key is written just for the case without onboarding; the other cases rely on an
        // unset key counting as active.
        if (!c.onboarding) Database::Instance().SetData(kMapOnboardingActiveKey, false);
        auto* arrow = engine::GameObject::Create("arrow")->AddComponent<TutorialObjectIndicatorController>();
        EnemyGroupController* group = Group(2);
        ExpeditionObjectiveController* objective = Expedition();
        objective->SetObjective(group, "dino_c_1");
        EXPECT_EQ(objective->ShowObjectivePathAfterTime, c.after);
        if (c.clearFirst) {
            Kill(*group, 0);
            Kill(*group, 1);
        }
        // The check brackets the delay: nothing at 99 s and the group at 101 s, or 199 s and 201 s
        // outside the onboarding.
        StepSeconds(c.after - 1.0);
        EXPECT_EQ(arrow->OverrideTarget(), nullptr);
        StepSeconds(2.0);
        EXPECT_EQ(arrow->OverrideTarget(), c.clearFirst ? nullptr : group->gameObject());
        if (!c.clearFirst) {
            // Releasing the target and waiting 5 s more shows that the elapsed timer does not set
            // it again.
            arrow->ClearLookAtObject(group->gameObject());
            StepSeconds(5.0);
            EXPECT_EQ(arrow->OverrideTarget(), nullptr) << "the arrow is pointed once a level";
        }
    }
}

TEST_F(ObjectiveTest, TheHuntingGroundCountsToItsTargetAndIgnoresTheKillsAfter) {
    auto* objective = engine::GameObject::Create("hunt")->AddComponent<HuntingGroundObjectiveController>();
    objective->SetObjective("dino_c_1", 20);
    EnemyGroupController* group = Group(4);
    // The objective is not given the group, so each enemy has to be registered for its death to
    // count.
    for (const auto& enemy : group->NPCEnemyControllers) objective->RegisterEnemyCallback(enemy.Get());
    HPController* first = group->NPCEnemyControllers[0]->GetHPController();
    first->onDeathDelegate.Invoke(*first, nullptr, true); // destroyed, not killed
    EXPECT_EQ(objective->KilledCount(), 0);
    int kills = 0;
    while (kills < 19) {
        // Four full rounds give 16 kills, then enemies 0, 1 and 2 give 19. Every victim is
        // revived, so enemy 3 is alive for the 20th kill.
        for (size_t i = 0; i < 4 && kills < 19; ++i, ++kills) {
            Kill(*group, i);
            Revive(*group, i);
        }
    }
    EXPECT_EQ(objective->KilledCount(), 19);
    EXPECT_FALSE(pin_->Completed);
    // The other three enemies are alive at this point: reaching the target completes the hunt, not
    // an empty field.
    Kill(*group, 3);
    EXPECT_EQ(objective->KilledCount(), 20);
    EXPECT_TRUE(objective->IsComplete());
    EXPECT_TRUE(pin_->Completed);
    EXPECT_TRUE(EndShown());
    pin_->Completed = false;
    end_->Close();
    // Enemy 3 died as the 20th kill and must be alive again before it can die as the 21st.
    Revive(*group, 3);
    Kill(*group, 3); // the 21st
    EXPECT_EQ(objective->KilledCount(), 20);
    EXPECT_FALSE(pin_->Completed) << "the 21st kill is ignored";
    EXPECT_FALSE(EndShown());
}

} // namespace
} // namespace game::testing
