// The building and order widgets: what they show in each state, and their buttons.
#include "camp/orders/OrderComponent.h"
#include "core/net/InternetConnectivityCheck.h"
#include "core/save/Database.h"
#include "economy/ads/MediationAdManager.h"
#include "economy/iap/IAPManager.h"
#include "platform/ads/AdMediationStandIn.h"
#include "platform/analytics/AnalyticsSdkStandIn.h"
#include "world/camera/CameraHighlightController.h"
#include "engine/scene/Prefabs.h"
#include "engine/util/Clock.h"
#include "tests/camp/CampFixture.h"
#include "ui/widgets/BuildingInfoContextUI.h"
#include "ui/widgets/OrderContextUI.h"

namespace game::testing {
namespace {

// Creates a widget from a template and attaches it to an object, with the same template id in both
// places of the map. Returns null when the template cannot be instantiated; otherwise the created
// object must carry a W, which is used straight away.
template <class W>
W* MakeWidget(const char* templateId, engine::GameObject* attached) {
    engine::GameObject* go = engine::Prefabs::Instantiate(templateId);
    if (go == nullptr) return nullptr;
    W* widget = go->GetComponent<W>();
    widget->Setup(attached, nullptr, ContextUIMap{templateId, templateId});
    return widget;
}

// An empty reference counts as not shown, and so does an object that is active itself but has an
// inactive parent.
bool Shown(const engine::Ref<engine::GameObject>& o) { return o && o->activeInHierarchy(); }

/// Online, with the advert SDK started (it loads the first video, which plays to
/// `outcome`), and analytics started.
void VideosReady(support::GameHarness& game, platform::AdScript::RewardedOutcome outcome) {
    engine::GameObject::Create("net")->AddComponent<InternetConnectivityCheck>()->internetAvailable = true;
    auto ads = MediationAdManager::Asset();
    // ASSERT_TRUE returns from this helper alone, and compiles here because the helper returns
    // void. The calling test carries on after such a failure.
    ASSERT_TRUE(ads);
    // The outcome is set before Initialise, which loads the first video; the frame stepped
    // afterwards lets that load arrive before readiness is checked.
    game.standIns().ads->script.rewardedOutcome = outcome;
    ads->SetConsent(true).Initialise();
    game.StepFrames(1);
    ASSERT_TRUE(ads->IsRewardedVideoReady());
    game.standIns().analytics->Initialize();
}

/// The placements of the rewarded videos shown so far.
std::vector<std::string> VideoPlacements(support::GameHarness& game) {
    std::vector<std::string> out;
    for (const auto& call : game.standIns().ads->Calls()) {
        if (call.name == "ShowRewardedAd") out.push_back(call.args.at(1));
    }
    return out;
}

/// The gem spendings reported so far, as "currency amount".
std::vector<std::string> GemSpendings(support::GameHarness& game) {
    std::vector<std::string> out;
    for (const auto& call : game.standIns().analytics->Calls()) {
        // For example, the arguments "sink", "hcBuildingSkipWait", "50" become "hcBuildingSkipWait
        // 50". Events that are not sinks are left out.
        if (call.name == "ResourceEvent" && call.args.at(0) == "sink") out.push_back(call.args.at(1) + " " + call.args.at(2));
    }
    return out;
}
// The same test for a reference to a component, made on the object that holds it.
template <class T>
bool Shown(const engine::Ref<T>& c) {
    return c && c->gameObject()->activeInHierarchy();
}

// Sets up building 88 with two levels, a player two units from its order box and an info widget
// attached to that box. The tests change the building or the player and then mostly call
// UpdateContextUI themselves, so what they check does not depend on when a frame updates the
// widget.
class BuildingWidgetTest : public CampTest {
protected:
    BuildingWidgetTest() {
        AddBuildingRows("hut", {{{{"wood", 40, 0}, {"stone", 20, 0}}, 600}, {{{"stone", 5, 0}}, 60}});
        building_ = MakeBuilding("hut", 88);
        // The building has to exist first, because the player is placed relative to its order box.
        // Being near is what lets the widget show.
        player_ = MakePlayer(building_->OrderBox->transform()->position() + engine::Vector3(0, 0, -2));
        widget_ = MakeWidget<BuildingInfoContextUI>("building_info_context_ui", building_->OrderBox->gameObject());
        Step();
    }
    // The purchases are static and outlive the test, so a VIP entry left behind would change the
    // buttons in the tests that follow.
    ~BuildingWidgetTest() override { IAPManager::ResetForTests(); }

