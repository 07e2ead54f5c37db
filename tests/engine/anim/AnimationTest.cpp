// Clip playback of the Animation component over game time.
#include <gtest/gtest.h>

#include "engine/anim/Animation.h"
#include "engine/loop/Time.h"
#include "tests/engine/EngineFixture.h"

using namespace engine;
using namespace enginetest;

namespace {

// Each test gets one "mount" object and advances it with Engine::StepSeconds, so clip positions
// come out of simulated frames and are compared with a small tolerance.
class AnimationTest : public EngineTest {
protected:
    // The object is hidden while it is set up, because showing it starts the default clip if the
    // automatic flag is still on. Idle is added first and so becomes the current clip; Run has no
    // wrap mode given and ends after its 0.5 s.
    Animation* MakeAnimation() {
        GameObject* go = GameObject::Create("mount");
        go->SetActive(false);
        auto* anim = go->AddComponent<Animation>();
        anim->AddClip("Idle", 2.0f, WrapMode::Loop);
        anim->AddClip("Run", 0.5f);
        anim->SetPlayAutomatically(false);
        go->SetActive(true);
        return anim;
    }
};

TEST_F(AnimationTest, ClipsPlayForTheirLengthOneAtATime) {
    Animation* anim = MakeAnimation();
    EXPECT_EQ(anim->clipNames(), (std::vector<std::string>{"Idle", "Run"}));
    EXPECT_EQ(anim->clip(), "Idle");
    EXPECT_FALSE(anim->isPlaying());

    EXPECT_TRUE(anim->Play("Run"));
    EXPECT_TRUE(anim->IsPlaying("Run"));
    Engine::StepSeconds(0.3);
    EXPECT_TRUE(anim->isPlaying());
    EXPECT_NEAR(anim->GetState("Run")->time(), 0.3f, 0.02f);
    Engine::StepSeconds(0.3);
    EXPECT_FALSE(anim->isPlaying());

    EXPECT_TRUE(anim->Play("Idle"));
    Engine::StepSeconds(5.0);
    EXPECT_TRUE(anim->IsPlaying("Idle"));  // looping
    // Idle is 2 s long, so 5 s of play is two full loops plus 1 s.
    EXPECT_NEAR(anim->GetState("Idle")->time(), 1.0f, 0.05f);
    anim->Play("Run");
    EXPECT_FALSE(anim->IsPlaying("Idle"));  // playing one stops the other
    anim->Stop();
    EXPECT_FALSE(anim->isPlaying());
}

TEST_F(AnimationTest, SpeedAndTimeScaleStretchTheClip) {
    Animation* anim = MakeAnimation();
    anim->GetState("Run")->SetSpeed(0.5f);
    anim->Play("Run");
    // At half speed 0.8 s of game time moves the clip 0.4 s, short of its 0.5 s end. The next 0.4
    // s brings it to 0.6 s, past the end.
    Engine::StepSeconds(0.8);
    EXPECT_TRUE(anim->IsPlaying("Run"));  // 0.5 s of clip takes 1 s
    Engine::StepSeconds(0.4);
    EXPECT_FALSE(anim->IsPlaying("Run"));

    // With a scale of zero, three stepped seconds add no game time, so even a half-second clip
    // does not finish.
    Time::SetTimeScale(0.0f);
    anim->Play("Run");
    Engine::StepSeconds(3.0);
    EXPECT_TRUE(anim->IsPlaying("Run"));  // frozen game time
}

TEST_F(AnimationTest, UnknownClipsAndHiddenObjectsPlayNothing) {
    Animation* anim = MakeAnimation();
    LogCapture capture;
    EXPECT_FALSE(anim->Play("Fly"));
    EXPECT_TRUE(capture.Contains("no clip \"Fly\"", LogLevel::Warning));
    anim->Play("Idle");
    // Hiding stops the running clip, and a Play while hidden returns false instead of waiting for
    // the object to be shown.
    anim->gameObject()->SetActive(false);
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_FALSE(anim->Play("Idle"));
    anim->SetPlayAutomatically(true);
    anim->gameObject()->SetActive(true);
    EXPECT_TRUE(anim->IsPlaying("Idle"));  // the default clip, on being shown
    EXPECT_EQ(anim->GetState("Fly"), nullptr);
}

} // namespace
