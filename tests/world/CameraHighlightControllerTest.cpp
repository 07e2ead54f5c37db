/*
 * Steps a small test world and checks how camera highlights move the rig, switch input off and on,
 * and call back the shown objects, then how the answers to "is the world animating" and "is combat
 * paused" follow their sources. The fixture puts a rig of size 12 at the origin beside a highlight
 * controller, and its targets append their names to a shared arrivals list. Time passes only when
 * a test steps the engine, so the expected seconds are sums of flights and holds. The last two
 * tests are tables: a row starts from a rebuilt world, and its steps build on one another.
 */
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/scene/SceneCache.h"
#include "engine/object/Lifetime.h"
#include "tests/world/WorldFixture.h"
#include "ui/panels/DialogPanelController.h"
#include "world/camera/CameraHighlightController.h"
#include "world/combat/CombatRules.h"
#include "world/land/CircleLandController.h"

namespace game::testing {
namespace {

using engine::Vector3;

/// A highlightable that records the hooks the sequence calls on it.
class RecordingHighlight : public engine::ComponentT<RecordingHighlight, HighlightableObject> {
public:
    // Borrowed from the test, which has to set it before the sequence runs: both hooks dereference
    // it without a check.
    std::vector<std::string>* log = nullptr;
    // The object's name goes in front of the hook, so one log shared by several objects also shows
    // the order between them.
    void HighLightStart() override { log->push_back(gameObject()->name() + " start"); }
    void HighlightCompleted() override { log->push_back(gameObject()->name() + " completed"); }
};

/// A panel that is a scene object, registered as open while it lives.
class PanelObject : public engine::ComponentT<PanelObject, engine::Behaviour>, public StandInPanel {};

class HighlightTest : public WorldTest {
protected:
    // The base world has to exist before anything is created in it. The rig's size 12 and its
    // place at the origin are what the tests expect to find again once a sequence has ended.
    void SetUp() override {
        WorldTest::SetUp();
        rig = MakeRig(12.0f);
        highlights = engine::GameObject::Create("Highlights")->AddComponent<CameraHighlightController>();
        engine::Engine::Step();
    }
    // Builds a target that reports its arrival by name. The default zoom of 6 is half the rig's
    // 12, so a finished flight shows in the size as well as in the position. The action captures
    // the fixture, so it must not run after the fixture is gone; the name is captured by value
    // because the parameter ends with this call.
    HighlightableObject* Target(const std::string& name, Vector3 at, float zoom = 6.0f) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->transform()->SetPosition(at);
        auto* h = go->AddComponent<HighlightableObject>();
        h->CameraZoom = zoom;
        h->HighlightAction = [this, name](HighlightableObject&) { arrivals.push_back(name); };
        return h;
    }
    /// A dialogue box that plays nothing, made the instance.
    static DialogPanelController* MakeDialog() {
        engine::GameObject* box = engine::GameObject::Create("Dialog");
        // Kept inactive while the fields are filled, so whatever runs on activation finds the
        // dialogue data already set.
        box->SetActive(false);
        auto* dialog = box->AddComponent<DialogPanelController>();
        dialog->DialogDataManager.id = "none";
        dialog->DialogDataManager.asset = std::make_shared<DialogDataManager>();
        box->SetActive(true);
        return dialog;
    }
    /// Steps until the sequence ends; the seconds it took.
    double RunToEnd(double limit = 30.0) {
        // Counts simulated time, one kStep per engine step, and not wall time. The condition is
        // tested before the step, so an idle controller gives 0. A sequence that hangs gives about
        // the limit instead of looping for ever, and then fails the caller's upper bound or its
        // checks on the end state. A blocker or a dialogue left active also keeps this running,
        // since IsAnimating counts them.
        double t = 0.0;
        while (highlights->IsAnimating() && t < limit) {
            engine::Engine::Step();
            t += kStep;
        }
        return t;
    }