    /// Puts the building in construction with `seconds` left and updates the widget.
    void Building(float seconds) {
        // Sets the construction state directly instead of filling the order, so a test can choose
        // any time left, and can start the next construction while its order is still empty.
        building_->SetIsUpgradeOngoing(true);
        building_->SetUpgradeEndTime(engine::Clock::Now().AddSeconds(seconds));
        widget_->UpdateContextUI();
    }

    BuildingController* building_ = nullptr;
    HarvesterController* player_ = nullptr;
    BuildingInfoContextUI* widget_ = nullptr;
};

TEST_F(BuildingWidgetTest, WaitingForTheOrderItShowsTheMissingLinesAndWhatTheLevelGrants) {
    ASSERT_NE(widget_, nullptr);
    widget_->UpdateContextUI();
    EXPECT_TRUE(Shown(widget_->Container));
    ASSERT_EQ(widget_->OrderComponents.size(), 2u);
    EXPECT_EQ(widget_->OrderComponents[0]->AmountText->text(), "40");
    EXPECT_EQ(widget_->RewardItemComponents.size(), 1u);
    EXPECT_TRUE(Shown(widget_->XPUpgradeContainer));
    EXPECT_EQ(widget_->XPUpgradeText->text(), "+10");
    EXPECT_FALSE(Shown(widget_->ConstructionContainer));

    // No UpdateContextUI follows: the change to the order must itself reach the widget and drop
    // the filled wood line, leaving stone at index 0.
    building_->AddToOrder("wood", 40);  // the line leaves the widget
    EXPECT_EQ(widget_->OrderComponents.size(), 1u);
    EXPECT_EQ(widget_->OrderComponents[0]->ItemId, "stone");
}

TEST_F(BuildingWidgetTest, FarFromThePlayerItHides) {
    player_->transform()->SetPosition({100, 0, 100});
    widget_->UpdateContextUI();
    EXPECT_FALSE(Shown(widget_->Container));
}

TEST_F(BuildingWidgetTest, ComingNearWhileACameraSequencePlaysItWaitsForTheSequenceToEnd) {
    // The widget is first hidden by distance. Without this step it would still be showing from the
    // fixture's near position, and the test would cover hiding an open widget instead of delaying
    // one that is about to open.
    player_->transform()->SetPosition({100, 0, 100});
    widget_->UpdateContextUI();
    auto* highlight = engine::GameObject::Create("highlight")->AddComponent<CameraHighlightController>();
    // The blocker is identified by this pointer, so RemoveBlocker below has to be given the same
    // one.
    highlight->AddBlocker(this);
    player_->transform()->SetPosition(building_->OrderBox->transform()->position());
    widget_->UpdateContextUI();
    EXPECT_FALSE(Shown(widget_->Container));
    highlight->RemoveBlocker(this);
    widget_->UpdateContextUI();
    EXPECT_TRUE(Shown(widget_->Container));
}

TEST_F(BuildingWidgetTest, TheConstructionButtonsFollowTheTimeLeft) {
    // The limit is exclusive for the video: 300 s still offers gems, 299 s offers the video, or
    // the free button to a VIP owner. No advert is loaded in this test, so the video button
    // follows the time and the VIP purchase alone.
    config().ConstructionRVSkipSeconds = 300;
    const struct {
        float seconds;
        bool vip, buttons, gems, video, free, complete;
        const char* description;
    } cases[] = {
        {400, false, true, true, false, false, false, "UI.Label.UnderConstruction"},
        {300, false, true, true, false, false, false, "UI.Label.UnderConstruction"},
        {299, false, true, false, true, false, false, "UI.Label.UnderConstruction"},
        {299, true, true, false, false, true, false, "UI.Label.UnderConstruction"},
        {60, false, false, false, true, false, false, "UI.Label.UnderConstruction"},
        {0, false, true, false, false, false, true, "UI.Label.ConstructionComplete"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.seconds << (c.vip ? " vip" : ""));
        // Clears the purchase of the case before; otherwise the cases after the VIP one would see
        // the free button instead of the video.
        IAPManager::ResetForTests();
        if (c.vip) IAPManager::purchasedNonConsumables().insert(std::string(GameConfig::VIPNoAdsId));
        Building(c.seconds);
        EXPECT_TRUE(Shown(widget_->ConstructionContainer));
        EXPECT_FALSE(Shown(widget_->OrderComponentParent));
        // The container is checked through the hierarchy and the buttons by their own flag,
        // because the two can differ: at 60 s the container is hidden while the video button
        // inside it is still flagged active.
        EXPECT_EQ(Shown(widget_->ConstructionButtonContainer), c.buttons);
        EXPECT_EQ(widget_->ConstructionSkipButtonHC->gameObject()->activeSelf(), c.gems);
        EXPECT_EQ(widget_->ConstructionSkipButtonRV->gameObject()->activeSelf(), c.video);
        EXPECT_EQ(widget_->ConstructionSkipButtonFree->gameObject()->activeSelf(), c.free);
        EXPECT_EQ(widget_->ConstructionCompleteButton->gameObject()->activeSelf(), c.complete);
        EXPECT_EQ(widget_->constructionDescriptionLoca, c.description);
    }
}

TEST_F(BuildingWidgetTest, TheGemSkipOfTheWaitCostsByTheTimeLeft) {
    const struct {
        float seconds;
        int32_t gems;
    } cases[] = {{3600, 50}, {600, 20}, {21600, 300}, {0, 20}};
    // The cases fit a price of 50 gems an hour with a minimum of 20: six hours cost 300, while 600
    // s would come to about 8 and are raised to 20, as is a wait of 0 s.
    for (const auto& c : cases) EXPECT_EQ(widget_->GetConstructionSkipHCCost(c.seconds), c.gems) << c.seconds;
    Building(303);
    EXPECT_EQ(widget_->ConstructionTimerText->text(), "05m 03s");
}

TEST_F(BuildingWidgetTest, TheTimerIsRewrittenWhenTheWholeSecondsMoveOrAnotherHandWroteIt) {
    const struct {
        float seconds;
        const char* writtenMeanwhile;  // set on the label before the update; null: nothing
        const char* shown;
    } cases[] = {
        {0.3f, nullptr, "00s"},  // the first write, at zero whole seconds
        {303, nullptr, "05m 03s"},
        {302.6f, nullptr, "05m 03s"},
        {303, "", "05m 03s"},
        {303, "later", "05m 03s"},
        {302, nullptr, "05m 02s"},
        {3725, nullptr, "01h 02m"},
    };
    // The cases share one widget, and each starts from the text and the seconds left by the one
    // before, so their order matters. 302.6 s still reads 05m 03s, which fits rounding to the
    // nearest second. The two cases at 303 s with a foreign text keep the same second, so the
    // label itself has to be compared to notice the change. From an hour on the seconds are
    // dropped: 3725 s is 01h 02m.
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.seconds << " " << (c.writtenMeanwhile ? c.writtenMeanwhile : "-"));
        if (c.writtenMeanwhile) widget_->ConstructionTimerText->SetText(c.writtenMeanwhile);
        Building(c.seconds);
        EXPECT_EQ(widget_->ConstructionTimerText->text(), c.shown);
    }
}

