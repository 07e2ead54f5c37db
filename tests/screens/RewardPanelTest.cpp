// The reward panel: its buttons, the drop and the skip, doubling by video or
// for free, granting on Continue, the icon bursts, the queue of rewards and
// the paid rewards that survive a kill.
#include <gtest/gtest.h>

#include "camp/buildings/BuildingHarvestController.h"
#include "camp/buildings/BuildingsSlotController.h"
#include "camp/dinos/DinoInventoryController.h"
#include "core/config/GameConfig.h"
#include "core/net/InternetConnectivityCheck.h"
#include "economy/ads/AdsUtils.h"
#include "economy/ads/MediationAdManager.h"
#include "economy/iap/IAPManager.h"
#include "engine/scene/Prefabs.h"
#include "engine/ui/UI.h"
#include "platform/ads/AdMediationStandIn.h"
#include "screens/rewards/RewardPanelController.h"
#include "tests/camp/CampFixture.h"

namespace game::testing {
namespace {

// Drives a reward panel built from its prefab on a bare canvas and checks what its buttons send to
// the inventory, the experience and the worker pool. The usual path is Show, OpenChest, then a
// click on Continue; the first two helpers assert the phase they end in, so a reward that stalls
// is caught at its step. Inventory and purchases live in shared managers and add up over the
// rewards of one test. The opening, the drop and the videos need frames, while the effects of a
// click are mostly read straight after it.
class RewardPanelTest : public CampTest {
protected:
    // The building sits in MakePanel because googletest's fatal assertions need a void function,
    // which a constructor is not. A fatal failure here also keeps the test body from running with
    // a null panel.
    RewardPanelTest() { MakePanel(); }
    // Own writes to a set reached by a static call, so without this reset a purchase could carry
    // into the next test and change its buttons.
    ~RewardPanelTest() override { IAPManager::ResetForTests(); }

    void MakePanel() {
        PrefabConfig::cache()["icon_prefab"] = {"icon_prefab"};
        canvas_ = engine::UI::CreateCanvas("Canvas")->gameObject();
        engine::GameObject* go = engine::Prefabs::Instantiate("reward_panel", canvas_->transform());
        ASSERT_NE(go, nullptr);
        panel_ = go->GetComponent<RewardPanelController>();
        Step();
    }
    RewardPanelController& panel() { return *panel_; }

    /// Shows a reward and waits for the panel to open.
    void Show(const std::vector<RewardMap>& rewards, bool canDouble = true,
              RewardPanelController::Callback done = {}) {
        panel().Reward(rewards, canDouble, std::move(done), 0.0f, true, "default");
        Step(2);
        ASSERT_EQ(panel().phase(), RewardPanelController::Phase::ChestShown);
    }
    /// Taps the chest open and waits until the rewards have dropped.
    void OpenChest() {
        // The same button speeds the drop up when pressed again, so one click alone lets the
        // animation run. Its event has fired by 0.7 seconds and a second reward has landed by 2.7,
        // so three seconds reach Ready.
        panel().OpenOrSpeedupButton->Click();
        StepSeconds(3);
        ASSERT_EQ(panel().phase(), RewardPanelController::Phase::Ready);
    }
    static bool Shown(const engine::Ref<engine::Button>& b) {
        return b && b->gameObject()->activeInHierarchy();
    }
    /// The buttons a player sees on the panel's row.
    std::string Buttons() {
        // The first two names carry a trailing space and the last does not: a lone free button
        // reads "free ", a lone Continue reads "continue".
        std::string out;
        if (Shown(panel().DoubleRVButton)) out += "x2 ";
        if (Shown(panel().DoubleFreeButton)) out += "free ";
        if (Shown(panel().ContinueButton)) out += "continue";
        return out;
    }
    /// Icon copies bursting from the panel, in its parent.
    int BurstIcons() const {
        int n = 0;
        // Copies are siblings of the panel, not its children. Copies left from an earlier burst
        // would count too, so the tests take the number after a single Continue.
        engine::Transform* parent = panel_->transform()->parent();
        for (int i = 0; i < parent->childCount(); ++i)
            n += parent->GetChild(i)->gameObject()->name() == "icon_prefab(Clone)";
        return n;
    }
    static void Own(std::string_view product) {
        IAPManager::purchasedNonConsumables().insert(std::string(product));
    }
    /// Online, with a rewarded video ready that plays to the end.
    void VideosReady() {
        // Connectivity is reported before the ads start, and consent is given before Initialise;
        // one step later the video has to be ready.
        engine::GameObject::Create("net")->AddComponent<InternetConnectivityCheck>()->internetAvailable =
            true;
        auto ads = MediationAdManager::Asset();
        ASSERT_TRUE(ads);
        ads->SetConsent(true).Initialise();
        Step();
        ASSERT_TRUE(ads->IsRewardedVideoReady());
    }
    static int32_t Held(std::string_view item) { return InventoryController::Instance().GetAmount(item); }