    CameraController* rig = nullptr;
    CameraHighlightController* highlights = nullptr;
    // Names in order of arrival. SetUp does not clear it; it starts empty because the test
    // framework builds a new fixture object for each test. The table tests, which call SetUp again
    // by hand, do not read it.
    std::vector<std::string> arrivals;
};

TEST_F(HighlightTest, OneObjectFliesInHoldsFliesBackAndWaitsASecond) {
    HighlightableObject* target = Target("hut", {10, 0, 20});
    highlights->Highlight(target, 1.0f);
    EXPECT_TRUE(highlights->IsAnimating());
    // Read before any step, so the scale has to be zeroed inside the Highlight call itself and not
    // on the next frame.
    EXPECT_EQ(target->transform()->localScale().x, 0.0f) << "the object pops in when it is queued";
    // A tenth of a second past the 1 s flight: the camera has arrived and the arrival callback has
    // run, but the 1.5 s hold is far from over.
    engine::Engine::StepSeconds(1.1);
    ExpectNear(rig->transform()->position(), {10, 0, 20}, 1e-3f);
    EXPECT_NEAR(rig->GetSize(), 6.0f, 1e-3f);
    EXPECT_EQ(arrivals, (std::vector<std::string>{"hut"}));
    ExpectNear(target->transform()->localScale(), {1, 1, 1}, 1e-3f);
    EXPECT_TRUE(rig->disableInputs) << "input is off during the sequence";
    // 1 s in, at least 1.5 s on the object, 1 s back, 1 s more.
    const double rest = RunToEnd();
    // RunToEnd starts counting from zero, so the 1.1 s already stepped are added back: 1 + 1.5 + 1
    // + 1 = 4.5.
    EXPECT_GE(1.1 + rest, 4.5);
    EXPECT_LE(1.1 + rest, 4.5 + 0.2); // a few frames of hand-over between the steps
    ExpectNear(rig->transform()->position(), {0, 0, 0}, 1e-3f);
    EXPECT_NEAR(rig->GetSize(), 12.0f, 1e-3f);
    EXPECT_FALSE(rig->disableInputs);
}

TEST_F(HighlightTest, QueuedObjectsAreShownInTurnWithOneReturnFlight) {
    highlights->Highlight(Target("a", {5, 0, 0}), 1.0f);
    highlights->Highlight(Target("b", {0, 0, 5}), 1.0f);
    // Stands between "b" and "c" in the queue, so the test also proves that a dead entry does not
    // stop those behind it.
    HighlightableObject* gone = Target("gone", {9, 0, 9});
    highlights->Highlight(gone, 1.0f);
    highlights->Highlight(Target("c", {-5, 0, 0}), 1.0f);
    highlights->Highlight(static_cast<HighlightableObject*>(nullptr), 1.0f); // ignored
    // Destroyed after it was queued and before the first step, so the sequence meets the dead
    // entry while it works through the queue.
    engine::Destroy(gone->gameObject()); // skipped when its turn comes
    const double seconds = RunToEnd();
    EXPECT_EQ(arrivals, (std::vector<std::string>{"a", "b", "c"}));
    // Three flights of 1 s and holds of 1.5 s (with a frame between), then 1 s back and 1 s.
    EXPECT_GE(seconds, 3 * 2.5 + 2.0);
    // The lower bound is 3 * (1 + 1.5) + 2 = 9.5 and the upper one 10. Showing the destroyed
    // object would add 2.5 s, and flying back after each object would add a second for every extra
    // return, so either would break the upper bound.
    EXPECT_LE(seconds, 3 * 2.5 + 2.0 + 0.5);
    ExpectNear(rig->transform()->position(), {0, 0, 0}, 1e-3f);
}

TEST_F(HighlightTest, BlockersAndOpenPanelsHoldTheFirstFlight) {
    // A blocker is known by its address. The fixture serves as the key here, and the same pointer
    // has to be passed to RemoveBlocker to lift the hold.
    highlights->AddBlocker(this);
    EXPECT_TRUE(highlights->IsAnimating()) << "a blocker alone counts as animating";
    highlights->Highlight(Target("hut", {10, 0, 0}), 1.0f);
    // Three times as long as a flight, so a sequence that ignored the blocker would have arrived
    // by now.
    engine::Engine::StepSeconds(3.0);
    ExpectNear(rig->transform()->position(), {0, 0, 0});
    EXPECT_TRUE(arrivals.empty());
    highlights->RemoveBlocker(this);
    // The flight starts only after the blocker is gone: 1 s for the flight and 0.2 s to spare for
    // the start and the callback.
    engine::Engine::StepSeconds(1.2);
    EXPECT_EQ(arrivals, (std::vector<std::string>{"hut"}));
}

TEST_F(HighlightTest, MoveToFliesTheRigOverTheTargetAtItsOwnHeight) {
    rig->transform()->SetPosition({0, 2, 0});
    engine::Transform* target = engine::GameObject::Create("t")->transform();
    target->SetPosition({8, 5, -4});
    // The offset is added to the target and the rig keeps its own height: {8, 5, -4} + {1, 0, 1}
    // gives x = 9 and z = -3, while y stays 2 instead of becoming 5. Both flags are checked before
    // any step, so they must be set within the call.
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
        // Counts as an open panel until the closing brace destroys it; the flight can start from
        // the steps after that brace.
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
    DialogPanelController* dialog = MakeDialog();
    // The flag is set by hand, since the box has nothing to play. The queue is empty here, so the
    // answer can come only from the dialogue.
    dialog->isDialogActive = true;
    EXPECT_TRUE(highlights->IsAnimating()) << "a dialogue alone counts as animating";
    dialog->isDialogActive = false;
    EXPECT_FALSE(highlights->IsAnimating());

    HighlightableObject* hut = Target("hut", {10, 0, 0});
    // Replaces the action that Target installed, so this object adds nothing to arrivals; the test
    // follows the camera position instead.
    hut->HighlightAction = [dialog](HighlightableObject&) { dialog->isDialogActive = true; }; // as a played dialogue
    highlights->Highlight(hut, 1.0f);
    // Without the dialogue the camera would be back at the origin after 1 + 1.5 + 1 = 3.5 s. Still
    // being over the hut at 5 s shows that the dialogue holds it.
    engine::Engine::StepSeconds(5.0);
    ExpectNear(rig->transform()->position(), {10, 0, 0}, 1e-3f);
    dialog->isDialogActive = false;
    // Just short of the 1.5 s hold. If the hold had been running down behind the dialogue, the
    // camera would already have left.
    engine::Engine::StepSeconds(1.4);
    // ZoomDuration runs after the dialogue.
    ExpectNear(rig->transform()->position(), {10, 0, 0}, 1e-3f);
    const double rest = RunToEnd();
    // What remains is 0.1 s of hold, 1 s of return flight and the final second, about 2.1 s.
    EXPECT_GE(rest, 2.0);
    EXPECT_LE(rest, 2.0 + 0.3);
    ExpectNear(rig->transform()->position(), {0, 0, 0}, 1e-3f);
}

TEST_F(HighlightTest, AnObjectDestroyedWhileShownLosesOnlyItsOwnCalls) {
    std::vector<std::string> log;
    // Sets the log before the object is handed out, as the hooks need it. All objects made here
    // write to the same list.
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
    // The first object's start hook has run by now although the camera has not arrived, so start
    // belongs to the departure and completed to a later moment.
    engine::Engine::StepSeconds(0.5); // mid-flight to the first
    engine::Destroy(first->gameObject());
    RunToEnd();
    // The destroyed object gets no completed call, while the second still gets both of its hooks
    // in order.
    EXPECT_EQ(log, (std::vector<std::string>{"first start", "second start", "second completed"}));
    EXPECT_TRUE(highlights->queueHighlightable.empty());
    ExpectNear(rig->transform()->position(), {0, 0, 0}, 1e-3f);
    EXPECT_FALSE(rig->disableInputs);
}

TEST_F(HighlightTest, AnObjectQueuedDuringTheReturnFlightIsShownWithoutWaitingForAnotherHighlight) {
    highlights->Highlight(Target("a", {5, 0, 0}), 1.0f);
    engine::Engine::StepSeconds(3.0); // 1 s in, 1.5 s held: now flying back
    ASSERT_EQ(arrivals, (std::vector<std::string>{"a"}));
    // Joins the queue while the camera is about half a second into its way back, after the last
    // hold has ended. The running sequence has to look at the queue again before it finishes.
    highlights->Highlight(Target("late", {-5, 0, 0}), 1.0f);
    RunToEnd();
    EXPECT_EQ(arrivals, (std::vector<std::string>{"a", "late"}));
    EXPECT_TRUE(highlights->queueHighlightable.empty());
    // The camera must return to where it stood before the first object, at size 12, and not to the
    // point between "a" and the origin where the second object interrupted it.
    ExpectNear(rig->transform()->position(), {0, 0, 0}, 1e-3f);
    EXPECT_NEAR(rig->GetSize(), 12.0f, 1e-3f);
    EXPECT_FALSE(rig->disableInputs);
}

// IsWorldAnimating keeps the three managers it reads between asks while none is destroyed and
// no cache moves; each row changes the managers or their flags one step at a time, and the
// answer after every step must be the one the managers of that moment give.
TEST_F(HighlightTest, TheWorldAnswerFollowsEveryManagerThroughDestroysAndReplacements) {
    // Points to the newest manager of each kind. A pointer is not cleared when its object is
    // destroyed, so a row must not use it again before putting a new one in. The dialogue box and
    // the circle stay null until a step makes them.
    struct Managers {
        CameraHighlightController* highlight;
        DialogPanelController* dialog = nullptr;
        CircleLandController* circle = nullptr;
    };
    // One change, applied to whatever the earlier steps of the row left behind, and the answer
    // expected right after it.
    struct Step {
        const char* what;
        std::function<void(Managers&)> change;
        bool animating;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
    };
    // Destroys the whole object and not just the component. The teardown itself waits for the next
    // engine step, which is why the rows have a separate "torn down" step.
    auto destroy = [](engine::Component* manager) { engine::Destroy(manager->gameObject()); };
    // Adds the two managers that SetUp does not make. The question asked right after this step is
    // the one that lets the three be cached.
    const auto all = [](Managers& m) {
        m.dialog = MakeDialog();
        m.circle = MakeCircle(10.0f, 0.0f);
    };
    // In the rows with a manager destroyed this frame, its flag is still set and its object not
    // yet torn down when the question is asked. The answer must be false at once, and must stay
    // false after the teardown step. A last step then raises a flag on another manager, or on a
    // new one, to show that the search goes on working. The address of the row's own Managers
    // serves as the blocker key; it stays the same for the whole row.
    const Case cases[] = {
        {"each flag of each cached manager",
         {{"all three cached", all, false},
          {"the sequence runs", [](Managers& m) { m.highlight->isAnimating = true; }, true},
          {"the sequence ends", [](Managers& m) { m.highlight->isAnimating = false; }, false},
          {"a blocker", [](Managers& m) { m.highlight->AddBlocker(&m); }, true},
          {"no blocker", [](Managers& m) { m.highlight->RemoveBlocker(&m); }, false},
          {"a dialogue shows", [](Managers& m) { m.dialog->isDialogActive = true; }, true},
          {"the dialogue ends", [](Managers& m) { m.dialog->isDialogActive = false; }, false},
          {"the dialogue box slides", [](Managers& m) { m.dialog->isAnimating = true; }, true},
          {"the box rests", [](Managers& m) { m.dialog->isAnimating = false; }, false},
          {"the circle grows", [](Managers& m) { m.circle->IsAnimating = true; }, true},
          {"the circle rests", [](Managers& m) { m.circle->IsAnimating = false; }, false}}},
        {"no dialogue box nor circle yet",
         {{"the highlight alone", [](Managers&) {}, false},
          {"the sequence runs", [](Managers& m) { m.highlight->isAnimating = true; }, true},
          {"the sequence ends", [](Managers& m) { m.highlight->isAnimating = false; }, false},
          {"a circle arrives growing",
           [](Managers& m) {
               // Earlier steps have already been answered with no circle present, so that absence
               // must not be remembered once a circle appears.
               m.circle = MakeCircle(10.0f, 0.0f);
               m.circle->IsAnimating = true;
           },
           true},
          {"the circle rests", [](Managers& m) { m.circle->IsAnimating = false; }, false},
          {"a dialogue box arrives showing",
           [](Managers& m) {
               // The same for the dialogue box: it appears after several answers without one, and
               // it must count at the very next question.
               m.dialog = MakeDialog();
               m.dialog->isDialogActive = true;
           },
           true}}},
        {"the highlight destroyed this frame, while animating",
         {{"all three cached", all, false},
          {"the sequence runs", [](Managers& m) { m.highlight->isAnimating = true; }, true},
          {"destroyed", [&](Managers& m) { destroy(m.highlight); }, false},
          {"torn down", [](Managers&) { engine::Engine::Step(); }, false},
          {"the circle still counts", [](Managers& m) { m.circle->IsAnimating = true; }, true}}},
        {"the dialogue box destroyed this frame, while showing",
         {{"all three cached", all, false},
          {"a dialogue shows", [](Managers& m) { m.dialog->isDialogActive = true; }, true},
          {"destroyed", [&](Managers& m) { destroy(m.dialog); }, false},
          {"torn down", [](Managers&) { engine::Engine::Step(); }, false},
          {"a blocker still counts", [](Managers& m) { m.highlight->AddBlocker(&m); }, true}}},
        {"the circle destroyed this frame, while growing",
         {{"all three cached", all, false},
          {"the circle grows", [](Managers& m) { m.circle->IsAnimating = true; }, true},
          {"destroyed", [&](Managers& m) { destroy(m.circle); }, false},
          {"torn down", [](Managers&) { engine::Engine::Step(); }, false},
          {"a new circle, growing",
           [](Managers& m) {
               // The old circle has been torn down, so the answer has to come from this new one.
               m.circle = MakeCircle(10.0f, 0.0f);
               m.circle->IsAnimating = true;
           },
           true}}},
        {"the highlight replaced by a later one",
         {{"all three cached", all, false},
          {"the old sequence runs", [](Managers& m) { m.highlight->isAnimating = true; }, true},
          {"a new highlight",
           [](Managers& m) {
               // The old highlight is still alive with its flag set, yet the expected answer is
               // false: the latest instance alone decides, and the old one is not added to it.
               m.highlight = engine::GameObject::Create("Later")->AddComponent<CameraHighlightController>();
           },
           false},
          {"the new sequence runs", [](Managers& m) { m.highlight->isAnimating = true; }, true}}},
        {"the dialogue box replaced by a later one",
         {{"all three cached", all, false},
          {"the old box shows", [](Managers& m) { m.dialog->isDialogActive = true; }, true},
          {"a new box", [](Managers& m) { m.dialog = MakeDialog(); }, false},
          {"the new box shows", [](Managers& m) { m.dialog->isDialogActive = true; }, true}}},
        {"the circle replaced by a later one",
         {{"all three cached", all, false},
          {"the old circle grows", [](Managers& m) { m.circle->IsAnimating = true; }, true},
          {"a new circle", [](Managers& m) { m.circle = MakeCircle(10.0f, 0.0f); }, false},
          {"the new circle grows", [](Managers& m) { m.circle->IsAnimating = true; }, true}}},
        {"the cached circle forgotten: the search finds the first one again",
         {{"all three cached, and a second circle, growing",
           [&](Managers& m) {
               // Leaves two live circles, the first resting and the second growing. The second is
               // the current one, so the answer is true. After its cache is cleared the search
               // finds the first, and the answer turns false although the second still grows.
               all(m);
               m.circle = MakeCircle(10.0f, 0.0f);
               m.circle->IsAnimating = true;
           },
           true},
          {"forgotten", [](Managers& m) { m.circle->CleanupInstanceCache(); }, false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The framework has already run SetUp once and will run TearDown once more at the end.
        // Calling them in this order keeps the pairs matched: this call ends the previous world
        // and the next line starts a new one.
        TearDown();
        SetUp();
        // Has to follow SetUp, which gives the highlights pointer a new controller for this row.
        Managers managers{highlights};
        for (const Step& step : c.steps) {
            step.change(managers);
            // Asking after every step also puts an answer in place before the next change, so a
            // stale one would show up there.
            EXPECT_EQ(CameraHighlightController::IsWorldAnimating(), step.animating) << step.what;
        }
    }
}

// combat::IsPaused keeps its answer while no counter of its stamp moves; each row changes one
// thing the answer reads, in each way it can change, and after every step the answer must be
// the one the long way gives at that moment.
TEST_F(HighlightTest, ThePauseAnswerFollowsEveryChangeOfWhatItReads) {
    // What the rows of this table work on. The optional holds a panel that a step can open with
    // emplace and close with reset; panelObject is a scene object that can also vanish by being
    // destroyed.
    struct World {
        CameraHighlightController* highlight = nullptr;
        DialogPanelController* dialog = nullptr;
        CircleLandController* circle = nullptr;
        std::optional<ScopedOpenPanel> panel;
        PanelObject* panelObject = nullptr;
    };
    struct Step {
        const char* what;
        std::function<void(World&)> change;
        // True when the world is animating or a panel is open; either one is enough.
        bool paused;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
    };
    const auto all = [](World& w) {
        w.dialog = MakeDialog();
        w.circle = MakeCircle(10.0f, 0.0f);
    };
    const auto openObject = [](World& w) {
        w.panelObject = engine::GameObject::Create("Panel")->AddComponent<PanelObject>();
        // Registered by hand, so one row can close the panel properly and another can destroy its
        // object while it is still registered. In both cases it must stop counting.
        SceneCache::Instance().AddActivePanel(*w.panelObject);
    };
    // Some expected values follow from earlier steps. A blocker added twice goes with one removal,
    // so repeats are not counted. A dialogue that ends while its box still slides leaves the
    // answer true until the box rests. In a pass the world's first answer is held, but panels are
    // still read live: with the sequence started inside the pass the answer stays false, an open
    // panel makes it true, closing it makes it false again, and ending the pass lets the running
    // sequence show.
    const Case cases[] = {
        {"each flag of each manager",
         {{"all three cached", all, false},
          {"the sequence runs", [](World& w) { w.highlight->isAnimating = true; }, true},
          {"the sequence ends", [](World& w) { w.highlight->isAnimating = false; }, false},
          {"a blocker", [](World& w) { w.highlight->AddBlocker(&w); }, true},
          {"the same blocker again", [](World& w) { w.highlight->AddBlocker(&w); }, true},
          {"no blocker", [](World& w) { w.highlight->RemoveBlocker(&w); }, false},
          {"a dialogue shows", [](World& w) { w.dialog->isDialogActive = true; }, true},
          {"the dialogue ends", [](World& w) { w.dialog->isDialogActive = false; }, false},
          {"the box slides in, as the dialogue shows",
           [](World& w) { w.dialog->isAnimating = w.dialog->isDialogActive = true; }, true},
          {"the dialogue ends", [](World& w) { w.dialog->isDialogActive = false; }, true},
          {"the box rests", [](World& w) { w.dialog->isAnimating = false; }, false},
          {"the circle grows", [](World& w) { w.circle->IsAnimating = true; }, true},
          {"the circle rests", [](World& w) { w.circle->IsAnimating = false; }, false}}},
        {"panels",
         {{"all three cached", all, false},
          {"a panel opens", [](World& w) { w.panel.emplace(); }, true},
          {"it closes", [](World& w) { w.panel.reset(); }, false},
          {"a panel object opens", openObject, true},
          {"it is destroyed without closing", [](World& w) { engine::Destroy(w.panelObject->gameObject()); }, false},
          {"torn down", [](World&) { engine::Engine::Step(); }, false},
          {"a panel object opens again", openObject, true},
          {"it closes", [](World& w) { SceneCache::Instance().RemoveActivePanel(*w.panelObject); }, false},
          {"a panel opens", [](World& w) { w.panel.emplace(); }, true},
          {"the registry is dropped", [](World&) { SceneCache::ResetForTests(); }, false}}},
        {"managers destroyed and replaced",
         {{"all three cached", all, false},
          {"the sequence runs", [](World& w) { w.highlight->isAnimating = true; }, true},
          {"the highlight destroyed", [](World& w) { engine::Destroy(w.highlight->gameObject()); }, false},
          {"a new highlight, running",
           [](World& w) {
               // The answer before this step was false, with the old highlight destroyed. Creating
               // a controller and starting it in one step must be enough to replace that kept
               // answer.
               w.highlight = engine::GameObject::Create("Later")->AddComponent<CameraHighlightController>();
               w.highlight->isAnimating = true;
           },
           true},
          {"a new circle, resting", [](World& w) { w.circle = MakeCircle(10.0f, 0.0f); }, true},
          {"the new sequence ends", [](World& w) { w.highlight->isAnimating = false; }, false}}},
        {"the cached circle forgotten: the search finds the first one again",
         {{"all three cached, and a second circle, growing",
           [&](World& w) {
               all(w);
               // The second circle takes over as the current one, so its growth decides until the
               // cache is cleared. The later step that changes nothing checks that the answer kept
               // after the clearing is the right one too.
               w.circle = MakeCircle(10.0f, 0.0f);
               w.circle->IsAnimating = true;
           },
           true},
          {"forgotten", [](World& w) { w.circle->CleanupInstanceCache(); }, false},
          {"asked again", [](World&) {}, false}}},
        {"a pass that keeps the world's first answer",
         {{"all three cached", all, false},
          {"the pass begins", [](World&) { CameraHighlightController::KeepWorldAnimating(true); }, false},
          {"the sequence runs in the pass: the pass's answer holds",
           [](World& w) { w.highlight->isAnimating = true; }, false},
          {"a panel opens in the pass", [](World& w) { w.panel.emplace(); }, true},
          {"it closes", [](World& w) { w.panel.reset(); }, false},
          {"the pass ends", [](World&) { CameraHighlightController::KeepWorldAnimating(false); }, true},
          {"the next pass begins", [](World&) { CameraHighlightController::KeepWorldAnimating(true); }, true},
          {"the sequence ends in the pass", [](World& w) { w.highlight->isAnimating = false; }, true},
          {"the pass ends", [](World&) { CameraHighlightController::KeepWorldAnimating(false); }, false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        World world;
        world.highlight = highlights;
        for (const Step& step : c.steps) {
            step.change(world);
            // Computed from the two sources directly and compared with the same expected value as
            // IsPaused, so a failure tells whether the kept answer or a source is wrong. Within a
            // pass this is also the first question, the one whose answer is held.
            const bool longWay =
                CameraHighlightController::IsWorldAnimating() || SceneCache::Instance().IsAnyPanelOpen();
            EXPECT_EQ(combat::IsPaused(), step.paused) << step.what;
            EXPECT_EQ(longWay, step.paused) << step.what;
        }
        // The switch is set through a static call and does not belong to the row's objects.
        // Turning it off here keeps a pass begun in one row from holding its answer into the next.
        CameraHighlightController::KeepWorldAnimating(false);
    }
}

} // namespace
} // namespace game::testing
