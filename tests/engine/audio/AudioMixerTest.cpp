// The mixer's exposed parameters and groups.
#include <gtest/gtest.h>

#include "engine/audio/AudioMixer.h"
#include "tests/engine/EngineFixture.h"

using namespace engine;
using namespace enginetest;

namespace {

class AudioMixerTest : public EngineTest {};

TEST_F(AudioMixerTest, ExposedParametersSetGetAndClear) {
    auto mixer = AudioMixer::Create("Main");
    mixer->ExposeParameter("SFX_Volume", 0.0f);
    mixer->ExposeParameter("Background_Volume", -10.0f);

    // Starts at a number no parameter holds, so a GetFloat that returned true without writing
    // would be noticed.
    float value = 123.0f;
    EXPECT_TRUE(mixer->GetFloat("Background_Volume", value));
    EXPECT_FLOAT_EQ(value, -10.0f);
    EXPECT_TRUE(mixer->SetFloat("SFX_Volume", -6.02f));
    EXPECT_TRUE(mixer->GetFloat("SFX_Volume", value));
    EXPECT_FLOAT_EQ(value, -6.02f);
    // Clearing returns the parameter to the value it was exposed with, here 0 in place of -6.02.
    // It stays exposed and can still be read.
    EXPECT_TRUE(mixer->ClearFloat("SFX_Volume"));
    EXPECT_TRUE(mixer->GetFloat("SFX_Volume", value));
    EXPECT_FLOAT_EQ(value, 0.0f);

    LogCapture capture;
    EXPECT_FALSE(mixer->SetFloat("Music", -3.0f));
    EXPECT_TRUE(capture.Contains("AudioMixer \"Main\": no exposed parameter \"Music\"", LogLevel::Error));
    value = 7.0f;
    EXPECT_FALSE(mixer->GetFloat("Music", value));
    EXPECT_FLOAT_EQ(value, 7.0f);  // untouched
    EXPECT_FALSE(mixer->ClearFloat("Music"));
}

TEST_F(AudioMixerTest, LinearVolumeToDecibels) {
    // Positive volumes follow 20 * log10(volume): 0.5 gives -6.02 and 0.1 gives -20. Zero and
    // negative volumes have no logarithm and give -80 instead. That figure is not a floor for
    // positive input, as the check after the loop shows.
    const struct {
        float volume;
        float db;
    } cases[] = {{1.0f, 0.0f}, {0.5f, -6.0206f}, {0.1f, -20.0f}, {0.0f, -80.0f}, {-1.0f, -80.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.volume);
        EXPECT_NEAR(AudioMixer::LinearToDecibels(c.volume), c.db, 1e-3f);
    }
    // Just above the smallest positive float is still a real (very quiet) level.
    EXPECT_LT(AudioMixer::LinearToDecibels(std::numeric_limits<float>::denorm_min()), -80.0f);
}

TEST_F(AudioMixerTest, GroupsHavePathsAndPointBackAtTheirMixer) {
    auto mixer = AudioMixer::Create("Main");
    // A group added without a parent goes under the master, which is why the UI path has three
    // parts.
    auto sfx = mixer->AddGroup("SFX");
    auto ui = mixer->AddGroup("UI", sfx);
    auto music = mixer->AddGroup("Background");
    EXPECT_EQ(mixer->master()->path(), "Master");
    EXPECT_EQ(ui->path(), "Master/SFX/UI");
    EXPECT_EQ(sfx->audioMixer(), mixer);
    // The search goes by path, so it finds the UI group through its parent's name, with the parent
    // listed first.
    EXPECT_EQ(mixer->FindMatchingGroups("SFX"), (std::vector<std::shared_ptr<AudioMixerGroup>>{sfx, ui}));
    EXPECT_EQ(mixer->FindMatchingGroups("").size(), 4u);
    // The local pointer is the one strong owner of the mixer. Code that keeps just a group must
    // expect audioMixer() to turn null once the mixer is released, as music shows.
    std::weak_ptr<AudioMixer> watch = mixer;
    mixer.reset();
    EXPECT_TRUE(watch.expired());  // groups do not keep their mixer alive
    EXPECT_EQ(music->audioMixer(), nullptr);
}

} // namespace
