// What a player sees and hears of fights and walking, with the shipped sounds and
// widgets: damage numbers, hit and death sounds, the looping run sound, and when
// an open panel or the view keeps them back.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/audio/AudioSource.h"
#include "engine/input/InputInjector.h"
#include "engine/object/Find.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "fx/effects/ToonMaterialFlasher.h"
#include "tests/support/CampServices.h"
#include "tests/support/GameHarness.h"
#include "tests/world/WorldFixture.h"
#include "ui/widgets/FloatingContextUI.h"

namespace game::testing {
namespace {

using engine::InputInjector;

// Runs fights and walking in a full game harness and observes them from outside, through audio
// sources and damage widgets. Sounds are compared as a difference around a single hit, since other
// sources may have played before.
class FeedbackTest : public ::testing::Test {
protected:
    // The services exist before the first frame is stepped.
    void SetUp() override {
        support::BuildCampServices();
        CameraController::Instance()->ignoreBoundaries = true;
        game_.StepFrames(1);
    }

    /// Every play of every audio source so far.
    static int SoundsPlayed() {
        // The sum covers the sources that exist now. One that is destroyed takes its count along,
        // so the tests read the total again after stepping time.
        int plays = 0;
        for (const engine::AudioSource* source : engine::FindObjectsOfType<engine::AudioSource>(true)) {
            plays += source->playCount();
        }
        return plays;
    }
    /// Shown damage numbers reading `text`.
    static int DamageNumbers(std::string_view text) {
        int shown = 0;
        for (const DamageFloatingTextContextUI* widget : engine::FindObjectsOfType<DamageFloatingTextContextUI>()) {
            // A widget may have no text object yet, so that is checked before reading it.
            if (widget->text && widget->text->text() == text) ++shown;
        }
        return shown;
    }
    /// Sources looping a sound now (the run sound is the only loop of these tests).
    static int RunSoundsLooping() {
        int looping = 0;
        for (const engine::AudioSource* source : engine::FindObjectsOfType<engine::AudioSource>(true)) {
            if (source->isPlaying() && source->loop()) ++looping;
        }
        return looping;
    }

    // Makes a fighter with 100 hit points and every kind of feedback switched on, so a missing
    // effect comes from the rule under test.
    HPController* Fighter(engine::Vector3 at) {
        engine::GameObject* go = engine::GameObject::Create("fighter");
        go->transform()->SetPosition(at);
        go->AddComponent<engine::SphereCollider>();
        auto* health = go->AddComponent<HPController>();
        health->HP = health->currentHP = health->currentMaxHP = 100;
        health->ShowDamageTextOnHit = true;
        health->FlashOnHit = true;
        health->OnHitSFX = "hit";
        health->OnDeathSFX = "dino_death";
        // The counter belongs to the test, so it adds up hits over all its fighters.
        health->onBeingHit.Add([this](HPController&, int32_t, engine::GameObject*) { ++hits; });
        return health;
    }

