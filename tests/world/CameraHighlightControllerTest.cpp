#include <string>
#include <vector>

#include "engine/object/Lifetime.h"
#include "tests/world/WorldFixture.h"
#include "ui/panels/DialogPanelController.h"
#include "world/camera/CameraHighlightController.h"

namespace game::testing {
namespace {

using engine::Vector3;

/// A highlightable that records the hooks the sequence calls on it.
class RecordingHighlight : public engine::ComponentT<RecordingHighlight, HighlightableObject> {
public:
    std::vector<std::string>* log = nullptr;
    void HighLightStart() override { log->push_back(gameObject()->name() + " start"); }
    void HighlightCompleted() override { log->push_back(gameObject()->name() + " completed"); }
};

class HighlightTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        rig = MakeRig(12.0f);
        highlights = engine::GameObject::Create("Highlights")->AddComponent<CameraHighlightController>();
        engine::Engine::Step();
    }
    HighlightableObject* Target(const std::string& name, Vector3 at, float zoom = 6.0f) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->transform()->SetPosition(at);
        auto* h = go->AddComponent<HighlightableObject>();
        h->CameraZoom = zoom;
        h->HighlightAction = [this, name](HighlightableObject&) { arrivals.push_back(name); };
        return h;
    }
    /// Steps until the sequence ends; the seconds it took.
    double RunToEnd(double limit = 30.0) {
        double t = 0.0;
        while (highlights->IsAnimating() && t < limit) {
            engine::Engine::Step();
            t += kStep;
        }
        return t;
    }

    CameraController* rig = nullptr;
    CameraHighlightController* highlights = nullptr;
    std::vector<std::string> arrivals;
};

TEST_F(HighlightTest, OneObjectFliesInHoldsFliesBackAndWaitsASecond) {
    HighlightableObject* target = Target("hut", {10, 0, 20});
    highlights->Highlight(target, 1.0f);
    EXPECT_TRUE(highlights->IsAnimating());
    EXPECT_EQ(target->transform()->localScale().x, 0.0f) << "the object pops in when it is queued";
    engine::Engine::StepSeconds(1.1);
    ExpectNear(rig->transform()->position(), {10, 0, 20}, 1e-3f);
    EXPECT_NEAR(rig->GetSize(), 6.0f, 1e-3f);
    EXPECT_EQ(arrivals, (std::vector<std::string>{"hut"}));
    ExpectNear(target->transform()->localScale(), {1, 1, 1}, 1e-3f);
    EXPECT_TRUE(rig->disableInputs) << "input is off during the sequence";
    // 1 s in, at least 1.5 s on the object, 1 s back, 1 s more.
    const double rest = RunToEnd();
    EXPECT_GE(1.1 + rest, 4.5);
    EXPECT_LE(1.1 + rest, 4.5 + 0.2); // a few frames of hand-over between the steps
    ExpectNear(rig->transform()->position(), {0, 0, 0}, 1e-3f);
    EXPECT_NEAR(rig->GetSize(), 12.0f, 1e-3f);
    EXPECT_FALSE(rig->disableInputs);
}

TEST_F(HighlightTest, QueuedObjectsAreShownInTurnWithOneReturnFlight) {
    highlights->Highlight(Target("a", {5, 0, 0}), 1.0f);
    highlights->Highlight(Target("b", {0, 0, 5}), 1.0f);
    HighlightableObject* gone = Target("gone", {9, 0, 9});
    highlights->Highlight(gone, 1.0f);
    highlights->Highlight(Target("c", {-5, 0, 0}), 1.0f);
    highlights->Highlight(static_cast<HighlightableObject*>(nullptr), 1.0f); // ignored
    engine::Destroy(gone->gameObject()); // skipped when its turn comes
    const double seconds = RunToEnd();
    EXPECT_EQ(arrivals, (std::vector<std::string>{"a", "b", "c"}));
    // Three flights of 1 s and holds of 1.5 s (with a frame between), then 1 s back and 1 s.
    EXPECT_GE(seconds, 3 * 2.5 + 2.0);
    EXPECT_LE(seconds, 3 * 2.5 + 2.0 + 0.5);
    ExpectNear(rig->transform()->position(), {0, 0, 0}, 1e-3f);
}

TEST_F(HighlightTest, BlockersAndOpenPanelsHoldTheFirstFlight) {
    highlights->AddBlocker(this);
    EXPECT_TRUE(highlights->IsAnimating()) << "a blocker alone counts as animating";
    highlights->Highlight(Target("hut", {10, 0, 0}), 1.0f);
    engine::Engine::StepSeconds(3.0);
    ExpectNear(rig->transform()->position(), {0, 0, 0});
    EXPECT_TRUE(arrivals.empty());
    highlights->RemoveBlocker(this);
    engine::Engine::StepSeconds(1.2);
    EXPECT_EQ(arrivals, (std::vector<std::string>{"hut"}));
}