TEST_F(BuildingWidgetTest, CompleteAndGemSkipFinishTheConstruction) {
    Building(0);
    widget_->ConstructionCompleteButton->Click();
    EXPECT_EQ(building_->level, 1);
    EXPECT_FALSE(building_->isUpgradeOngoing());

    Building(3600);
    inventory().AddItem("hc_item", 49);  // with the first level's 2: 51 held, 50 asked
    widget_->ConstructionSkipButtonHC->Click();
    EXPECT_EQ(building_->level, 2);
    // One gem is left of the 51 after paying 50, and the second level grants 2 more, which makes
    // 3.
    EXPECT_EQ(inventory().GetAmount("hc_item"), 51 - 50 + 2);
}

TEST_F(BuildingWidgetTest, AVideoSkipsTheWaitOnlyWhenWatchedToTheEnd) {
    using Outcome = platform::AdScript::RewardedOutcome;
    const struct {
        Outcome outcome;
        int32_t level;
    } cases[] = {{Outcome::ClosedEarly, 0}, {Outcome::DisplayFailed, 0}, {Outcome::Watched, 1}};
    // The watched video comes last because it raises the level. The two outcomes before it leave
    // the construction running at level 0, so the same building serves all three passes.
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.outcome));
        VideosReady(game_, c.outcome);
        Building(120);
        ASSERT_TRUE(widget_->ConstructionSkipButtonRV->gameObject()->activeSelf());
        widget_->ConstructionSkipButtonRV->Click();
        Step(20);  // a failing video is reloaded and shown again a frame or two apart
        EXPECT_EQ(building_->level, c.level);
        EXPECT_EQ(building_->isUpgradeOngoing(), c.level == 0);
    }
    // A video that fails to display is loaded and shown again, up to the retry limit.
    const size_t shows = 1 + static_cast<size_t>(MediationAdManager::Asset()->RetryAttemptBeforeFail) + 1;
    // The recorded calls add up over the passes: one show for the video closed early,
    // RetryAttemptBeforeFail shows for the failing one and one for the watched one. With a limit
    // of 3 that would be five equal entries.
    EXPECT_EQ(VideoPlacements(game_), std::vector<std::string>(shows, "construction_skip_Buildings.Test"));
}

