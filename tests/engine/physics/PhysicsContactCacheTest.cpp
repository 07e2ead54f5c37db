// The step keeps, for each collider, who on its object and its body's object
// takes contact callbacks, and skips the sides nobody listens on. Each case here
// changes who listens while a pair is already in contact (a component added,
// a listener's object switched off and on, a body added above a collider, a
// listener added by another pair's callback in the same step) and checks that
// the very next callback that should go out does.
#include <algorithm>
#include <functional>

#include "tests/engine/physics/PhysicsFixture.h"

namespace physicstest {
namespace {

using engine::Vector3;

// Steps of a case: before each, a change; after it, the callbacks heard.
struct ChangeStep {
    std::function<void()> change;
    Log heard;
};
struct StepCase {
    const char* name;
    std::vector<ChangeStep> steps;
};

class PhysicsContactCache : public PhysicsTest {
protected:
    static void Play(const std::vector<ChangeStep>& steps) {
        for (const ChangeStep& step : steps) {
            step.change();
            Steps(1);
            EXPECT_EQ(TakeLog(), step.heard);
        }
    }
    // A trigger zone and a body resting in it, neither listening yet; both in contact after a step.
    void SetUp() override {
        PhysicsTest::SetUp();
        zone = Make("zone");
        AddSphere(zone, 1, true);
        player = Make("player", {0.5f, 0, 0});
        AddSphere(player, 0.5f);
        AddBody(player);
        Steps(1);
        ASSERT_EQ(TakeLog(), Log{});
    }
    // A trigger hand resting in the zone under the first of two bodies there.
    struct Riders {
        engine::GameObject* first = nullptr;
        engine::GameObject* second = nullptr;
        engine::GameObject* hand = nullptr;
    };
    // A trigger made after the zone and the player, resting on the player: its pair with the player
    // comes after theirs.
    static engine::GameObject* MakeLateTrigger() {
        auto* late = Make("late", {0.5f, 0, 0});
        AddSphere(late, 0.5f, true);
        return late;
    }
    static Riders MakeRiders() {
        Riders r;
        r.first = Make("first", {-0.5f, 0, 0});
        r.second = Make("second", {-0.5f, 0, 0});
        r.hand = Make("hand", {-0.5f, 0, 0});
        r.hand->transform()->SetParent(r.first->transform(), true);
        AddSphere(r.hand, 0.3f, true);
        AddBody(r.first);
        AddBody(r.second);
        return r;
    }
    engine::GameObject* zone = nullptr;
    engine::GameObject* player = nullptr;
};

TEST_F(PhysicsContactCache, AListenerAddedToEitherSideHearsTheNextStay) {
    Record(player);
    Steps(1);
    EXPECT_EQ(TakeLog(), Log{"player:TriggerStay(zone)"});
    Record(zone);
    Steps(1);
    EXPECT_EQ(TakeLog(), (Log{"zone:TriggerStay(player)", "player:TriggerStay(zone)"}));
}

TEST_F(PhysicsContactCache, AListenerAddedOnTheBodysObjectHearsItsChildCollidersContact) {
    // A trigger on a child of a body, already in the zone when its body's object starts listening.
    auto* rider = Make("rider", {3, 0, 0});
    auto* hand = Make("hand");
    hand->transform()->SetParent(rider->transform(), false);
    AddSphere(hand, 0.3f, true);
    AddBody(rider);
    Steps(1);
    rider->transform()->SetPosition({-0.5f, 0, 0});
    Steps(1);
    EXPECT_EQ(TakeLog(), Log{});
    Record(rider);
    Steps(1);
    EXPECT_EQ(TakeLog(), Log{"rider:TriggerStay(zone)"});
}

TEST_F(PhysicsContactCache, AListenerSwitchedOffAndOnAgainIsToldAgain) {
    auto* recorder = Record(player);
    Steps(1);
    EXPECT_EQ(TakeLog(), Log{"player:TriggerStay(zone)"});
    // Off, the object hears nothing (its exit went out while it was off); back on, it enters again.
    player->SetActive(false);
    Steps(1);
    EXPECT_EQ(TakeLog(), Log{});
    player->SetActive(true);
    Steps(1);
    EXPECT_EQ(TakeLog(), Log{"player:TriggerEnter(zone)"});
    // Destroyed, the recorder is told nothing more, and a new one is.
    engine::DestroyImmediate(recorder);
    Steps(1);
    EXPECT_EQ(TakeLog(), Log{});
    Record(player);
    Steps(1);
    EXPECT_EQ(TakeLog(), Log{"player:TriggerStay(zone)"});
}

TEST_F(PhysicsContactCache, AListenerAddedByAnEarlierPairsCallbackHearsTheLaterPairInTheSameStep) {
    struct Recruiter : engine::ComponentT<Recruiter> {
        engine::GameObject* recruit = nullptr;
        void OnTriggerStay(engine::Collider&) override {
            if (recruit != nullptr && recruit->GetComponent<Recorder>() == nullptr) {
                EventLog().push_back("recruiter:TriggerStay");
                recruit->AddComponent<Recorder>();
            }
        }
    };
    // Made after the zone and player: its pair with the player comes after theirs.
    auto* late = Make("late", {0.5f, 0, 0});
    AddSphere(late, 0.5f, true);
    Steps(1);
    zone->AddComponent<Recruiter>()->recruit = late;
    Steps(1);
    EXPECT_EQ(TakeLog(), (Log{"recruiter:TriggerStay", "late:TriggerStay(player)"}));
}

// A side's callbacks look only at the components its cache found listening while the structure
// stamp stands. In each case a listener on a child collider of a body changes the components of an
// object of the same side, one looked at after it in the same delivery, and whoever listens there
// then hears the same stay.
TEST_F(PhysicsContactCache, AComponentChangedByACallbackOnAnObjectOfTheSameSideIsSeenInTheSameDelivery) {
    struct Filler : engine::ComponentT<Filler> {};
    struct Recruiter : engine::ComponentT<Recruiter> {
        void (*act)(engine::GameObject* hand, engine::GameObject* rider) = nullptr;
        engine::GameObject* rider = nullptr;
        void OnTriggerStay(engine::Collider&) override {
            if (act == nullptr) return;
            EventLog().push_back("recruiter:TriggerStay");
            act(gameObject(), rider);
            act = nullptr;
        }
    };
    struct Case {
        const char* name;
        bool riderListens; // before the change, behind a component that takes no callback
        void (*act)(engine::GameObject* hand, engine::GameObject* rider);
        Log heard;
    };
    const Case cases[] = {
        {"a listener added to its own object", false,
         [](engine::GameObject* hand, engine::GameObject*) { hand->AddComponent<Recorder>(); },
         {"recruiter:TriggerStay", "hand:TriggerStay(zone)"}},
        {"a listener added to its body's object", false,
         [](engine::GameObject*, engine::GameObject* rider) { rider->AddComponent<Recorder>(); },
         {"recruiter:TriggerStay", "rider:TriggerStay(zone)"}},
        {"a component before the listener on its body's object taken away", true,
         [](engine::GameObject*, engine::GameObject* rider) {
             engine::DestroyImmediate(rider->GetComponent<Filler>());
         },
         {"recruiter:TriggerStay", "rider:TriggerStay(zone)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A trigger on a child of a body, resting in the zone.
        auto* rider = Make("rider", {-0.5f, 0, 0});
        auto* hand = Make("hand");
        hand->transform()->SetParent(rider->transform(), false);
        AddSphere(hand, 0.3f, true);
        AddBody(rider);
        if (c.riderListens) {
            rider->AddComponent<Filler>();
            Record(rider);
        }
        auto* recruiter = hand->AddComponent<Recruiter>();
        recruiter->rider = rider;
        Steps(2);
        TakeLog();
        recruiter->act = c.act;
        Steps(1);
        EXPECT_EQ(TakeLog(), c.heard);
        engine::DestroyImmediate(rider);
        Steps(1);
        TakeLog();
    }
}

// A step that follows the plan at the structure stamp of the one before sends that step's stays
// again with only their contacts and velocities new. Each case moves, between steps, a trigger
// that rests in the zone from one listening body to another, and checks that the new body hears
// its stays from the next step on.
TEST_F(PhysicsContactCache, AStayAfterItsColliderWentToAnotherBodyGoesToThatBody) {
    struct Case {
        const char* name;
        bool firstLives; // the body it left stays in the world
    };
    const Case cases[] = {{"the first body kept", true}, {"the first body destroyed", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto [first, second, hand] = MakeRiders();
        Record(first);
        Record(second);
        Steps(3);
        EXPECT_EQ(TakeLog(), (Log{"first:TriggerEnter(zone)", "first:TriggerStay(zone)", "first:TriggerStay(zone)"}));
        hand->transform()->SetParent(second->transform(), true);
        if (!c.firstLives) engine::DestroyImmediate(first);
        for (int step = 0; step < 2; ++step) {
            Steps(1);
            EXPECT_EQ(TakeLog(), Log{"second:TriggerStay(zone)"});
        }
        if (c.firstLives) engine::DestroyImmediate(first);
        engine::DestroyImmediate(second);
        Steps(1);
        TakeLog();
    }
}

// A walk makes a new plan even where nothing changed the structure: its stays are filled afresh.
// Here one listener leaves the zone as another comes in, in the same step, so that the new plan
// has as many stays as the old one.
TEST_F(PhysicsContactCache, AStayOfAPlanMadeAtTheSameStructureStampIsItsOwn) {
    auto* in = Make("in", {-0.5f, 0, 0});
    AddSphere(in, 0.3f, true);
    AddBody(in);
    Record(in);
    auto* out = Make("out", {-10, 0, 0});
    AddSphere(out, 0.3f, true);
    AddBody(out);
    Record(out);
    Steps(3);
    EXPECT_EQ(TakeLog(), (Log{"in:TriggerEnter(zone)", "in:TriggerStay(zone)", "in:TriggerStay(zone)"}));
    in->transform()->SetPosition({-10, 0, 0});
    out->transform()->SetPosition({-0.5f, 0, 0});
    Steps(1);
    EXPECT_EQ(TakeLog(), (Log{"in:TriggerExit(zone)", "out:TriggerEnter(zone)"}));
    for (int step = 0; step < 2; ++step) {
        Steps(1);
        EXPECT_EQ(TakeLog(), Log{"out:TriggerStay(zone)"});
    }
}

// A stay nobody listens for is not sent while nobody starts listening; once a callback adds a
// listener, it goes out as the step found it, even when the same callback has meanwhile changed
// what the step read (a collider or a body gone, a collider moved to another body, the world
// stepped again from inside the callback).
TEST_F(PhysicsContactCache, ALaterStayHeardOnlyAfterAnEarlierCallbackGoesOutAsTheStepFoundIt) {
    struct Case {
        const char* name;
        void (*meanwhile)(engine::GameObject* late, engine::GameObject* spare);
        Log heard;
    };
    // The stays after the recruiter's, as the step found them.
    const Log kAllStays{"recruiter:TriggerStay",   "spare:TriggerStay(zone)", "late:TriggerStay(player)",
                        "spare:TriggerStay(player)", "late:TriggerStay(spare)", "spare:TriggerStay(late)"};
    const Case cases[] = {
        {"a collider disabled", [](engine::GameObject*, engine::GameObject* spare) {
             spare->GetComponent<engine::SphereCollider>()->SetEnabled(false);
         }, {"recruiter:TriggerStay", "spare:TriggerExit(zone)", "spare:TriggerExit(player)", "late:TriggerExit(spare)",
             "spare:TriggerExit(late)", "late:TriggerStay(player)"}},
        {"a body destroyed", [](engine::GameObject*, engine::GameObject* spare) {
             engine::DestroyImmediate(spare->GetComponent<engine::Rigidbody>());
         }, kAllStays},
        {"a collider moved to a body", [](engine::GameObject* late, engine::GameObject* spare) {
             late->transform()->SetParent(spare->transform(), true);
             engine::Physics::CheckSphere({}, 0.1f); // the world finds the new body
         }, kAllStays},
        {"the world stepped", [](engine::GameObject*, engine::GameObject*) { engine::Physics::Simulate(kStep); },
         {"recruiter:TriggerStay", "spare:TriggerStay(zone)", "late:TriggerStay(player)", "spare:TriggerStay(player)",
          "late:TriggerStay(spare)", "spare:TriggerStay(late)", "spare:TriggerStay(zone)", "late:TriggerStay(player)",
          "spare:TriggerStay(player)", "late:TriggerStay(spare)", "spare:TriggerStay(late)"}},
    };
    struct Recruiter : engine::ComponentT<Recruiter> {
        engine::GameObject* late = nullptr;
        engine::GameObject* spare = nullptr;
        void (*meanwhile)(engine::GameObject*, engine::GameObject*) = nullptr;
        void OnTriggerStay(engine::Collider&) override {
            if (meanwhile == nullptr) return;
            EventLog().push_back("recruiter:TriggerStay");
            auto act = meanwhile;
            meanwhile = nullptr;
            late->AddComponent<Recorder>();
            spare->AddComponent<Recorder>();
            act(late, spare);
        }
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        // Made after the zone and player, so their pairs with the player come after the zone's;
        // the spare has a body and a collider of its own, resting on the player.
        auto* late = Make("late", {0.5f, 0, 0});
        AddSphere(late, 0.5f, true);
        auto* spare = Make("spare", {0.5f, 0, 0});
        AddSphere(spare, 0.5f, true);
        AddBody(spare, true);
        Steps(1);
        auto* recruiter = zone->AddComponent<Recruiter>();
        recruiter->late = late;
        recruiter->spare = spare;
        recruiter->meanwhile = c.meanwhile;
        Steps(1);
        EXPECT_EQ(TakeLog(), c.heard);
    }
}

// A step in which every contact goes on keeps the contact list as it stands; the first pair that
// ends or begins starts the next list. Each case takes a body out of the zone and brings it back,
// wherever its pair stands in the list, and checks every step's callbacks around it.
TEST_F(PhysicsContactCache, APairThatEndsOrBeginsAnywhereInAListThatWentOnIsToldSoAndTheOthersStay) {
    // In the zone, clear of the player and of each other.
    const Vector3 kPlaces[] = {{-0.5f, 0, -0.75f}, {0, 0, -0.75f}, {0.5f, 0, -0.75f}};
    const char* const kNames[] = {"p0", "p1", "p2"};
    struct Case {
        const char* name;
        std::vector<int> leaving; // the bodies taken out and brought back
    };
    const Case cases[] = {{"the first", {0}}, {"the middle one", {1}}, {"the last", {2}},
                          {"the first and last", {0, 2}}, {"all", {0, 1, 2}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::GameObject* bodies[3];
        for (int k = 0; k < 3; ++k) {
            bodies[k] = Make(kNames[k], kPlaces[k]);
            AddSphere(bodies[k], 0.2f);
            AddBody(bodies[k]);
            Record(bodies[k]);
        }
        // What each body hears from the zone in a step: hookOf(k) names its callback, null for none.
        auto heard = [&](auto hookOf) {
            Log log;
            for (int k = 0; k < 3; ++k) {
                if (const char* hook = hookOf(k)) log.push_back(std::string(kNames[k]) + ":" + hook + "(zone)");
            }
            return log;
        };
        auto leaves = [&](int k) { return std::find(c.leaving.begin(), c.leaving.end(), k) != c.leaving.end(); };
        auto every = [](const char* hook) { return [hook](int) { return hook; }; };
        auto leavingOrNot = [&](const char* leaving, const char* staying) {
            return [&, leaving, staying](int k) { return leaves(k) ? leaving : staying; };
        };
        Steps(1);
        EXPECT_EQ(TakeLog(), heard(every("TriggerEnter")));
        Steps(2);
        const Log stays = heard(every("TriggerStay"));
        Log twice = stays;
        twice.insert(twice.end(), stays.begin(), stays.end());
        EXPECT_EQ(TakeLog(), twice);

        for (int k : c.leaving) bodies[k]->transform()->SetPosition({5.0f + static_cast<float>(k), 0, 0});
        Steps(1);
        // Each exit goes out where its pair stood, before the stays of the pairs after it.
        EXPECT_EQ(TakeLog(), heard(leavingOrNot("TriggerExit", "TriggerStay")));
        Steps(1);
        EXPECT_EQ(TakeLog(), heard(leavingOrNot(nullptr, "TriggerStay")));

        for (int k : c.leaving) bodies[k]->transform()->SetPosition(kPlaces[k]);
        Steps(1);
        EXPECT_EQ(TakeLog(), heard(leavingOrNot("TriggerEnter", "TriggerStay")));
        Steps(1);
        EXPECT_EQ(TakeLog(), stays);
        for (engine::GameObject* go : bodies) engine::DestroyImmediate(go);
        Steps(1);
        TakeLog();
    }
}

// Who listens on a side is kept while neither of its objects changes, also while changes elsewhere
// move the world on. Each case lets an unrelated object change first, then changes who listens on
// the player (or what it hangs from) and checks the callbacks of the steps after it.
TEST_F(PhysicsContactCache, AListenerChangeIsSeenAfterChangesElsewhere) {
    Recorder* recorder = nullptr;
    const Log stay{"player:TriggerStay(zone)"};
    engine::GameObject* holder = nullptr;
    auto hang = [&] {
        holder = Make("holder");
        player->transform()->SetParent(holder->transform(), true);
    };
    const StepCase cases[] = {
        {"nothing more", {{[] {}, stay}}},
        {"a listener added on the other side",
         {{[&] { Record(zone); }, {"zone:TriggerStay(player)", "player:TriggerStay(zone)"}}}},
        {"the listener destroyed", {{[&] { engine::DestroyImmediate(recorder); }, {}}}},
        {"the listener disabled", {{[&] { recorder->SetEnabled(false); }, stay}}},
        {"a second listener",
         {{[&] { Record(player); }, {"player:TriggerStay(zone)", "player:TriggerStay(zone)"}}}},
        {"hung from an object", {{hang, stay}, {[] {}, stay}}},
        {"hung from an object switched off and on",
         {{[&] {
               hang();
               holder->SetActive(false);
           },
           {}},
          {[&] { holder->SetActive(true); }, {"player:TriggerEnter(zone)"}},
          {[] {}, stay}}},
        {"its body destroyed",
         {{[&] { engine::DestroyImmediate(player->GetComponent<engine::Rigidbody>()); },
           {"player:TriggerExit(zone)"}},
          {[] {}, {}}}},
    };
    for (const StepCase& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        recorder = Record(player);
        auto* bystander = Make("bystander", {10, 0, 0});
        Steps(1);
        EXPECT_EQ(TakeLog(), stay);
        bystander->SetActive(false);
        Steps(1);
        EXPECT_EQ(TakeLog(), stay);
        Play(c.steps);
    }
}

// A step over the same pairs, touching as they did, with the same contacts and listeners, makes the
// same stays as the step before. Each case lets the pairs settle (one body of three listening), then
// changes one thing the steps read and checks the callbacks of the steps after it.
TEST_F(PhysicsContactCache, AStepLikeTheOneBeforeStillHearsWhatChangedSince) {
    const Vector3 kPlaces[] = {{-0.5f, 0, -0.75f}, {0, 0, -0.75f}, {0.5f, 0, -0.75f}};
    const char* const kNames[] = {"p0", "p1", "p2"};
    engine::GameObject* bodies[3] = {};
    Recorder* listener = nullptr;
    // p1 just outside the zone (by less than the contact offset: the pair is still a candidate),
    // and back.
    auto hairOut = [&] { bodies[1]->transform()->SetPosition({0, 0, -1.205f}); };
    auto back = [&] { bodies[1]->transform()->SetPosition(kPlaces[1]); };
    const Log stay{"p1:TriggerStay(zone)"};
    const StepCase cases[] = {
        {"nothing", {{[] {}, stay}, {[] {}, stay}}},
        {"a listener added",
         {{[&] { Record(bodies[2]); }, {"p1:TriggerStay(zone)", "p2:TriggerStay(zone)"}},
          {[] {}, {"p1:TriggerStay(zone)", "p2:TriggerStay(zone)"}}}},
        {"a listener added before the heard one",
         {{[&] { Record(bodies[0]); }, {"p0:TriggerStay(zone)", "p1:TriggerStay(zone)"}}}},
        {"the listener destroyed", {{[&] { engine::DestroyImmediate(listener); }, {}}, {[] {}, {}}}},
        {"the listener's object switched off and on",
         {{[&] { bodies[1]->SetActive(false); }, {}},
          {[&] { bodies[1]->SetActive(true); }, {"p1:TriggerEnter(zone)"}},
          {[] {}, stay}}},
        {"a quiet body gone", {{[&] { engine::DestroyImmediate(bodies[0]); }, stay}, {[] {}, stay}}},
        {"the heard body out by a hair",
         {{hairOut, {"p1:TriggerExit(zone)"}},
          {[] {}, {}},
          {back, {"p1:TriggerEnter(zone)"}},
          {[] {}, stay}}},
        {"the heard body out by a hair for a step",
         {{hairOut, {"p1:TriggerExit(zone)"}}, {back, {"p1:TriggerEnter(zone)"}}, {[] {}, stay}}},
    };
    for (const StepCase& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        for (int k = 0; k < 3; ++k) {
            bodies[k] = Make(kNames[k], kPlaces[k]);
            AddSphere(bodies[k], 0.2f);
            AddBody(bodies[k]);
        }
        listener = Record(bodies[1]);
        Steps(1);
        EXPECT_EQ(TakeLog(), Log{"p1:TriggerEnter(zone)"});
        Steps(1);
        EXPECT_EQ(TakeLog(), stay);
        Steps(1);
        EXPECT_EQ(TakeLog(), stay);
        Play(c.steps);
    }
}

// A step can find the very pairs of the step before while something else it reads of the colliders
// has changed: a collider far off came or went, or a side turned trigger or solid. Each case lets
// the pair settle with the player listening, makes the change and checks the callbacks of the
// steps after it: a pair whose kind changed ends and begins again as the other kind. Each runs in
// a small world (pairs found by the sweep) and in one crowded with far statics (by the grids).
TEST_F(PhysicsContactCache, ThePairsOfTheStepBeforeWithAColliderChangedStillHearWhatChanged) {
    engine::GameObject* far = nullptr;
    const Log stay{"player:TriggerStay(zone)"};
    const StepCase cases[] = {
        {"a collider on a body far off comes",
         {{[&] {
               far = Make("far", {20, 0, 0});
               AddSphere(far, 0.5f);
               AddBody(far);
           },
           stay},
          {[] {}, stay}}},
        {"a collider on a body far off goes",
         {{[&] { far->GetComponent<engine::SphereCollider>()->SetEnabled(false); }, stay}, {[] {}, stay}}},
        {"the player turns trigger",
         {{[&] { player->GetComponent<engine::SphereCollider>()->SetIsTrigger(true); }, stay}, {[] {}, stay}}},
        {"the zone turns solid",
         {{[&] { zone->GetComponent<engine::SphereCollider>()->SetIsTrigger(false); },
           {"player:TriggerExit(zone)", "player:CollisionEnter(zone)"}},
          {[] {}, {"player:CollisionStay(zone)"}}}},
        // Pushed out to where it touches the solid zone, the player is no longer inside the trigger.
        {"the zone turns solid and back",
         {{[&] { zone->GetComponent<engine::SphereCollider>()->SetIsTrigger(false); },
           {"player:TriggerExit(zone)", "player:CollisionEnter(zone)"}},
          {[&] { zone->GetComponent<engine::SphereCollider>()->SetIsTrigger(true); },
           {"player:CollisionExit(zone)"}},
          {[] {}, {}}}},
    };
    for (int crowd : {0, 200}) {
        for (const StepCase& c : cases) {
            SCOPED_TRACE(c.name);
            SCOPED_TRACE(crowd == 0 ? "a small world" : "a crowded world");
            TearDown();
            SetUp();
            for (int k = 0; k < crowd; ++k)
                AddSphere(Make("post", {40.0f + 2.0f * static_cast<float>(k), 0, 40}), 0.5f);
            far = Make("far", {-20, 0, 0});
            AddSphere(far, 0.5f);
            AddBody(far);
            Record(player);
            Steps(1);
            EXPECT_EQ(TakeLog(), stay);
            Steps(1);
            EXPECT_EQ(TakeLog(), stay);
            Play(c.steps);
        }
    }
}

// A step that begins a contact plans the steps after it as if the pair had stayed: once its enter
// has gone out, it is a stay like the others, heard or not as its listeners have it, in its place
// among them. Three bodies in the zone, the first and last listening; the middle one comes back in
// by a hair, and two steps later the first one's stay gives it a listener in the middle of the step.
TEST_F(PhysicsContactCache, APairThatBeganIsAStayInItsPlaceFromTheNextStep) {
    struct Recruiter : engine::ComponentT<Recruiter> {
        engine::GameObject* recruit = nullptr;
        void OnTriggerStay(engine::Collider&) override {
            if (recruit == nullptr) return;
            recruit->AddComponent<Recorder>();
            recruit = nullptr;
        }
    };
    const Vector3 kPlaces[] = {{-0.5f, 0, -0.75f}, {0, 0, -0.75f}, {0.5f, 0, -0.75f}};
    const char* const kNames[] = {"p0", "p1", "p2"};
    struct Case {
        const char* name;
        int listener; // who starts listening as the middle one comes back: 0 none, 1 itself, 2 the zone
        Log back, stay, recruited;
    };
    const Case cases[] = {
        {"nobody",
         0,
         {"p0:TriggerStay(zone)", "p2:TriggerStay(zone)"},
         {"p0:TriggerStay(zone)", "p2:TriggerStay(zone)"},
         {"p0:TriggerStay(zone)", "p1:TriggerStay(zone)", "p2:TriggerStay(zone)"}},
        {"its own object",
         1,
         {"p0:TriggerStay(zone)", "p1:TriggerEnter(zone)", "p2:TriggerStay(zone)"},
         {"p0:TriggerStay(zone)", "p1:TriggerStay(zone)", "p2:TriggerStay(zone)"},
         {"p0:TriggerStay(zone)", "p1:TriggerStay(zone)", "p1:TriggerStay(zone)", "p2:TriggerStay(zone)"}},
        {"the zone",
         2,
         {"zone:TriggerStay(player)", "zone:TriggerStay(p0)", "p0:TriggerStay(zone)", "zone:TriggerEnter(p1)",
          "zone:TriggerStay(p2)", "p2:TriggerStay(zone)"},
         {"zone:TriggerStay(player)", "zone:TriggerStay(p0)", "p0:TriggerStay(zone)", "zone:TriggerStay(p1)",
          "zone:TriggerStay(p2)", "p2:TriggerStay(zone)"},
         {"zone:TriggerStay(player)", "zone:TriggerStay(p0)", "p0:TriggerStay(zone)", "zone:TriggerStay(p1)",
          "p1:TriggerStay(zone)", "zone:TriggerStay(p2)", "p2:TriggerStay(zone)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        engine::GameObject* bodies[3] = {};
        for (int k = 0; k < 3; ++k) {
            bodies[k] = Make(kNames[k], kPlaces[k]);
            AddSphere(bodies[k], 0.2f);
            AddBody(bodies[k]);
        }
        Record(bodies[0]);
        Record(bodies[2]);
        Steps(2);
        TakeLog();
        bodies[1]->transform()->SetPosition({0, 0, -1.205f}); // out by less than the contact offset
        Steps(1);
        EXPECT_EQ(TakeLog(), (Log{"p0:TriggerStay(zone)", "p2:TriggerStay(zone)"}));
        if (c.listener == 1) Record(bodies[1]);
        if (c.listener == 2) Record(zone);
        bodies[1]->transform()->SetPosition(kPlaces[1]);
        Steps(1);
        EXPECT_EQ(TakeLog(), c.back);
        Steps(1);
        EXPECT_EQ(TakeLog(), c.stay);
        bodies[0]->AddComponent<Recruiter>()->recruit = bodies[1];
        Steps(1);
        EXPECT_EQ(TakeLog(), c.recruited);
    }
}

// Who listens on each side is kept across the steps that follow a plan while neither object of
// the side changes: a side whose collider hangs below its body has two. Each case lets the pairs
// settle and be asked once, then adds a listener on one of the two objects.
TEST_F(PhysicsContactCache, AListenerAddedOnEitherObjectOfASideWhosePairsWereAskedHearsTheNextStay) {
    struct Case {
        const char* name;
        bool onBody; // on the body's object, else on the collider's
        Log heard;
    };
    const Case cases[] = {
        {"on the collider's object", false, {"hand:TriggerStay(zone)"}},
        {"on the body's object", true, {"rider:TriggerStay(zone)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        auto* rider = Make("rider", {-0.5f, 0, 0});
        auto* hand = Make("hand");
        hand->transform()->SetParent(rider->transform(), false);
        AddSphere(hand, 0.3f, true);
        AddBody(rider);
        auto* bystander = Make("bystander", {10, 0, 0});
        Steps(1);
        EXPECT_EQ(TakeLog(), Log{});
        bystander->SetActive(false);
        Steps(1);
        EXPECT_EQ(TakeLog(), Log{});
        Record(c.onBody ? rider : hand);
        for (int step = 0; step < 2; ++step) {
            Steps(1);
            EXPECT_EQ(TakeLog(), c.heard);
        }
    }
}

// A side whose objects changed since its pairs were asked is asked again before the plan is
// followed. Each case lets a trigger under a quiet body settle in the zone and be asked once, then
// moves it under a body that listens, with or without its first body.
TEST_F(PhysicsContactCache, ATriggerMovedUnderAListeningBodyAfterItsPairsWereAskedHearsTheNextStay) {
    struct Case {
        const char* name;
        bool firstLives; // the body it left stays in the world
    };
    const Case cases[] = {{"the first body kept", true}, {"the first body destroyed", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        auto [first, second, hand] = MakeRiders();
        Record(second);
        auto* bystander = Make("bystander", {10, 0, 0});
        Steps(1);
        EXPECT_EQ(TakeLog(), Log{});
        bystander->SetActive(false);
        Steps(1);
        EXPECT_EQ(TakeLog(), Log{});
        hand->transform()->SetParent(second->transform(), true);
        if (!c.firstLives) engine::DestroyImmediate(first);
        for (int step = 0; step < 2; ++step) {
            Steps(1);
            EXPECT_EQ(TakeLog(), Log{"second:TriggerStay(zone)"});
        }
    }
}

// At its first stay after it is given a recruit, adds a listener there.
struct StayRecruiter : engine::ComponentT<StayRecruiter> {
    engine::GameObject* recruit = nullptr;
    void OnTriggerStay(engine::Collider&) override {
        if (recruit == nullptr) return;
        EventLog().push_back("recruiter:TriggerStay");
        recruit->AddComponent<Recorder>();
        recruit = nullptr;
    }
};

// A listener added by a callback is looked up again later in the same step (its
// pair's stay goes out then), so by the next step that side's cache already holds it: the steps
// after it go on hearing the stay, although the plan had it quiet. In one case the pairs were asked
// after a change elsewhere, before the callback; in the other, the step of the callback walked (a
// newcomer's pair began in it), and the step after it tells whether each side still takes the
// stays that walk told its pairs by.
TEST_F(PhysicsContactCache, AListenerAddedByACallbackToASideThePlanHadQuietHearsTheStepsAfter) {
    struct Case {
        const char* name;
        bool walkAsItActs;
    };
    const Case cases[] = {{"the pairs asked after a change elsewhere", false},
                          {"the step of the callback walked", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        auto* late = MakeLateTrigger();
        auto* bystander = Make("bystander", {10, 0, 0});
        if (c.walkAsItActs) {
            AddSphere(bystander, 0.3f);
            AddBody(bystander);
        }
        auto* recruiter = zone->AddComponent<StayRecruiter>();
        Steps(1);
        EXPECT_EQ(TakeLog(), Log{});
        if (c.walkAsItActs) {
            Steps(1);
            bystander->transform()->SetPosition({-0.5f, 0, 0});
        } else {
            // A change elsewhere: the next step asks the pairs who listens, and keeps each side's answer.
            bystander->SetActive(false);
            Steps(1);
        }
        EXPECT_EQ(TakeLog(), Log{});
        recruiter->recruit = late;
        Steps(1);
        EXPECT_EQ(TakeLog(), (Log{"recruiter:TriggerStay", "late:TriggerStay(player)"}));
        for (int step = 0; step < 2; ++step) {
            Steps(1);
            EXPECT_EQ(TakeLog(), Log{"late:TriggerStay(player)"});
        }
    }
}

// A trigger stay that one component alone hears goes straight to it while the structure stamp
// stands. In each case that component's callback changes the structure, and the delivery goes on
// as it would have: the later components of its object, its side's body object, then the other
// side. A gate (a static trigger, made before the rider: the first side) and a rider's hand (a
// child collider of the rider's body: the second side) rest in contact; in one case an earlier
// trigger sits over the same spot, so its pair with the hand goes out first.
class PhysicsStayHeardOnce : public PhysicsTest {
protected:
    struct Scene {
        engine::GameObject* early = nullptr;
        engine::GameObject* gate = nullptr;
        engine::GameObject* rider = nullptr;
        engine::GameObject* hand = nullptr;
    };
    // Logs its stays; the first one after it is given an act does that act.
    struct Actor : engine::ComponentT<Actor> {
        void (*act)(Scene& scene) = nullptr;
        Scene* scene = nullptr;
        void OnTriggerStay(engine::Collider& other) override {
            EventLog().push_back(gameObject()->name() + ":actor(" + other.gameObject()->name() + ")");
            if (act == nullptr) return;
            auto* const todo = act;
            act = nullptr;
            todo(*scene);
        }
    };
};

TEST_F(PhysicsStayHeardOnce, ACallbackThatChangesTheStructureLeavesTheRestOfTheDeliveryAsItWas) {
    struct Case {
        const char* name;
        engine::GameObject* Scene::*actorOn;
        bool early; // the earlier trigger, and an actor without an act on the gate
        void (*act)(Scene& scene);
        Log heard, heardNext;
    };
    const Case cases[] = {
        {"the first side's listener adds one on the second side", &Scene::gate, false,
         [](Scene& s) { s.hand->AddComponent<Recorder>(); },
         {"gate:actor(hand)", "hand:TriggerStay(gate)"},
         {"gate:actor(hand)", "hand:TriggerStay(gate)"}},
        {"the first side's listener adds one after it on its object", &Scene::gate, false,
         [](Scene& s) { s.gate->AddComponent<Recorder>(); },
         {"gate:actor(hand)", "gate:TriggerStay(hand)"},
         {"gate:actor(hand)", "gate:TriggerStay(hand)"}},
        {"the first side's listener adds one there and switches its object off", &Scene::gate, false,
         [](Scene& s) {
             s.gate->AddComponent<Recorder>();
             s.gate->SetActive(false);
         },
         {"gate:actor(hand)"},
         {}},
        {"the body object's listener adds one on the collider's object, already passed", &Scene::rider, false,
         [](Scene& s) { s.hand->AddComponent<Recorder>(); },
         {"rider:actor(gate)"},
         {"hand:TriggerStay(gate)", "rider:actor(gate)"}},
        {"the body object's listener adds one after it there", &Scene::rider, false,
         [](Scene& s) { s.rider->AddComponent<Recorder>(); },
         {"rider:actor(gate)", "rider:TriggerStay(gate)"},
         {"rider:actor(gate)", "rider:TriggerStay(gate)"}},
        {"an earlier pair's listener marks the gate's only listener for destruction", &Scene::early, true,
         [](Scene& s) { engine::Destroy(s.gate->GetComponent<Actor>()); },
         {"early:actor(hand)"},
         {"early:actor(hand)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Engine::Reset();
        engine::PhysicsWorld::Instance().Reset();
        Scene scene;
        if (c.early) {
            scene.early = Make("early");
            AddSphere(scene.early, 1, true);
        }
        scene.gate = Make("gate");
        AddSphere(scene.gate, 1, true);
        scene.rider = Make("rider", {-0.5f, 0, 0});
        scene.hand = Make("hand");
        scene.hand->transform()->SetParent(scene.rider->transform(), false);
        AddSphere(scene.hand, 0.3f);
        AddBody(scene.rider);
        if (c.early) scene.gate->AddComponent<Actor>()->scene = &scene;
        auto* actor = (scene.*c.actorOn)->AddComponent<Actor>();
        actor->scene = &scene;
        Steps(2);
        TakeLog();
        actor->act = c.act;
        Steps(1);
        EXPECT_EQ(TakeLog(), c.heard);
        Steps(1);
        EXPECT_EQ(TakeLog(), c.heardNext);
    }
}

// A step that follows the last walk's plan tells each solid pair apart by the contact offset that
// walk used. Each case moves the offset across the gap between a ball and a post set corner to
// corner, whose boxes overlap, so the pair stays listed whatever the offset.
class PhysicsContactPlan : public PhysicsTest {};

TEST_F(PhysicsContactPlan, AContactOffsetMovedAcrossAListedPairsGapIsToldAtTheNextStep) {
    struct Case {
        const char* name;
        float before, after; // offsets
        Log first, next;     // heard at the step after the change, and at the one after that
    };
    const Case cases[] = {
        {"grown past the gap", 0.01f, 0.05f, {"ball:CollisionEnter(post)"}, {"ball:CollisionStay(post)"}},
        {"shrunk below the gap", 0.05f, 0.01f, {"ball:CollisionExit(post)"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Engine::Reset();
        engine::PhysicsWorld::Instance().Reset();
        TakeLog();
        engine::PhysicsWorld::Instance().SetContactOffset(c.before);
        // Centres about 1.03 apart (a gap of about 0.03), above the ground and without gravity.
        auto* ball = Make("ball", {0, 3, 0});
        AddSphere(ball, 0.5f);
        AddBody(ball);
        Record(ball);
        AddSphere(Make("post", {0.7283f, 3, 0.7283f}), 0.5f);
        Steps(3); // the plan of the walk that began or parted the pair is followed by now
        TakeLog();
        engine::PhysicsWorld::Instance().SetContactOffset(c.after);
        Steps(1);
        EXPECT_EQ(TakeLog(), c.first);
        Steps(1);
        EXPECT_EQ(TakeLog(), c.next);
    }
}

// A body that drifts across the contact offset without reaching its partner is pushed by nobody:
// the step's pushes work its pair's contact out at its new place, so the contacts find that
// contact standing, and still tell the pair's change at that step. The ball and the post are set
// corner to corner, so that their boxes overlap and the pair stays listed.
TEST_F(PhysicsContactPlan, APairWhoseContactThePushesWorkedOutIsToldAtItsStep) {
    struct Case {
        const char* name;
        float gap;   // between the surfaces, before the drift
        float drift; // towards the post, in the step
        Log first, next;
    };
    const Case cases[] = {
        {"into the offset", 0.1f, 0.07f, {"ball:CollisionEnter(post)"}, {"ball:CollisionStay(post)"}},
        {"out of the offset", 0.03f, -0.07f, {"ball:CollisionExit(post)"}, {}},
    };
    const float kDiagonal = 0.70710678f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Engine::Reset();
        engine::PhysicsWorld::Instance().Reset();
        TakeLog();
        engine::PhysicsWorld::Instance().SetContactOffset(0.05f);
        auto* ball = Make("ball", {0, 3, 0});
        AddSphere(ball, 0.5f);
        engine::Rigidbody* body = AddBody(ball);
        Record(ball);
        const float at = (1.0f + c.gap) * kDiagonal;
        AddSphere(Make("post", {at, 3, at}), 0.5f);
        Steps(3); // the plan of the walk that began or parted the pair is followed by now
        TakeLog();
        const float speed = c.drift / kStep * kDiagonal;
        body->SetVelocity({speed, 0, speed});
        Steps(1);
        EXPECT_EQ(TakeLog(), c.first);
        body->SetVelocity(Vector3::zero());
        Steps(1);
        EXPECT_EQ(TakeLog(), c.next);
    }
}

} // namespace
} // namespace physicstest
