// Harvesters: the hit rate, the wallet, the carried pile and unloading.
#include "camp/harvest/HarvesterController.h"

#include "camp/harvest/HarvestableController.h"
#include "economy/chests/ChestBootSpawnController.h"
#include "engine/loop/Time.h"
#include "tests/camp/CampFixture.h"
#include "world/stack/StackBox.h"

namespace game::testing {
namespace {

class HarvesterTest : public CampTest {
protected:
    ~HarvesterTest() override { ChestBootSpawnController::HarvestBoostTime = 0.0f; }

    /// Frames (one physics step each) until the harvester's next pass that finds something.
    int FramesToNextPass(HarvesterController* h) {
        const float last = h->currentHarvestTime;
        for (int frames = 1; frames < 1000; ++frames) {
            Step();
            if (h->currentHarvestTime != last) return frames;
        }
        return -1;
    }
};

TEST_F(HarvesterTest, PassesComeAtTheHarvestSpeedAndFasterWhileBoosted) {
    MakeHarvestable("wood", {}, 1000, 1000);
    auto* h = MakeHarvester({}, 2, 2);
    FramesToNextPass(h);
    EXPECT_NEAR(FramesToNextPass(h) * kStep, 0.5, kStep + 1e-6);
    ChestBootSpawnController::HarvestBoostTime = 100.0f;
    FramesToNextPass(h);
    EXPECT_NEAR(FramesToNextPass(h) * kStep, 1.0 / 3.0, kStep + 1e-6);
}

TEST_F(HarvesterTest, TheBoostWidensTheReachByAQuarter) {
    auto* tree = MakeHarvestable("wood", {3, 0, 0}, 5, 1);
    auto* h = MakeHarvester({}, 2.2f, 1);
    h->DisableAutoHarvest = true;
    EXPECT_FALSE(h->Harvest({}));  // the collider's edge is 2.5 away
    ChestBootSpawnController::HarvestBoostTime = 1.0f;
    EXPECT_TRUE(h->Harvest({}));
    EXPECT_EQ(tree->GetCurrentStacks(), 4);
}

TEST_F(HarvesterTest, APassThatFindsButTakesNothingStillRestartsTheRate) {
    auto* h = MakeHarvester({}, 2, 1);
    h->DisableAutoHarvest = true;
    StepSeconds(3);
    EXPECT_FALSE(h->TryHarvest({}));  // nothing found: the timer stays
    EXPECT_EQ(h->currentHarvestTime, 0.0f);
    MakeHarvestable("wood", {}, 5, 3);
    EXPECT_TRUE(h->TryHarvest({}));  // the first hit takes a stack
    const float first = h->currentHarvestTime;
    StepSeconds(1.1);
    EXPECT_FALSE(h->TryHarvest({}));  // a hit without a stack
    EXPECT_GT(h->currentHarvestTime, first);
}

TEST_F(HarvesterTest, ThePileGrowsInRowsAndShrinksFromTheTop) {
    auto* h = MakeHarvester({}, 1, 1);
    h->stackColumn = 3;
    for (int i = 0; i < 5; ++i) h->Stack3D(*engine::GameObject::Create("item"));
    const engine::Vector3 fifth = h->stackedObjects[4]->transform()->localPosition();
    EXPECT_EQ(fifth, engine::Vector3(-1, 1, 0));
    EXPECT_EQ(h->stackX, 2);
    EXPECT_EQ(h->stackY, 1);
    h->AddStacks("wood", 10);
    h->RemoveStacks("wood", 2);
    EXPECT_EQ(h->stackX, 0);
    EXPECT_EQ(h->stackY, 1);
    h->RemoveStacks("wood", 1);
    EXPECT_EQ(h->stackX, 2);
    EXPECT_EQ(h->stackY, 0);
    EXPECT_EQ(h->GetStackedObjectCount(), 2);
}

TEST_F(HarvesterTest, RemovingMoreThanHeldRemovesWhatThereIs) {
    auto* h = MakeHarvester({}, 1, 1);
    h->AddStacks("wood", 3);
    EXPECT_EQ(h->RemoveStacks("wood", 5), 3);
    EXPECT_FALSE(h->Has("wood", 1));
    EXPECT_EQ(h->RemoveStacks("stone", 5), 0);
}

TEST_F(HarvesterTest, ASyncedWalletMirrorsTheInventory) {
    inventory().AddItem("stone", 4);
    auto* h = MakeHarvester({}, 1, 1, true);
    Step();  // the copy is taken before the first frame
    EXPECT_TRUE(h->Has("stone", 4));
    h->AddStacks("wood", 6);
    EXPECT_EQ(inventory().GetAmount("wood"), 6);
    EXPECT_EQ(h->RemoveStacks("wood", 2), 2);
    EXPECT_EQ(inventory().GetAmount("wood"), 4);
    EXPECT_EQ(h->GetWallet().at("wood"), 4);
}

TEST_F(HarvesterTest, UnloadingIntoAFullingBoxKeepsOnlyWhatTheBoxTookFromTheInventory) {
    const struct {
        bool synced;
        int32_t walletAfter;
    } cases[] = {{false, 0}, {true, 6}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.synced);
        InventoryController::ResetForTests();
        engine::GameObject* boxObject = engine::GameObject::Create("box");
        auto* box = boxObject->AddComponent<StackBox>();
        box->MaxSize = 4;
        auto* h = MakeHarvester({}, 1, 1, c.synced);
        Step();
        h->AddStacks("wood", 10);
        h->DropHarvestsToBox(*box);
        EXPECT_EQ(box->CurrentStack(), 4);
        const auto it = h->GetWallet().find("wood");
        EXPECT_EQ(it == h->GetWallet().end() ? 0 : it->second, c.walletAfter);
        EXPECT_EQ(inventory().GetAmount("wood"), c.synced ? 6 : 0);
    }
}

} // namespace
} // namespace game::testing