TEST_F(BuildingWidgetTest, AVipOwnerFinishesTheLastMinutesForFreeWithoutAVideo) {
    // A video is ready and would play to its end, so the empty list of placements below shows that
    // the free button does not go through an advert at all.
    VideosReady(game_, platform::AdScript::RewardedOutcome::Watched);
    IAPManager::purchasedNonConsumables().insert(std::string(GameConfig::VIPNoAdsId));
    Building(120);
    ASSERT_FALSE(widget_->ConstructionSkipButtonRV->gameObject()->activeSelf());
    ASSERT_TRUE(widget_->ConstructionSkipButtonFree->gameObject()->activeSelf());
    const int32_t gems = inventory().GetAmount("hc_item");
    widget_->ConstructionSkipButtonFree->Click();
    EXPECT_EQ(building_->level, 1);
    EXPECT_TRUE(VideoPlacements(game_).empty());
    EXPECT_EQ(inventory().GetAmount("hc_item"), gems + 2) << "nothing paid; the level's reward received";
}

TEST_F(BuildingWidgetTest, GemSkipsAreReportedUnderTheirPlacements) {
    VideosReady(game_, platform::AdScript::RewardedOutcome::Watched);
    SetPlayerLevel(5);
    inventory().AddItem("hc_item", 1000);
    // Read before the skip, because filling the order leaves nothing more to price.
    const int32_t orderPrice = building_->OrderBox->GetHCSkipPrice();
    widget_->OnHCSkip();
    ASSERT_TRUE(building_->isUpgradeOngoing()) << "the filled order starts the construction";
    // Replaces the 600 s of the row with an hour, so the wait costs 50 gems and not the minimum of
    // 20.
    Building(3600);
    widget_->ConstructionSkipButtonHC->Click();
    EXPECT_EQ(building_->level, 1);
    EXPECT_EQ(GemSpendings(game_), (std::vector<std::string>{"hcBuildingSkipOrder " + std::to_string(orderPrice),
                                                             "hcBuildingSkipWait 50"}));
    EXPECT_EQ(inventory().GetAmount("hc_item"), 1000 - orderPrice - 50 + 2);
}

TEST_F(BuildingWidgetTest, AConstructionIsCollectedOnceHoweverOftenItIsAskedFor) {
    Building(0);
    widget_->ConstructionCompleteButton->Click();
    ASSERT_EQ(building_->level, 1);
    const int32_t gems = inventory().GetAmount("hc_item") + 100;
    // Enough gems to pay for another skip, so an unchanged balance shows that the late calls were
    // refused and not merely unaffordable. The total expected at the end was worked out just
    // above, before these gems were added.
    inventory().AddItem("hc_item", 100);
    // The buttons still stand until the next frame's update; a late video reward may come too.
    widget_->ConstructionCompleteButton->Click();
    widget_->OnConstructionSkipRVComplete();
    widget_->OnConstructionSkipHC();
    EXPECT_EQ(building_->level, 1);
    EXPECT_EQ(inventory().GetAmount("hc_item"), gems);
    // Still the second level's order: a repeated collection would have moved the building past it.
    EXPECT_EQ((*building_->CachedCurrentOrder)[0].itemId, "stone");
}

