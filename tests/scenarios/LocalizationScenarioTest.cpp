// A first start on a device whose system language is French: the player reads
// the intro, its tap hint and the camp's welcome in French, and the game never
// misses a text.
#include <gtest/gtest.h>

#include <iostream>
#include <string>
#include <vector>

#include "app/Program.h"
#include "engine/object/Find.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Text.h"
#include "engine/util/Debug.h"
#include "tests/support/GameHarness.h"
#include "ui/panels/DialogPanelController.h"
#include "ui/panels/GDPRPanel.h"
#include "ui/panels/IntroSlidesPanel.h"

namespace {

std::string Scene() { return engine::SceneManager::GetActiveScene().name(); }

/// Every label of the scene a player could read now.
std::vector<std::string> ShownTexts() {
    std::vector<std::string> texts;
    for (const engine::Text* text : engine::FindObjectsOfType<engine::Text>())
        if (text->gameObject()->activeInHierarchy()) texts.push_back(text->visibleText());
    return texts;
}

// Compares whole labels, so a text that is only part of a longer label does not count.
bool Shows(const std::string& wanted) {
    for (const std::string& text : ShownTexts())
        if (text == wanted) return true;
    return false;
}

TEST(LocalizationScenario, AFrenchDeviceReadsTheIntroAndTheWelcomeInFrench) {
    support::GameHarness::Options options;
    std::string error;
    // The language goes into the options before the harness is built from them, so the game has it
    // from its first frame.
    ASSERT_TRUE(options.settings.Set("device.language", "fr_FR.UTF-8", error)) << error;
    support::GameHarness game(options);
    // Starts capturing ahead of StartGame, so that the check at the end also covers what is logged
    // while the game boots.
    engine::LogCapture log;

    ASSERT_TRUE(app::StartGame(std::cerr));
    // Waits at most 300 steps of 0.2 s, 60 s of game time. Running out of steps also ends the
    // loop, so the assertion after it decides whether the intro was reached.
    for (int i = 0; i < 300 && Scene() != "Game_Intro"; ++i) {
        game::GDPRPanel* consent = game::GDPRPanel::Instance();
        if (consent && consent->Container && consent->Container->activeInHierarchy())
            game.TapUI("Canvas/GDPR/Consent/Window/Accept");
        game.StepSeconds(0.2);
    }
    ASSERT_EQ(Scene(), "Game_Intro");
    game.StepSeconds(1.5);
    auto* intro = engine::FindObjectOfType<game::IntroSlidesPanel>();
    ASSERT_NE(intro, nullptr);
    EXPECT_TRUE(Shows("Touchez pour continuer"));
    std::vector<std::string> captions;
    // The scene is checked before each pass because the last slide's tap leaves the intro, and
    // `intro` must not be read after that.
    for (int taps = 0; taps < 20 && Scene() == "Game_Intro"; ++taps) {
        const int slide = intro->index;
        game.TapUI("Canvas/Caption"); // the first tap shows the whole caption
        game.StepSeconds(0.1);
        // Stores one caption per slide even if a slide takes several passes: on slide 0 the empty
        // list gives 0 <= 0 and stores it, while a second pass there finds 1 <= 0 false.
        if (captions.size() <= static_cast<size_t>(slide)) captions.push_back(intro->Description->visibleText());
        game.TapUI("Canvas/Caption");
        game.StepSeconds(2.5);
    }
    // Fatal on a wrong count, since captions[3] below would otherwise read past the end.
    ASSERT_EQ(captions.size(), 4u);
    EXPECT_EQ(captions[0], "Il y a bien longtemps, la vallée était verte et la tribu était forte.");
    EXPECT_EQ(captions[3], "Récoltez, bâtissez, apprivoisez. Soignez la terre, pas à pas.");

    for (int i = 0; i < 100 && Scene() != "Game_Scene"; ++i) game.StepSeconds(0.2);
    ASSERT_EQ(Scene(), "Game_Scene");
    auto* dialogue = game::DialogPanelController::Instance();
    ASSERT_NE(dialogue, nullptr);
    // The dialogue may open some time after the scene loads, so this allows it up to 10 s.
    for (int i = 0; i < 50 && !dialogue->IsActive(); ++i) game.StepSeconds(0.2);
    game.StepSeconds(2);
    game.Tap(540, 960); // the whole page at once
    game.StepSeconds(0.2);
    ASSERT_TRUE(dialogue->Title && dialogue->Description);
    EXPECT_EQ(dialogue->Title->text(), "Chef");
    EXPECT_EQ(dialogue->Description->visibleText(),
              "La terre autour du camp est malade. Faites glisser le doigt n'importe où pour marcher, touchez "
              "pour choisir.");

    EXPECT_FALSE(log.Contains("Localization: Could not find key", engine::LogLevel::Warning));
}

} // namespace
