#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../core/FoundationFixture.h"
#include "core/ScriptableInstance.h"
#include "core/config/GameConfig.h"
#include "core/net/InternetConnectivityCheck.h"
#include "core/session/PlayerData.h"
#include "economy/ads/AdInterCounterController.h"
#include "economy/ads/AdsUtils.h"
#include "economy/ads/MediationAdManager.h"
#include "economy/country/CountryTiers.h"
#include "economy/iap/IAPManager.h"
#include "engine/object/GameObject.h"
#include "platform/ads/AdMediationStandIn.h"
#include "platform/analytics/AnalyticsSdkStandIn.h"
#include "platform/device/DeviceInfoStandIn.h"

namespace game {
namespace {

class AdvertsTest : public testing::FoundationTest {
protected:
    platform::Settings Settings() const override {
        platform::Settings s = FoundationTest::Settings();
        std::string error;
        s.Set("ads.sdk_key", "key_from_settings", error);
        return s;
    }
    void SetUp() override {
        FoundationTest::SetUp();
        IAPManager::ResetForTests();
        PlayerData::ResetForTests();
    }
    void TearDown() override {
        IAPManager::ResetForTests();
        PlayerData::ResetForTests();
        FoundationTest::TearDown();
    }

    platform::AdMediationStandIn& Sdk() { return *standIns_.ads; }
    std::shared_ptr<MediationAdManager> Ads() { return MediationAdManager::Asset(); }

    /// A started adapter with an interstitial ready (or not).
    std::shared_ptr<MediationAdManager> Started(bool ready) {
        Sdk().script.loadsSucceed = ready;
        auto ads = Ads();
        ads->SetConsent(true).Initialise();
        return ads;
    }

    /// A connectivity check reporting `online`.
    static InternetConnectivityCheck* Connectivity(bool online) {
        auto* check = engine::GameObject::Create("net")->AddComponent<InternetConnectivityCheck>();
        check->internetAvailable = online;
        return check;
    }