TEST_F(BuildingWidgetTest, AtTheLastLevelOnlyTheHarvestVariantStaysVisible) {
    const struct {
        bool harvest, maxLevel, hidden;
    } cases[] = {{false, false, false}, {false, true, true}, {true, false, false}, {true, true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << (c.harvest ? "harvest" : "plain") << (c.maxLevel ? " at max" : ""));
        engine::GameObject* go = engine::GameObject::Create("widget");
        // Both branches end up as a pointer to the base widget, so the IsHidden call below reaches
        // the harvest variant's own answer through virtual dispatch.
        BuildingInfoContextUI* widget = c.harvest ? go->AddComponent<BuildingInfoHarvestContextUI>()
                                                  : go->AddComponent<BuildingInfoContextUI>();
        // Setup is not called on this widget, so the building and the box are assigned by hand
        // before IsHidden is asked.
        widget->BuildingController = building_;
        widget->OrderBox = building_->OrderBox;
        building_->isMaxLevel = c.maxLevel;
        EXPECT_EQ(widget->IsHidden(), c.hidden);
        engine::Destroy(go);
    }
}

TEST_F(BuildingWidgetTest, TooFewGemsChangeNothing) {
    SetPlayerLevel(5);
    // The player holds no gems yet, so the order must stay at 0 instead of being filled in part.
    widget_->OnHCSkip();
    EXPECT_EQ((*building_->CachedCurrentOrder)[0].currentAmount, 0);
    inventory().AddItem("hc_item", 500);
    const int32_t price = building_->OrderBox->GetHCSkipPrice();
    widget_->OnHCSkip();
    EXPECT_TRUE(building_->isUpgradeOngoing());
    // Just the price is missing: the skip fills the order and starts the construction, but the
    // level's gems are not paid until it is collected.
    EXPECT_EQ(inventory().GetAmount("hc_item"), 500 - price);
}

TEST_F(BuildingWidgetTest, TheOrderGemSkipIsOfferedAndChargesOnlyWhileTheOrderTakesItems) {
    VideosReady(game_, platform::AdScript::RewardedOutcome::Watched);
    // The player's level 5 is above the unlock level 3, so from here on whether the skip is
    // offered depends on the state of the order alone.
    config().OrderHCSkipUnlockAt = 3;
    SetPlayerLevel(5);
    inventory().AddItem("hc_item", 1000);
    // Moves the player out of range and back, with an update at each place, so the widget goes
    // through its opening again. The position is read before the move away, as it is the place to
    // return to.
    const auto comeNear = [&] {
        const engine::Vector3 near = player_->transform()->position();
        player_->transform()->SetPosition({100, 0, 100});
        widget_->UpdateContextUI();
        player_->transform()->SetPosition(near);
        widget_->UpdateContextUI();
    };
    comeNear();
    ASSERT_TRUE(Shown(widget_->HCSkipContainer)) << "waiting for the order: offered";

    // The order fills while the player stands there: the skip leaves with the last item.
    building_->AddToOrder("wood", 40);
    // The last missing items start the construction. The plain update that follows must take the
    // skip away without the player leaving first.
    building_->AddToOrder("stone", 20);
    ASSERT_TRUE(building_->isUpgradeOngoing());
    widget_->UpdateContextUI();
    EXPECT_FALSE(Shown(widget_->HCSkipContainer));

    const struct {
        float seconds;
        const char* state;
    } cases[] = {{3600, "construction running"}, {0, "waiting for Complete"}};
    // The second case has no time left but is not collected yet: the construction still counts as
    // ongoing, so the order takes no items and the skip must stay away there too.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        Building(c.seconds);
        comeNear();
        EXPECT_FALSE(Shown(widget_->HCSkipContainer)) << "not offered again on coming near";
        // A late tap (the button stood until this frame's update) charges nothing.
        widget_->HCSkipButton->Click();
        EXPECT_EQ(inventory().GetAmount("hc_item"), 1000);
        EXPECT_TRUE(GemSpendings(game_).empty());
        EXPECT_TRUE(building_->isUpgradeOngoing());
        EXPECT_EQ(building_->level, 0);
    }

    // Collected: the next level's order takes items again, and its skip is offered.
    widget_->ConstructionCompleteButton->Click();
    ASSERT_EQ(building_->level, 1);
    comeNear();
    EXPECT_TRUE(Shown(widget_->HCSkipContainer));
    widget_->HCSkipButton->Click();
    EXPECT_TRUE(building_->isUpgradeOngoing());
    // A single spending in total, so the two late taps in the loop left no report behind.
    EXPECT_EQ(GemSpendings(game_).size(), 1u);
}

