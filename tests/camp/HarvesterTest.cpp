// Harvesters: the hit rate, the wallet, the carried pile and unloading.
#include "camp/harvest/HarvesterController.h"

#include "camp/harvest/HarvestableController.h"
#include "camp/harvest/HarvestableProduceController.h"
#include "economy/chests/ChestBootSpawnController.h"
#include "engine/loop/Time.h"
#include "tests/camp/CampFixture.h"
#include "world/stack/StackBox.h"

namespace game::testing {
namespace {

// Drives harvesters through the camp fixture, either frame by frame with their automatic passes or
// by direct calls with DisableAutoHarvest set, so that exact hit counts can be checked. The wallet
// holds amounts by id and the pile holds carried objects: the two are filled separately, but
// removing stacks shrinks both. A synced wallet also writes its changes through to the shared
// inventory. The boost time is a static shared by all harvesters, so the fixture has to put it
// back.
class HarvesterTest : public CampTest {
protected:
    // Tests switch the boost on and leave it running; without this reset a later test could start
    // with a faster harvester that reaches further.
    ~HarvesterTest() override { *ChestBootSpawnController::HarvestBoostTime = 0.0f; }

    /// Frames (one physics step each) until the harvester's next pass that finds something.
    int FramesToNextPass(HarvesterController* h) {
        // A pass shows as a change of currentHarvestTime, which a pass that finds nothing leaves
        // alone, so something harvestable must be in reach. After 999 frames without a change the
        // result is -1.
        const float last = h->currentHarvestTime;
        for (int frames = 1; frames < 1000; ++frames) {
            Step();
            if (h->currentHarvestTime != last) return frames;
        }
        return -1;
    }
};

TEST_F(HarvesterTest, PassesComeAtTheHarvestSpeedAndFasterWhileBoosted) {
    // With 1000 hits to a stack and 1000 stacks, the supply cannot run out while the passes are
    // being timed.
    MakeHarvestable("wood", {}, 1000, 1000);
    auto* h = MakeHarvester({}, 2, 2);
    // This first call only lines the count up with a pass; the next one then measures a whole
    // interval. At speed 2 that is 1 / 2 = 0.5 s, give or take one step because a pass can only
    // fall on a frame.
    FramesToNextPass(h);
    EXPECT_NEAR(FramesToNextPass(h) * kStep, 0.5, kStep + 1e-6);
    *ChestBootSpawnController::HarvestBoostTime = 100.0f;
    // The interval under way began before the boost, so it is thrown away. Boosted, the rate is 2
    // * 1.5 = 3 passes a second, or 1/3 s between passes.
    FramesToNextPass(h);
    EXPECT_NEAR(FramesToNextPass(h) * kStep, 1.0 / 3.0, kStep + 1e-6);
}

TEST_F(HarvesterTest, TheBoostWidensTheReachByAQuarter) {
    auto* tree = MakeHarvestable("wood", {3, 0, 0}, 5, 1);
    auto* h = MakeHarvester({}, 2.2f, 1);
    h->DisableAutoHarvest = true;
    EXPECT_FALSE(h->Harvest({}));  // the collider's edge is 2.5 away
    *ChestBootSpawnController::HarvestBoostTime = 1.0f;
    // The reach grows to 2.2 * 1.25 = 2.75, which now covers the 2.5 to the collider's edge.
    EXPECT_TRUE(h->Harvest({}));
    EXPECT_EQ(tree->GetCurrentStacks(), 4);
}

TEST_F(HarvesterTest, APassThatFindsButTakesNothingStillRestartsTheRate) {
    auto* h = MakeHarvester({}, 2, 1);
    h->DisableAutoHarvest = true;
    // At speed 1 a pass is due after one second, so after three the rate cannot be what refuses
    // the next call.
    StepSeconds(3);
    EXPECT_FALSE(h->TryHarvest({}));  // nothing found: the timer stays
    EXPECT_EQ(h->currentHarvestTime, 0.0f);
    MakeHarvestable("wood", {}, 5, 3);
    EXPECT_TRUE(h->TryHarvest({}));  // the first hit takes a stack
    const float first = h->currentHarvestTime;
    // Waiting longer than the one-second interval matters: a call made too early would also return
    // false. The later timer value shows that this pass did hit, though with three hits to a stack
    // the second one takes nothing.
    StepSeconds(1.1);
    EXPECT_FALSE(h->TryHarvest({}));  // a hit without a stack
    EXPECT_GT(h->currentHarvestTime, first);
}

TEST_F(HarvesterTest, ThePileGrowsInRowsAndShrinksFromTheTop) {
    auto* h = MakeHarvester({}, 1, 1);
    // Rows of three: stackX and stackY name the next free slot. The fifth item has index 4, so it
    // lands in row 4 / 3 = 1, column 4 % 3 = 1, and the next slot is column 2 of the same row.
    h->stackColumn = 3;
    for (int i = 0; i < 5; ++i) h->Stack3D(*engine::GameObject::Create("item"));
    const engine::Vector3 fifth = h->stackedObjects[4]->transform()->localPosition();
    EXPECT_EQ(fifth, engine::Vector3(-1, 1, 0));
    EXPECT_EQ(h->stackX, 2);
    EXPECT_EQ(h->stackY, 1);
    // Adding to the wallet piles no objects, so the pile still has five items. The wood is needed
    // because RemoveStacks takes items off the pile for the amount it removes.
    h->AddStacks("wood", 10);
    // Five items less two leave three, a full bottom row, so the next free slot is the first of
    // row 1.
    h->RemoveStacks("wood", 2);
    EXPECT_EQ(h->stackX, 0);
    EXPECT_EQ(h->stackY, 1);
    // Taking the third item steps back over the row's edge, from slot (0, 1) to slot (2, 0).
    h->RemoveStacks("wood", 1);
    EXPECT_EQ(h->stackX, 2);
    EXPECT_EQ(h->stackY, 0);
    EXPECT_EQ(h->GetStackedObjectCount(), 2);
}

TEST_F(HarvesterTest, RemovingMoreThanHeldRemovesWhatThereIs) {
    auto* h = MakeHarvester({}, 1, 1);
    h->AddStacks("wood", 3);
    // The result is the amount really removed, here min(5, 3) = 3, and 0 for an id that was not
    // held. Callers can rely on it when they pass the items on.
    EXPECT_EQ(h->RemoveStacks("wood", 5), 3);
    EXPECT_FALSE(h->Has("wood", 1));
    EXPECT_EQ(h->RemoveStacks("stone", 5), 0);
}

TEST_F(HarvesterTest, ASyncedWalletMirrorsTheInventory) {
    inventory().AddItem("stone", 4);
    auto* h = MakeHarvester({}, 1, 1, true);
    Step();  // the copy is taken before the first frame
    EXPECT_TRUE(h->Has("stone", 4));
    // Adding and removing both go through to the inventory: 6 wood in, 2 out, 4 left on either
    // side.
    h->AddStacks("wood", 6);
    EXPECT_EQ(inventory().GetAmount("wood"), 6);
    EXPECT_EQ(h->RemoveStacks("wood", 2), 2);
    EXPECT_EQ(inventory().GetAmount("wood"), 4);
    EXPECT_EQ(h->GetWallet().at("wood"), 4);
}

TEST_F(HarvesterTest, ASyncedWalletTakesTheInventorysIdsInItsOrderAfterASpend) {
    // What changed in the inventory behind the wallet's back between two spends.
    const struct {
        const char* name;
        void (*elsewhere)(InventoryController&);
    } cases[] = {
        {"nothing", [](InventoryController&) {}},
        {"an amount", [](InventoryController& inv) { inv.AddItem("stone", 5); }},
        {"a new id before the wallet's", [](InventoryController& inv) { inv.AddItem("meat", 2); }},
        {"as many other ids", [](InventoryController& inv) {
             inv.Clear();
             inv.AddItem("bone", 1);
         }},
        {"the same ids in another order", [](InventoryController& inv) {
             inv.Clear();
             inv.AddItem("wood", 1);
             inv.AddItem("stone", 2);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The inventory is shared between the cases, so each starts again from 4 stone before its
        // harvester takes a copy.
        inventory().Clear();
        inventory().AddItem("stone", 4);
        auto* h = MakeHarvester({}, 1, 1, true);
        Step();
        c.elsewhere(inventory());
        h->AddStacks("wood", 6);
        // The spend comes last because the wallet is compared as it stands after one.
        h->RemoveStacks("wood", 1);
        // Vectors of pairs compare element by element, so a wallet with the right amounts in the
        // wrong order still fails.
        std::vector<std::pair<std::string, int32_t>> wallet, items;
        for (const auto& [id, amount] : h->GetWallet()) wallet.emplace_back(id, amount);
        for (const auto& [id, amount] : inventory().items()) items.emplace_back(id, amount);
        EXPECT_EQ(wallet, items);
    }
}

TEST_F(HarvesterTest, UnloadingIntoAFillingBoxTakesFromTheInventoryOnlyWhatTheBoxTook) {
    // A worker's surplus is discarded; the player's stays in the inventory and the wallet.
    const struct {
        bool synced;
        int32_t woodAfter, stoneAfter;
    } cases[] = {{false, 0, 0}, {true, 6, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.synced);
        InventoryController::ResetForTests();
        engine::GameObject* boxObject = engine::GameObject::Create("box");
        auto* box = boxObject->AddComponent<StackBox>();
        box->MaxSize = 4;
        auto* h = MakeHarvester({}, 1, 1, c.synced);
        Step();
        h->AddStacks("wood", 10);
        h->AddStacks("stone", 3);
        engine::GameObject* bottom = engine::GameObject::Create("bottom");
        h->Stack3D(*bottom);
        h->Stack3D(*engine::GameObject::Create("top"));
        h->DropHarvestsToBox(*box);
        EXPECT_EQ(box->CurrentStack(), 4);
        EXPECT_NE(bottom->transform()->parent(), h->transform()) << "the bottom item went to the box";
        // The pile is emptied in both cases, even when the synced wallet still holds 9 items.
        EXPECT_EQ(h->GetStackedObjectCount(), 0);
        auto held = [&](const char* id) {
            // An id that is absent counts as 0, so it makes no difference whether a spent id stays
            // in the wallet or is dropped from it.
            const auto it = h->GetWallet().find(id);
            return it == h->GetWallet().end() ? 0 : it->second;
        };
        EXPECT_EQ(held("wood"), c.woodAfter);
        EXPECT_EQ(held("stone"), c.stoneAfter);
        EXPECT_EQ(inventory().GetAmount("wood"), c.woodAfter);
        EXPECT_EQ(inventory().GetAmount("stone"), c.stoneAfter);
    }
}

TEST_F(HarvesterTest, OnlyPassesThatTakeAStackAreAnnounced) {
    auto* tree = MakeHarvestable("wood", {}, 5, 2);
    auto* h = MakeHarvester({}, 2, 1);
    h->DisableAutoHarvest = true;
    int announced = 0;
    // The event is static and the handler captures locals by reference, so it has to be removed
    // under the same key before this test returns.
    HarvesterController::onPositiveHit->Add(&announced, [&](HarvesterController& by) {
        EXPECT_EQ(&by, h);
        ++announced;
    });
    const bool taken[] = {true, false, true};  // the first hit takes a stack, then every second one
    for (bool t : taken) EXPECT_EQ(h->Harvest({}), t);
    EXPECT_EQ(announced, 2);
    // Three hits, of which the first and third took a stack: 5 - 2 = 3.
    EXPECT_EQ(tree->GetCurrentStacks(), 3);
    HarvesterController::onPositiveHit->Remove(&announced);
}

TEST_F(HarvesterTest, ACollectedProduceIsPiledOrDestroyed) {
    const struct {
        bool display3d, forceDestroy, piled;
    } cases[] = {{false, false, false}, {true, false, true}, {true, true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "3d " << c.display3d << " force " << c.forceDestroy);
        auto* h = MakeHarvester({}, 1, 1);
        h->DisableAutoHarvest = true;
        h->Display3dStack = c.display3d;
        engine::GameObject* go = engine::GameObject::Create("produce");
        go->AddComponent<engine::Rigidbody>();
        go->AddComponent<engine::SphereCollider>();
        auto* p = go->AddComponent<HarvestableProduceController>();
        p->ForceDestroyOnCollection = c.forceDestroy;
        p->Spawn("wood", {5, 0, 0}, h, false);
        // The handle turns false once the object is destroyed, whereas the raw pointer would
        // dangle. That is why go is used again only after the check on c.piled.
        engine::Ref<engine::GameObject> object(go);
        p->ForceCollection();
        Step();
        // The wood is credited whether the object is piled or destroyed.
        EXPECT_EQ(h->GetWallet().at("wood"), 1);
        ASSERT_EQ(static_cast<bool>(object), c.piled);
        if (!c.piled) continue;
        EXPECT_EQ(h->GetStackedObjectCount(), 1);
        EXPECT_EQ(go->transform()->parent(), h->GetStackPivot());
        // A piled item is only for show: without its produce script, body and collider it can
        // neither be collected again nor take part in physics.
        EXPECT_EQ(go->GetComponent<HarvestableProduceController>(), nullptr);
        EXPECT_EQ(go->GetComponent<engine::Rigidbody>(), nullptr);
        EXPECT_EQ(go->GetComponent<engine::Collider>(), nullptr);
    }
}

// Builds pile harvesters, which work from a list of targets gathered beforehand instead of
// searching during the hit. Automatic harvesting is off so that listing and hitting happen only
// when a test calls them.
class HarvesterPileTest : public CampTest {
protected:
    HarvesterPileController* MakePileHarvester(engine::Vector3 at, float radius) {
        // The fields are set while the object is inactive, so the component already has its radius
        // and speed when it wakes.
        engine::GameObject* go = Dormant("pile harvester", 0, at);
        auto* h = go->AddComponent<HarvesterPileController>();
        h->HarvestRadius = radius;
        h->HarvestSpeed = 1;
        h->DisableAutoHarvest = true;
        go->SetActive(true);
        return h;
    }
};

TEST_F(HarvesterPileTest, ItHitsTheHarvestableOnesInReachOfItsCollectPointWithoutAnnouncing) {
    auto* near = MakeHarvestable("wood", {1, 0, 0}, 3, 1);
    auto* emptied = MakeHarvestable("stone", {-1, 0, 0}, 1, 1);
    auto* far = MakeHarvestable("clay", {9, 0, 0}, 3, 1);
    // One hit takes its single stack, which leaves it with nothing to harvest.
    emptied->TryHarvest(nullptr, false, 1, nullptr);
    emptied->Collider->SetEnabled(true);  // found by the overlap, like a locked one, but not harvestable
    auto* h = MakePileHarvester({}, 2);
    int announced = 0;
    HarvesterController::onPositiveHit->Add(&announced, [&](HarvesterController&) { ++announced; });

    EXPECT_FALSE(h->Harvest({})) << "nothing listed yet";
    // Harvest works on the list built here. Of the three, clay at distance 9 is outside the radius
    // of 2 and the stone is empty, which leaves the wood at distance 1.
    h->BuildHarvestableList({});
    ASSERT_EQ(h->selectedHarvestables.size(), 1u);
    EXPECT_EQ(h->selectedHarvestables[0].Get(), near);
    EXPECT_TRUE(h->Harvest({}));
    EXPECT_EQ(near->GetCurrentStacks(), 2);
    EXPECT_EQ(far->GetCurrentStacks(), 3);
    EXPECT_EQ(announced, 0);
    HarvesterController::onPositiveHit->Remove(&announced);

    // Its pile is loose: an item keeps its place in the world.
    engine::GameObject* item = engine::GameObject::Create("item");
    item->transform()->SetPosition({3, 4, 5});
    // The item is parented to the pivot without being moved to a grid slot, unlike the rows of the
    // ordinary harvester.
    h->Stack3D(*item);
    EXPECT_EQ(item->transform()->parent(), h->GetStackPivot());
    EXPECT_EQ(item->transform()->position(), engine::Vector3(3, 4, 5));
}

} // namespace
} // namespace game::testing
