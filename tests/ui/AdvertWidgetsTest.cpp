// What the adverts put on the screen: the banner's visibility, the elements it
// lifts, the appear bump, the review prompt's levels and wait, and the HUD's
// timed video offers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/data/DataLoader.h"
#include "economy/ads/AdsUtils.h"
#include "economy/ads/BannerController.h"
#include "engine/object/Lifetime.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UI.h"
#include "platform/links/LinkOpenerStandIn.h"
#include "screens/hudoffer/DynamicHUDRVController.h"
#include "screens/hudoffer/DynamicHUDRVItem.h"
#include "screens/review/ReviewPopup.h"
#include "tests/economy/AdvertFixture.h"
#include "tests/support/PanelCover.h"
#include "ui/hud/AppearBumpWithDelay.h"
#include "ui/hud/BannerVerticalOffset.h"
#include "world/inventory/InventoryController.h"
#include "world/player/PlayerLevelXPController.h"

namespace game {
namespace {

// Shared base for the advert widget tests: it adds a canvas for their elements and a way to step
// the engine on.
class AdvertWidgetsTest : public AdvertTest {
public:
    void SetUp() override {
        AdvertTest::SetUp();
        canvas_ = engine::UI::CreateCanvas("Canvas");
        canvas_->gameObject()->SetTag("Canvas");
    }

    bool BannerShown() {
        auto state = Sdk().Banner(ads_->AndroidMediationBannerId);
        return state && state->visible;
    }
    BannerController* MakeBanner() {
        return engine::GameObject::Create("Banner")->AddComponent<BannerController>();
    }
    // Makes one step per 0.1 s asked for. The sum is a double, so ten additions of 0.1 end just
    // below 1.0 and Play(1.0) makes eleven steps, while Play(0.2) makes exactly two; checks after
    // a Play need about a step of slack.
    void Play(double seconds) {
        for (double t = 0; t < seconds; t += 0.1)
            engine::Engine::Step();
    }

