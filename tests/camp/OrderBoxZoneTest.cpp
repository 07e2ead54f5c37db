// The order box's zone: who may deliver, the activation wait, and what restarts it.
#include "camp/orders/OrderBox.h"

#include "core/scene/SceneCache.h"
#include "tests/camp/CampFixture.h"

namespace game::testing {
namespace {

// A panel that does nothing but count as open. The scene cache is handed a reference to it, so it
// must be taken off the list before it goes out of scope.
struct FakePanel : IGamePanelController {
    bool HideBanner() const override { return false; }
    void SetHideBanner(bool) override {}
    void Display() override {}
    void Close() override {}
    bool IsOpen() const override { return true; }
};

class OrderBoxZoneTest : public CampTest {
protected:
    // The delays are configured before the box exists, and the wood is in the inventory before the
    // player is made. The player appears right at the box, so the activation wait of one second
    // starts without any walking.
    OrderBoxZoneTest() {
        config().SinkResourcesActivationDelay = 1.0f;
        config().SinkResourceAddStackDelay = 0.05f;
        AddBuildingRows("hut", {{{{"wood", 40, 0}}, 60}, {{{"stone", 5, 0}}, 60}});
        building_ = MakeBuilding("hut", 77);
        box_ = building_->OrderBox.Get();
        inventory().AddItem("wood", 40);
        player_ = MakePlayer(box_->transform()->position());
        Step();
    }
    // Reads the first line, the 40 wood of the current order.
    int32_t Delivered() const { return (*building_->CachedCurrentOrder)[0].currentAmount; }

    BuildingController* building_ = nullptr;
    OrderBox* box_ = nullptr;
    HarvesterController* player_ = nullptr;
};

TEST_F(OrderBoxZoneTest, NothingFlowsDuringTheActivationWaitThenItemsSink) {
    // Just short of the one-second wait; the 0.3 s below carry it past the end.
    StepSeconds(0.9);
    EXPECT_EQ(Delivered(), 0);
    EXPECT_GT(box_->GetActivationPerc(), 0.8f);
    StepSeconds(0.3);
    EXPECT_GT(Delivered(), 0);
    // Ample time: 40 items brought one by one, at most 0.05 s apart, need about 2 s.
    StepSeconds(5.0);
    EXPECT_EQ(Delivered(), 40);
    EXPECT_EQ(inventory().GetAmount("wood"), 0);
    EXPECT_TRUE(building_->isUpgradeOngoing());
}

TEST_F(OrderBoxZoneTest, APanelOrRunningRestartsTheWait) {
    StepSeconds(0.8);
    FakePanel panel;
    SceneCache::Instance().AddActivePanel(panel);
    Step();
    EXPECT_EQ(box_->GetActivationPerc(), 0.0f);
    SceneCache::Instance().RemoveActivePanel(panel);
    // Again just under a second. Had the panel merely paused the wait, the two stretches of 0.8 s
    // would have finished it.
    StepSeconds(0.8);
    // The flag alone stands for running; the player stays where it is, inside the zone.
    player_->GetNPCController()->isAccelerating = true;
    Step();
    EXPECT_EQ(box_->GetActivationPerc(), 0.0f);
    player_->GetNPCController()->isAccelerating = false;
    StepSeconds(0.9);
    EXPECT_EQ(Delivered(), 0);
}

TEST_F(OrderBoxZoneTest, AnotherBodyInTheZoneNeitherRestartsNorHoldsUpTheDeliveries) {
    StepSeconds(0.6);
    // An enemy (any body that is not the player) walks in and stays beside the player.
    engine::GameObject* other = Dormant("enemy", 0, box_->transform()->position());
    // Without gravity the body stays in the zone instead of falling out of it.
    other->AddComponent<engine::Rigidbody>()->SetUseGravity(false);
    other->AddComponent<engine::SphereCollider>()->SetRadius(0.5f);
    other->SetActive(true);
    Step();
    EXPECT_GT(box_->GetActivationPerc(), 0.5f) << "its arrival does not restart the wait";
    StepSeconds(6.0);
    EXPECT_EQ(Delivered(), 40);
}

TEST_F(OrderBoxZoneTest, ALockedOrderTakesNothing) {
    building_->OrderUnlockLevel = 4;
    // Three times the activation wait, so the lock is what holds the wood back.
    StepSeconds(3.0);
    EXPECT_EQ(Delivered(), 0);
    EXPECT_EQ(inventory().GetAmount("wood"), 40);
}

} // namespace
} // namespace game::testing
