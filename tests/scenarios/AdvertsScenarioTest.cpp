// The adverts as a player meets them in the camp: past the first five minutes the
// banner shows and lifts the navigation bar, a countdown runs to the camp's
// interstitial (a panel opened mid-count starts it again); from level 3 video
// offers pop up on the HUD and a watched one grants through the reward panel; the
// review prompt sends the player to the store page; the basic advert removal hides
// the banner and skips a video; the analytics REST client posts a signed impression
// to the collection service; a restart keeps the counters and counts a new session.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "core/save/Database.h"
#include "core/scene/SceneCache.h"
#include "core/session/PlayerData.h"
#include "economy/ads/AdInterCounterController.h"
#include "economy/ads/AdsUtils.h"
#include "economy/ads/BannerController.h"
#include "economy/ads/MediationAdManager.h"
#include "economy/analytics/AnalyticsRestClient.h"
#include "engine/object/Find.h"
#include "platform/ads/AdMediationStandIn.h"
#include "platform/crypto/Hmac.h"
#include "platform/links/LinkOpenerStandIn.h"
#include "screens/hudoffer/DynamicHUDRVController.h"
#include "screens/hudoffer/DynamicHUDRVItem.h"
#include "screens/review/ReviewPopup.h"
#include "tests/scenarios/ScenarioSteps.h"
#include "tests/support/GameHarness.h"
#include "tests/support/LocalHttpServer.h"
#include "ui/hud/BannerVerticalOffset.h"
#include "ui/panels/DialogPanelController.h"
#include "world/inventory/InventoryController.h"
#include "world/player/PlayerLevelXPController.h"