    engine::Canvas* canvas_ = nullptr;
};

// Two clocks gate the banner: a minute of this run and 300 s of lifetime. The plays before it
// first shows add up to 1 + 58 + 1 + 241 = 301 s, so the lifetime gate opens only at the end of
// the last one, long after AdvanceClocks pushed the run's clock past 60 s.
TEST_F(AdvertWidgetsTest, TheBannerWaitsForBothClocksAndHidesUnderAPanelWhileItIsOpen) {
    engine::GameObject* row = engine::UI::CreateElement("NavBar", canvas_->transform());
    row->GetComponent<engine::RectTransform>()->SetAnchoredPosition({0, 40});
    auto* offset = row->AddComponent<BannerVerticalOffset>();
    BannerController* banner = MakeBanner();
    Play(1.0);
    EXPECT_TRUE(BannerController::BannerLoaded());
    EXPECT_TRUE(banner->executeBannerCheck);
    Play(58.0);
    EXPECT_FALSE(BannerShown()) << "the run's first minute";
    BannerController::AdvanceClocks(0.0f, 61.0f); // a minute of this run, but not 300 s of lifetime
    Play(1.0);
    EXPECT_FALSE(BannerShown());
    EXPECT_FALSE(offset->Lifted());
    Play(241.0);
    EXPECT_TRUE(BannerShown());
    EXPECT_TRUE(offset->Lifted());
    EXPECT_FLOAT_EQ(row->GetComponent<engine::RectTransform>()->anchoredPosition().y,
                    40.0f + BannerVerticalOffset::EffectiveBannerHeight());

    SceneCache::Instance().SetHideBanner(true); // a panel that hides the banner is open
    Play(0.2);
    EXPECT_FALSE(BannerShown());
    EXPECT_FALSE(offset->Lifted());
    EXPECT_FLOAT_EQ(row->GetComponent<engine::RectTransform>()->anchoredPosition().y, 40.0f);
    SceneCache::Instance().SetHideBanner(false);
    Play(0.2);
    EXPECT_TRUE(BannerShown());

    // Destroyed: hidden for good, and the offsets come down (nothing is left to lift over).
    banner->DestroyBanner();
    Play(0.2);
    EXPECT_TRUE(banner->BannerHide());
    EXPECT_FALSE(offset->Lifted());
    // BannerShown() would also be false for a hidden banner; asking for the state itself proves
    // that the SDK no longer holds one.
    EXPECT_FALSE(Sdk().Banner(ads_->AndroidMediationBannerId));
}

// Both cases end with nothing on the screen, but for different reasons. The owner's script would
// let a load succeed, so only the ownership can stop it; the other player has no purchase, so only
// the scripted failure can.
TEST_F(AdvertWidgetsTest, AnOwnerNeverLoadsABannerAndAFailedLoadLeavesItOff) {
    const struct {
        const char* name;
        bool owner, loads;
    } cases[] = {{"owner", true, true}, {"failed load", false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        IAPManager::purchasedNonConsumables().clear();
        if (c.owner) Own(GameConfig::BasicNoAdsId);
        Sdk().script.bannerLoads = c.loads;
        // The log keeps counting across the cases, so the check below compares with this start
        // value: an owner adds no CreateBanner call, a failed load adds exactly one.
        const size_t created = Sdk().Log().Count("CreateBanner");
        engine::GameObject* row = engine::UI::CreateElement("Row", canvas_->transform());
        auto* offset = row->AddComponent<BannerVerticalOffset>();
        BannerController* banner = MakeBanner();
        // Puts both clocks past their limits of 60 s and 300 s, so waiting cannot be why the
        // banner stays away.
        BannerController::AdvanceClocks(400.0f, 400.0f);
        Play(2.0);
        EXPECT_FALSE(BannerController::BannerLoaded());
        EXPECT_FALSE(BannerShown());
        EXPECT_FALSE(offset->Lifted()) << "a banner never loaded lifts nothing";
        EXPECT_EQ(Sdk().Log().Count("CreateBanner"), created + (c.owner ? 0u : 1u));
        EXPECT_EQ(banner->bannerDestroyed, c.owner);
        engine::Destroy(banner->gameObject());
        engine::Destroy(row);
        Play(0.1);
    }
}

// The expected height is 50 * dpi / 160 / scale: 440 dpi gives 50 * 2.75 = 137.5, 320 dpi gives
// 100 pixels that a scale of 2 turns back into 50, and 480 dpi gives 150 pixels that a scale of
// 0.5 turns into 300.
TEST_F(AdvertWidgetsTest, TheLiftIsTheSdkHeightInCanvasUnits) {
    const struct {
        float dpi, scale, height;
    } cases[] = {{440, 1, 137.5f}, {160, 1, 50}, {320, 2, 50}, {480, 0.5f, 300}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.dpi << " dpi, scale " << c.scale);
        engine::Screen::SetDpi(c.dpi);
        canvas_->SetScaleFactor(c.scale);
        engine::GameObject* row = engine::UI::CreateElement("Row", canvas_->transform());
        row->AddComponent<BannerVerticalOffset>();
        EXPECT_FLOAT_EQ(BannerVerticalOffset::EffectiveBannerHeight(), c.height);
    }
}

TEST_F(AdvertWidgetsTest, TheBumpFadesInAfterItsDelayAndAHideInTheDelayStartsAFreshOne) {
    engine::GameObject* element = engine::UI::CreateElement("Offer", canvas_->transform());
    element->transform()->SetLocalPosition({100, 200, 0});
    element->SetActive(false);
    auto* bump = element->AddComponent<AppearBumpWithDelay>();
    element->SetActive(true);
    auto* group = element->GetComponent<engine::CanvasGroup>();
    ASSERT_NE(group, nullptr);
    EXPECT_FLOAT_EQ(group->alpha(), 0.0f);
    Play(0.2);
    EXPECT_FALSE(bump->Appeared());
    element->SetActive(false); // hidden in the delay
    element->SetActive(true);
    Play(0.2);
    // By now 0.4 s have passed since the first activation, the same time after which the
    // undisturbed second run appears below. A delay that carried on over the hide would already
    // have ended here.
    EXPECT_FALSE(bump->Appeared()) << "the delay starts again";
    EXPECT_FLOAT_EQ(group->alpha(), 0.0f);
    Play(0.2);
    EXPECT_TRUE(bump->Appeared());
    EXPECT_LT(element->transform()->localPosition().y, 200.0f) << "springs up from below";
    element->SetActive(false); // hidden mid-spring: back at its place
    EXPECT_FLOAT_EQ(element->transform()->localPosition().y, 200.0f);
    element->SetActive(true);
    Play(1.2);
    EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
    EXPECT_NEAR(element->transform()->localPosition().y, 200.0f, 0.01f);
}

// A level prompts when it equals A, or lies above A by a multiple of a positive N: 15 - 5 = 10
// prompts for N = 10, 14 - 5 = 9 does not. Level 4 comes before the first prompt. With N at 0 or
// below nothing repeats, so only level 5 itself prompts.
TEST_F(AdvertWidgetsTest, ThePromptComesAtTheFirstLevelAndEveryIntervalAfter) {
    const struct {
        int level, at, interval;
        bool prompt;
    } cases[] = {{5, 5, 10, true},  {15, 5, 10, true},  {25, 5, 10, true}, {4, 5, 10, false},
                 {6, 5, 10, false}, {14, 5, 10, false}, {5, 5, 0, true},   {6, 5, 0, false},
                 {15, 5, 0, false}, {7, 5, -3, false},  {5, 5, -3, true}};
    for (const auto& c : cases) {
        EXPECT_EQ(ReviewPopup::IsPromptLevel(c.level, c.at, c.interval), c.prompt)
            << "level " << c.level << ", A " << c.at << ", N " << c.interval;
    }
}

TEST_F(AdvertWidgetsTest, UnderAPanelThePromptWaitsAndReviewOpensTheStorePageOnce) {
    engine::GameObject* root = engine::UI::CreateElement("Review", canvas_->transform());
    root->SetActive(false);
    auto* popup = root->AddComponent<ReviewPopup>();
    engine::GameObject* container = engine::UI::CreateElement("Container", root->transform());
    popup->Container = container;
    popup->ReviewButton =
        engine::UI::CreateElement("Review", container->transform())->AddComponent<engine::Button>();
    popup->AndroidStoreLink = "https://store.example/authored";
    root->SetActive(true);
    {
        // Lives only for this block: its destructor takes the panel off the scene cache's list,
        // which is what lets the waiting prompt open afterwards.
        support::PanelCover panel;
        popup->TryReview(false);
        Play(1.0);
        EXPECT_TRUE(popup->IsWaiting());
        EXPECT_FALSE(popup->IsOpen());
    }
    Play(0.3);
    EXPECT_TRUE(popup->IsOpen()) << "shown once the other panel closed";
    popup->OnReview();
    EXPECT_FALSE(popup->IsOpen());
    EXPECT_EQ(standIns_.links->Opened(), std::vector<std::string>{"https://store.example/authored"});
    EXPECT_TRUE(Database::Instance().GetData(ReviewPopup::ReviewDisplayedKey, false));
    popup->TryReview(false);
    Play(0.5);
    EXPECT_FALSE(popup->IsOpen()) << "never again by itself";
    popup->TryReview(true);
    Play(0.5);
    EXPECT_TRUE(popup->IsOpen()) << "forced";
}

// Adds the parts for the timed offers: a player whose level has resource offers but not yet meat,
// short delays, and builders for items and controllers. The first controller's offer appears after
// 2 s, and a pause of 3 s follows each show.
class HudOfferTest : public AdvertWidgetsTest {
public:
    void SetUp() override {
        AdvertWidgetsTest::SetUp();
        config_->DynamicRVShowInitialDelay = 2;
        config_->DynamicRVDelayBetweenOffers = 3;
        PlayerLevelXPController::Instance().AddXP(400); // level 3: offers open, meat not yet (5)
        ASSERT_GE(PlayerLevelXPController::Instance().level(), 3);
        ASSERT_LT(PlayerLevelXPController::Instance().level(), config_->UnlockPlayerUpgradeAt);
    }

