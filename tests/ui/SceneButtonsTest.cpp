/*
 * Presses the buttons that leave Boss_Scene, answers the yes/no dialog, and checks which scene is
 * active, whether the save was written and whether an interstitial was attempted. The fixture
 * prepares the ads key, the advert configuration and the country tiers; a test then sets the ads
 * script, starts mediation, builds dialog and button, and steps a frame before the first press.
 * Adverts are counted from the analytics calls and the save is looked up on disk, so the buttons
 * are judged by their effects. Ownership and player data are static state, which is why they are
 * reset both before and after a test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "../core/FoundationFixture.h"
#include "core/ScriptableInstance.h"
#include "core/config/GameConfig.h"
#include "core/net/InternetConnectivityCheck.h"
#include "core/save/Database.h"
#include "core/session/PlayerData.h"
#include "economy/ads/MediationAdManager.h"
#include "economy/country/CountryTiers.h"
#include "economy/iap/IAPManager.h"
#include "engine/loop/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/UI.h"
#include "platform/ads/AdMediationStandIn.h"
#include "platform/analytics/AnalyticsSdkStandIn.h"
#include "ui/dialogs/YesNoPanel.h"
#include "ui/hud/CampSceneButtonHUD.h"
#include "ui/hud/HuntingGroundSceneButtonHUD.h"

namespace game {
namespace {

class SceneButtonsTest : public testing::FoundationTest {
protected:
    // Extends the base fixture's settings instead of replacing them, so the ads service finds an
    // SDK key when a test initialises mediation.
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
        engine::SceneManager::CreateScene("Boss_Scene");
        auto config = std::make_shared<GameConfig>();
        config->ShowInterT1 = true;
        auto tiers = std::make_shared<CountryTiers>();
        // The tier list is filled before Initialise runs. Together with ShowInterT1 above it forms
        // the advert configuration that the tests read through the ScriptableInstance holder.
        tiers->Tier1Countries = {CountryCode::US};
        tiers->Initialise();
        auto* holder = engine::GameObject::Create("Scriptables")->AddComponent<ScriptableInstance>();
        holder->scriptableMap = {ScriptableAsset::Of(config), ScriptableAsset::Of(tiers)};
    }
    void TearDown() override {
        IAPManager::ResetForTests();
        PlayerData::ResetForTests();
        FoundationTest::TearDown();
    }

    YesNoPanel* Dialog() {
        engine::Canvas* canvas = engine::UI::CreateCanvas("Canvas");
        engine::GameObject* root = engine::UI::CreateElement("YesNo", canvas->transform());
        // The object stays inactive while the component is added and wired, so the code that runs
        // on activation finds the container and both buttons in place. LeaveButton follows the
        // same order.
        root->SetActive(false);
        auto* dialog = root->AddComponent<YesNoPanel>();
        dialog->Container = engine::UI::CreateElement("Container", root->transform());
        dialog->YesButton = engine::UI::CreateElement("Yes", dialog->Container->transform())->AddComponent<engine::Button>();
        dialog->NoButton = engine::UI::CreateElement("No", dialog->Container->transform())->AddComponent<engine::Button>();
        root->SetActive(true);
        return dialog;
    }
    CampSceneButtonHUD* LeaveButton() {
        engine::GameObject* go = engine::UI::CreateElement("Leave", engine::UI::CreateCanvas("Hud")->transform());
        go->SetActive(false);
        auto* hud = go->AddComponent<CampSceneButtonHUD>();
        hud->Button = engine::UI::CreateElement("Button", go->transform())->AddComponent<engine::Button>();
        go->SetActive(true);
        return hud;
    }
    bool SaveWritten() const { return std::filesystem::exists(std::filesystem::path(dir_) / "savefile.sav"); }
    // Counts the AdEvent calls whose text contains the given piece. The match is a plain
    // substring, so callers pass enough context: "(show, interstitial" with its bracket does not
    // match a "(failed_show, interstitial" call.
    int Shown(const std::string& what) const {
        int n = 0;
        for (const auto& call : standIns_.analytics->Calls())
            if (call.name == "AdEvent" && call.Text().find(what) != std::string::npos) ++n;
        return n;
    }
};

TEST_F(SceneButtonsTest, LeavingTheFightAsksThenLoadsTheCampWithAnAdvertOnlyWhenTheRulesAllowOne) {
    // Each row is one press of the button under its own advert conditions. The column `shows`
    // means that an attempt was made, so it is true for the failed display as well.
    struct Case {
        const char* name;
        bool online;
        float interval;  // advert-free play seconds since the last advert
        bool ready;      // an interstitial is loaded
        bool fails;      // its display fails
        bool shows;      // an interstitial is shown on the way
    };
    const Case cases[] = {
        {"the interval at 60 s is not beyond it", true, 60, true, false, false},
        {"ready and beyond the interval", true, 61, true, false, true},
        {"a failed display still loads", true, 90, true, true, true},
        {"nothing ready", true, 90, false, false, false},
        {"offline", false, 90, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row gets a fresh fixture by hand, so no scene, save file, ads script or logged call
        // carries over. Tearing down first keeps the pairs balanced, as gtest has already run
        // SetUp once and will run TearDown once more at the end.
        TearDown();
        SetUp();
        // The script is set before mediation starts, so the first load already follows it.
        standIns_.ads->script.loadsSucceed = c.ready;
        if (c.fails) standIns_.ads->script.interstitialOutcome = platform::AdScript::InterstitialOutcome::DisplayFailed;
        MediationAdManager::Asset()->SetConsent(true).Initialise();
        engine::GameObject::Create("net")->AddComponent<InternetConnectivityCheck>()->internetAvailable = c.online;
        YesNoPanel* dialog = Dialog();
        CampSceneButtonHUD* button = LeaveButton();
        engine::Engine::Step();
        // Written after the step, so that frame cannot change the value. The first row needs
        // exactly 60 to show that the limit itself is not enough, the second needs 61 to pass it.
        PlayerData::adFreeGameplayInterval() = c.interval;

        button->Button->Click();
        ASSERT_TRUE(dialog->IsShown()) << "a press asks first";
        EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "Boss_Scene");
        dialog->YesButton->Click();
        engine::Engine::StepFrames(2);
        EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "Game_Scene");
        // A display ends up as either a show or a failed show, so the sum is the number of
        // attempts: 0 + 1 for the failed display, 1 + 0 for a normal one, 0 when the rules forbid
        // an advert.
        EXPECT_EQ(Shown("(show, interstitial") + Shown("(failed_show, interstitial"), c.shows ? 1 : 0);
        EXPECT_TRUE(SaveWritten()) << "yes saves before leaving";
    }
}

TEST_F(SceneButtonsTest, AnsweringNoStaysWithNothingSavedAndNoCover) {
    YesNoPanel* dialog = Dialog();
    CampSceneButtonHUD* button = LeaveButton();
    engine::Engine::Step();
    button->Button->Click();
    dialog->NoButton->Click();
    // One frame more than the yes path gets for its scene change, so a load started by mistake
    // would be visible by now.
    engine::Engine::StepFrames(3);
    EXPECT_FALSE(dialog->IsShown());
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "Boss_Scene");
    EXPECT_FALSE(SaveWritten());
}

// Unlike the camp button, this one ignores the advert-free interval: with the interval at 0 the
// advert still appears, while the camp button refuses even at 60.
TEST_F(SceneButtonsTest, TheHuntingGroundButtonAsksWithItsTextsAndShowsAnAdvertWhateverThePlayTime) {
    standIns_.ads->script.loadsSucceed = true;
    MediationAdManager::Asset()->SetConsent(true).Initialise();
    engine::GameObject::Create("net")->AddComponent<InternetConnectivityCheck>()->internetAvailable = true;
    YesNoPanel* dialog = Dialog();
    engine::GameObject* go = engine::UI::CreateElement("Leave", engine::UI::CreateCanvas("Hud")->transform());
    go->SetActive(false);
    auto* button = go->AddComponent<HuntingGroundSceneButtonHUD>();
    button->Button = engine::UI::CreateElement("Button", go->transform())->AddComponent<engine::Button>();
    go->SetActive(true);
    engine::Engine::Step();
    PlayerData::adFreeGameplayInterval() = 0; // an advert a moment ago: the camp button would show none
    EXPECT_EQ(button->TitleKey(), "UI.Label.HuntingGroundLeaveTitle");
    EXPECT_EQ(button->DescriptionKey(), "UI.Label.HuntingGroundLeaveDescription");

    button->Button->Click();
    ASSERT_TRUE(dialog->IsShown());
    dialog->YesButton->Click();
    engine::Engine::StepFrames(2);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "Game_Scene");
    // The placement name is searched in the event text. Checking both names proves that the advert
    // was reported under this button's own placement and not under the camp button's.
    EXPECT_EQ(Shown("expedition_leave"), 1) << "the hunting ground's placement";
    EXPECT_EQ(Shown("back_to_camp"), 0);
}

} // namespace
} // namespace game