namespace {

using support::GameHarness;

constexpr const char* kStorePage = "https://store.example/stoneclaw";
constexpr const char* kSecret = "scenario_secret";

GameHarness::Options Options(const support::LocalHttpServer& server) {
    GameHarness::Options options;
    std::string error;
    EXPECT_TRUE(options.settings.Set("links.store_page", kStorePage, error)) << error;
    EXPECT_TRUE(options.settings.Set("analytics.endpoint", server.Url("/"), error)) << error;
    EXPECT_TRUE(options.settings.Set("analytics.game_key", "scenario_game", error)) << error;
    EXPECT_TRUE(options.settings.Set("analytics.secret_key", kSecret, error)) << error;
    return options;
}

bool BannerVisible(GameHarness& game) {
    auto ads = game::MediationAdManager::Asset();
    auto state = game.standIns().ads->Banner(ads->AndroidMediationBannerId);
    return state && state->visible;
}

game::BannerVerticalOffset* NavBarOffset() {
    for (auto* offset : engine::FindObjectsOfType<game::BannerVerticalOffset>())
        if (offset->gameObject()->name() == "hud_navbar" || offset->gameObject()->name() == "NavBar")
            return offset;
    return nullptr;
}

size_t Interstitials(GameHarness& game, const std::string& placement) {
    size_t count = 0;
    for (const auto& call : game.standIns().ads->Calls())
        if (call.name == "ShowInterstitial" && call.args.size() > 1 && call.args[1] == placement) ++count;
    return count;
}

game::ReviewPopup* Review() {
    return game::ReviewPopup::Instance();
}

/// Taps through the screens that level-ups open, leaving a review prompt open.
void AnswerAllButReview(GameHarness& game) {
    for (int i = 0; i < 200; ++i) {
        if (Review() && Review()->IsOpen()) return;
        if (game::DialogPanelController::Instance()->IsActive()) {
            game.Tap(540, 960);
        } else if (game::SceneCache::Instance().IsAnyPanelOpen()) {
            if (!game.Run("press Chest").ok && !game.Run("press Continue").ok) (void)game.Run("press Close");
        } else if (i > 6 && !(Review() && Review()->IsWaiting())) {
            // The offers the level-ups started open once the camp is free; a closed one's
            // label then flies to the centre.
            scenario::DeclineSpecialOffers(game);
            scenario::WaitForFocusFlights(game);
            return;
        }
        game.StepSeconds(0.5);
    }
}

/// Frames until `done` holds, for at most `seconds` of play.
template <class Done> bool PlayUntil(GameHarness& game, double seconds, Done done) {
    for (double t = 0; t < seconds; t += 0.25) {
        if (done()) return true;
        game.StepSeconds(0.25);
    }
    return done();
}

/// The collection service answers on its own threads: frames run until it has `count` requests.
bool WaitForRequests(GameHarness& game, const support::LocalHttpServer& server, size_t count) {
    for (int i = 0; i < 500 && server.Requests().size() < count; ++i) {
        game.StepFrames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    game.StepFrames(2);
    return server.Requests().size() >= count;
}

TEST(AdvertsScenario, BannerCountdownOffersReviewRemovalAndAnalyticsAcrossARestart) {
    support::LocalHttpServer server;
    GameHarness game(Options(server));
    ASSERT_NO_FATAL_FAILURE(scenario::BootToCamp(game));
    EXPECT_EQ(game::PlayerLevelXPController::Instance().level(), 0);
    ASSERT_NE(game::AnalyticsRestClient::Instance(), nullptr);
    EXPECT_EQ(game::AnalyticsRestClient::Instance()->sessionNum, 1);

    // The first minutes are free of the banner.
    game.StepSeconds(30.0);
    EXPECT_FALSE(BannerVisible(game));
    game::BannerVerticalOffset* navbar = NavBarOffset();
    ASSERT_NE(navbar, nullptr);
    EXPECT_FALSE(navbar->Lifted());

    // Past 300 s of camp play the countdown runs: 5 first; a panel opened mid-count starts it again.
    game::AdInterCounterController* counter = game::AdInterCounterController::Instance();
    ASSERT_NE(counter, nullptr);
    ASSERT_TRUE(PlayUntil(game, 330.0, [&] { return counter->IsCounting(); })) << game.Run("show ads").out;
    EXPECT_GT(game::PlayerData::adFreeGameplayTime(), 300.0f);
    EXPECT_EQ(counter->AdCounterText->text(), "Ad in 5");
    ASSERT_TRUE(PlayUntil(game, 3.0, [&] { return counter->AdCounterText->text() == "Ad in 3"; }));
    ASSERT_TRUE(game.Run("cheat reward wood 5").ok);
    game.StepFrames(2);
    EXPECT_FALSE(counter->IsCounting());
    EXPECT_FLOAT_EQ(counter->adCounter, 0.0f);
    EXPECT_FALSE(BannerVisible(game)) << "the reward panel hides the banner while open";
    EXPECT_EQ(Interstitials(game, "gameplay_inter"), 0u);
    for (int i = 0; i < 40 && game::SceneCache::Instance().IsAnyPanelOpen(); ++i) {
        if (!game.Run("press Chest").ok) (void)game.Run("press Continue");
        game.StepSeconds(0.25);
    }
    ASSERT_FALSE(game::SceneCache::Instance().IsAnyPanelOpen()) << game.Run("show screen").out;
    ASSERT_TRUE(PlayUntil(game, 5.0, [&] { return counter->IsCounting(); }));
    EXPECT_EQ(counter->AdCounterText->text(), "Ad in 5");
    ASSERT_TRUE(PlayUntil(game, 8.0, [&] { return Interstitials(game, "gameplay_inter") == 1; }))
        << game.Run("show ads").out;

    // The banner shows (once the advert-removal offer that follows an interstitial is
    // closed) and lifts the bar by its height.
    game.StepSeconds(1.0);
    scenario::CloseOffers(game);
    ASSERT_TRUE(PlayUntil(game, 30.0, [&] { return BannerVisible(game); })) << game.Run("show banner").out;
    EXPECT_GT(game::BannerController::BannerFirstTime(), 300.0f);
    game.StepFrames(2);
    EXPECT_TRUE(navbar->Lifted());
    auto* rect = navbar->GetComponent<engine::RectTransform>();
    EXPECT_FLOAT_EQ(rect->anchoredPosition().y - navbar->StartPosition().y,
                    game::BannerVerticalOffset::EffectiveBannerHeight());

    // From level 3 an offer pops up on the HUD; a tap plays a video and Continue grants it.
    ASSERT_TRUE(game.Run("cheat xp 500").ok);
    game.StepSeconds(3.0);
    AnswerAllButReview(game);
    ASSERT_GE(game::PlayerLevelXPController::Instance().level(), 3);
    game::DynamicHUDRVController* offers = game::DynamicHUDRVController::Instance();
    ASSERT_NE(offers, nullptr);
    ASSERT_TRUE(PlayUntil(game, 90.0, [&] { return offers->ShownItem() != nullptr; }))
        << game.Run("show hudoffer").out;
    game::DynamicHUDRVItem* offer = offers->ShownItem();
    const std::string item = offer->CachedItemId();
    const int32_t amount = offer->CachedAmount();
    ASSERT_FALSE(item.empty());
    const int32_t before = game::InventoryController::Instance().GetAmount(item);
    const int32_t watchedBefore = game::AdsUtils::GetTotalRVCount();
    const auto press = game.Run("press " + offer->gameObject()->name());
    ASSERT_TRUE(press.ok) << press.err << game.Run("buttons").out;
    ASSERT_TRUE(PlayUntil(game, 3.0, [&] { return game::SceneCache::Instance().IsAnyPanelOpen(); }));
    EXPECT_EQ(game::AdsUtils::GetTotalRVCount(), watchedBefore + 1);
    ASSERT_NO_FATAL_FAILURE(scenario::AnswerScreens(game));
    EXPECT_GE(game::InventoryController::Instance().GetAmount(item), before + amount) << item;
    EXPECT_EQ(offers->ShownItem(), nullptr);

    // At the review level the prompt waits for a free screen; Review opens the store page.
    ASSERT_TRUE(game.Run("cheat xp 3000").ok);
    game.StepSeconds(3.0);
    AnswerAllButReview(game);
    ASSERT_TRUE(PlayUntil(game, 10.0, [&] { return Review()->IsOpen(); })) << game.Run("show screen").out;
    ASSERT_TRUE(game.Run("press Review").ok);
    EXPECT_EQ(game.standIns().links->Opened(), std::vector<std::string>{kStorePage});
    EXPECT_FALSE(Review()->IsOpen());
    EXPECT_TRUE(game::Database::Instance().GetData(game::ReviewPopup::ReviewDisplayedKey, false));
    AnswerAllButReview(game);

    // The basic removal: the banner goes, and the next offer's video is skipped.
    ASSERT_TRUE(game.Run("cheat noads basic").ok);
    game.StepFrames(2);
    EXPECT_FALSE(BannerVisible(game));
    EXPECT_FALSE(navbar->Lifted());
    ASSERT_TRUE(PlayUntil(game, 120.0, [&] { return offers->ShownItem() != nullptr; }))
        << game.Run("show hudoffer").out;
    const size_t videos = game.standIns().ads->Log().Count("ShowRewardedAd");
    const int32_t skips = game::AdsUtils::GetRVSkipCount();
    ASSERT_TRUE(game.Run("press " + offers->ShownItem()->gameObject()->name()).ok);
    game.StepFrames(2);
    EXPECT_EQ(game::AdsUtils::GetRVSkipCount(), skips - 1);
    EXPECT_EQ(game.standIns().ads->Log().Count("ShowRewardedAd"), videos);
    ASSERT_NO_FATAL_FAILURE(scenario::AnswerScreens(game));

    // An impression reaches the collection service, signed over the exact bytes posted.
    ASSERT_TRUE(game.Run("cheat analytics impression").ok);
    ASSERT_TRUE(WaitForRequests(game, server, 1)) << game.Run("show analytics").out;
    const support::ReceivedRequest posted = server.Requests().front();
    EXPECT_EQ(posted.target, "/v2/scenario_game/events");
    EXPECT_EQ(posted.Header("Authorization"), platform::HmacSha256Base64(kSecret, posted.body));
    const auto events = engine::Json::parse(posted.body);
    ASSERT_TRUE(events.is_array());
    EXPECT_EQ(events.at(0).at("category"), "impression");
    EXPECT_EQ(events.at(0).at("session_num"), 1);

    // A restart keeps what reached the device and counts a new session.
    const int32_t watched = game::AdsUtils::GetTotalRVCount();
    ASSERT_TRUE(game.Run("cheat noads none").ok);
    ASSERT_TRUE(game.Run("save").ok);
    game.Restart();
    ASSERT_NO_FATAL_FAILURE(scenario::BootToCamp(game));
    EXPECT_GT(game::Database::Instance().GetData(game::BannerController::FirstTimeKey, 0.0f), 300.0f);
    EXPECT_EQ(game::AdsUtils::GetTotalRVCount(), watched);
    EXPECT_EQ(game::Database::Instance().GetData(game::AnalyticsRestClient::SessionKey, int32_t{0}), 2);
    EXPECT_EQ(game::AnalyticsRestClient::Instance()->sessionNum, 2);
    game.StepSeconds(40.0);
    AnswerAllButReview(game);
    EXPECT_FALSE(BannerVisible(game)) << "each run starts with a minute free of the banner";
    ASSERT_TRUE(PlayUntil(game, 40.0, [&] { return BannerVisible(game); })) << game.Run("show banner").out;
}

} // namespace
