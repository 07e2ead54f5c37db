// Animator parameters, their log, and animation events.
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/object/Lifetime.h"
#include "tests/engine/EngineFixture.h"

using namespace engine;
using namespace enginetest;

namespace {

class AnimatorTest : public EngineTest {
protected:
    // The animator is active at once and has no controller, so tests can set parameters that
    // nothing has declared.
    Animator* MakeAnimator(const char* name = "dino") { return GameObject::Create(name)->AddComponent<Animator>(); }
};

/// Takes "AnimateDropFromChest" the way a component method would.
class ChestDrop : public ComponentT<ChestDrop>, public AnimationEventReceiver {
public:
    std::vector<std::string> calls;
    // The return value says whether this receiver took the event. Returning false for other names
    // is what lets FireEvent report an event that nobody handled.
    bool OnAnimationEvent(const AnimationEvent& e) override {
        if (e.functionName != "AnimateDropFromChest") return false;
        calls.push_back(e.functionName + ":" + e.stringParameter);
        return true;
    }
};

TEST_F(AnimatorTest, LogRecordsEverySetInOrder) {
    Animator* a = MakeAnimator();
    // Setting by id must log the same text as setting by name, so the id has to lead back to
    // "Speed".
    const int speedId = Animator::StringToHash("Speed");
    a->SetTrigger("Attack");
    a->SetBool("Run", true);
    a->SetFloat(speedId, 1.5f);
    a->SetInteger("State", 3);
    a->ResetTrigger("Attack");
    a->SetSpeed(2.0f);
    a->Play("Idle");
    a->SetBool("Run", true);  // the same value again is still a set
    // Parameter sets, speed changes and Play calls share one list, which keeps their order
    // relative to each other.
    EXPECT_EQ(a->LogLines(), (std::vector<std::string>{"Trigger Attack", "Bool Run=true", "Float Speed=1.5",
                                                        "Int State=3", "ResetTrigger Attack", "Speed 2", "Play Idle",
                                                        "Bool Run=true"}));
    EXPECT_EQ(a->currentStateName(), "Idle");
    a->ClearLog();
    EXPECT_TRUE(a->log().empty());
}

TEST_F(AnimatorTest, ParametersReadBackByNameAndById) {
    Animator* a = MakeAnimator();
    EXPECT_EQ(Animator::StringToHash("Speed"), Animator::StringToHash("Speed"));
    EXPECT_NE(Animator::StringToHash("Speed"), Animator::StringToHash("speed"));
    EXPECT_EQ(Animator::HashToString(Animator::StringToHash("Prancing")), "Prancing");

    EXPECT_FALSE(a->GetBool("Prancing"));  // unset reads as the default
    EXPECT_EQ(a->GetInteger("State"), 0);
    a->SetBool(Animator::StringToHash("Prancing"), true);
    a->SetFloat("Speed", 10.0f);
    a->SetInteger("State", 96);
    EXPECT_TRUE(a->GetBool("Prancing"));
    EXPECT_FLOAT_EQ(a->GetFloat(Animator::StringToHash("Speed")), 10.0f);
    EXPECT_EQ(a->GetInteger("State"), 96);
    EXPECT_FLOAT_EQ(a->GetFloat("State"), 0.0f);  // an int is not a float

    a->SetTrigger("Reset");
    EXPECT_TRUE(a->IsTriggerSet("Reset"));
    a->ResetTrigger("Reset");
    EXPECT_FALSE(a->IsTriggerSet("Reset"));
    // Resetting a trigger clears its value but the parameter stays known. "Jump" was never set or
    // declared, so it does not exist.
    EXPECT_TRUE(a->HasParameter("Reset"));
    EXPECT_FALSE(a->HasParameter("Jump"));
}

TEST_F(AnimatorTest, AControllerDeclaresNamesKindsAndDefaults) {
    // The full parameter struct is needed to give Speed a default other than zero; the short form
    // takes just a name and a kind.
    auto controller = std::make_shared<RuntimeAnimatorController>("DinoController");
    AnimatorControllerParameter speed;
    speed.name = "Speed";
    speed.type = AnimatorControllerParameterType::Float;
    speed.defaultFloat = 1.0f;
    controller->AddParameter(speed).AddParameter("Death", AnimatorControllerParameterType::Trigger);

    Animator* a = MakeAnimator();
    // Set before the controller is assigned, so that the read below can tell a value that was
    // carried over (4) from the controller's default (1).
    a->SetFloat("Speed", 4.0f);
    a->SetRuntimeAnimatorController(controller);
    EXPECT_EQ(a->runtimeAnimatorController()->name(), "DinoController");
    EXPECT_FLOAT_EQ(a->GetFloat("Speed"), 1.0f);  // a new controller starts from its defaults

    LogCapture capture;
    // Once a controller is present it decides what exists. An undeclared name and a declared name
    // of another kind are both refused with a warning, and the stored values do not change.
    a->SetBool("Flying", true);
    a->SetBool("Speed", true);
    EXPECT_TRUE(capture.Contains("\"Flying\" does not exist in controller \"DinoController\"", LogLevel::Warning));
    EXPECT_TRUE(capture.Contains("\"Speed\" is a float, not a bool", LogLevel::Warning));
    EXPECT_FALSE(a->GetBool("Flying"));
    EXPECT_FLOAT_EQ(a->GetFloat("Speed"), 1.0f);
    // This is the fourth log entry, after the early SetFloat and the two refused SetBool calls.
    // Assigning the controller adds none.
    a->SetTrigger("Death");
    EXPECT_TRUE(a->IsTriggerSet("Death"));
    // Refused sets are still logged: the log is what the game asked for.
    EXPECT_EQ(a->LogLines().size(), 4u);
}

TEST_F(AnimatorTest, HidingResetsParametersUnlessKept) {
    Animator* a = MakeAnimator();
    a->SetBool("Prancing", true);
    a->gameObject()->SetActive(false);
    a->gameObject()->SetActive(true);
    EXPECT_FALSE(a->GetBool("Prancing"));

    // The earlier reset cleared the value, so it is set again here. This half switches the
    // component off and on instead of the object, and with the flag on the value survives.
    a->SetKeepAnimatorStateOnDisable(true);
    a->SetBool("Prancing", true);
    a->SetEnabled(false);
    a->SetEnabled(true);
    EXPECT_TRUE(a->GetBool("Prancing"));
}

TEST_F(AnimatorTest, EventsReachHandlersAndReceiversOnTheObject) {
    Animator* a = MakeAnimator("chest");
    auto* drop = a->gameObject()->AddComponent<ChestDrop>();
    GameObject* panel = GameObject::Create("panel");
    int panelCalls = 0;
    // The last argument ties the handler to the panel's lifetime, not the animator's. The lambda
    // counts through a reference to a local, so it must not be called after this test returns.
    a->AddEventHandler("AnimateDropFromChest", [&](const AnimationEvent&) { ++panelCalls; }, panel);

    AnimationEvent e;
    e.functionName = "AnimateDropFromChest";
    e.stringParameter = "egg";
    // One event reaches both kinds of listener: the handler registered under this name and the
    // ChestDrop component on the same object. The log line below carries the function name without
    // the string parameter.
    EXPECT_TRUE(a->FireEvent(e));
    EXPECT_EQ(panelCalls, 1);
    EXPECT_EQ(drop->calls, (std::vector<std::string>{"AnimateDropFromChest:egg"}));
    EXPECT_EQ(a->LogLines().back(), "Event AnimateDropFromChest");

    Destroy(panel);  // a handler tied to a destroyed owner is never called again
    // Still true although the panel's handler is gone, because ChestDrop takes the event. Its
    // count goes to 2 while panelCalls stays at 1.
    EXPECT_TRUE(a->FireEvent("AnimateDropFromChest"));
    EXPECT_EQ(panelCalls, 1);
    EXPECT_EQ(drop->calls.size(), 2u);

    LogCapture capture;
    // ChestDrop is asked but returns false for this name, and no handler is registered for it, so
    // the event counts as unreceived.
    EXPECT_FALSE(a->FireEvent("Footstep"));
    EXPECT_TRUE(capture.Contains("event \"Footstep\" has no receiver", LogLevel::Warning));
    // A disabled animator delivers nothing, even though the receiver and its object are still
    // active. The count of 2 shows that ChestDrop was not called.
    a->SetEnabled(false);
    EXPECT_FALSE(a->FireEvent("AnimateDropFromChest"));
    EXPECT_EQ(drop->calls.size(), 2u);
}

TEST_F(AnimatorTest, TheLogKeepsTheLatestEntries) {
    Animator* a = MakeAnimator();
    // Writes the values 0 to capacity + 9. The ten oldest, 0 to 9, are pushed out, so the first
    // entry left is 10 and the size stays at the capacity.
    for (int i = 0; i < static_cast<int>(Animator::kLogCapacity) + 10; ++i) a->SetInteger("State", i);
    std::vector<AnimatorLogEntry> log = a->log();
    ASSERT_EQ(log.size(), Animator::kLogCapacity);
    EXPECT_EQ(static_cast<int>(log.front().value), 10);
    EXPECT_EQ(static_cast<int>(log.back().value), static_cast<int>(Animator::kLogCapacity) + 9);
}

TEST_F(AnimatorTest, ACopyKeepsValuesButNotTheLog) {
    Animator* a = MakeAnimator();
    a->SetBool("Prancing", true);
    a->SetSpeed(3.0f);
    a->SetKeepAnimatorStateOnDisable(true);
    // The original has already logged its SetBool and SetSpeed calls, so an empty log here shows
    // that the history stays behind while the values come along.
    Animator* copy = Instantiate(a->gameObject())->GetComponent<Animator>();
    EXPECT_TRUE(copy->GetBool("Prancing"));
    EXPECT_FLOAT_EQ(copy->speed(), 3.0f);
    EXPECT_TRUE(copy->log().empty());
}

} // namespace