    template <class Item> Item* MakeItem(const char* name) {
        engine::GameObject* go = engine::UI::CreateElement(name, canvas_->transform());
        go->AddComponent<engine::Image>();
        auto* button = go->AddComponent<engine::Button>();
        auto* item = go->AddComponent<Item>();
        item->OnSelectButton = button;
        item->TimerText = engine::UI::CreateElement("Timer", go->transform())->AddComponent<engine::Text>();
        item->TimerSlider = engine::UI::CreateElement("Bar", go->transform())->AddComponent<engine::Slider>();
        item->RewardAmountText =
            engine::UI::CreateElement("Amount", go->transform())->AddComponent<engine::Text>();
        return item;
    }

    DynamicHUDRVController* MakeController(std::vector<DynamicRVItemMap> maps) {
        engine::GameObject* go = engine::GameObject::Create("Offers");
        // Inactive while the list goes in: activation is when the controller reads it, corrects
        // the shares and sets the first delay, so tests can check both before any step.
        go->SetActive(false);
        auto* controller = go->AddComponent<DynamicHUDRVController>();
        controller->DynamicRVItemMaps = std::move(maps);
        go->SetActive(true);
        return controller;
    }

    /// The names of the items shown over `seconds`, each show once.
    std::vector<std::string> Shows(DynamicHUDRVController& controller, double seconds) {
        std::vector<std::string> shows;
        DynamicHUDRVItem* last = nullptr;
        for (double t = 0; t < seconds; t += 0.1) {
            engine::Engine::Step();
            DynamicHUDRVItem* now = controller.ShownItem();
            if (now != nullptr && now != last) shows.push_back(now->gameObject()->name());
            // Going back to null between shows lets the same item count twice in a row, as in "A",
            // "A"; an item already on the screen at the start is counted as well.
            last = now;
        }
        return shows;
    }
};

TEST_F(HudOfferTest, ItemsAlternateByTheirShareAndTheCountdownRunsFromItsLengthDown) {
    auto* a = MakeItem<DynamicHUDRVResource>("A");
    auto* b = MakeItem<DynamicHUDRVResource>("B");
    DynamicHUDRVController* controller = MakeController({{2, 4, a, 0}, {1, 4, b, 0}});
    EXPECT_FALSE(a->IsShown());
    // The countdown: the show's length, then the whole seconds left plus one (a show of 4
    // reads 5 in its first counted frame), then gone.
    std::vector<std::string> timers;
    // Records each change of text. The loop ends when A goes after it was seen at least once, and
    // the cap of 100 steps ends it if A never appears or never leaves.
    for (int i = 0; i < 100 && (timers.empty() || a->IsShown()); ++i) {
        engine::Engine::Step();
        if (a->IsShown() && (timers.empty() || timers.back() != a->TimerText->text()))
            timers.push_back(a->TimerText->text());
    }
    EXPECT_EQ(timers, (std::vector<std::string>{"4s", "5s", "4s", "3s", "2s", "1s"}));
    EXPECT_FALSE(a->IsShown());
    // The 3 s pause has just begun, within one step. The next shows start at about 3, 10, 17 and
    // 24 s, so the 30 s below hold four of them and a fifth, at 31 s, falls outside.
    EXPECT_NEAR(controller->ShowDelay(), 3.0f, 0.11f);
    // A twice, then B, then a new cycle.
    EXPECT_EQ(Shows(*controller, 30.0), (std::vector<std::string>{"A", "B", "A", "A"}));
}

TEST_F(HudOfferTest, AnItemThatCannotShowIsPassedAndWithNoneTheControllerTriesEverySecond) {
    auto* meat = MakeItem<DynamicHUDRVMeat>("Meat"); // below its level
    auto* wood = MakeItem<DynamicHUDRVResource>("Wood");
    DynamicHUDRVController* controller = MakeController({{1, 4, meat, 0}, {0, 4, wood, 0}});
    EXPECT_EQ(controller->DynamicRVItemMaps[1].ShowCount, 1) << "a share below 1 is read as 1";
    // Wood starts at about 2 s and again after its 4 s and the 3 s pause, at 9 s; a third show at
    // 16 s lies beyond the 12. Passing over the meat costs no pause of its own.
    EXPECT_EQ(Shows(*controller, 12.0), (std::vector<std::string>{"Wood", "Wood"}));
    EXPECT_EQ(controller->DynamicRVItemMaps[0].currentShowCount, 0);

    DynamicHUDRVController* none = MakeController({{1, 4, meat, 0}});
    EXPECT_FLOAT_EQ(none->ShowDelay(), 5.0f) << "a later controller of the run waits 5 s";
    Play(5.25);
    // The 5 s delay ran out during the play and nothing could be shown. A value between 0.6 and 1
    // means the one-second retry was set; the normal pause would read close to 3.
    EXPECT_GT(none->ShowDelay(), 0.6f) << "none can show: again in a second";
    EXPECT_LE(none->ShowDelay(), 1.0f);
}

TEST_F(HudOfferTest, ATapPlaysTheVideoAndGrantsAFailedVideoLetsTheCountdownRunOn) {
    auto* wood = MakeItem<DynamicHUDRVResource>("Wood");
    DynamicHUDRVController* controller = MakeController({{1, 10, wood, 0}});
    ASSERT_EQ(Shows(*controller, 2.2).size(), 1u);
    EXPECT_EQ(wood->GetAdPlacementId(), "hud_resource_" + wood->CachedItemId());
    EXPECT_GE(wood->CachedAmount(), config_->DynamicRVMinResourceAmount);

    Sdk().script.rewardedOutcome = platform::AdScript::RewardedOutcome::ClosedEarly;
    wood->OnSelect();
    Play(0.5);
    EXPECT_TRUE(wood->IsShown());
    EXPECT_TRUE(wood->CanCountdown()) << "the countdown goes on after a failed video";

    Sdk().script.rewardedOutcome = platform::AdScript::RewardedOutcome::Watched;
    // Taken after the failed video, so the check covers the watched one alone.
    const int32_t watched = AdsUtils::GetTotalRVCount();
    wood->OnSelect();
    Play(0.2);
    EXPECT_EQ(AdsUtils::GetTotalRVCount(), watched + 1);
    EXPECT_FALSE(wood->IsShown());
    EXPECT_EQ(Sdk().Log().Count("ShowRewardedAd"), 2u);
}

TEST_F(HudOfferTest, GemsAreNotOfferedToAnAdvertRemovalOwner) {
    Own(GameConfig::BasicNoAdsId);
    auto* item = MakeItem<DynamicHUDRVResource>("Gems");
    DynamicHUDRVController* controller = MakeController({{1, 4, item, 0}});
    const DynamicRVData* row =
        DataLoader::Instance().GetDynamicRVData(PlayerLevelXPController::Instance().level());
    ASSERT_NE(row, nullptr);
    // The level's list with a gem entry first: it is skipped, and the next show moves on.
    const_cast<DynamicRVData*>(row)->dynamicHUDResourceMap.insert(
        row->dynamicHUDResourceMap.begin(), RewardMap(std::string(GameConfig::HCItemId), 5));
    Play(2.2);
    // The try at 2 s met the gem entry: the index moved on to 1 without a show, and a new pause of
    // 3 s began, which has lost at most about 0.25 s so far.
    EXPECT_EQ(item->resourceMapIndex, 1);
    EXPECT_FALSE(item->IsShown());
    EXPECT_NEAR(controller->ShowDelay(), config_->DynamicRVDelayBetweenOffers, 0.25f)
        << "the pause restarted";
    EXPECT_EQ(Shows(*controller, 3.5).size(), 1u);
    EXPECT_EQ(item->resourceMapIndex, 2);
    EXPECT_NE(item->CachedItemId(), std::string(GameConfig::HCItemId));
}

} // namespace
} // namespace game