    std::vector<std::string> AdEvents() const {
        std::vector<std::string> out;
        for (const auto& call : standIns_.analytics->Calls())
            if (call.name == "AdEvent") out.push_back(call.Text());
        return out;
    }
};

TEST_F(AdvertsTest, InitialiseStartsTheSdkOnceWithTheKeyFromTheSettings) {
    Sdk().Deliveries().SetMode(platform::Delivery::Held);
    auto ads = Ads();
    ads->Initialise();
    ads->Initialise();
    EXPECT_EQ(Sdk().Log().Count("InitializeSdk"), 1u);
    EXPECT_EQ(Sdk().SdkKey(), "key_from_settings");
    EXPECT_EQ(Sdk().UserId(), standIns_.device->UniqueIdentifier());
    Sdk().Deliveries().ReleaseHeld();
    engine::MainThreadQueue::Instance().Drain();
    EXPECT_FALSE(ads->waitingCallback);
    EXPECT_TRUE(ads->IsInterstitialReady()) << "the first interstitial is loaded after the start";
}

TEST_F(AdvertsTest, ConsentSetsUserConsentAndItsOppositeDoNotSell) {
    for (bool consent : {false, true}) {
        Ads()->SetConsent(consent);
        EXPECT_EQ(Sdk().HasUserConsent(), consent);
        EXPECT_EQ(Sdk().IsDoNotSell(), !consent);
    }
}

TEST_F(AdvertsTest, AnInterstitialCompletesWhenDisplayedAndItsCloseRunsNothing) {
    auto ads = Started(true);
    int complete = 0, cancel = 0;
    ads->ShowInterstitial("gameplay_inter", [&] { ++complete; }, [&] { ++cancel; });
    EXPECT_EQ(complete, 1);
    EXPECT_EQ(cancel, 0);
    EXPECT_TRUE(ads->IsInterstitialReady()) << "hidden: the next one is loaded";

    ads->AndroidMediationInterstitialId.clear();
    EXPECT_FALSE(ads->IsInterstitialReady());
    ads->ShowInterstitial("gameplay_inter", [&] { ++complete; }, [&] { ++cancel; });
    EXPECT_EQ(cancel, 1) << "an empty unit cancels at once";
}

TEST_F(AdvertsTest, DisplayFailuresRetryUntilTheLimitThenCancel) {
    auto ads = Started(true);
    Sdk().script.interstitialOutcome = platform::AdScript::InterstitialOutcome::DisplayFailed;
    ads->RetryAttemptBeforeFail = 1;
    int cancel = 0;
    ads->ShowInterstitial("p", nullptr, [&] { ++cancel; });
    EXPECT_EQ(cancel, 1);
}

TEST_F(AdvertsTest, NoAdsIsEitherRemovalOwned) {
    struct Case {
        std::vector<std::string> owned;
        bool basic, vip, any;
    };
    const Case cases[] = {{{}, false, false, false},
                          {{"basic_no_ads"}, true, false, true},
                          {{"vip_no_ads"}, false, true, true},
                          {{"upgrade_vip_no_ads"}, false, true, true},
                          {{""}, false, false, false}};
    for (const Case& c : cases) {
        IAPManager::ResetForTests();
        for (const auto& id : c.owned) IAPManager::purchasedNonConsumables().insert(id);
        EXPECT_EQ(AdsUtils::IsBasicNoAdsActive(), c.basic);
        EXPECT_EQ(AdsUtils::IsVIPNoAdsActive(), c.vip);
        EXPECT_EQ(AdsUtils::IsNoAdsActive(), c.any);
    }
}

TEST_F(AdvertsTest, CountryActivityFollowsTheTierFlag) {
    struct Case {
        int tier;  // the device's country is in this tier list (0: none)
        bool t1, t2, t3;
        bool active;
    };
    const Case cases[] = {{1, true, false, false, true}, {1, false, true, true, false}, {2, false, true, false, true},
                          {3, false, false, true, true},  {3, true, true, false, false}, {0, true, true, true, false}};
    for (const Case& c : cases) {
        engine::Engine::Reset();
        auto config = std::make_shared<GameConfig>();
        config->ShowInterT1 = c.t1;
        config->ShowInterT2 = c.t2;
        config->ShowInterT3 = c.t3;
        auto tiers = std::make_shared<CountryTiers>();
        if (c.tier == 1) tiers->Tier1Countries = {CountryCode::US};
        if (c.tier == 2) tiers->Tier2Countries = {CountryCode::US};
        if (c.tier == 3) tiers->Tier3Countries = {CountryCode::US};
        tiers->Initialise();
        auto* holder = engine::GameObject::Create("Scriptables")->AddComponent<ScriptableInstance>();
        holder->scriptableMap = {ScriptableAsset::Of(config), ScriptableAsset::Of(tiers)};
        EXPECT_EQ(AdsUtils::IsActiveInCountry(), c.active) << c.tier << c.t1 << c.t2 << c.t3;
    }
}

TEST_F(AdvertsTest, OfflineTheInterstitialFailsAndAConnectivityCheckStarts) {
    Started(true);
    InternetConnectivityCheck* check = Connectivity(false);
    int complete = 0, fail = 0;
    AdsUtils::ShowInterstitialAd("returning_session", [&] { ++complete; }, [&] { ++fail; }, true);
    EXPECT_EQ(fail, 1);
    EXPECT_EQ(complete, 0);
    EXPECT_TRUE(check->waitingResponse || check->internetAvailable);
    EXPECT_EQ(AdEvents(), (std::vector<std::string>{"AdEvent(failed_show, interstitial, unknown, returning_session)"}));
}

TEST_F(AdvertsTest, AnOnlineAttemptResetsTheIntervalEvenWithNothingReady) {
    Started(false);
    Connectivity(true);
    PlayerData::adFreeGameplayInterval() = 90;
    int fail = 0;
    AdsUtils::ShowInterstitialAd("back_to_camp", nullptr, [&] { ++fail; }, true);
    EXPECT_EQ(fail, 1);
    EXPECT_FLOAT_EQ(PlayerData::adFreeGameplayInterval(), 0);
    EXPECT_TRUE(Database::Instance().IsSaved(PlayerData::AD_FREE_TIME)) << "the attempt saves";
}

TEST_F(AdvertsTest, AReadyInterstitialShowsAndReportsItsPlacement) {
    Started(true);
    Connectivity(true);
    int complete = 0;
    AdsUtils::ShowInterstitialAd("loading", [&] { ++complete; }, nullptr, true);
    EXPECT_EQ(complete, 1);
    EXPECT_EQ(AdEvents(), (std::vector<std::string>{"AdEvent(show, interstitial, unknown, loading)"}));

    auto* counter = engine::GameObject::Create("Counter")->AddComponent<AdInterCounterController>();
    std::vector<bool> shown;
    counter->onInterShown.Add([&](bool ok) { shown.push_back(ok); });
    counter->ForceShow("returning_session");  // no loading screen in the scene: shown at once
    EXPECT_EQ(shown, std::vector<bool>{true});
}

} // namespace
} // namespace game
