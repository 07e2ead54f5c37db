/*
 * Checks how the language is chosen, how the text table is loaded and looked up, and how labels
 * follow a change of language. A saved code wins if it is still defined, then the device language,
 * then the first defined language. SetCurrentLanguage stores the code, reloads the table and only
 * then tells subscribers, so a subscriber can read the new texts at once. Labels with a key are
 * such subscribers, and they keep their authored text when the key has no entry.
 */
#include <gtest/gtest.h>

#include "core/localization/LocalizationService.h"
#include "core/localization/LocalizedLabel.h"
#include "engine/loop/Engine.h"
#include "engine/object/DeferredActivation.h"
#include "engine/object/GameObject.h"
#include "engine/object/Lifetime.h"
#include "engine/scene/DocumentBuilder.h"
#include "engine/scene/SceneManager.h"
#include "engine/util/Debug.h"
#include "tests/core/DataTestSupport.h"

namespace game {
namespace {

class Localization : public testing::DataTest {};

TEST_F(Localization, TheDeviceLanguageChoosesTheTableWhenNothingIsSaved) {
    engine::Application::SetSystemLanguage("French");
    EXPECT_EQ(LocalizationService::CurrentLanguage(), "fr");
    DataLoader data("Game_Data");
    EXPECT_EQ(data.GetLocalized("UI.Label.You"), "Vous");
    // Ten keys, eight French texts: eight entries.
    EXPECT_EQ(data.LocalizationData.size(), 8u);
    // CurrentLanguage works out the code on each call; only SetCurrentLanguage writes it to the
    // store.
    EXPECT_FALSE(Db().HasKey("language")) << "reading does not store";

    engine::Application::SetSystemLanguage("German");
    EXPECT_EQ(LocalizationService::GetSystemLanguage(), "en") << "an unknown device language takes the first";
}

TEST_F(Localization, ASavedCodeMustStillBeDefined) {
    engine::Application::SetSystemLanguage("French");
    // No definition has the code de, so the choice falls through to the device language, French,
    // while the stored value stays as it was.
    Db().SetData("language", "de", true);
    EXPECT_EQ(LocalizationService::CurrentLanguage(), "fr");
    EXPECT_EQ(Db().GetData("language", ""), "de") << "kept until the player picks";
    Db().SetData("language", "en", true);
    EXPECT_EQ(LocalizationService::CurrentLanguage(), "en");

    EXPECT_FALSE(LocalizationService::IsLanguageAvailable(""));
    // Codes are compared with case, so EN does not match en.
    EXPECT_FALSE(LocalizationService::IsLanguageAvailable("EN"));
    EXPECT_TRUE(LocalizationService::IsLanguageAvailable("fr"));
    EXPECT_EQ(DataLoader::Instance().GetLanguageDefinitionIndexByCode("fr"), 1);
    // An unknown code gives index 0, the same as the first language. The index alone cannot tell
    // the two apart; IsLanguageAvailable can.
    EXPECT_EQ(DataLoader::Instance().GetLanguageDefinitionIndexByCode("de"), 0);
}

TEST_F(Localization, ChangingTheLanguageReloadsWithoutClearingAndTellsSubscribers) {
    DataLoader& data = DataLoader::Instance();
    EXPECT_EQ(data.GetLocalized("UI.Label.You"), "You");
    int calls = 0;
    std::string seen;
    // The callback captures locals by reference, so it has to be removed before this test returns.
    // The handle from Add is what Remove needs.
    auto handle = LocalizationService::onLanguageChange->Add([&] {
        ++calls;
        seen = DataLoader::Instance().GetLocalized("UI.Label.You");
    });
    LocalizationService::SetCurrentLanguage("fr");
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(seen, "Vous") << "subscribers run after the reload";
    EXPECT_EQ(Db().GetData("language", ""), "fr");
    EXPECT_TRUE(Db().IsSaved("language"));
    // The reload writes the new language's entries over the table without emptying it first, so an
    // entry that only English has survives the switch to French.
    EXPECT_EQ(data.GetLocalized("Only.English.2"), "Kept 2")
        << "keys the French file does not reach keep English";

    LocalizationService::onLanguageChange->Remove(handle);
    // With the handle removed, this change still reloads the table but leaves the count at 1.
    LocalizationService::SetCurrentLanguage("en");
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(data.GetLocalized("UI.Label.You"), "You");
}

TEST_F(Localization, LookupsFormatAndReportMissingKeys) {
    DataLoader& data = DataLoader::Instance();
    std::string text;
    // The arguments fill the numbered places of the text in order: 5 is the amount and dino_c_0
    // the objective.
    auto args = MakeLocArgs(5, "dino_c_0");
    EXPECT_TRUE(data.TryGetLocalized("UI.Label.TribeTaskHuntDino", text, args));
    EXPECT_EQ(text, "Hunt 5 dino_c_0");
    EXPECT_EQ(data.GetLocalized("Multi.Line"), "First line\nsecond, with a comma");

    engine::LogCapture log;
    // A failed lookup differs by method: TryGetLocalized returns false, GetLocalized returns the
    // key. Both cases must leave a usable string for the interface, and a warning names the key.
    EXPECT_FALSE(data.TryGetLocalized("No.Such.Key", text));
    EXPECT_EQ(data.GetLocalized("No.Such.Key"), "No.Such.Key");
    EXPECT_EQ(data.GetLocalized("No.Such.{0}", args), "No.Such.{0}") << "the key itself, unformatted";
    EXPECT_TRUE(log.Contains("Localization: Could not find key No.Such.Key", engine::LogLevel::Warning));

    TribeTaskData step;
    step.TaskType = TribeTaskType::HuntElite;
    step.Amount = 2;
    step.Objective = "dino_e_0";
    // The description comes from a localized text picked by the task type, with Amount and
    // Objective filled in.
    EXPECT_EQ(step.GetTaskDescription(), "Defeat 2 elite dino_e_0");
}

TEST_F(Localization, AMissingLanguageFileKeepsTheTable) {
    DataLoader& data = DataLoader::Instance();
    // The file goes before the language changes, because the change is what reads it. The failed
    // load logs an error and leaves the English entries in place.
    std::filesystem::remove(ScratchContent() / "Data/Localization/LOCALIZATION_FR.txt");
    engine::LogCapture log;
    LocalizationService::SetCurrentLanguage("fr");
    EXPECT_EQ(data.GetLocalized("UI.Label.You"), "You");
    EXPECT_TRUE(log.Contains("Localization: missing file Data/Localization/LOCALIZATION_FR",
                             engine::LogLevel::Error));
}

} // namespace
} // namespace game

