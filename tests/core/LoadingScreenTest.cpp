/*
 * Drives LoadingScreen fades frame by frame and checks when they end, what they leave visible and
 * how often their callback runs. Tests build a small cover by hand, start a fade and step the
 * engine, since a fade advances only as frames pass. The execute flag tells whether a fade is
 * still running. Fade may replace a running fade, while FadeAd is ignored until the running one
 * has ended.
 */
#include <gtest/gtest.h>

#include "FoundationFixture.h"
#include "core/scene/LoadingScreen.h"
#include "engine/loop/Engine.h"
#include "engine/loop/Time.h"
#include "engine/object/GameObject.h"

namespace game {
namespace {

class LoadingScreenTest : public testing::FoundationTest {
protected:
    // The object stays inactive until its references and fadeIn are set, because the cover takes
    // its first state from fadeIn as it starts: true leaves Container active, false hides it.
    LoadingScreen* Make(bool authoredFadeIn) {
        auto* go = engine::GameObject::Create("Loading");
        go->SetActive(false);
        auto child = [&](const char* name, engine::Transform* parent) {
            auto* c = engine::GameObject::Create(name);
            c->transform()->SetParent(parent);
            return c;
        };
        engine::GameObject* container = child("Container", go->transform());
        auto* screen = go->AddComponent<LoadingScreen>();
        screen->Container = container;
        screen->canvasGroup = container->AddComponent<engine::CanvasGroup>();
        screen->NormalContainer = child("Normal", container->transform());
        screen->AdContainer = child("Ad", container->transform());
        screen->fadeIn = authoredFadeIn;
        go->SetActive(true);
        return screen;
    }
};

TEST_F(LoadingScreenTest, TheCoverShowsAtStartAsAuthored) {
    EXPECT_TRUE(Make(true)->Container->activeSelf());
    EXPECT_FALSE(Make(false)->Container->activeSelf());
}

TEST_F(LoadingScreenTest, FadesEndOnRealTimeWithTheirCallback) {
    struct Case {
        bool fadeIn;
        float time, delay;
        double seconds;  // until the callback
        bool containerAfter;
        float alphaAfter;
    };
    // A delayed fade-in lasts time + delay x time: 0.4 + 2.0 x 0.4 = 1.2 seconds.
    const Case cases[] = {
        {true, 0.4f, 2.0f, 1.2, true, 1.0f},    // holds the full cover for delay x time
        {false, 0.4f, 2.0f, 0.4, false, 0.0f},  // a fade-out ignores the delay
        {true, 0.5f, 0.0f, 0.5, true, 1.0f},
    };
    for (const Case& c : cases) {
        // The cover starts in the state opposite to the fade, so the end state has to come from
        // the fade itself.
        LoadingScreen* screen = Make(!c.fadeIn);
        engine::Time::SetTimeScale(0);  // the game's time scale does not slow it
        int calls = 0;
        screen->Fade(c.fadeIn, [&] { ++calls; }, c.time, c.delay);
        EXPECT_TRUE(screen->Container->activeSelf());
        EXPECT_TRUE(screen->NormalContainer->activeSelf());
        EXPECT_FALSE(screen->AdContainer->activeSelf());
        double t = 0;
        // The limit of 10 seconds turns a fade that does not finish into a failed check instead of
        // an endless loop.
        while (screen->execute && t < 10) {
            engine::Engine::Step();
            t += engine::Engine::frameDelta();
        }
        engine::Time::SetTimeScale(1);
        EXPECT_EQ(calls, 1);
        EXPECT_NEAR(t, c.seconds, 0.05) << c.fadeIn << " " << c.time;
        EXPECT_EQ(screen->Container->activeSelf(), c.containerAfter);
        EXPECT_FLOAT_EQ(screen->canvasGroup->alpha(), c.alphaAfter);
        engine::Engine::StepFrames(5);
        EXPECT_EQ(calls, 1);
    }
}

TEST_F(LoadingScreenTest, ARunningFadeIgnoresFadeAdAndFadeReplacesIt) {
    LoadingScreen* screen = Make(false);
    int first = 0, advert = 0, second = 0;
    screen->Fade(true, [&] { ++first; }, 0.4f, 0);
    engine::Engine::StepFrames(6);
    screen->FadeAd(true, [&] { ++advert; }, 0.5f, 0.2f);
    EXPECT_TRUE(screen->NormalContainer->activeSelf());
    // A delay of 2.0 is passed with a fade-out, yet fadeinDelay must read 0 afterwards.
    screen->Fade(false, [&] { ++second; }, 0.4f, 2.0f);
    EXPECT_FLOAT_EQ(screen->currentValue, 1.0f) << "restarts from the new direction's start";
    EXPECT_FLOAT_EQ(screen->fadeinDelay, 0.0f);
    engine::Engine::StepSeconds(1.0);
    // The replaced fade's callback is dropped, and the refused advert fade is not queued for
    // later.
    EXPECT_EQ(first, 0);
    EXPECT_EQ(advert, 0);
    EXPECT_EQ(second, 1);

    screen->FadeAd(true, [&] { ++advert; }, 0.5f, 0.2f);
    EXPECT_TRUE(screen->AdContainer->activeSelf());
    EXPECT_FALSE(screen->NormalContainer->activeSelf());
    engine::Engine::StepSeconds(1.0);
    EXPECT_EQ(advert, 1);
}

TEST_F(LoadingScreenTest, AFadeOfNoLengthEndsAtItsFirstStep) {
    LoadingScreen* screen = Make(false);
    int calls = 0;
    // A length of zero leaves no progress to measure, but the fade must still finish and run its
    // callback once, not once per frame.
    screen->Fade(true, [&] { ++calls; }, 0.0f, 0.0f);
    engine::Engine::StepFrames(3);
    EXPECT_EQ(calls, 1);
}

} // namespace
} // namespace game
