// Harvestables: hits and stacks, one-shot memory, refills, piles and lookups.
#include "camp/harvest/HarvestableController.h"

#include "camp/harvest/HarvestableRegenController.h"
#include "core/save/Database.h"
#include "engine/object/Lifetime.h"
#include "tests/camp/CampFixture.h"

namespace game::testing {
namespace {

using HarvestableTest = CampTest;

// The first hit takes a stack at once, and after that three hits are needed for each. Hits 2 and 3
// return false and leave 2 stacks; hit 4 is the third since the last one taken and leaves 1.
TEST_F(HarvestableTest, FirstHitTakesAStackThenEveryStackNeedsItsHits) {
    auto* tree = MakeHarvestable("wood", {}, 3, 3);
    const struct {
        int32_t hit;
        bool taken;
        int32_t stacksLeft;
    } hits[] = {{1, true, 2}, {2, false, 2}, {3, false, 2}, {4, true, 1}};
    for (const auto& h : hits) {
        SCOPED_TRACE(h.hit);
        EXPECT_EQ(tree->TryHarvest(nullptr, false, 1, nullptr), h.taken);
        EXPECT_EQ(tree->GetCurrentStacks(), h.stacksLeft);
    }
}

// Five are asked for with two left, so the callback runs twice, once for each stack really taken.
// The emptied rock also switches its collider off, unlike one locked outside the circle, and a
// further hit returns false.
TEST_F(HarvestableTest, AHitOfManyTakesAtMostTheStacksLeftAndEmptiesTheLooks) {
    auto* rock = MakeHarvestable("stone", {}, 2, 1);
    int produceCalls = 0;
    EXPECT_TRUE(rock->TryHarvest(nullptr, false, 5, [&](const auto&) { ++produceCalls; }));
    EXPECT_EQ(produceCalls, 2);
    EXPECT_EQ(rock->GetCurrentStacks(), 0);
    EXPECT_FALSE(rock->CanHarvest());
    EXPECT_FALSE(rock->ReadyRender->activeSelf());
    EXPECT_TRUE(rock->DepletedRender->activeSelf());
    EXPECT_FALSE(rock->Collider->enabled());
    EXPECT_FALSE(rock->TryHarvest(nullptr, false, 1, nullptr));
}

TEST_F(HarvestableTest, AnEmptiedOneShotIsRememberedAndNeverCreatedAgain) {
    auto* bush = MakeHarvestable("fiber", {}, 1, 1, 42, true);
    // The reference reads false as soon as the object is marked for destruction, while bush itself
    // can still be asked until the frame ends; the checks on it therefore come before Step().
    engine::Ref<engine::GameObject> object(bush->gameObject());
    bush->TryHarvest(nullptr, false, 1, nullptr);
    EXPECT_TRUE(bush->IsToBeDestroyed());
    EXPECT_FALSE(object);
    EXPECT_TRUE(Database::Instance().GetData("harvest_42", false));
    EXPECT_TRUE(Database::Instance().IsSaved("harvest_42"));
    Step();

    // The same unique id, 42, makes this the same bush to the save. It is already marked when
    // MakeHarvestable returns, and the lookup must skip it even though no frame has passed to
    // remove it.
    auto* again = MakeHarvestable("fiber", {}, 1, 1, 42, true);
    EXPECT_TRUE(again->IsToBeDestroyed());
    EXPECT_EQ(HarvestableController::GetClosestHarvestable({}, "fiber", false), nullptr);
}

// An emptied harvestable is on the manager's list only until it refills. Time is added in passes
// and not every frame, so the refill can come somewhat after 60 seconds: at 59.9 it is still
// empty, and the further 6 seconds leave room for the next pass.
TEST_F(HarvestableTest, AnEmptiedRegrowingOneRefillsAtTheFirstManagerPassAfterItsTime) {
    engine::GameObject* managerObject = engine::GameObject::Create("regen");
    auto* manager = managerObject->AddComponent<HarvestableRegenUpdateController>();
    auto* tree = MakeHarvestable<HarvestableRegenController>("wood", {}, 2, 1);
    tree->RegenTime = 60.0f;  // the level 0 row's multiplier is 1
    tree->TryHarvest(nullptr, false, 2, nullptr);
    ASSERT_FALSE(tree->CanHarvest());
    ASSERT_EQ(manager->HarvestableRegenControllers.size(), 1u);

    StepSeconds(59.9);
    EXPECT_FALSE(tree->CanHarvest());
    StepSeconds(6.0);  // the next pass after 60 s accumulated
    EXPECT_TRUE(tree->CanHarvest());
    EXPECT_EQ(tree->GetCurrentStacks(), 2);
    EXPECT_TRUE(manager->HarvestableRegenControllers.empty());
}

// The second harvestable is already listed when the listener adds it again in the middle of a
// pass. A duplicate entry would give the list two elements and advance the timer twice a pass, by
// more than 10 seconds over the second span and not by about 5.
TEST_F(HarvestableTest, AHarvestableListedAgainDuringAPassIsKeptOnce) {
    auto* manager = engine::GameObject::Create("regen")->AddComponent<HarvestableRegenUpdateController>();
    auto* first = MakeHarvestable<HarvestableRegenController>("wood", {}, 1, 1);
    auto* second = MakeHarvestable<HarvestableRegenController>("wood", {2, 0, 0}, 1, 1);
    first->RegenTime = 1.0f;
    second->RegenTime = 100.0f;
    first->TryHarvest(nullptr, false, 1, nullptr);
    second->TryHarvest(nullptr, false, 1, nullptr);
    // The first one's refill makes a listener list the second again mid-pass.
    first->onStateChange.Add(manager, [manager, second](bool ready) {
        if (ready) manager->Add(*second);
    });
    StepSeconds(5.2);
    ASSERT_TRUE(first->CanHarvest());
    ASSERT_EQ(manager->HarvestableRegenControllers.size(), 1u);
    // The timer is noted only after the pass with the repeated Add, so the difference measures the
    // next span alone.
    const float timer = second->currentTimer;
    StepSeconds(5.2);
    const float advanced = second->currentTimer - timer;
    EXPECT_GT(advanced, 5.0f);
    EXPECT_LT(advanced, 6.0f) << "advanced once a pass, not twice";
}

// The timer counts up towards RegenTime: 20 seconds left of 60 puts it at 40. Asking for 50 left
// would mean setting it back to 10, so that call is ignored.
TEST_F(HarvestableTest, RemainingTimeIsOnlyEverShortened) {
    auto* tree = MakeHarvestable<HarvestableRegenController>("wood", {}, 1, 1);
    tree->RegenTime = 60.0f;
    tree->currentTimer = 10.0f;
    tree->SetTimerToRemainingSeconds(20.0f);
    EXPECT_FLOAT_EQ(tree->currentTimer, 40.0f);
    tree->SetTimerToRemainingSeconds(50.0f);
    EXPECT_FLOAT_EQ(tree->currentTimer, 40.0f);
}

// Seven of ten stacks are taken, and the three left keep the first two of five models on. Models
// go out from the end of the list towards its start, with the last one left out of the switching.
TEST_F(HarvestableTest, PileModelsFollowTheStacksLeftExceptTheLast) {
    engine::GameObject* go = Dormant("pile", 0);
    go->SetLayer(kHarvestableLayer);
    auto* pile = go->AddComponent<HarvestablePileController>();
    pile->Id = "stone";
    pile->HarvestStacks = 10;
    pile->HitsToHarvest = 1;
    pile->SpawnProducePerHarvest = 0;
    pile->SetReadyAwake = true;
    pile->ReadyRender = Child(go, "ready");
    for (int i = 0; i < 5; ++i) pile->PileRenders.emplace_back(Child(go, "model" + std::to_string(i)));
    pile->PileRenders[4]->SetActive(false);  // authored state, never switched
    go->SetActive(true);
    pile->TryHarvest(nullptr, false, 7, nullptr);
    const bool shown[] = {true, true, false, false, false};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(pile->PileRenders[i]->activeSelf(), shown[i]) << "model " << i;
}

// The three stand at 1, 5 and 9 from the search point, and each step rules out the nearest one
// left: first by a worker's claim, then by emptying it. An id that no harvestable has gives null.
TEST_F(HarvestableTest, ClosestSkipsWorkerTargetsAndEmptiedOnes) {
    auto* near = MakeHarvestable("wood", {1, 0, 0}, 1, 1);
    auto* far = MakeHarvestable("wood", {5, 0, 0}, 1, 1);
    auto* farther = MakeHarvestable("wood", {9, 0, 0}, 1, 1);
    EXPECT_EQ(HarvestableController::GetClosestHarvestable({}, "wood", false), near);
    near->IsWorkerTarget = true;
    EXPECT_EQ(HarvestableController::GetClosestHarvestable({}, "wood", false), far);
    far->TryHarvest(nullptr, false, 1, nullptr);
    EXPECT_EQ(HarvestableController::GetClosestHarvestable({}, "wood", false), farther);
    EXPECT_EQ(HarvestableController::GetClosestHarvestable({}, "clay", false), nullptr);
    // In range: neither readiness nor worker targets matter; the bound is strict.
    EXPECT_EQ(HarvestableController::GetHarvestableInRange({}, 5.0f, false).size(), 1u);
    // The two found are the worker's target at 1 and the emptied one at exactly 5, which a range
    // of 5.0 leaves out.
    EXPECT_EQ(HarvestableController::GetHarvestableInRange({}, 5.01f, false).size(), 2u);
}

// Each case after the first sets a single flag, so each condition is shown to be enough to make a
// harvestable unavailable. IsAvailable and the closest search must agree, as a caller may use
// either one.
TEST_F(HarvestableTest, AvailableMeansActiveReadyAndNoWorkerOnTheWay) {
    const struct {
        const char* what;
        bool inactive, emptied, workerTarget, available;
    } cases[] = {{"ready", false, false, false, true},
                 {"switched off", true, false, false, false},
                 {"emptied", false, true, false, false},
                 {"a worker walks to it", false, false, true, false}};
    float x = 0.0f;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each harvestable stands 2 further along and is searched for from its own position, so it
        // wins if it is eligible. The ready one from the first case stays in the scene, which is
        // why the result is compared with h and not with null.
        auto* h = MakeHarvestable("wood", {x += 2.0f, 0, 0}, 1, 1);
        if (c.emptied) h->TryHarvest(nullptr, false, 1, nullptr);
        h->IsWorkerTarget = c.workerTarget;
        if (c.inactive) h->gameObject()->SetActive(false);
        EXPECT_EQ(h->IsAvailable(), c.available);
        const bool closest = HarvestableController::GetClosestHarvestable({x, 0, 0}, "wood", false) == h;
        EXPECT_EQ(closest, c.available) << "the closest pick takes exactly the available ones";
    }
}

// The kind is drawn first and only then searched, so drawing stone gives null although wood is
// ready. If both kinds are equally likely, 40 draws all fall on one kind about once in 550 billion
// runs, so the two bounds hold in practice.
TEST_F(HarvestableTest, AnEmptyIdPicksOneItemKindAtRandom) {
    MakeHarvestable("wood", {1, 0, 0}, 1, 1);
    auto* rock = MakeHarvestable("stone", {2, 0, 0}, 1, 1);
    rock->TryHarvest(nullptr, false, 1, nullptr);  // only wood can be harvested now
    int none = 0;
    for (int i = 0; i < 40; ++i) {
        if (HarvestableController::GetClosestHarvestable({}, "", false) == nullptr) ++none;
    }
    EXPECT_GT(none, 0);   // the stone kind was picked and had no candidate
    EXPECT_LT(none, 40);  // the wood kind was picked
}

// The list for the item has to stay, empty, after its last harvestable is gone: at() throws if the
// key itself is removed.
TEST_F(HarvestableTest, DestroyedHarvestablesLeaveTheRegistries) {
    auto* tree = MakeHarvestable("wood", {}, 1, 1);
    ASSERT_EQ(HarvestableController::HarvestableControllers().at("wood").size(), 1u);
    engine::Destroy(tree->gameObject());
    Step();
    EXPECT_TRUE(HarvestableController::HarvestableControllers().at("wood").empty());
}

// The circle is created before any harvestable and is 10 across, so readiness on the first frame
// already depends on the distance from its centre.
class HarvestableCircleTest : public CampTest {
protected:
    HarvestableCircleTest() : circle_(MakeCircle(10.0f)) {}
    HarvestableController* Waiting(engine::Vector3 at) {
        auto* h = MakeHarvestable("wood", at, 3, 1);
        h->SetReadyAwake = false;  // set before its first frame, where readiness is decided
        return h;
    }
    CircleLandController* circle_ = nullptr;
};

TEST_F(HarvestableCircleTest, OutsideTheCircleItWaitsLockedWithItsColliderOnUntilTheCircleGrowsOverIt) {
    auto* inside = Waiting({2, 0, 0});
    auto* outside = Waiting({8, 0, 0});
    Step();
    EXPECT_TRUE(inside->CanHarvest());
    EXPECT_FALSE(outside->CanHarvest());
    EXPECT_TRUE(outside->OutOfCircleRender->activeSelf());
    EXPECT_TRUE(outside->Collider->enabled());
    const auto& inCircle = HarvestableController::InCircleHarvestableControllers().at("wood");
    ASSERT_EQ(inCircle.size(), 1u);
    // The search starts at 9, where the outside one is only 1 away and the inside one 7. With the
    // last argument true the nearer one is passed over, until the circle has grown over it.
    EXPECT_EQ(HarvestableController::GetClosestHarvestable({9, 0, 0}, "wood", true), inside);

    // A diameter of 20 reaches 10 from the centre and so covers the one at 8. The second stepped
    // afterwards gives the harvestable time to notice the change.
    circle_->Diameter = 20.0f;
    StepSeconds(1.0);
    EXPECT_TRUE(outside->CanHarvest());
    EXPECT_FALSE(outside->OutOfCircleRender->activeSelf());
    EXPECT_EQ(HarvestableController::GetClosestHarvestable({9, 0, 0}, "wood", true), outside);
}

} // namespace
} // namespace game::testing
