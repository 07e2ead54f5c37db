// Whether a source is playing, from its clip, pitch, loop flag and unscaled time.
#include <gtest/gtest.h>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/loop/Time.h"
#include "engine/object/Lifetime.h"
#include "tests/engine/EngineFixture.h"

using namespace engine;
using namespace enginetest;

namespace {

class AudioSourceTest : public EngineTest {
protected:
    // Play on awake is switched off so that playback starts exactly when a test calls Play, and
    // showing or copying the object does not start it. The clip length is in seconds at pitch 1.
    AudioSource* MakeSource(float clipLength) {
        GameObject* go = GameObject::Create("audio");
        auto* source = go->AddComponent<AudioSource>();
        source->SetPlayOnAwake(false);
        source->SetClip(AudioClip::Create("pop", clipLength));
        return source;
    }
};

TEST_F(AudioSourceTest, IsPlayingOverTimeWithPitchAndLoop) {
    struct Case {
        const char* label;
        float length;
        float pitch;
        bool loop;
        float timeScale;
        // Seconds stepped after Play, before playback is checked.
        double at;
        bool playing;
        float time;  // expected playback position
    };
    // The expected position is elapsed time times the size of the pitch, held at the clip length,
    // or wrapped around it when looping. Looping at double pitch for 1.2 s covers 2.4 s of a 1 s
    // clip, so it stands at 0.4. A source that has ended reports the full length, not zero.
    const Case cases[] = {
        {"halfway", 1.0f, 1.0f, false, 1, 0.5, true, 0.5f},
        {"ended", 1.0f, 1.0f, false, 1, 1.2, false, 1.0f},
        {"double pitch ends at half the length", 1.0f, 2.0f, false, 1, 0.6, false, 1.0f},
        {"double pitch still playing", 1.0f, 2.0f, false, 1, 0.4, true, 0.8f},
        {"half pitch lasts twice as long", 1.0f, 0.5f, false, 1, 1.8, true, 0.9f},
        {"negative pitch takes as long", 1.0f, -1.0f, false, 1, 0.5, true, 0.5f},
        {"looping wraps", 1.0f, 1.0f, true, 1, 2.25, true, 0.25f},
        {"looping at double pitch", 1.0f, 2.0f, true, 1, 1.2, true, 0.4f},
        {"time scale does not slow sound", 1.0f, 1.0f, false, 0.0f, 1.2, false, 1.0f},
        {"empty clip", 0.0f, 1.0f, false, 1, 0.1, false, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Each row starts from a reset engine, and the row's time scale is applied after that.
        Engine::Reset();
        Time::SetTimeScale(c.timeScale);
        AudioSource* source = MakeSource(c.length);
        source->SetPitch(c.pitch);
        source->SetLoop(c.loop);
        source->Play();
        Engine::StepSeconds(c.at);
        EXPECT_EQ(source->isPlaying(), c.playing);
        // The tolerance is a little more than one frame of 1/60 s, since playback is looked at on
        // frame boundaries.
        EXPECT_NEAR(source->time(), c.time, 0.02f);
    }
}

TEST_F(AudioSourceTest, PitchChangedWhilePlayingKeepsThePosition) {
    AudioSource* source = MakeSource(2.0f);
    source->Play();
    Engine::StepSeconds(0.5);
    // The half second already played must count at the old pitch; applying the new pitch to it
    // would jump the position to 1.0. From 0.5, another 0.5 s at double pitch reaches 1.5, and 0.3
    // s more would reach 2.1, past the 2 s end.
    source->SetPitch(2.0f);
    EXPECT_NEAR(source->time(), 0.5f, 0.02f);
    Engine::StepSeconds(0.5);
    EXPECT_NEAR(source->time(), 1.5f, 0.03f);
    Engine::StepSeconds(0.3);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, PauseStopAndDelay) {
    AudioSource* source = MakeSource(1.0f);
    source->Play();
    Engine::StepSeconds(0.4);
    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    // Longer than the whole clip, so the source would have ended if paused time counted. It
    // resumes at 0.4 instead.
    Engine::StepSeconds(5.0);
    source->UnPause();
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.4f, 0.02f);
    // Unlike Pause, Stop also returns the position to the start.
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->time(), 0.0f);

