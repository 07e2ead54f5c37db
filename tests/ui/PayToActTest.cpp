// The shared payment of pay-to-act widgets: gems with the store as the way out
// when they fall short, videos that grant only when watched, and the basic
// advert removal's daily skips.
#include <gtest/gtest.h>

#include "core/net/InternetConnectivityCheck.h"
#include "economy/ads/AdsUtils.h"
#include "economy/ads/MediationAdManager.h"
#include "economy/iap/IAPManager.h"
#include "engine/util/Clock.h"
#include "platform/ads/AdMediationStandIn.h"
#include "platform/analytics/AnalyticsSdkStandIn.h"
#include "tests/ui/PayToActFixture.h"
#include "ui/widgets/OrderLines.h"
#include "ui/widgets/PayToAct.h"

namespace game::testing {
namespace {

using PayToActTest = PayToActFixture;

// The boundary just below the price: 39 gems held against 40 asked. The payment must be all or
// nothing, so the balance stays at 39, no spending reaches analytics, and the shortfall event
// fires once, which the fixture counts as a store opening.
TEST_F(PayToActTest, OneGemShortOpensTheGemPacksAndChargesNothing) {
    inventory().AddItem("hc_item", 39);
    pay_to_act::Gems(40, "AttackBoost", grant_);
    EXPECT_EQ(granted_, 0);
    EXPECT_EQ(inventory().GetAmount("hc_item"), 39);
    EXPECT_EQ(storeOpenings_, 1);
    EXPECT_TRUE(GemSpendings().empty());
}

// The exact price is enough: 40 held minus 40 asked leaves 0, and the shortfall event stays
// silent.
TEST_F(PayToActTest, EnoughGemsAreChargedReportedAndGrant) {
    inventory().AddItem("hc_item", 40);
    pay_to_act::Gems(40, "AttackBoost", grant_);
    EXPECT_EQ(granted_, 1);
    EXPECT_EQ(inventory().GetAmount("hc_item"), 0);
    // GemSpendings joins arguments 1 and 2 of a sink event with a space, so the reason AttackBoost
    // is reported with hc in front, followed by the amount.
    EXPECT_EQ(GemSpendings(), std::vector<std::string>{"hcAttackBoost 40"});
    EXPECT_EQ(storeOpenings_, 0);
}

TEST_F(PayToActTest, AVideoGrantsOnlyWhenWatched) {
    // This has to come before the first Video call: it sets the outcome, starts mediation and
    // steps a frame until a video is ready.
    VideoPlaysTo(platform::AdScript::RewardedOutcome::ClosedEarly);
    pay_to_act::Video("attack_boost", grant_);
    Step(3);
    EXPECT_EQ(VideosShown(), 1u);
    EXPECT_EQ(granted_, 0) << "closed early";
    EXPECT_EQ(AdsUtils::GetTotalRVCount(), 0);

    // Only the script changes here. Mediation is already running from the first half, so it needs
    // time to load again, not a second start.
    game_.standIns().ads->script.rewardedOutcome = platform::AdScript::RewardedOutcome::Watched;
    StepSeconds(1); // the next video loads
    pay_to_act::Video("attack_boost", grant_);
    Step(3);
    EXPECT_EQ(granted_, 1);
    EXPECT_EQ(AdsUtils::GetTotalRVCount(), 1);
}

TEST_F(PayToActTest, TheBasicRemovalSkipsVideosWhileItsDailySkipsLast) {
    VideoPlaysTo(platform::AdScript::RewardedOutcome::Watched);
    IAPManager::purchasedNonConsumables().insert(std::string(GameConfig::BasicNoAdsId));
    std::vector<int32_t> skipsLeft;
    AdsUtils::onRVSkipSuccessful->Add(this, [&](int32_t left) { skipsLeft.push_back(left); });
    int watched = 0;
    AdsUtils::onRVWatched->Add(this, [&] { ++watched; });
    // No frame is stepped between the calls, so the three grants have to arrive inside Video
    // itself. The skips left go from 3 to 2, 1 and 0, and each skip still counts as a watched
    // video.
    for (int i = 0; i < 3; ++i)
        pay_to_act::Video("attack_boost", grant_);
    EXPECT_EQ(granted_, 3) << "granted at once";
    EXPECT_EQ(VideosShown(), 0u);
    EXPECT_EQ(skipsLeft, (std::vector<int32_t>{2, 1, 0}));
    EXPECT_EQ(watched, 3);
    EXPECT_EQ(AdsUtils::GetTotalRVCount(), 3);
    pay_to_act::Video("attack_boost", grant_);
    Step(3);
    EXPECT_EQ(VideosShown(), 1u) << "no skips left: the video plays";
    EXPECT_EQ(granted_, 4);
    AdsUtils::ResetRVSkipCount();
    EXPECT_EQ(AdsUtils::GetRVSkipCount(), 3);
}

TEST_F(PayToActTest, AVipOwnersFreeVideosRefillOnANewDay) {
    EXPECT_FALSE(AdsUtils::IsVIPFreeRVAvailable(AdsUtils::VIPGroupEggHatch)) << "not VIP";
    IAPManager::purchasedNonConsumables().insert(std::string(GameConfig::VIPNoAdsId));
    EXPECT_FALSE(AdsUtils::IsRVSkipAvailable()) << "VIP alone gives no skips";
    EXPECT_TRUE(AdsUtils::IsVIPFreeRVAvailable(AdsUtils::VIPGroupEggHatch));
    // The group allows two free videos a day: one use leaves one, the second leaves none.
    AdsUtils::ConsumeVIPFreeRV(AdsUtils::VIPGroupEggHatch);
    EXPECT_TRUE(AdsUtils::IsVIPFreeRVAvailable(AdsUtils::VIPGroupEggHatch));
    AdsUtils::ConsumeVIPFreeRV(AdsUtils::VIPGroupEggHatch);
    EXPECT_FALSE(AdsUtils::IsVIPFreeRVAvailable(AdsUtils::VIPGroupEggHatch));
    EXPECT_FALSE(AdsUtils::IsVIPFreeRVAvailable("unknown_group"));
    engine::Clock::Set(engine::Clock::UtcNow().AddDays(1));
    EXPECT_TRUE(AdsUtils::IsVIPFreeRVAvailable(AdsUtils::VIPGroupEggHatch)) << "a new day refills";
}

} // namespace
} // namespace game::testing