TEST_F(HighlightTest, MoveToFliesTheRigOverTheTargetAtItsOwnHeight) {
    rig->transform()->SetPosition({0, 2, 0});
    engine::Transform* target = engine::GameObject::Create("t")->transform();
    target->SetPosition({8, 5, -4});
    highlights->MoveTo(target, {1, 0, 1});
    EXPECT_TRUE(highlights->IsMovingTo());
    EXPECT_TRUE(rig->disableInputs);
    engine::Engine::StepSeconds(0.3);
    EXPECT_FALSE(highlights->IsMovingTo());
    EXPECT_FALSE(rig->disableInputs);
    ExpectNear(rig->transform()->position(), {9, 2, -3});
}

TEST_F(HighlightTest, AnOpenPanelHoldsTheFirstFlightWhileTheSequenceAlreadyCounts) {
    {
        ScopedOpenPanel panel;
        highlights->Highlight(Target("hut", {10, 0, 0}), 1.0f);
        EXPECT_TRUE(highlights->IsAnimating());
        engine::Engine::StepSeconds(3.0);
        ExpectNear(rig->transform()->position(), {0, 0, 0});
        EXPECT_FALSE(rig->disableInputs) << "input is switched off only once the panels are closed";
    }
    engine::Engine::StepSeconds(1.2);
    EXPECT_EQ(arrivals, (std::vector<std::string>{"hut"}));
}

TEST_F(HighlightTest, ADialogueOnArrivalHoldsTheCameraUntilItClosesThenTheObjectsTimeRuns) {
    engine::GameObject* box = engine::GameObject::Create("Dialog");
    box->SetActive(false);
    auto* dialog = box->AddComponent<DialogPanelController>();
    dialog->DialogDataManager.id = "none";
    dialog->DialogDataManager.asset = std::make_shared<DialogDataManager>();
    box->SetActive(true);
    dialog->isDialogActive = true;
    EXPECT_TRUE(highlights->IsAnimating()) << "a dialogue alone counts as animating";
    dialog->isDialogActive = false;
    EXPECT_FALSE(highlights->IsAnimating());

    HighlightableObject* hut = Target("hut", {10, 0, 0});
    hut->HighlightAction = [dialog](HighlightableObject&) { dialog->isDialogActive = true; }; // as a played dialogue
    highlights->Highlight(hut, 1.0f);
    engine::Engine::StepSeconds(5.0);
    ExpectNear(rig->transform()->position(), {10, 0, 0}, 1e-3f);
    dialog->isDialogActive = false;
    engine::Engine::StepSeconds(1.4);
    // ZoomDuration runs after the dialogue.
    ExpectNear(rig->transform()->position(), {10, 0, 0}, 1e-3f);
    const double rest = RunToEnd();
    EXPECT_GE(rest, 2.0);
    EXPECT_LE(rest, 2.0 + 0.3);
    ExpectNear(rig->transform()->position(), {0, 0, 0}, 1e-3f);
}

TEST_F(HighlightTest, AnObjectDestroyedWhileShownLosesOnlyItsOwnCalls) {
    std::vector<std::string> log;
    auto make = [&](const std::string& name, Vector3 at) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->transform()->SetPosition(at);
        auto* h = go->AddComponent<RecordingHighlight>();
        h->log = &log;
        return h;
    };
    RecordingHighlight* first = make("first", {5, 0, 0});
    RecordingHighlight* second = make("second", {0, 0, 5});
    highlights->Highlight(first, 1.0f);
    highlights->Highlight(second, 1.0f);
    engine::Engine::StepSeconds(0.5); // mid-flight to the first
    engine::Destroy(first->gameObject());
    RunToEnd();
    EXPECT_EQ(log, (std::vector<std::string>{"first start", "second start", "second completed"}));
    EXPECT_TRUE(highlights->queueHighlightable.empty());
    ExpectNear(rig->transform()->position(), {0, 0, 0}, 1e-3f);
    EXPECT_FALSE(rig->disableInputs);
}

TEST_F(HighlightTest, AnObjectQueuedDuringTheReturnFlightIsShownWithoutWaitingForAnotherHighlight) {
    highlights->Highlight(Target("a", {5, 0, 0}), 1.0f);
    engine::Engine::StepSeconds(3.0); // 1 s in, 1.5 s held: now flying back
    ASSERT_EQ(arrivals, (std::vector<std::string>{"a"}));
    highlights->Highlight(Target("late", {-5, 0, 0}), 1.0f);
    RunToEnd();
    EXPECT_EQ(arrivals, (std::vector<std::string>{"a", "late"}));
    EXPECT_TRUE(highlights->queueHighlightable.empty());
    ExpectNear(rig->transform()->position(), {0, 0, 0}, 1e-3f);
    EXPECT_NEAR(rig->GetSize(), 12.0f, 1e-3f);
    EXPECT_FALSE(rig->disableInputs);
}

} // namespace
} // namespace game::testing
