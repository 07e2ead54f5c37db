// The shipped widget, icon and sound content, used the way the game uses it.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/config/ConfigAssets.h"
#include "core/util/Utils.h"
#include "engine/audio/AudioClip.h"
#include "engine/object/Find.h"
#include "engine/scene/Prefabs.h"
#include "fx/audio/AudioController.h"
#include "fx/effects/IconController.h"
#include "platform/haptics/HapticsStandIn.h"
#include "tests/support/CampServices.h"
#include "tests/support/GameHarness.h"
#include "ui/widgets/ContextUIController.h"
#include "ui/widgets/FloatingContextUI.h"

namespace game {
namespace {

using support::GameHarness;

// Every test gets its own harness, constructed with the fixture and so before SetUp runs. The camp
// services are built on top of it, and one frame passes before a test touches them.
class ShippedWidgetsTest : public ::testing::Test {
protected:
    void SetUp() override {
        support::BuildCampServices();
        game_.StepFrames(1);
    }
    GameHarness game_;
};

TEST_F(ShippedWidgetsTest, EveryWidgetTheCodeNamesIsConfiguredAndBuilds) {
    // The list is kept by hand: an id newly used in code has to be added here to be covered.
    for (const char* id : {"floating_text", "floating_text_backing", "damage_floating_text", "xp_floating_text",
                           "power_gain_context_ui", "hp_elite_context_ui", "clone_egg_context_ui",
                           "player_power_context_ui"}) {
        SCOPED_TRACE(id);
        const ContextUIMap* entry = ContextUIConfig::GetContextUI(id);
        ASSERT_NE(entry, nullptr);
        std::string error;
        // Building the prefab is part of the check, since a configured entry may still name
        // something that cannot be built. The error text then explains the null.
        engine::GameObject* made = engine::Prefabs::Get(entry->ContextUi, &error);
        ASSERT_NE(made, nullptr) << error;
        const ContextUI* widget = made->GetComponent<ContextUI>();
        ASSERT_NE(widget, nullptr);
        EXPECT_TRUE(widget->Container);
        // Only floating texts have a label and a lifetime; other widgets skip this block. The
        // lifetime must be above zero for the text to stay visible before it removes itself.
        if (auto* text = dynamic_cast<const FloatingTextContextUI*>(widget)) {
            EXPECT_TRUE(text->text);
            EXPECT_GT(text->DestroyAfter, 0.0f);
        }
    }
}

TEST_F(ShippedWidgetsTest, OverlayTextsShowAtTheScreenCentreAndEnd) {
    Utils::DisplayOverlayFloatingText("Unlock previous upgrade!", "floating_text_backing");
    // The number is shortened and given a plus sign: 1500 becomes "+1.5K".
    Utils::DisplayOverlaySCFloatingText(1500, "floating_text");
    auto texts = engine::FindObjectsOfType<FloatingTextContextUI>();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0]->text->text(), "Unlock previous upgrade!");
    EXPECT_EQ(texts[1]->text->text(), "+1.5K");
    // The centre of a screen of 1080 by 1920: half of each side is 540 and 960.
    EXPECT_NEAR(texts[1]->transform()->position().x, 540.0f, 1e-3);
    EXPECT_NEAR(texts[1]->transform()->position().y, 960.0f, 1e-3);
    // The front layer: floating texts are drawn over all other UI.
    EXPECT_EQ(texts[0]->transform()->parent()->gameObject(), ContextUIController::Instance()->ParentLastSiblings());
    // Longer than the texts live, so both must have removed themselves without any call from here.
    game_.StepSeconds(2.5);
    EXPECT_TRUE(engine::FindObjectsOfType<FloatingTextContextUI>().empty());
}