    engine::GameObject* canvas_ = nullptr;
    RewardPanelController* panel_ = nullptr;
};

TEST_F(RewardPanelTest, AnEmptyRewardStillLeadsOnAndRunsItsCallbackOnce) {
    int called = 0;
    Show({}, true, [&] { ++called; });
    OpenChest();
    EXPECT_TRUE(panel().spawnRewardComponents.empty());
    panel().ContinueButton->Click();
    // No step comes between the click and this check: the callback runs within Continue itself.
    EXPECT_EQ(called, 1);
    EXPECT_EQ(panel().phase(), RewardPanelController::Phase::Closed);
    EXPECT_TRUE(InventoryController::Instance().items().empty());
}

TEST_F(RewardPanelTest, NothingIsGrantedBeforeContinue) {
    Show({{"meat", 30}, {"xp", 20}});
    OpenChest();
    EXPECT_EQ(Held("meat"), 0);
    panel().ContinueButton->Click();
    EXPECT_EQ(Held("meat"), 30);
    EXPECT_EQ(PlayerLevelXPController::Instance().currentXP(), 20);
}

TEST_F(RewardPanelTest, TheDoubleButtonsFollowTheCallerAndTheAdvertRemoval) {
    Show({{"meat", 10}}, false);
    OpenChest();
    EXPECT_EQ(Buttons(), "continue");
    panel().ContinueButton->Click();

    Show({{"meat", 10}});
    OpenChest();
    EXPECT_EQ(Buttons(), "x2 continue");
    panel().ContinueButton->Click();

    Own(GameConfig::VIPNoAdsId);
    Show({{"meat", 10}});
    OpenChest();
    EXPECT_EQ(Buttons(), "free ") << "a free double left: taking it is the only way on";
    panel().DoubleFreeButton->Click();
    EXPECT_EQ(Buttons(), "continue");
    EXPECT_EQ(panel().unpackedRewards.at("meat"), 20);
    panel().ContinueButton->Click();
    // The three rounds add up: 10 not doubled, 10 with the double left untaken, and 20 doubled
    // make 40.
    EXPECT_EQ(Held("meat"), 40);

    Show({{"meat", 10}});
    OpenChest();
    EXPECT_EQ(Buttons(), "continue") << "VIP without a free double left: no double at all";
}

TEST_F(RewardPanelTest, ASkipBeforeTheDropEventPutsTheRewardsInPlace) {
    Show({{"meat", 10}, {"wood", 5}, {"stone", 5}});
    panel().OpenOrSpeedupButton->Click();
    // Pressed twice with no frame between, so the skip lands while the chest is still opening and
    // the drop event is yet to come.
    panel().OpenOrSpeedupButton->Click();
    EXPECT_TRUE(panel().isSpedUp);
    EXPECT_EQ(panel().phase(), RewardPanelController::Phase::Ready);
    StepSeconds(1); // the drop event comes and drops nothing
    // A landed reward sits in the list, is active and has full scale. The check comes after the
    // late event, which must not move or hide a widget the skip has already placed.
    for (const auto& [widget, id] : panel().spawnRewardComponents) {
        EXPECT_EQ(widget->transform()->parent(), panel().RewardComponentContainer.Get()) << id;
        EXPECT_TRUE(widget->activeSelf()) << id;
        EXPECT_EQ(widget->transform()->localScale().x, 1.0f) << id;
    }
    EXPECT_FALSE(panel().RewardComponentContainerLastObjects[0]->activeSelf());
}

TEST_F(RewardPanelTest, TheDropMovesEachRewardFromTheChestIntoTheList) {
    Show({{"meat", 10}, {"wood", 5}});
    panel().OpenOrSpeedupButton->Click();
    StepSeconds(0.7); // the reward animation's event has fired; the second reward waits its turn
    // This refers into the panel's vector and is read again after more frames, so rewards must not
    // be added or replaced between the checks.
    const auto& second = panel().spawnRewardComponents.at(1).first;
    EXPECT_EQ(second->transform()->parent(), panel().DropFromSpawnPivot.Get());
    EXPECT_FALSE(second->activeSelf());
    StepSeconds(2);
    EXPECT_EQ(second->transform()->parent(), panel().RewardComponentContainer.Get());
    EXPECT_EQ(panel().RewardComponentContainer->GetChild(panel().RewardComponentContainer->childCount() - 1),
              panel().RewardComponentContainerLastObjects[0]->transform())
        << "the placeholder stays last";
}

TEST_F(RewardPanelTest, ItemsBurstAtMostTenIconsEach) {
    Show({{"meat", 3}, {"wood", 25}});
    OpenChest();
    panel().ContinueButton->Click();
    // Meat gives 3 icons and wood, capped, 10 of its 25: 13 together.
    EXPECT_EQ(BurstIcons(), 13);
}

TEST_F(RewardPanelTest, OnlyTheFirstFortyOneComponentsBurst) {
    Show({{"meat", 1}});
    OpenChest();
    // 42 widgets of an item that the table does not hold burst ten icons each, up to 41 of them.
    for (int i = 0; i < 41; ++i) {
        engine::GameObject* extra =
            engine::UI::CreateElement("extra", panel().RewardComponentContainer.Get());
        panel().spawnRewardComponents.emplace_back(engine::Ref<engine::GameObject>(extra), "wood");
    }
    panel().spawnRewardComponents.front().second = "wood";
    panel().unpackedRewards.clear();
    panel().ContinueButton->Click();
    // Without the limit on components the 42 widgets would give 420 icons; 410 shows that one was
    // left out.
    EXPECT_EQ(BurstIcons(), 41 * 10);
}

TEST_F(RewardPanelTest, DoublingLeavesExperienceAndStillGivesOneWorker) {
    int called = 0;
    const size_t pooled = BuildingsSlotController::Instance().GetWorkerPool().size();
    Show({{"xp", 20}, {"meat", 5}, {"worker", 1}}, true, [&] { ++called; });
    OpenChest();
    panel().GetDoubleReward();
    EXPECT_EQ(panel().unpackedRewards.at("xp"), 20);
    EXPECT_EQ(panel().unpackedRewards.at("meat"), 10);
    EXPECT_EQ(panel().unpackedRewards.at("worker"), 2);
    panel().ContinueButton->Click();
    EXPECT_EQ(called, 1) << "the first call's callback, once";
    EXPECT_EQ(PlayerLevelXPController::Instance().currentXP(), 20);
    // The table says 2 workers after doubling, yet the pool grows by one: the doubled count is not
    // what gets granted.
    EXPECT_EQ(BuildingsSlotController::Instance().GetWorkerPool().size(), pooled + 1)
        << "one worker, pooled: there is no keep";
}

TEST_F(RewardPanelTest, AWorkerTheKeepCannotSeatGoesToThePool) {
    auto& slots = data().BuildingSlotData.GetOrAdd("keep");
    slots.BuildingId = "keep";
    // A single slot, so the first worker fills the keep and the second finds no place.
    slots.SlotData = {{0, SlotData{0, 0, 0}}};
    // Made inactive so that the component has its Id before SetActive wakes it; 501 is the number
    // GetAssignedWorkers is later asked with.
    engine::GameObject* go = Dormant("keep", 501);
    go->AddComponent<BuildingHarvestController>()->Id = "keep";
    go->SetActive(true);
    Step();
    BuildingsSlotController& pool = BuildingsSlotController::Instance();
    auto reward = [&] {
        Show({{"worker", 1}});
        OpenChest();
        panel().ContinueButton->Click();
    };
    reward();
    EXPECT_EQ(pool.GetAssignedWorkers("keep", 501).size(), 1u) << "a free slot seats it";
    EXPECT_TRUE(pool.GetWorkerPool().empty());
    reward();
    EXPECT_EQ(pool.GetAssignedWorkers("keep", 501).size(), 1u);
    EXPECT_EQ(pool.GetWorkerPool().size(), 1u) << "the full keep leaves it in the pool";
}

TEST_F(RewardPanelTest, AVideoThatEndsAfterContinueDoublesNothing) {
    VideosReady();
    // Held keeps the video's end back until ReleaseHeld, which lets the test put Continue and a
    // new reward in between.
    game_.standIns().ads->Deliveries().SetMode(platform::Delivery::Held);
    Show({{"meat", 10}});
    OpenChest();
    panel().DoubleRVButton->Click();
    Step();
    panel().ContinueButton->Click();
    Show({{"wood", 4}});
    game_.standIns().ads->Deliveries().ReleaseHeld();
    Step(3);
    // Without this check the next one would also pass if the video had never ended.
    ASSERT_EQ(AdsUtils::GetTotalRVCount(), 1) << "the video did end";
    EXPECT_EQ(panel().unpackedRewards.at("wood"), 4) << "the late video does not double the next reward";
    EXPECT_EQ(Held("meat"), 10);
}

TEST_F(RewardPanelTest, ADoubleByVideoReplacesTheRewardsInPlace) {
    VideosReady();
    Show({{"meat", 10}});
    OpenChest();
    panel().DoubleRVButton->Click();
    Step(3);
    EXPECT_EQ(panel().unpackedRewards.at("meat"), 20);
    EXPECT_EQ(Buttons(), "continue");
    // The phase stays Ready: the doubled rewards take their places without a second chest or drop.
    EXPECT_EQ(panel().phase(), RewardPanelController::Phase::Ready);
    EXPECT_EQ(AdsUtils::GetTotalRVCount(), 1);
}

TEST_F(RewardPanelTest, ASecondRewardWaitsForTheFirstsContinue) {
    int first = 0;
    int second = 0;
    Show({{"meat", 10}}, true, [&] { ++first; });
    panel().Reward(
        std::vector<RewardMap>{{"wood", 3}}, false, [&] { ++second; }, 0.0f, true, "epic");
    EXPECT_EQ(panel().queuedCount(), 1u);
    OpenChest();
    EXPECT_EQ(panel().unpackedRewards.at("meat"), 10) << "the shown reward is not replaced";
    panel().ContinueButton->Click();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    // No call is made here: Continue on the first reward brings up the second by itself within two
    // frames.
    Step(2);
    EXPECT_EQ(panel().phase(), RewardPanelController::Phase::ChestShown);
    EXPECT_EQ(panel().chest3DId, "epic");
    OpenChest();
    panel().ContinueButton->Click();
    EXPECT_EQ(second, 1);
    EXPECT_EQ(Held("meat"), 10);
    EXPECT_EQ(Held("wood"), 3);
}

TEST_F(RewardPanelTest, APaidRewardKilledOnThePanelComesBackAndIsGrantedOnce) {
    // A static call, unlike Reward: it reaches the panel itself and keeps a record that
    // PendingPaidRewards can read after a restart.
    RewardPanelController::RewardPaid({{"hc_item", 50}}, false, nullptr, 0.0f, true, "epic");
    Step(2);
    ASSERT_EQ(panel().phase(), RewardPanelController::Phase::ChestShown);
    game_.Restart(); // killed before Continue
    ASSERT_EQ(RewardPanelController::PendingPaidRewards().size(), 1u);
    // The restart ends the scene that panel_ belonged to, so the panel is built anew before it is
    // used. No reward is passed in: the new panel takes the pending one itself, chest id included.
    MakePanel();
    Step(2);
    ASSERT_EQ(panel().phase(), RewardPanelController::Phase::ChestShown);
    EXPECT_EQ(panel().chest3DId, "epic");
    OpenChest();
    panel().ContinueButton->Click();
    EXPECT_EQ(Held("hc_item"), 50);
    EXPECT_TRUE(RewardPanelController::PendingPaidRewards().empty());
    // The second restart shows that the removal was saved too, and not just made in memory.
    game_.Restart();
    MakePanel();
    Step(2);
    EXPECT_EQ(panel().phase(), RewardPanelController::Phase::Closed) << "granted once";
    EXPECT_EQ(Held("hc_item"), 50);
}

} // namespace
} // namespace game::testing