// Covers the widget of a plain order, without a building: a post with an order controller and a
// box as its child, and a player standing close by. Each test sets the order through Show.
class OrderWidgetTest : public CampTest {
protected:
    OrderWidgetTest() {
        engine::GameObject* go = Dormant("post", 99);
        order_ = go->AddComponent<OrderController>();
        engine::GameObject* boxObject = Child(go, "box");
        box_ = boxObject->AddComponent<OrderBox>();
        // The post is switched on after the controller and its box are both in place, so neither
        // starts without the other.
        go->SetActive(true);
        MakePlayer({0, 0, 1});
        StepSeconds(0.2);
    }
    // Replaces the order, sets the box up for it again and makes a new widget. A second call in
    // the same test leaves widget_ pointing at the new one, so pointers taken from the earlier
    // widget do not describe the new order.
    void Show(OrderList lines, int32_t level) {
        order_->OverrideOrder(std::make_shared<OrderList>(std::move(lines)), 0, level);
        box_->Init(*order_);
        widget_ = MakeWidget<OrderContextUI>("order_context_ui", box_->gameObject());
        widget_->UpdateContextUI();
    }

    OrderController* order_ = nullptr;
    OrderBox* box_ = nullptr;
    OrderContextUI* widget_ = nullptr;
};

TEST_F(OrderWidgetTest, TheLevelFrameShowsFromLevelOne) {
    Show({{"wood", 10, 10}}, 0);
    EXPECT_TRUE(widget_->OrderComponents.empty());  // a full order shows no lines
    EXPECT_FALSE(Shown(widget_->OrderLevelContainer));
    Show({{"wood", 10, 0}}, 1);
    EXPECT_TRUE(Shown(widget_->OrderLevelContainer));
    EXPECT_EQ(widget_->OrderLevel->text(), "1");
}