TEST_F(ShippedWidgetsTest, EverySoundTheCodeNamesHasClipsWithLengths) {
    for (const char* id : {"button_click", "button_hover", "bell_ring_short", "dino_death", "hit", "pop",
                           "slot_machine_choice", "slot_spin", "success", "trumpet", "highlight", "hello",
                           "construction", "explosion", "fire_breath"})
        EXPECT_TRUE(AudioConfig::ContainsAudio(id)) << id;
    // The first loop goes from names to configuration; this one covers the whole configuration,
    // including sounds not listed above, and follows each clip name to a loadable clip.
    for (const auto& [id, entry] : AudioConfig::GetCache()) {
        EXPECT_FALSE(entry.audioClip.empty()) << id;
        for (const std::string& clip : entry.audioClip) {
            auto found = engine::AudioClip::Find(clip);
            ASSERT_TRUE(found) << id << ": " << clip;
            EXPECT_GT(found->length(), 0.0f) << clip;
        }
    }
    AudioController* audio = AudioController::Instance();
    // Starts at a value far from the expected one, so a mixer that left it untouched would fail
    // the check below.
    float sfx = 1;
    audio->SetAudioVolume(0.5f, 0.0f);
    ASSERT_TRUE(audio->AudioMixer->GetFloat("SFX_Volume", sfx));
    // The linear volume is turned into decibels: 20 * log10(0.5) is about -6.0206.
    EXPECT_NEAR(sfx, -6.0206f, 1e-3);
}

TEST_F(ShippedWidgetsTest, IconBurstsFlyToTheirTargetPopAndTapUnderTwenty) {
    EXPECT_EQ(Utils::GetIcon("wood_icon"), "Icons/wood_icon");
    EXPECT_EQ(Utils::GetIcon("no_such_icon"), "");
    EXPECT_EQ(Utils::icons().count("no_such_icon"), 1u);  // remembered as none

    auto* haptics = dynamic_cast<platform::HapticsStandIn*>(&platform::Services::Haptics());
    ASSERT_NE(haptics, nullptr);
    engine::GameObject* canvas = engine::GameObject::FindWithTag("Canvas");
    engine::GameObject* counter = engine::UI::CreateElement("Counter", canvas->transform());
    struct Case {
        int count;
        bool toTarget;
        size_t taps;
    };
    // Icons tap on arrival at a target, and only in bursts under twenty. Five with a target give
    // five taps, twenty give none because the limit is exclusive, and three without a target give
    // none.
    for (const Case& c : {Case{5, true, 5}, Case{20, true, 0}, Case{3, false, 0}}) {
        // The record runs on across rows, so it is emptied to make the count below belong to this
        // burst alone.
        haptics->ClearPlayed();
        Utils::BurstIcons("wood_icon", {540, 960, 0}, canvas->transform(), c.toTarget ? counter->transform() : nullptr,
                          c.count, 0.3f, 1.0f, "");
        auto icons = engine::FindObjectsOfType<IconController>();
        ASSERT_EQ(icons.size(), static_cast<size_t>(c.count));
        EXPECT_EQ(icons[0]->Icon->sprite, "Icons/wood_icon");
        EXPECT_FALSE(icons[0]->Highlight->activeSelf());
        // Enough time for the whole burst to finish; the icons must then have destroyed
        // themselves, with or without a target.
        game_.StepSeconds(2.0);
        EXPECT_TRUE(engine::FindObjectsOfType<IconController>().empty()) << c.count;
        EXPECT_EQ(haptics->Played().size(), c.taps) << c.count;
    }
    // A count of zero creates no icons, and the missing parent and target are accepted in that
    // case.
    Utils::BurstIcons("wood_icon", {0, 0, 0}, nullptr, nullptr, 0, 0.3f, 1.0f, "");
    EXPECT_TRUE(engine::FindObjectsOfType<IconController>().empty());
}

TEST_F(ShippedWidgetsTest, InputSwitchesOffTheEventSystemAndTheRig) {
    CameraController* rig = CameraController::Instance();
    // A recognisable earlier tap time, so that FLT_MAX below can only come from switching the
    // input off.
    rig->lastTapTime = 3.0f;
    Utils::SetInputState(false);
    EXPECT_EQ(engine::EventSystem::current(), nullptr);
    EXPECT_TRUE(rig->disableInputs);
    EXPECT_EQ(rig->lastTapTime, FLT_MAX);
    EXPECT_FALSE(Utils::IsOnUI({540, 960}));  // no event system answers
    Utils::SetInputState(true);
    EXPECT_NE(engine::EventSystem::current(), nullptr);
    EXPECT_FALSE(rig->disableInputs);
}

} // namespace
} // namespace game