namespace game {
namespace {

class LocalizedLabels : public testing::DataTest {
protected:
    // The engine is reset first, so that labels made by a test are gone before the data they
    // translate from is torn down.
    void TearDown() override {
        engine::Engine::Reset();
        DataTest::TearDown();
    }

    /// A label object with its text, the LocalizedLabel added while inactive so that Key is set before
    /// creation.
    static engine::Text* MakeLabel(const std::string& key, const std::string& authored) {
        auto* go = engine::GameObject::Create("Label");
        go->SetActive(false);
        auto* text = go->AddComponent<engine::Text>();
        text->SetText(authored);
        go->AddComponent<LocalizedLabel>()->Key = key;
        go->SetActive(true);
        return text;
    }
};

TEST_F(LocalizedLabels, TranslateAtCreationAndAfterEachChangeOfLanguage) {
    engine::Engine::Reset();
    engine::Text* you = MakeLabel("UI.Label.You", "authored");
    engine::Text* fixed = MakeLabel("", "authored");
    engine::Text* missing = MakeLabel("No.Such.Key", "authored");
    EXPECT_EQ(you->text(), "You");
    EXPECT_EQ(fixed->text(), "authored");
    EXPECT_EQ(missing->text(), "authored");
    // The two subscribers are the labels with a key, including the one whose key has no entry.
    EXPECT_EQ(LocalizationService::onLanguageChange->Count(), 2u)
        << "a label without a key does not subscribe";

    LocalizationService::SetCurrentLanguage("fr");
    EXPECT_EQ(you->text(), "Vous");
    EXPECT_EQ(fixed->text(), "authored");

    // Destroying a label must also end its subscription, or the next change of language would call
    // into a destroyed object.
    engine::DestroyImmediate(you->gameObject());
    EXPECT_EQ(LocalizationService::onLanguageChange->Count(), 1u);
    LocalizationService::SetCurrentLanguage("en");
    EXPECT_EQ(missing->text(), "authored");
}

TEST_F(LocalizedLabels, DocumentsGiveTheKey) {
    engine::Engine::Reset();
    engine::DocumentBuilder builder("scenes/Labels.json");
    engine::GameObject* label = nullptr;
    {
        // Activation waits until this object leaves its scope, by which time Finish has completed
        // the components and Key is set. The text is therefore checked after the block; inside it
        // the label would not have translated yet.
        engine::DeferredActivation hold;
        label = builder.BuildRoot(engine::Json::parse(R"({"name": "Title", "components": [
            {"type": "Text", "text": "authored"}, {"type": "LocalizedLabel", "Key": "UI.Label.You"}]})"),
                                  engine::SceneManager::GetActiveScene());
        ASSERT_TRUE(builder.Finish()) << builder.ErrorSummary();
    }
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->GetComponent<LocalizedLabel>()->Key, "UI.Label.You");
    EXPECT_EQ(label->GetComponent<engine::Text>()->text(), "You");
}

} // namespace
} // namespace game
