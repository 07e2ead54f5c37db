#pragma once
// A camp for the pay-to-act widgets: the store's gem-pack opening counted, the
// connection up, analytics on, videos scripted, gem spendings read back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/net/InternetConnectivityCheck.h"
#include "economy/ads/AdsUtils.h"
#include "economy/ads/MediationAdManager.h"
#include "economy/iap/IAPManager.h"
#include "platform/ads/AdMediationStandIn.h"
#include "platform/analytics/AnalyticsSdkStandIn.h"
#include "tests/camp/CampFixture.h"
#include "ui/widgets/OrderLines.h"
#include "ui/widgets/PayToAct.h"

namespace game::testing {

class PayToActFixture : public CampTest {
protected:
    PayToActFixture() {
        // The store listens to the shortfall and opens at its gem packs (StorePanelTest).
        order_lines::onGemsShort().Add(this, [this] { ++storeOpenings_; });
        engine::GameObject::Create("net")->AddComponent<InternetConnectivityCheck>()->internetAvailable =
            true;
        game_.standIns().analytics->Initialize();
    }
    ~PayToActFixture() override { IAPManager::ResetForTests(); }

    void VideoPlaysTo(platform::AdScript::RewardedOutcome outcome) {
        game_.standIns().ads->script.rewardedOutcome = outcome;
        auto ads = MediationAdManager::Asset();
        ads->SetConsent(true).Initialise();
        Step();
        ASSERT_TRUE(ads->IsRewardedVideoReady());
    }
    size_t VideosShown() { return game_.standIns().ads->Log().Count("ShowRewardedAd"); }
    std::vector<std::string> GemSpendings() {
        std::vector<std::string> out;
        for (const auto& call : game_.standIns().analytics->Calls()) {
            if (call.name == "ResourceEvent" && call.args.at(0) == "sink")
                out.push_back(call.args.at(1) + " " + call.args.at(2));
        }
        return out;
    }

    int storeOpenings_ = 0;
    int granted_ = 0;
    pay_to_act::Grant grant_ = [this] { ++granted_; };
};

} // namespace game::testing
