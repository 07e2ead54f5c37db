/*
 * Checks the settings panel against the save database, the haptics service and the file on disk.
 * The toggles must show what is stored, a flip must write back only its own value, and deleting
 * the data must take two separate confirmations. Panels are built by hand through Make, which
 * wires them while inactive so that their creation code sees every control. Database, SceneCache,
 * haptics and the quit request are shared singletons or statics, so tests that loop over cases
 * destroy their objects and step a frame before the next case begins.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "../core/FoundationFixture.h"
#include "core/save/Database.h"
#include "core/scene/SceneCache.h"
#include "core/session/PlayerData.h"
#include "engine/io/Application.h"
#include "engine/loop/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/object/Lifetime.h"
#include "platform/haptics/HapticsStandIn.h"
#include "ui/dialogs/YesNoPanel.h"
#include "ui/panels/SettingsPanel.h"

namespace game {
namespace {

class SettingsPanelTest : public testing::FoundationTest {
protected:
    // Creates a named object under the parent, adds the component C and hands back a reference to
    // it, ready to be stored in a panel's field.
    template <class C>
    static engine::Ref<C> Child(engine::GameObject* parent, const char* name) {
        auto* go = engine::GameObject::Create(name);
        go->transform()->SetParent(parent->transform());
        return engine::Ref<C>(go->AddComponent<C>());
    }

    /// An inactive object with a container, the component P wired by `wire` (given the
    /// root and the container), then activated so that P's creation runs.
    template <class P, class Wire>
    static P* Make(const char* name, Wire wire) {
        auto* go = engine::GameObject::Create(name);
        go->SetActive(false);
        auto* container = engine::GameObject::Create("Container");
        container->transform()->SetParent(go->transform());
        auto* component = go->AddComponent<P>();
        component->Container = container;
        // Wiring has to happen before the activation below: the panel sets its toggles from the
        // stored values during creation and needs them assigned by then.
        wire(*component, go, container);
        go->SetActive(true);
        return component;
    }

    static SettingsPanel* MakePanel() {
        return Make<SettingsPanel>("Settings", [](SettingsPanel& panel, auto* go, auto* container) {
            // This button sits on the root because it opens the panel and must be reachable while
            // the panel is closed. The other controls belong to the container.
            panel.SettingsHUDButton = Child<engine::Button>(go, "SettingsButton");
            panel.SettingsCloseButton = Child<engine::Button>(container, "Close");
            panel.DeleteDataButton = Child<engine::Button>(container, "Delete");
            panel.SoundEffectsToggle = Child<engine::Toggle>(container, "Sound");
            panel.MusicToggle = Child<engine::Toggle>(container, "Music");
            panel.VibrationToggle = Child<engine::Toggle>(container, "Vibration");
        });
    }

    static YesNoPanel* MakeDialog() {
        return Make<YesNoPanel>("YesNo", [](YesNoPanel& dialog, auto*, auto* container) {
            dialog.YesButton = Child<engine::Button>(container, "Yes");
            dialog.NoButton = Child<engine::Button>(container, "No");
            dialog.Title = Child<engine::Text>(container, "Title");
            dialog.Description = Child<engine::Text>(container, "Description");
        });
    }

    /// The controls sit in the container: a player reaches them with the panel open.
    static void Open(SettingsPanel* panel) {
        // The panel is asked for its state only after a second of stepping, which leaves time for
        // the opening to finish. The helper returns void because ASSERT_TRUE can only be used in
        // such functions.
        panel->SettingsHUDButton->Click();
        engine::Engine::StepSeconds(1.0);
        ASSERT_TRUE(panel->IsOpen());
    }

    static Database& Db() { return Database::Instance(); }

    /// The save file's bytes, "" when there is none.
    std::string SaveFile() const {
        // Opened in binary so that the bytes arrive unchanged. A missing file leaves the stream
        // with nothing to copy, which gives the empty string.
        std::ifstream in(std::filesystem::path(dir_) / "savefile.sav", std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }
};

TEST_F(SettingsPanelTest, CreationShowsTheStoredStateAndWritesNothing) {
    // Below-zero values keep "not stored" apart from a stored 0. With nothing stored, all three
    // switches show on; a volume of 0.5 also shows on, and only 0 shows off.
    struct Case {
        const char* name;
        float volume;  // stored "volume"; below 0: not stored
        float music;
        int vibration;  // -1: not stored
        bool sfxOn, musicOn, vibrationOn;
    };
    const Case cases[] = {
        {"nothing stored", -1, -1, -1, true, true, true},
        {"half volume", 0.5f, 1, -1, true, true, true},
        {"music silent", 1, 0, 1, true, false, true},
        {"vibration off", 0, 1, 0, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Forget();
        if (c.volume >= 0) Db().SetData("volume", c.volume, true);
        if (c.music >= 0) Db().SetData("music", c.music, true);
        // One int carries three states: 1 stores true, 0 stores false, and -1 skips the write.
        if (c.vibration >= 0) Db().SetData("vibration", c.vibration == 1, true);
        SettingsPanel* panel = MakePanel();
        EXPECT_EQ(panel->SoundEffectsToggle->isOn(), c.sfxOn);
        EXPECT_EQ(panel->MusicToggle->isOn(), c.musicOn);
        EXPECT_EQ(panel->VibrationToggle->isOn(), c.vibrationOn);
        EXPECT_EQ(platform::Services::Haptics().IsEnabled(), c.vibrationOn);
        // Setting a toggle from the stored state must not run its change handler into the
        // database, or a key that was absent would exist now.
        EXPECT_EQ(Db().HasKey("volume"), c.volume >= 0) << "creation stores nothing";
        EXPECT_EQ(Db().HasKey("vibration"), c.vibration >= 0);
        engine::Destroy(panel->gameObject());
        // The step lets the destruction take effect, so the old panel is gone before the next row
        // builds its own.
        engine::Engine::Step();
    }
}

TEST_F(SettingsPanelTest, ASwitchSetsOnlyItsOwnVolumeAndKeepsTheOtherAsRead) {
    // Half volume is the telling value: a panel that rewrote both volumes from its switches would
    // turn 0.5 into 1 when only the music is flipped.
    Db().SetData("volume", 0.5f, true);
    SettingsPanel* panel = MakePanel();
    Open(panel);
    panel->MusicToggle->Flip();
    // The fallback of -1 is never a real volume, so a stored 0 cannot be confused with a missing
    // key. For the same reason vibration is read below with true as its fallback.
    EXPECT_FLOAT_EQ(Db().GetData("music", -1.0f), 0.0f);
    EXPECT_FLOAT_EQ(Db().GetData("volume", -1.0f), 0.5f);
    panel->VibrationToggle->Flip();
    EXPECT_FALSE(Db().GetData("vibration", true));
    EXPECT_FALSE(platform::Services::Haptics().IsEnabled());
    // Off and on again: the volume goes to 0 and then to 1. The earlier 0.5 is not restored, since
    // a switch only knows silent and full.
    panel->SoundEffectsToggle->Flip();
    panel->SoundEffectsToggle->Flip();
    EXPECT_FLOAT_EQ(Db().GetData("volume", -1.0f), 1.0f);
    EXPECT_FLOAT_EQ(Db().GetData("music", -1.0f), 0.0f);
}

TEST_F(SettingsPanelTest, ThePanelCountsAsOpenAndItsDialogsDoNot) {
    SettingsPanel* panel = MakePanel();
    MakeDialog();
    Open(panel);
    EXPECT_TRUE(SceneCache::Instance().IsAnyPanelOpen());
    EXPECT_EQ(SceneCache::Instance().ActivePanels().size(), 1u);
    panel->DeleteDataButton->Click();
    EXPECT_TRUE(YesNoPanel::Instance()->IsShown());
    EXPECT_EQ(SceneCache::Instance().ActivePanels().size(), 1u) << "the dialog never registers";
    YesNoPanel::Instance()->NoButton->Click();
    panel->SettingsCloseButton->Click();
    engine::Engine::StepSeconds(1.0);
    EXPECT_FALSE(panel->IsOpen());
    EXPECT_FALSE(SceneCache::Instance().IsAnyPanelOpen());
}

TEST_F(SettingsPanelTest, DeleteRunsOnlyAfterTwoYesesAskedOnSeparateFrames) {
    struct Case {
        const char* name;
        bool firstYes, secondYes;
    };
    // A no at the first question ends the exchange, so there is no row with a second yes after it.
    // That keeps `secondYes` usable as the expected result for both the quit request and the wipe.
    const Case cases[] = {{"no at the first", false, false}, {"no at the second", true, false}, {"two yeses", true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Application::ClearQuitRequest();
        Db().SetData("player_level", 4, true);
        // The level is forced onto the disk and looked up there first. Without that, its absence
        // after the wipe would prove nothing.
        Db().ForceWriteSave();
        ASSERT_NE(SaveFile().find("player_level"), std::string::npos);
        SettingsPanel* panel = MakePanel();
        YesNoPanel* dialog = MakeDialog();
        Open(panel);
        panel->DeleteDataButton->Click();
        EXPECT_EQ(dialog->Title->text(), "Are you sure?");
        EXPECT_EQ(dialog->Description->text(), "Your save file will be deleted and the progress reset!");
        (c.firstYes ? dialog->YesButton : dialog->NoButton)->Click();
        // The first answer closes the dialog at once, and the second question appears only within
        // the next two frames. The same click can therefore not answer both.
        EXPECT_FALSE(dialog->IsShown());
        engine::Engine::StepFrames(2);
        EXPECT_EQ(dialog->IsShown(), c.firstYes);
        if (c.firstYes) {
            EXPECT_EQ(dialog->Title->text(), "Last Chance!");
            EXPECT_EQ(dialog->Description->text(), "Do you want all your progress reset ?");
            (c.secondYes ? dialog->YesButton : dialog->NoButton)->Click();
        }
        EXPECT_EQ(engine::Application::IsQuitRequested(), c.secondYes);
        // Both sides are bools: the level is gone from the file exactly when the second answer was
        // yes.
        EXPECT_EQ(SaveFile().find("player_level") == std::string::npos, c.secondYes);
        if (c.secondYes) {
            EXPECT_NE(SaveFile().find("ad_free_time"), std::string::npos) << "the one save after the wipe";
        }
        engine::Destroy(panel->gameObject());
        engine::Destroy(dialog->gameObject());
        engine::Engine::Step();
        // The save switch is static and outlives the row, so it is put back on before the next row
        // writes its file.
        PlayerData::SetSave(true);
    }
    // The last row ends with a quit request, which would otherwise stay set for whatever test runs
    // next.
    engine::Application::ClearQuitRequest();
}

} // namespace
} // namespace game