    support::GameHarness game_;
    int hits = 0;
};

// Each hit deals a different amount, so the number on a widget tells which hit it came from.
TEST_F(FeedbackTest, HitEffectsAreThrottledToOneInHalfASecondButEveryHitShowsItsNumber) {
    HPController* h = Fighter({0, 0, 0});
    int sounds = SoundsPlayed();
    h->Hit(7, nullptr);
    EXPECT_EQ(DamageNumbers("7"), 1);
    EXPECT_EQ(SoundsPlayed(), sounds + 1);
    // Fighter adds no flasher; the hit itself does. The next test relies on this and takes a
    // missing component as proof of no flash.
    ASSERT_NE(h->GetComponent<ToonMaterialFlasher>(), nullptr);
    EXPECT_TRUE(h->GetComponent<ToonMaterialFlasher>()->isFlashing);

    game_.StepSeconds(0.3);
    sounds = SoundsPlayed();
    h->Hit(8, nullptr);
    EXPECT_EQ(DamageNumbers("8"), 1);
    EXPECT_EQ(SoundsPlayed(), sounds) << "0.3 s after the last hit effect: no second sound";

    // Now 0.6 seconds after the first hit and 0.3 after the second. The sound returns, so a hit
    // that was held back does not restart the wait.
    game_.StepSeconds(0.3);
    sounds = SoundsPlayed();
    h->Hit(9, nullptr);
    EXPECT_EQ(SoundsPlayed(), sounds + 1);
    EXPECT_EQ(hits, 3);

    // Waits out the half second again, so the killing hit may play its hit sound as well as the
    // death sound.
    game_.StepSeconds(0.6);
    sounds = SoundsPlayed();
    h->Hit(500, nullptr);
    EXPECT_TRUE(h->IsDead());
    EXPECT_EQ(SoundsPlayed(), sounds + 2) << "the hit sound and the death sound";
}

TEST_F(FeedbackTest, OffScreenOrUnderAnOpenPanelAHitIsSilentButCounts) {
    struct Case {
        const char* name;
        engine::Vector3 at;
        bool panelOpen;
    };
    // A different amount per case keeps a widget from one case from being counted in the other.
    int number = 11;
    for (const Case& c : {Case{"off screen", {5000, 0, 0}, false}, Case{"a panel is open", {0, 0, 0}, true}}) {
        SCOPED_TRACE(c.name);
        HPController* h = Fighter(c.at);
        // Holds a panel only in the case that needs one, and closes it at the end of that turn of
        // the loop.
        std::optional<ScopedOpenPanel> panel;
        if (c.panelOpen) panel.emplace();
        const int sounds = SoundsPlayed();
        const int before = hits;
        h->Hit(number, nullptr);
        EXPECT_EQ(DamageNumbers(std::to_string(number)), 0);
        EXPECT_EQ(SoundsPlayed(), sounds);
        EXPECT_EQ(h->GetComponent<ToonMaterialFlasher>(), nullptr) << "no flash";
        // The effects are dropped but the damage is not: 100 - 11 = 89 in the first case, 88 in
        // the second.
        EXPECT_EQ(h->GetCurrentHP(), 100 - number);
        EXPECT_EQ(hits, before + 1);
        h->Hit(1000, nullptr);
        EXPECT_EQ(SoundsPlayed(), sounds) << "no death sound either";
        EXPECT_TRUE(h->IsDead());
        ++number;
    }
}

TEST_F(FeedbackTest, ThePlayerWalksUnderAnOpenPanelButItsRunSoundIsSilentTillItCloses) {
    engine::GameObject* go = engine::GameObject::Create("Player");
    // There is no ground in this scene, so gravity would make the player fall.
    go->AddComponent<engine::Rigidbody>()->SetUseGravity(false);
    go->AddComponent<engine::SphereCollider>();
    auto* npc = go->AddComponent<NPCController>();
    npc->MovementSpeed = 6.0f;
    npc->Acceleration = 10.0f;
    npc->Grip = 20.0f;
    go->AddComponent<HPController>();
    auto* player = go->AddComponent<PlayerController>();
    player->RunSFX = "player_run";
    game_.StepFrames(1);
    ASSERT_EQ(RunSoundsLooping(), 0);

    // Held by pointer so the panel can be closed in the middle of the test while the finger stays
    // down.
    auto panel = std::make_unique<ScopedOpenPanel>();
    InputInjector::Press({540, 960});
    // The press gets a frame of its own, so the move after it is a drag from a known point.
    // Dragging up the screen walks the player towards positive z.
    game_.StepFrames(1);
    InputInjector::MoveTo({540, 1300});
    game_.StepFrames(30);
    EXPECT_GT(go->transform()->position().z, 0.5f) << "an open panel does not stop the player";
    EXPECT_EQ(RunSoundsLooping(), 0);

    panel.reset();
    // No new input is given: the run sound starts by itself for a player already walking.
    game_.StepFrames(2);
    EXPECT_EQ(RunSoundsLooping(), 1);
    game_.StepFrames(10);
    EXPECT_EQ(RunSoundsLooping(), 1) << "one looping sound, not one a frame";

    InputInjector::Release();
    game_.StepFrames(3);
    EXPECT_EQ(RunSoundsLooping(), 0);
    EXPECT_FALSE(npc->IsAccelerating());

    // A player removed while running takes its run sound with it.
    InputInjector::Press({540, 960});
    game_.StepFrames(1);
    InputInjector::MoveTo({540, 1300});
    game_.StepFrames(5);
    ASSERT_EQ(RunSoundsLooping(), 1);
    // The finger is still down, so it is the removal, not a stop, that must end the loop.
    engine::Destroy(go);
    game_.StepFrames(2);
    EXPECT_EQ(RunSoundsLooping(), 0);
    // The injected input is reached through static calls, so the finger is lifted here and not
    // left down for the next test.
    InputInjector::Release();
    game_.StepFrames(1);
}

} // namespace
} // namespace game::testing
