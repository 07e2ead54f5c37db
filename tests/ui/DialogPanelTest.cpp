/*
 * Drives a dialogue panel through engine frames and injected taps, and checks what it shows, when
 * it closes and what it records in the Database. The fixture builds the object tree by hand, gives
 * the panel one dialogue of two pages and runs a frame. Tests then call PlayDialog, step past the
 * slide-in and tap to move on. Completion is kept under completed_dialog_ plus the dialogue's id.
 */
#include <set>
#include <string>

#include "core/save/Database.h"
#include "engine/input/InputInjector.h"
#include "engine/loop/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UI.h"
#include "engine/util/Random.h"
#include "tests/world/WorldFixture.h"
#include "ui/panels/DialogPanelController.h"
#include "world/camera/CameraHighlightController.h"

namespace game::testing {
namespace {

class DialoguePanelTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        engine::Canvas* canvas = engine::UI::CreateCanvas("Canvas");
        engine::GameObject* root = engine::UI::CreateElement("Dialog", canvas->transform());
        // The root stays inactive while the fields are filled in, so the controller is first
        // switched on with its container, texts and data in place.
        root->SetActive(false);
        dialog = root->AddComponent<DialogPanelController>();
        engine::GameObject* container = engine::UI::CreateElement("Container", root->transform());
        container->AddComponent<engine::CanvasGroup>();
        dialog->Container = container;
        dialog->DialogContainer = engine::UI::CreateElement("Box", container->transform());
        dialog->Title = engine::UI::CreateElement("Title", container->transform())->AddComponent<engine::Text>();
        dialog->Description = engine::UI::CreateElement("Text", container->transform())->AddComponent<engine::Text>();
        dialog->CharacterDisplayDelay = 0.01f; // below a frame: one character a frame
        auto asset = std::make_shared<DialogDataManager>();
        // The first flag makes a dialogue play only once, the second puts that completion in the
        // save file. Intro has true and false: it is refused after completion, yet IsSaved stays
        // false. The kept entry in the last test has true and true.
        DialogDataManager::DialogData once{"intro", true, false, {}};
        // Keys missing from the localisation count as complete pages at once.
        once.Texts.push_back({"Dialog.Missing.Title", "Dialog.Missing.Text", "", DialogDataManager::CharacterSide::Left});
        once.Texts.push_back({"Dialog.CampWelcome0.Title0", "Dialog.CampWelcome0.Text0", "", DialogDataManager::CharacterSide::Right});
        asset->DialogDatas.push_back(once);
        dialog->DialogDataManager.id = "test";
        dialog->DialogDataManager.asset = asset;
        root->SetActive(true);
        engine::Engine::Step();
    }
    // Two frames follow the tap so that the panel has handled it before the caller checks; on a
    // page that types, they can already reveal characters.
    void TapScreen() {
        engine::InputInjector::Tap({540, 300});
        engine::Engine::StepFrames(2);
    }
    DialogPanelController* dialog = nullptr;
};

TEST_F(DialoguePanelTest, TapsCompleteTheTypingThenTurnThePageThenClose) {
    auto* highlights = engine::GameObject::Create("Highlights")->AddComponent<CameraHighlightController>();
    dialog->PlayDialog("intro");
    EXPECT_TRUE(dialog->IsActive());
    EXPECT_TRUE(highlights->IsAnimating()) << "a dialogue holds the camera highlights";
    dialog->PlayDialog("intro"); // refused while one shows
    engine::Engine::StepSeconds(0.6);                     // the box slides in
    EXPECT_FALSE(dialog->isAnimating);
    EXPECT_EQ(dialog->descriptionLength, 0);              // a missing key: complete at once
    TapScreen();
    EXPECT_EQ(dialog->index, 1);
    EXPECT_GT(dialog->descriptionLength, 10);
    // With the two frames inside TapScreen, five have passed since the tap that turned the page,
    // which leaves room for 2 to 4 characters.
    engine::Engine::StepFrames(3);
    EXPECT_GE(dialog->visibleCharacterCount, 2);
    EXPECT_LE(dialog->visibleCharacterCount, 4);          // at most one character a frame
    TapScreen();                                          // reveals the whole page, no turn
    EXPECT_EQ(dialog->index, 1);
    EXPECT_EQ(dialog->visibleCharacterCount, dialog->descriptionLength);
    EXPECT_EQ(dialog->Description->maxVisibleCharacters, dialog->descriptionLength);
    TapScreen();                                          // past the last page: closes
    EXPECT_EQ(dialog->CurrentDialog, nullptr);
    engine::Engine::StepSeconds(0.5);
    EXPECT_FALSE(dialog->IsActive());
    EXPECT_FALSE(dialog->Container->activeSelf());
    EXPECT_FALSE(highlights->IsAnimating());
    // Completed once: not shown again in this run, and not written for the save file.
    EXPECT_TRUE(Database::Instance().GetData("completed_dialog_intro", false));
    EXPECT_FALSE(Database::Instance().IsSaved("completed_dialog_intro"));
    dialog->PlayDialog("intro");
    EXPECT_FALSE(dialog->IsActive());
    dialog->PlayDialog("unknown");
    EXPECT_FALSE(dialog->IsActive());
}

TEST_F(DialoguePanelTest, TypingIgnoresTheTimeScale) {
    dialog->PlayDialog("intro");
    engine::Engine::StepSeconds(0.6);
    TapScreen();
    // A scale of zero makes scaled time stand still. The tap's own two frames can show two
    // characters at most, so reaching four takes characters typed in the stopped frames too.
    engine::Time::SetTimeScale(0.0f);
    engine::Engine::StepFrames(5);
    EXPECT_GE(dialog->visibleCharacterCount, 4);
    engine::Time::SetTimeScale(1.0f);
}

TEST_F(DialoguePanelTest, EntriesSharingAnIdArePickedAtRandomAndAPersistedCompletionIsSaved) {
    auto asset = std::make_shared<DialogDataManager>();
    for (const char* title : {"Dialog.First.Title", "Dialog.Second.Title"}) {
        DialogDataManager::DialogData entry{"tip", false, false, {}};
        entry.Texts.push_back({title, "Dialog.Missing.Text", "", DialogDataManager::CharacterSide::Left});
        asset->DialogDatas.push_back(entry);
    }
    DialogDataManager::DialogData kept{"kept", true, true, {}};
    kept.Texts.push_back({"Dialog.Missing.Title", "Dialog.Missing.Text", "", DialogDataManager::CharacterSide::Left});
    asset->DialogDatas.push_back(kept);
    dialog->DialogDataManager.asset = asset;

    // The fixed seed repeats the same picks on every run. With an even choice between two entries,
    // forty picks would miss one of them with a chance of only 2 in 2^40.
    engine::Random::InitState(7);
    std::set<std::string> seen;
    for (int i = 0; i < 40; ++i) {
        dialog->PlayDialog("tip");
        ASSERT_NE(dialog->CurrentDialog, nullptr);
        seen.insert(dialog->CurrentDialog->Texts[0].Title);
        // Closing at once frees the panel for the next round, since PlayDialog is refused while a
        // dialogue shows. The tip entry has its play-once flag off, so it can come up again.
        dialog->CloseDialog(false);
    }
    EXPECT_EQ(seen.size(), 2u);

    dialog->PlayDialog("kept");
    engine::Engine::StepSeconds(0.6);
    TapScreen(); // the only page is complete at once: the tap closes
    EXPECT_EQ(dialog->CurrentDialog, nullptr);
    EXPECT_TRUE(Database::Instance().IsSaved("completed_dialog_kept"));
}

} // namespace
} // namespace game::testing
