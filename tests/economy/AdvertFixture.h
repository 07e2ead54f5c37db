/*
 * Gives the advert tests a common starting state and ways to change it. SetUp clears what earlier
 * tests left in process-wide state, then places the config and the country list where lookups by
 * type find them, marks purchases as started, goes online, and starts the ad manager last. Tests
 * steer the ad SDK through Sdk() and alter the shared config, tiers and connectivity objects
 * directly. Dialog() and Cover() are optional: a video shown without a loading screen starts at
 * once, with no fade.
 */
#pragma once
// A camp ready for adverts, without a scene: purchases started, the shipped tuning
// with interstitials on in the player's country, online, the ad adapter started.
#include <memory>
#include <string>
#include <string_view>

#include "../core/FoundationFixture.h"
#include "core/ProcessLocal.h"
#include "core/ScriptableInstance.h"
#include "core/config/GameConfig.h"
#include "core/net/InternetConnectivityCheck.h"
#include "core/save/Database.h"
#include "core/scene/LoadingScreen.h"
#include "core/session/PlayerData.h"
#include "economy/ads/MediationAdManager.h"
#include "economy/country/CountryTiers.h"
#include "economy/iap/IAPManager.h"
#include "engine/loop/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "platform/ads/AdMediationStandIn.h"
#include "platform/http/ConnectivityProbe.h"
#include "ui/dialogs/ConfirmationPanel.h"

namespace game {

// The parent is dereferenced unchecked and must not be null.
inline engine::GameObject* Child(std::string_view name, engine::GameObject* parent) {
    engine::GameObject* child = engine::GameObject::Create(name);
    child->transform()->SetParent(parent->transform(), false);
    return child;
}

/// Opens the store service's state to the tests: purchases started or not.
struct IAPState : IAPManager {
    static void SetInitialized(bool on) { initialized() = on; }
};

class AdvertTest : public testing::FoundationTest {
public:
    void SetUp() override {
        FoundationTest::SetUp();
        ProcessLocals::ResetAll(); // the adverts' class-wide clocks and counters start afresh
        IAPManager::ResetForTests();
        PlayerData::ResetForTests();
        // A copy, so a test that changes a setting does not alter the config it was taken from.
        config_ = std::make_shared<GameConfig>(GameConfig::Current()); // the shipped tuning and languages
        config_->ShowInterT1 = true;
        tiers_ = std::make_shared<CountryTiers>();
        tiers_->Tier1Countries = {CountryCode::US};
        tiers_->Initialise();
        auto* holder = engine::GameObject::Create("Scriptables")->AddComponent<ScriptableInstance>();
        // The list shares these objects with config_ and tiers_, so a later change through the
        // members is seen by the code under test.
        holder->scriptableMap = {ScriptableAsset::Of(config_), ScriptableAsset::Of(tiers_)};
        IAPState::SetInitialized(true);
        check_ = engine::GameObject::Create("net")->AddComponent<InternetConnectivityCheck>();
        check_->internetAvailable = true;
        ads_ = MediationAdManager::Asset();
        // Consent is set before the start, in the same chain.
        ads_->SetConsent(true).Initialise();
        // One frame is a tenth of a second, so StepFrames(15) in a test stands for 1.5 s.
        engine::Engine::SetFrameDelta(0.1);
    }
    void TearDown() override {
        IAPManager::ResetForTests();
        PlayerData::ResetForTests();
        FoundationTest::TearDown();
    }

    platform::AdMediationStandIn& Sdk() { return *standIns_.ads; }
    platform::StandIns& Stand() { return standIns_; }
    // Writes straight into the set of owned products and reports no purchase result; a test that
    // needs the report makes that call itself.
    static void Own(const std::string_view id) {
        IAPManager::purchasedNonConsumables().insert(std::string(id));
    }
    // A missing key reads as 0, so the count is valid before the first video.
    static int32_t Watched() { return Database::Instance().GetData("rv_watched", int32_t{0}); }

    /// A confirmation dialog whose text the failures write.
    engine::Text* Dialog() {
        // Returns just the description, which is where tests read the failure message.
        auto* root = engine::GameObject::Create("ConfirmationPanel");
        auto* container = Child("Container", root);
        auto* text = Child("Description", container)->AddComponent<engine::Text>();
        auto* title = Child("Title", container)->AddComponent<engine::Text>();
        auto* panel = root->AddComponent<ConfirmationPanel>();
        panel->Container = container;
        panel->Description = text;
        panel->Title = title;
        return text;
    }

    /// The loading screen with its advert view, which fades in before a video.
    void Cover() {
        auto* root = engine::GameObject::Create("Loading");
        auto* container = Child("Cover", root);
        auto* advert = Child("Advert", container);
        auto* normal = Child("Normal", container);
        auto* screen = root->AddComponent<LoadingScreen>();
        screen->Container = container;
        screen->canvasGroup = container->AddComponent<engine::CanvasGroup>();
        screen->AdContainer = advert;
        screen->NormalContainer = normal;
        // Starts hidden, so it becomes visible only when an advert or a load shows it.
        container->SetActive(false);
    }

    std::shared_ptr<GameConfig> config_;
    std::shared_ptr<CountryTiers> tiers_;
    // Owned by its game object and not by the fixture, so it is valid only while that object
    // lives.
    InternetConnectivityCheck* check_ = nullptr;
    std::shared_ptr<MediationAdManager> ads_;
};

} // namespace game
