#include <gtest/gtest.h>

#include "BootTestScenes.h"
#include "core/boot/UpdateMigration.h"
#include "platform/ads/AdMediationStandIn.h"
#include "platform/analytics/AnalyticsSdkStandIn.h"
#include "platform/analytics/CrashAnalyticsSdkStandIn.h"
#include "platform/analytics/SocialSdkStandIn.h"
#include "platform/consent/ConsentFormStandIn.h"

namespace game {
namespace {

class BootLoaderTest : public testing::BootTest {};

TEST_F(BootLoaderTest, FirstStartWaitsForConsentThenOpensTheIntro) {
    ASSERT_TRUE(engine::SceneManager::LoadSceneImmediate("Boot"));
    // Nobody answers during these 120 frames. The start-up must stay where it is, and the
    // advertising SDK must not be initialised before there is an answer.
    engine::Engine::StepFrames(120);
    EXPECT_EQ(SceneName(), "Boot") << "no time-out on the consent";
    EXPECT_EQ(standIns_.ads->Log().Count("InitializeSdk"), 0u);

    ASSERT_TRUE(AcceptWhenAsked());
    ASSERT_TRUE(StepUntilScene("Game_Intro"));
    Database& db = Database::Instance();
    EXPECT_TRUE(db.GetData(BootLoader::INTRO_LOADED_KEY, false));
    EXPECT_EQ(db.GetData(UpdateMigrationUtility::LAST_VERSION_KEY, "none"), engine::Application::version());
    EXPECT_TRUE(standIns_.ads->HasUserConsent());
    EXPECT_FALSE(standIns_.ads->IsDoNotSell());
    EXPECT_EQ(standIns_.crashAnalytics->Consent().at(platform::ConsentType::AdPersonalization),
              platform::ConsentStatus::Granted);
    EXPECT_EQ(standIns_.social->Log().Count("ActivateApp"), 1u);
    EXPECT_EQ(standIns_.analytics->Log().Count("SubscribeAdImpressions"), 1u);
    EXPECT_FALSE(std::filesystem::exists(Database::SaveFilePath())) << "the camp's forced save writes it";
}

TEST_F(BootLoaderTest, ALaterStartOpensTheCampDirectly) {
    // The flag saved by a first start is set by hand, which makes this start skip the intro.
    Database::Instance().SetData(BootLoader::INTRO_LOADED_KEY, true, true);
    ASSERT_TRUE(engine::SceneManager::LoadSceneImmediate("Boot"));
    ASSERT_TRUE(AcceptWhenAsked());
    EXPECT_TRUE(StepUntilScene("Game_Scene"));
}

TEST_F(BootLoaderTest, AFormDenyingPersonalisedAdvertsReachesTheServicesAsNoConsent) {
    platform::ConsentScript form;
    form.formAvailable = true;
    form.status = platform::ConsentFormStatus::Required;
    // The form is shown and answered, but with a refusal. Start-up still goes on to the intro; the
    // answer changes what the services are told.
    form.personalisedAfterForm = false;
    standIns_.consent->SetScript(form);
    ASSERT_TRUE(engine::SceneManager::LoadSceneImmediate("Boot"));
    ASSERT_TRUE(StepUntilScene("Game_Intro"));
    EXPECT_FALSE(standIns_.ads->HasUserConsent());
    EXPECT_TRUE(standIns_.ads->IsDoNotSell());
    EXPECT_EQ(standIns_.crashAnalytics->Consent().at(platform::ConsentType::AdPersonalization),
              platform::ConsentStatus::Denied);
    EXPECT_FALSE(standIns_.crashAnalytics->CollectionEnabled());
    // A stored false means the player refused, which is different from an empty optional, where
    // there is no outcome yet.
    EXPECT_EQ(BootLoader::ConsentOutcome(), std::optional<bool>(false));
}

TEST_F(BootLoaderTest, AnUpgradeRunsItsMigrationDuringStartUp) {
    // This is a copy of the shared list, put back after the run. The added entry refers to the
    // local counter and must not outlive this test.
    auto saved = UpdateMigrationController::migrations();
    int ran = 0;
    UpdateMigrationController::migrations().push_back({*GameVersion::Parse("0.0.5"), [&] { ++ran; }});
    // The saved version 0.0.1 is older than the migration's 0.0.5, so the migration is due and has
    // to run exactly once.
    Database::Instance().SetData(UpdateMigrationUtility::LAST_VERSION_KEY, std::string("0.0.1"), true);
    ASSERT_TRUE(engine::SceneManager::LoadSceneImmediate("Boot"));
    ASSERT_TRUE(AcceptWhenAsked());
    ASSERT_TRUE(StepUntilScene("Game_Intro"));
    UpdateMigrationController::migrations() = saved;
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(Database::Instance().GetData(UpdateMigrationUtility::LAST_VERSION_KEY, "none"),
              engine::Application::version());
}

} // namespace
} // namespace game
