// Tutorial pointers and the hit frame in the camp: fingers complete once and
// only while shown, the ground arrow's urgent target and its list, and the frame
// that lights up when the player is hit.
#include <gtest/gtest.h>

#include <string>

#include "core/save/Database.h"
#include "engine/object/GameObject.h"
#include "engine/object/Lifetime.h"
#include "engine/object/Transform.h"
#include "fx/effects/ArrowDirectionController.h"
#include "fx/effects/PlayerHitFrameController.h"
#include "engine/object/Find.h"
#include "tests/scenarios/ScenarioSteps.h"
#include "tests/support/GameHarness.h"
#include "ui/tutorial/Finger.h"
#include "ui/tutorial/TutorialObjectIndicatorController.h"
#include "world/characters/HPController.h"
#include "world/player/PlayerController.h"

namespace {

using game::Finger;

// Each test boots a complete camp through the scenario step, so the arrow, the HUD frame and the
// player are the scene's own and not built here.
class TutorialPointersTest : public ::testing::Test {
protected:
    void SetUp() override { scenario::BootToCamp(game); }

    /// A shown finger with the id (under a parent, shown or not).
    static Finger* MakeFinger(const std::string& id, bool parentShown = true) {
        engine::GameObject* parent = engine::GameObject::Create("FingerParent");
        parent->SetActive(parentShown);
        engine::GameObject* object = engine::GameObject::Create("Finger");
        object->transform()->SetParent(parent->transform(), false);
        auto* finger = object->AddComponent<Finger>();
        finger->EventCompletionId = id;
        // Shown anew so the finger lists itself with its id.
        object->SetActive(false);
        // Under a hidden parent this leaves the finger inactive in the hierarchy, so it never gets
        // listed. That is how the parentShown argument yields a finger that events cannot reach.
        object->SetActive(true);
        return finger;
    }
    static bool Saved(const std::string& id) {
        // Completion is stored under the prefix followed by the id. The key's mere presence counts
        // here, whatever its value.
        return game::Database::Instance().HasKey(std::string(Finger::kCompletedPrefix) + id);
    }

