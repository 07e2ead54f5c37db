// The pay-to-act widgets of the chests, the boost pickups and the meat pickups:
// which button each offers, what each payment charges and grants, and that a
// payment is taken only while its object can still grant.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/save/Database.h"
#include "economy/chests/ChestBootSpawnController.h"
#include "economy/chests/ChestController.h"
#include "economy/chests/ChestRVController.h"
#include "economy/chests/RVMeatController.h"
#include "engine/object/Find.h"
#include "engine/object/Lifetime.h"
#include "engine/physics/SphereCollider.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "screens/rewards/RewardPanelController.h"
#include "tests/ui/PayToActFixture.h"
#include "ui/widgets/BoostContextUI.h"
#include "ui/widgets/ChestContextUIs.h"
#include "ui/widgets/MeatRVContextUI.h"

namespace game::testing {
namespace {

// Adds builders for widgets, pickups and chests to the pay-to-act fixture. The order matters:
// MakeWidget makes the container, AddButton and AddText hang parts under it, and only then does
// Setup tie the widget to its object. The player stands at the origin, so a pickup's position is
// also its offset from the player.
class ChestWidgetsTest : public PayToActFixture {
protected:
    ChestWidgetsTest() { MakePlayer({0, 0, 0}); }

    /// A widget of type T with a container and the named buttons and labels under it.
    template <class T>
    T* MakeWidget() {
        engine::GameObject* go = engine::GameObject::Create("widget");
        T* widget = go->AddComponent<T>();
        widget->Container = engine::Ref<engine::GameObject>(Child(go, "Container"));
        return widget;
    }
    engine::Ref<engine::Button> AddButton(ContextUI& widget, const std::string& name) {
        engine::GameObject* go = Child(widget.Container.Get(), name);
        return engine::Ref<engine::Button>(go->AddComponent<engine::Button>());
    }
    engine::Ref<engine::Text> AddText(ContextUI& widget, const std::string& name) {
        engine::GameObject* go = Child(widget.Container.Get(), name);
        return engine::Ref<engine::Text>(go->AddComponent<engine::Text>());
    }
    // A missing button counts as not shown. It reads the button's own active flag, so a button in
    // a hidden container can still count as shown.
    static bool Shown(const engine::Ref<engine::Button>& button) { return button && button->gameObject()->activeSelf(); }
    static engine::GameObject* Pickup(engine::Vector3 at = {1, 0, 1}) {
        engine::GameObject* go = engine::GameObject::Create("pickup");
        go->transform()->SetPosition(at);
        return go;
    }
    AttackBoostContextUI* AttackWidget(engine::GameObject* pickup) {
        auto* widget = MakeWidget<AttackBoostContextUI>();
        widget->RVButton = AddButton(*widget, "Video");
        widget->HCButton = AddButton(*widget, "Gems");
        widget->HCCost = AddText(*widget, "Cost");
        // Comes after the parts are assigned: Setup writes the price into HCCost, which a test
        // reads right after this returns.
        widget->Setup(pickup, nullptr, ContextUIMap{});
        return widget;
    }
    /// A dropped video chest with 50 wood, paid as given.
    static ChestRVController* Chest(bool free, bool hc) {
        // Built inactive so that the payment flags and the fixed reward are in place before the
        // chest wakes; with the dynamic resources off, the reward can be compared with an exact 50
        // wood.
        engine::GameObject* go = Dormant("chest", 0);
        auto* chest = go->AddComponent<ChestRVController>();
        chest->GuaranteeResources = {{"wood", 50}};
        chest->AddDyanmicResources = false;
        chest->IsFree = free;
        chest->IsHC = hc;
        go->SetActive(true);
        return chest;
    }
    RVChestContextUI* ChestWidget(ChestRVController* chest) {
        auto* widget = MakeWidget<RVChestContextUI>();
        widget->IdleContainer = engine::Ref<engine::GameObject>(Child(widget->Container.Get(), "Idle"));
        widget->ActiveContainer = engine::Ref<engine::GameObject>(Child(widget->Container.Get(), "Active"));
        widget->RVButton = AddButton(*widget, "Video");
        widget->FreeButton = AddButton(*widget, "Free");
        widget->HCButton = AddButton(*widget, "Gems");
        widget->Setup(chest->gameObject(), nullptr, ContextUIMap{});
        return widget;
    }
    static int32_t Pending() { return static_cast<int32_t>(RewardPanelController::PendingPaidRewards().size()); }
    static void BecomeVIP() { IAPManager::purchasedNonConsumables().insert(std::string(GameConfig::VIPNoAdsId)); }
};

// Walks the price of 40 from both sides: 39 gems open the store and leave gems and pickup alone,
// one more gem makes the charge possible and leaves 0.
TEST_F(ChestWidgetsTest, ABoostForGemsChargesOnlyWhenTheyAreHeldAndTakesThePickup) {
    engine::Ref<engine::GameObject> pickup(Pickup());
    AttackBoostContextUI* widget = AttackWidget(pickup.Get());
    EXPECT_EQ(widget->HCCost->text(), "40");
    inventory().AddItem("hc_item", 39);
    widget->OnHC();
    EXPECT_EQ(storeOpenings_, 1) << "39 gems: the store at its gem packs";
    EXPECT_EQ(inventory().GetAmount("hc_item"), 39);
    EXPECT_TRUE(pickup);
    EXPECT_FALSE(ChestBootSpawnController::IsAttackBoostActive());
    inventory().AddItem("hc_item", 1);
    widget->OnHC();
    EXPECT_EQ(inventory().GetAmount("hc_item"), 0);
    EXPECT_EQ(GemSpendings(), std::vector<std::string>{"hcAttackBoost 40"});
    EXPECT_FLOAT_EQ(*ChestBootSpawnController::AttackBoostTime, 180.0f);
    EXPECT_FALSE(pickup);
    // Gems for another boost are on hand, so the refusal can only come from the missing pickup;
    // the time staying at 180 s rather than 360 s shows nothing was added.
    inventory().AddItem("hc_item", 40);
    widget->OnHC();
    EXPECT_EQ(inventory().GetAmount("hc_item"), 40) << "the pickup is gone: a second tap charges nothing";
    EXPECT_FLOAT_EQ(*ChestBootSpawnController::AttackBoostTime, 180.0f);
}

TEST_F(ChestWidgetsTest, ABoostWidgetShowsNearItsPickupWithTheVideoOrForAVipTheGems) {
    for (bool vip : {false, true}) {
        // The purchase stays for the rest of the test, so the case without it has to run first.
        if (vip) BecomeVIP();
        AttackBoostContextUI* near = AttackWidget(Pickup({1, 0, 2}));   // 1 + 4 < 7
        AttackBoostContextUI* far = AttackWidget(Pickup({2, 0, 2}));    // 8: not below 7
        near->UpdateContextUI();
        far->UpdateContextUI();
        EXPECT_TRUE(near->Container->activeSelf()) << vip;
        EXPECT_FALSE(far->Container->activeSelf()) << vip;
        EXPECT_EQ(Shown(near->RVButton), !vip);
        EXPECT_EQ(Shown(near->HCButton), vip);
    }
}

TEST_F(ChestWidgetsTest, AFailedVideoGrantsNothingAndAWatchedOneGrantsTheHarvestBoost) {
    VideoPlaysTo(platform::AdScript::RewardedOutcome::ClosedEarly);
    engine::Ref<engine::GameObject> pickup(Pickup());
    auto* widget = MakeWidget<HarvestBoostContextUI>();
    widget->RVButton = AddButton(*widget, "Video");
    widget->Setup(pickup.Get(), nullptr, ContextUIMap{});
    widget->OnRV();
    Step(3);
    EXPECT_EQ(VideosShown(), 1u);
    EXPECT_TRUE(pickup) << "closed early: the pickup stays";
    EXPECT_FALSE(ChestBootSpawnController::IsHarvestBoostActive());
    // The pickup and widget of the failed try are used again, which shows that a video closed
    // early leaves them ready for another tap.
    game_.standIns().ads->script.rewardedOutcome = platform::AdScript::RewardedOutcome::Watched;
    StepSeconds(1);
    widget->OnRV();
    Step(3);
    EXPECT_FLOAT_EQ(*ChestBootSpawnController::HarvestBoostTime, 180.0f);
    EXPECT_FALSE(pickup);
}

TEST_F(ChestWidgetsTest, TheMeatWidgetShowsItsAmountShortAndGrantsTheAmountOfThePaymentsLevel) {
    DataLoader& sheets = data();
    ASSERT_EQ(sheets.GetStoreData("meat_pack_0")->rewardAmount, 10);
    // The amount is the pack's 10 times the level's multiplier: 10 * 150 = 1500, written as +1.5K,
    // in the first row, and 10 * 99 = 990 in the second.
    sheets.LevelXPData[0].MeatMultiplier = 150;
    sheets.LevelXPData[1].MeatMultiplier = 99;
    BecomeVIP();
    engine::GameObject* go = Pickup();
    go->AddComponent<RVMeatController>();
    auto* widget = MakeWidget<MeatRVContextUI>();
    widget->Amount = AddText(*widget, "Amount");
    widget->RVButton = AddButton(*widget, "Video");
    widget->HCButton = AddButton(*widget, "Gems");
    widget->Setup(go, nullptr, ContextUIMap{});
    EXPECT_EQ(widget->Amount->text(), "+1.5K");
    EXPECT_TRUE(Shown(widget->HCButton)) << "VIP: gems";
    EXPECT_FALSE(Shown(widget->RVButton));
    // The level changes after Setup wrote the label. The payment below must work the amount out
    // again, granting 990 and not the 1500 of the old level.
    SetPlayerLevel(1);
    inventory().AddItem("hc_item", 50);
    widget->OnHC();
    EXPECT_EQ(inventory().GetAmount("hc_item"), 30) << "the row's price, 20";
    // An assert, since the next line indexes the first entry, which does not exist if the list is
    // empty.
    ASSERT_EQ(Pending(), 1) << "saved with the charge";
    EXPECT_EQ(RewardPanelController::PendingPaidRewards()[0].rewards.at("meat"), 990) << "the new level's amount";
    widget->OnHC();
    EXPECT_EQ(inventory().GetAmount("hc_item"), 30) << "used: a second tap charges nothing";
    EXPECT_EQ(Pending(), 1);
}

TEST_F(ChestWidgetsTest, EachChestShowsOnlyItsOwnPayment) {
    struct Case {
        bool free, hc;
        const char* shown;
    };
    // Free wins over gems when both flags are set, and a chest with neither flag asks for a video.
    for (const Case& c : {Case{true, false, "Free"}, Case{true, true, "Free"}, Case{false, true, "Gems"},
                          Case{false, false, "Video"}}) {
        RVChestContextUI* widget = ChestWidget(Chest(c.free, c.hc));
        std::vector<std::string> shown;
        for (const auto& b : {widget->RVButton, widget->FreeButton, widget->HCButton})
            if (Shown(b)) shown.push_back(b->gameObject()->name());
        // Comparing the whole list catches a second visible button as well as a missing one.
        EXPECT_EQ(shown, std::vector<std::string>{c.shown}) << c.free << c.hc;
    }
}

TEST_F(ChestWidgetsTest, TheChestWidgetAsksForThePaymentOnlyOnceTheChestHasLandedAndThePlayerStandsBy) {
    ChestRVController* chest = Chest(false, false);
    auto* trigger = chest->gameObject()->AddComponent<engine::SphereCollider>();
    trigger->SetRadius(1.0f);
    trigger->SetIsTrigger(true);
    chest->Interactable = false;  // still dropping
    RVChestContextUI* widget = ChestWidget(chest);
    for (bool landed : {false, true}) {
        chest->Interactable = landed;
        // The test moves neither the player nor the chest between the passes, so only Interactable
        // differs: standing by is not enough on its own, and an overlap that began during the drop
        // still counts after the landing. The steps give the trigger time to report.
        StepSeconds(0.1);
        widget->UpdateContextUI();
        EXPECT_EQ(chest->IsPlayerActivated(), landed);
        EXPECT_EQ(widget->ActiveContainer->activeSelf(), landed);
        EXPECT_EQ(widget->IdleContainer->activeSelf(), !landed);
        EXPECT_TRUE(widget->IsVisible());
    }
}

TEST_F(ChestWidgetsTest, AFreeChestOpensWithoutAVideoOrGems) {
    // Enough gems are held for a charge to show up in the balance if the free path took one.
    inventory().AddItem("hc_item", 100);
    engine::Ref<ChestRVController> chest(Chest(true, false));
    RVChestContextUI* widget = ChestWidget(chest.Get());
    widget->OnFree();
    EXPECT_FALSE(chest);
    EXPECT_EQ(VideosShown(), 0u);
    EXPECT_EQ(inventory().GetAmount("hc_item"), 100);
    EXPECT_EQ(Pending(), 0) << "not a paid reward";
}

TEST_F(ChestWidgetsTest, AGemChestChargesOnceAndSavesItsRewardWithTheCharge) {
    // Twice the price of 40, so the second tap could afford a charge and is stopped only by the
    // chest being taken.
    inventory().AddItem("hc_item", 80);
    engine::Ref<ChestRVController> chest(Chest(false, true));
    RVChestContextUI* widget = ChestWidget(chest.Get());
    widget->OnHC();
    widget->OnHC();
    EXPECT_EQ(inventory().GetAmount("hc_item"), 40) << "the second tap finds the chest taken";
    EXPECT_EQ(GemSpendings(), std::vector<std::string>{"hcRvChest 40"});
    ASSERT_EQ(Pending(), 1);
    const PendingPaidReward pending = RewardPanelController::PendingPaidRewards()[0];
    EXPECT_EQ(pending.rewards.at("wood"), 50);
    EXPECT_FALSE(pending.canDouble) << "a paid gem chest is not doubled";
    // The reward has to be stored together with the charge, otherwise a quit before it is claimed
    // would cost the gems for nothing.
    EXPECT_TRUE(Database::Instance().IsSaved(RewardPanelController::kPendingPaidKey));
    EXPECT_FALSE(chest);
}

// The video ends after the chest went (a harvest drop replaced it): nothing is granted.
TEST_F(ChestWidgetsTest, AVideoThatEndsAfterItsChestWentGrantsNothing) {
    VideoPlaysTo(platform::AdScript::RewardedOutcome::Watched);
    // The open-chest task serves as the counter: taking the chest would raise its progress, which
    // the last check can read after the chest object is gone.
    data().TaskData[0] = {TaskData{TaskType::OpenChest, 5, 0, std::nullopt}};
    TaskController::Instance().QueueTasksForLevel(0);
    ChestRVController* chest = Chest(false, false);
    RVChestContextUI* widget = ChestWidget(chest);
    widget->OnRV();
    // The destruction falls between the tap and the steps in which the video ends, so the video's
    // result arrives with no chest left to pay out.
    engine::Destroy(chest->gameObject());
    Step(3);
    EXPECT_EQ(VideosShown(), 1u);
    EXPECT_EQ((*TaskController::Instance().OngoingTasks)[0].Progress, 0) << "no chest was taken";
}

TEST_F(ChestWidgetsTest, TheProduceChestPointerShowsOnlyForAChestInsideTheHealedLandNotYetOpened) {
    MakeCircle(10.0f);
    const std::vector<std::pair<engine::Vector3, bool>> cases = {{{3, 0, 0}, true}, {{8, 0, 0}, false}};
    for (const auto& [at, inside] : cases) {
        engine::GameObject* go = Dormant("produce_chest", 0, at);
        auto* chest = go->AddComponent<ChestRandomProduceController>();
        go->SetActive(true);
        auto* widget = MakeWidget<ChestContextUI>();
        widget->ShowOnlyInsideHealedLand = true;
        widget->Setup(go, nullptr, ContextUIMap{});
        EXPECT_EQ(widget->ShowContainer(), inside) << at.x;
        // Only the first case proves that opening hides the pointer: at x = 3 it was showing until
        // Reward, while at x = 8 it was hidden all along.
        chest->Reward(false);
        EXPECT_FALSE(widget->ShowContainer()) << "opened";
    }
}

} // namespace
} // namespace game::testing