TEST_F(OrderWidgetTest, TheGemSkipOpensAtItsLevelUnlessTheOrderAsksForGems) {
    config().OrderHCSkipUnlockAt = 3;
    const struct {
        int32_t level;
        const char* item;
        bool offered;
    } cases[] = {{2, "wood", false}, {3, "wood", true}, {3, "hc_item", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        SetPlayerLevel(c.level);
        // The first line is full and asks for stone, so the gem line in the last case is found
        // only by looking past it. Level 3 itself already opens the skip.
        Show({{"stone", 5, 5}, {c.item, 10, 0}}, 0);
        EXPECT_EQ(Shown(widget_->HCSkipContainer), c.offered);
    }
}

TEST_F(OrderWidgetTest, AVideoOrGemsFillTheWholeOrder) {
    VideosReady(game_, platform::AdScript::RewardedOutcome::Watched);
    order_->OrderName = "Orders.Post";
    // Two lines ask for the same item, with 6 and 6 still missing. The skip has to fill both, not
    // just the first wood line.
    Show({{"wood", 10, 4}, {"wood", 6, 0}}, 0);
    widget_->OnRVSkip();
    // Gives the video a few frames to finish and hand over its reward.
    Step(3);
    EXPECT_TRUE(order_->IsOrderFull());
    EXPECT_TRUE(widget_->OrderComponents.empty());
    EXPECT_EQ(VideoPlacements(game_), std::vector<std::string>{"order_skip_Orders.Post"});

    Show({{"stone", 300, 0}}, 0);
    const int32_t price = box_->GetHCSkipPrice();
    // One gem short of the price: the skip must neither fill the order nor take what is there.
    // With the last gem added, the exact price is enough and the balance ends at 0.
    inventory().AddItem("hc_item", price - 1);
    widget_->OnHCSkip();
    EXPECT_EQ((*order_->CachedCurrentOrder)[0].currentAmount, 0) << "too few gems";
    EXPECT_EQ(inventory().GetAmount("hc_item"), price - 1);
    inventory().AddItem("hc_item", 1);
    widget_->OnHCSkip();
    EXPECT_TRUE(order_->IsOrderFull());
    EXPECT_EQ(inventory().GetAmount("hc_item"), 0);
    // One entry, although the skip was asked for twice: the refused attempt is not reported.
    EXPECT_EQ(GemSpendings(game_), std::vector<std::string>{"hcOrderSkip " + std::to_string(price)});
}

TEST_F(OrderWidgetTest, AFullOrderOffersNoGemSkipAndALateTapChargesNothing) {
    config().OrderHCSkipUnlockAt = 0;
    Show({{"wood", 10, 0}}, 0);
    ASSERT_TRUE(Shown(widget_->HCSkipContainer));
    order_->AddToOrder("wood", 10);
    ASSERT_TRUE(order_->IsOrderFull());
    inventory().AddItem("hc_item", 500);
    // The widget has not been updated since the order filled, and the gems would cover a charge,
    // so it is the press itself that has to notice the full order. The update afterwards removes
    // the button.
    widget_->HCSkip->Click();
    EXPECT_EQ(inventory().GetAmount("hc_item"), 500);
    widget_->UpdateContextUI();
    EXPECT_FALSE(Shown(widget_->HCSkipContainer));
}

TEST_F(OrderWidgetTest, WhileACameraSequencePlaysTheWidgetAndItsBarHide) {
    Show({{"wood", 10, 0}}, 0);
    // Half of the delay stands for an activation in progress, which gives the bar something to
    // show. Without it the bar's disappearance below would prove nothing.
    box_->currentSinkResourceActivationDelay = config().SinkResourcesActivationDelay * 0.5f;
    widget_->UpdateContextUI();
    ASSERT_TRUE(Shown(widget_->Container));
    ASSERT_TRUE(Shown(widget_->ActivationBar));
    auto* highlight = engine::GameObject::Create("highlight")->AddComponent<CameraHighlightController>();
    highlight->AddBlocker(this);
    widget_->UpdateContextUI();
    EXPECT_FALSE(Shown(widget_->Container));
    EXPECT_FALSE(Shown(widget_->ActivationBar));
    highlight->RemoveBlocker(this);
    widget_->UpdateContextUI();
    EXPECT_TRUE(Shown(widget_->Container));
    EXPECT_TRUE(Shown(widget_->ActivationBar));
}

TEST_F(OrderWidgetTest, OnlyTheLineThatReceivedItemsPopsAndFilledLinesLeave) {
    Show({{"wood", 10, 0}, {"stone", 10, 0}}, 0);
    order_->AddToOrder("stone", 3);
    ASSERT_EQ(widget_->OrderComponents.size(), 2u);
    // The pop is tied to the line that received items: stone at index 1 has a time set, while wood
    // at index 0 keeps its initial 0. The label shows what is still missing, 10 - 3 = 7.
    EXPECT_GT(widget_->OrderComponents[1]->lastAnimationTime, 0.0f);
    EXPECT_EQ(widget_->OrderComponents[0]->lastAnimationTime, 0.0f);
    EXPECT_EQ(widget_->OrderComponents[1]->AmountText->text(), "7");
    order_->AddToOrder("wood", 10);
    // The filled wood line is gone, so stone moves from index 1 to index 0.
    ASSERT_EQ(widget_->OrderComponents.size(), 1u);
    EXPECT_EQ(widget_->OrderComponents[0]->ItemId, "stone");
}

} // namespace
} // namespace game::testing

namespace game::testing {
namespace {

TEST_F(OrderWidgetTest, AWidgetSetUpAgainFromThePoolRunsEachPressOnce) {
    VideosReady(game_, platform::AdScript::RewardedOutcome::Watched);
    order_->OrderName = "Orders.Post";
    Show({{"wood", 10, 0}}, 0);
    // With the Setup inside MakeWidget this makes three in all. If each one added a handler
    // without replacing the last, the single press below would run the skip three times.
    widget_->Setup(box_->gameObject(), nullptr, ContextUIMap{"order_context_ui", "order_context_ui"});
    widget_->Setup(box_->gameObject(), nullptr, ContextUIMap{"order_context_ui", "order_context_ui"});
    widget_->RVSkip->onClick.Invoke(); // every handler the button holds
    Step(3);
    EXPECT_EQ(VideoPlacements(game_).size(), 1u);
}

} // namespace
} // namespace game::testing