    support::GameHarness game;
};

TEST_F(TutorialPointersTest, AnEventForAHiddenFingerDoesNothingAndSavesNothing) {
    Finger* hidden = MakeFinger("tutorial_test_hidden", false);
    Finger::SendEvent("tutorial_test_hidden");
    game.StepFrames(1);
    EXPECT_FALSE(Saved("tutorial_test_hidden"));
    // Being ignored also means staying alive: a completed finger would have been destroyed by the
    // frame stepped above.
    EXPECT_TRUE(engine::Object::IsValid(hidden));
    Finger::SendEvent("no_such_finger");
    EXPECT_FALSE(Saved("no_such_finger"));
}

TEST_F(TutorialPointersTest, OfTwoShownFingersWithOneIdAnEventCompletesTheFirstOnly) {
    Finger* first = MakeFinger("tutorial_test_twice");
    Finger* second = MakeFinger("tutorial_test_twice");
    // These references turn false once their object is destroyed, which the raw pointers could not
    // tell.
    engine::Ref<Finger> firstRef(first), secondRef(second);
    Finger::SendEvent("tutorial_test_twice");
    game.StepFrames(1);
    EXPECT_FALSE(firstRef) << "the first in the list goes";
    EXPECT_TRUE(secondRef) << "the second stays for a further event";
    EXPECT_TRUE(Finger::IsFingerActive("tutorial_test_twice"));
    EXPECT_EQ(game::Database::Instance().GetData(std::string(Finger::kCompletedPrefix) + "tutorial_test_twice", false),
              true);
    // The id is already saved as completed, yet the event must still reach the remaining finger,
    // so the saved key does not block it.
    Finger::SendEvent("tutorial_test_twice");
    game.StepFrames(1);
    EXPECT_FALSE(secondRef);
}

TEST_F(TutorialPointersTest, TheArrowKeepsItsUrgentTargetUntilClearedByItAndFallsBackToTheList) {
    game::TutorialObjectIndicatorController* arrow = game::TutorialObjectIndicatorController::Instance();
    ASSERT_NE(arrow, nullptr);
    ASSERT_FALSE(arrow->LookAtObjects.empty());
    // Remembered before any urgent target is set, to compare with what the arrow falls back to at
    // the end.
    engine::GameObject* listed = arrow->CurrentTarget();
    ASSERT_NE(listed, nullptr) << "the scene's first target";

    engine::GameObject* urgent = engine::GameObject::Create("UrgentTarget");
    urgent->transform()->SetPosition({40.0f, 0.0f, 40.0f});  // outside the circle: urgent ones show anyway
    engine::GameObject* other = engine::GameObject::Create("OtherTarget");
    arrow->SetLookAtObject(urgent);
    game.StepFrames(2);
    EXPECT_EQ(arrow->CurrentTarget(), urgent);
    ASSERT_TRUE(arrow->ArrowShown());
    ASSERT_NE(arrow->Arrow()->line, nullptr);
    EXPECT_EQ(arrow->Arrow()->line->positionCount(), game::ArrowDirectionController::kPoints);
    EXPECT_FLOAT_EQ(arrow->Arrow()->line->GetPosition(9).x, 40.0f) << "the line ends at the target";

    // Clearing names the object it is meant for, so a caller can withdraw only its own target and
    // not one set by somebody else.
    arrow->ClearLookAtObject(other);
    EXPECT_EQ(arrow->CurrentTarget(), urgent) << "another object leaves the urgent target";

    // The urgent target is destroyed without being cleared. The arrow has to notice that by itself
    // and return to its list, whose index has not moved from 0.
    engine::Destroy(urgent);
    game.StepFrames(2);
    EXPECT_EQ(arrow->CurrentTarget(), listed) << "the list at its index";
    EXPECT_EQ(arrow->index, 0);
}

TEST_F(TutorialPointersTest, AHitDuringTheFadeLightsTheFrameAtFullStrengthAgain) {
    auto* frame = engine::FindObjectOfType<game::PlayerHitFrameController>();
    ASSERT_NE(frame, nullptr) << "the HUD's hit frame";
    game::HPController* hp = game::PlayerController::Instance()->HPController();
    ASSERT_NE(hp, nullptr);
    EXPECT_FLOAT_EQ(frame->group()->alpha(), 0.0f);
    // The hit event is raised directly, so the frame can be tested without an enemy or a real
    // attack.
    hp->onBeingHit.Invoke(*hp, 1, nullptr);
    game.StepFrames(1);
    // Slightly below 1 because the fade may already have begun within the stepped frame.
    EXPECT_GT(frame->group()->alpha(), 0.9f);
    // A full fade lasts 1 / LerpSpeed seconds, so half of that should leave about 0.5. With a
    // LerpSpeed of 2, for example, the fade would take 0.5 s and this step 0.25 s. The wide band
    // from 0.3 to 0.7 absorbs the frame rounding.
    game.StepSeconds(1.0f / frame->LerpSpeed / 2.0f);
    const float midway = frame->group()->alpha();
    EXPECT_GT(midway, 0.3f);
    EXPECT_LT(midway, 0.7f);
    // The second hit lands in mid-fade. If it only let the running fade continue, the strength
    // would stay under 0.7 and the next check would fail.
    hp->onBeingHit.Invoke(*hp, 1, nullptr);
    game.StepFrames(1);
    EXPECT_GT(frame->group()->alpha(), 0.9f) << "full strength again";
    // A whole fade counted from the second hit, with 0.1 s to spare, must end at exactly zero.
    game.StepSeconds(1.0f / frame->LerpSpeed + 0.1f);
    EXPECT_FLOAT_EQ(frame->group()->alpha(), 0.0f);
}

} // namespace
