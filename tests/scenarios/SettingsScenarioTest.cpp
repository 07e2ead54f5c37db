// The settings panel as a player uses it: switches that silence the music and
// the haptics at once and stay so over a restart, and the delete-progress
// button that asks twice, wipes the save and quits.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/save/Database.h"
#include "engine/io/Application.h"
#include "engine/ui/Image.h"
#include "fx/effects/OffsetTileSprite.h"
#include "fx/audio/AudioController.h"
#include "platform/ads/AdMediationStandIn.h"
#include "platform/haptics/HapticsStandIn.h"
#include "tests/scenarios/ScenarioSteps.h"
#include "tests/support/GameHarness.h"
#include "ui/dialogs/YesNoPanel.h"
#include "ui/panels/SettingsPanel.h"
#include "world/player/PlayerLevelXPController.h"

namespace {

using scenario::BootToCamp;
using scenario::SavedValue;
using support::GameHarness;

// The value starts at 1.0, which is neither the silent -80 nor the full 0 the tests compare with,
// so a parameter the mixer does not know fails the comparison too. The check is an EXPECT because
// a gtest ASSERT can only stand in a function that returns void.
float MixerDb(const char* parameter) {
    float value = 1.0f;
    game::AudioController* audio = game::AudioController::Instance();
    EXPECT_TRUE(audio && audio->AudioMixer && audio->AudioMixer->GetFloat(parameter, value)) << parameter;
    return value;
}

// The label goes into the console line as it stands, so one with a space must bring its own
// quotes, as "Delete progress" does below. A failed ASSERT here leaves only this helper; the test
// that called it goes on.
void Press(GameHarness& game, const char* label) {
    support::CommandResult r = game.Run(std::string("press ") + label);
    ASSERT_TRUE(r.ok) << label << ": " << r.err;
    game.StepSeconds(0.5);
}

TEST(SettingsScenario, MusicAndVibrationSwitchedOffStayOffOverARestart) {
    GameHarness game;
    BootToCamp(game);
    Press(game, "Settings");
    game::SettingsPanel* panel = game::SettingsPanel::Instance();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->IsOpen());
    Press(game, "Music");
    Press(game, "Vibration");
    Press(game, "Close");
    EXPECT_FALSE(panel->IsOpen());

    // -80 dB is the silenced music. The effects channel still at 0 dB shows that the music switch
    // moved its own channel alone.
    EXPECT_FLOAT_EQ(MixerDb(game::AudioController::AUDIO_MIXER_BACKGROUND_VOLUME), -80.0f);
    EXPECT_FLOAT_EQ(MixerDb(game::AudioController::AUDIO_MIXER_SFX_VOLUME), 0.0f);
    EXPECT_FALSE(game.standIns().haptics->IsEnabled());

    // Restart runs no quit path, so the switches must be in the save before it; coming back from
    // even a one-second pause writes one.
    ASSERT_TRUE(game.Run("pause 1").ok);
    game.Restart();
    BootToCamp(game);
    // The pointer from before the restart belongs to the run that ended, so the panel is looked up
    // again.
    panel = game::SettingsPanel::Instance();
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->MusicToggle->isOn());
    EXPECT_FALSE(panel->VibrationToggle->isOn());
    EXPECT_TRUE(panel->SoundEffectsToggle->isOn());
    EXPECT_FLOAT_EQ(MixerDb(game::AudioController::AUDIO_MIXER_BACKGROUND_VOLUME), -80.0f);
    EXPECT_FALSE(game.standIns().haptics->IsEnabled());
}

TEST(SettingsScenario, DeleteProgressAsksTwiceThenWipesTheSaveAndTheNextStartBeginsAnew) {
    GameHarness game;
    BootToCamp(game);
    // The level has to leave 0 first, or the level 0 expected after the wipe would prove nothing.
    ASSERT_TRUE(game.Run("cheat xp 250").ok);
    scenario::AnswerScreens(game);
    ASSERT_TRUE(game.Run("save").ok);
    ASSERT_GT(game::PlayerLevelXPController::Instance().level(), 0);

    Press(game, "Settings");
    // Music is switched off for the same reason: the toggle found on again at the end can then
    // only come from the wipe.
    Press(game, "Music");
    Press(game, "\"Delete progress\"");
    game::YesNoPanel* dialog = game::YesNoPanel::Instance();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(dialog->IsShown());
    EXPECT_EQ(dialog->Title->text(), "Are you sure?");
    // Answering No closes the dialog without a quit, and the next press of the button starts again
    // from the first question.
    Press(game, "NoButton");
    EXPECT_FALSE(dialog->IsShown());
    EXPECT_FALSE(engine::Application::IsQuitRequested());

    Press(game, "\"Delete progress\"");
    Press(game, "YesButton");
    ASSERT_TRUE(dialog->IsShown()) << "the second question comes a frame later";
    EXPECT_EQ(dialog->Title->text(), "Last Chance!");
    EXPECT_FALSE(engine::Application::IsQuitRequested());
    // The last Yes goes through Run and not Press: its output is needed to see the session end,
    // and Press would step the game for another half second after it had quit.
    support::CommandResult last = game.Run("press YesButton");
    ASSERT_TRUE(last.ok) << last.err;
    EXPECT_NE(last.out.find("\nthe game quit\n"), std::string::npos) << "the session ends: " << last.out;
    EXPECT_TRUE(engine::Application::IsQuitRequested());
    EXPECT_FALSE(game.standIns().ads->HasUserConsent());

    game.Restart();
    // Both keys are read before the boot, since a start writes a save of its own. An empty text
    // means the key is not there.
    EXPECT_EQ(SavedValue(game, "music"), "");
    EXPECT_EQ(SavedValue(game, "player_level"), "");
    support::CommandResult boot = game.Run("boot");
    ASSERT_TRUE(boot.ok) << boot.err;
    EXPECT_NE(boot.out.find("consent screen"), std::string::npos) << boot.out;
    EXPECT_EQ(game::PlayerLevelXPController::Instance().level(), 0);
    game::SettingsPanel* panel = game::SettingsPanel::Instance();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->MusicToggle->isOn());
    EXPECT_TRUE(panel->VibrationToggle->isOn());
}

TEST(SettingsScenario, ThePanelsTiledBackdropScrollsWhileOpenAndShowsUnmovedOnceClosed) {
    GameHarness game;
    BootToCamp(game);
    Press(game, "Settings");
    game::SettingsPanel* panel = game::SettingsPanel::Instance();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->Container);
    auto* backdrop = panel->Container->GetComponent<game::OffsetTileSprite>();
    ASSERT_NE(backdrop, nullptr);
    ASSERT_NE(backdrop->material, nullptr);
    EXPECT_EQ(panel->Container->GetComponent<engine::Image>()->material(), backdrop->material) << "its own copy";
    game.StepSeconds(1);
    // Kept as a copy, because closing the panel sets the material's offset back.
    const engine::Vector2 open = backdrop->material->mainTextureOffset();
    EXPECT_LT(open.x, 0.0f) << "moving against its speed";
    Press(game, "Close");
    // Press has stepped half a second past the close by now, so an exact zero also shows that the
    // scrolling has stopped and not merely begun again from the start.
    EXPECT_EQ(backdrop->material->mainTextureOffset(), engine::Vector2(0, 0));
}

} // namespace