    // The delay is not part of the position: 1.5 s after the call the clip is at 0.5. At 2.2 s it
    // would be at 1.2, so it has ended.
    source->PlayDelayed(1.0f);
    EXPECT_TRUE(source->isPlaying());  // scheduled counts as playing
    Engine::StepSeconds(1.5);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.5f, 0.03f);
    Engine::StepSeconds(0.7);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, OneShotsPlayOverTheClipWithoutReplacingIt) {
    // This clip is never started. It is shorter than the first step, so the source still playing
    // at 0.5 s is due to the 1 s one-shot, which is over at 1.1 s.
    AudioSource* source = MakeSource(0.2f);
    std::shared_ptr<AudioClip> clip = source->clip();
    source->PlayOneShot(AudioClip::Create("trumpet", 1.0f));
    EXPECT_EQ(source->clip(), clip);
    EXPECT_TRUE(source->isPlaying());
    Engine::StepSeconds(0.5);
    EXPECT_TRUE(source->isPlaying());
    Engine::StepSeconds(0.6);
    EXPECT_FALSE(source->isPlaying());
    // A null clip is ignored and does not raise the play count, which stays at 1 from the trumpet.
    source->PlayOneShot(nullptr);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->playCount(), 1);
}

TEST_F(AudioSourceTest, HidingStopsAndPlayOnAwakeStartsWhenShown) {
    GameObject* go = GameObject::Create("sfx");
    // Hidden first, so that play on awake does not act before the clip is set.
    go->SetActive(false);
    auto* source = go->AddComponent<AudioSource>();
    source->SetClip(AudioClip::Create("success", 1.0f));
    // The refused call leaves playCount at zero and is not remembered; the start below comes from
    // play on awake.
    source->Play();  // an inactive source cannot play
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->playCount(), 0);
    go->SetActive(true);  // playOnAwake is on by default
    EXPECT_TRUE(source->isPlaying());
    // Hiding stops playback and showing starts it again from the beginning.
    go->SetActive(false);
    go->SetActive(true);
    EXPECT_NEAR(source->time(), 0.0f, 1e-6f);
    source->SetPlayOnAwake(false);
    // Disabling the component stops it just as hiding does, and with play on awake off nothing
    // starts it again.
    source->SetEnabled(false);
    source->SetEnabled(true);
    EXPECT_FALSE(source->isPlaying());
    source->SetClip(AudioClip::Create("other", 1.0f));
    source->Play();
    source->SetClip(AudioClip::Create("third", 1.0f));  // changing the clip stops it
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, SettingsAreKeptInRangeAndCopied) {
    AudioSource* source = MakeSource(1.0f);
    // Out-of-range settings are moved to the nearest limit instead of being refused: volume 1,
    // pitch 3, spatial blend 0, priority 256.
    source->SetVolume(1.5f);
    source->SetPitch(10.0f);
    source->SetSpatialBlend(-1.0f);
    source->SetPriority(300);
    EXPECT_FLOAT_EQ(source->volume(), 1.0f);
    EXPECT_FLOAT_EQ(source->pitch(), 3.0f);
    EXPECT_FLOAT_EQ(source->spatialBlend(), 0.0f);
    EXPECT_EQ(source->priority(), 256);
    source->transform()->SetPosition({1, 2, 3});
    EXPECT_EQ(source->position(), Vector3(1, 2, 3));
    source->SetPriority(0);
    source->SetMute(true);
    // The original has to be playing when it is copied, or the check that the copy is silent would
    // prove nothing.
    source->Play();
    AudioSource* copy = Instantiate(source->gameObject())->GetComponent<AudioSource>();
    EXPECT_EQ(copy->priority(), 0);
    EXPECT_TRUE(copy->mute());
    EXPECT_EQ(copy->clip(), source->clip());
    EXPECT_FALSE(copy->isPlaying());  // the copy has playOnAwake off, and playback is not copied
    // The listener volume is one static setting shared by the program, so Engine::Reset has to put
    // it back to 1 or it would carry over into later tests.
    AudioListener::SetVolume(0.5f);
    Engine::Reset();
    EXPECT_FLOAT_EQ(AudioListener::volume(), 1.0f);
}

TEST_F(AudioSourceTest, ClipsAreFoundByName) {
    // Find looks among registered clips; creating a clip is not enough. The registry is static, so
    // it is cleared at the end of the test.
    AudioClip::Register(AudioClip::Create("bell_ring_short", 0.8f));
    ASSERT_NE(AudioClip::Find("bell_ring_short"), nullptr);
    EXPECT_FLOAT_EQ(AudioClip::Find("bell_ring_short")->length(), 0.8f);
    EXPECT_EQ(AudioClip::Find("missing"), nullptr);
    LogCapture capture;
    // A negative length logs an error but still yields a usable clip, with length 0.
    EXPECT_FLOAT_EQ(AudioClip::Create("broken", -2.0f)->length(), 0.0f);
    EXPECT_TRUE(capture.Contains("AudioClip \"broken\"", LogLevel::Error));
    AudioClip::ClearRegistry();
    EXPECT_EQ(AudioClip::Find("bell_ring_short"), nullptr);
}

} // namespace
