/*
 * Plays a two-slide intro through simulated taps and frames. A slide flies in while its caption
 * types; taps are ignored during the flight, then one tap completes the caption and the next moves
 * on, or leaves for the next scene after the last slide. The tests read the panel's index,
 * animating flag and visible character count, so they settle the flight before tapping.
 */
#include <gtest/gtest.h>

#include "../core/FoundationFixture.h"
#include "core/scene/LoadingScreen.h"
#include "engine/input/InputInjector.h"
#include "engine/loop/Engine.h"
#include "engine/loop/Time.h"
#include "engine/object/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Text.h"
#include "ui/panels/IntroSlidesPanel.h"

namespace game {
namespace {

class IntroSlidesTest : public testing::FoundationTest {
protected:
    void SetUp() override {
        FoundationTest::SetUp();
        auto* root = engine::GameObject::Create("Intro");
        // Inactive until slides, caption and next scene are set, so that the panel starts with its
        // full setup.
        root->SetActive(false);
        panel = root->AddComponent<IntroSlidesPanel>();
        panel->NextSceneLoad = "Next";
        for (int i = 0; i < 2; ++i) {
            auto* slide = engine::GameObject::Create("Slide");
            slide->transform()->SetParent(root->transform());
            panel->Slides.push_back({i == 0 ? "Intro.Slide0" : "Intro.Slide1", slide});
        }
        auto* caption = engine::GameObject::Create("Caption");
        caption->transform()->SetParent(root->transform());
        panel->Description = caption->AddComponent<engine::Text>();
        root->SetActive(true);
    }

    /// A press and release over two frames, as a tap.
    static void Tap() {
        // Press and release each get their own frame, so that the panel can see both states.
        engine::InputInjector::Press({500, 500});
        engine::Engine::Step();
        engine::InputInjector::Release();
        engine::Engine::Step();
    }
    /// Frames until the slide has flown in.
    void Settle() {
        // Stops after 120 frames even if the flight never ends, so a stuck slide fails a later
        // check rather than looping forever.
        for (int i = 0; i < 120 && panel->animating; ++i) engine::Engine::Step();
    }
    bool CaptionComplete() const { return panel->visibleCharacterCount >= panel->Description->characterCount(); }

    IntroSlidesPanel* panel = nullptr;
};

TEST_F(IntroSlidesTest, TheFirstSlideFliesInWithItsCaptionAndTapsMeanwhileAreIgnored) {
    EXPECT_FALSE(panel->Slides[1].Container->activeSelf());
    engine::Engine::Step();
    EXPECT_EQ(panel->index, 0);
    EXPECT_TRUE(panel->Slides[0].Container->activeSelf());
    EXPECT_EQ(panel->Description->text(), "Long ago, the valley was green and the tribe was strong.");
    // Guards the point of the test: if the flight were already over, the tap below would complete
    // the caption.
    ASSERT_TRUE(panel->animating);
    Tap();
    EXPECT_EQ(panel->index, 0);
    EXPECT_FALSE(CaptionComplete());
}

TEST_F(IntroSlidesTest, AFirstTapShowsTheWholeCaptionAndTheSecondGoesOn) {
    engine::Engine::Step();
    Settle();
    // The caption must still be typing here, or the first tap would already go to the next slide.
    ASSERT_FALSE(CaptionComplete());
    Tap();
    EXPECT_TRUE(CaptionComplete());
    EXPECT_EQ(panel->index, 0);
    Tap();
    EXPECT_EQ(panel->index, 1);
    EXPECT_TRUE(panel->Slides[0].Container->activeSelf()) << "earlier slides stay underneath";
    EXPECT_EQ(panel->visibleCharacterCount, 0);
}

TEST_F(IntroSlidesTest, CaptionsTypeOnUnscaledTime) {
    engine::Engine::Step();
    Settle();
    // With scaled time stopped, typing can finish only on unscaled time. The scale is global and
    // is restored before the check.
    engine::Time::SetTimeScale(0);
    engine::Engine::StepSeconds(60);
    engine::Time::SetTimeScale(1);
    EXPECT_TRUE(CaptionComplete());
}

TEST_F(IntroSlidesTest, TheLastSlidesTapLeavesOnceBehindTheCover) {
    auto* coverRoot = engine::GameObject::Create("Loading");
    coverRoot->SetActive(false);
    auto* cover = coverRoot->AddComponent<LoadingScreen>();
    cover->Container = engine::GameObject::Create("Cover");
    coverRoot->SetActive(true);
    engine::Engine::Step();
    for (int slide = 0; slide < 2; ++slide) {
        Settle();
        // Tapping a caption that is already complete would change the slide, so this tap is made
        // only when needed. The tap after it moves from slide 0 to 1, and on slide 1 starts the
        // exit.
        if (!CaptionComplete()) Tap();
        Tap();
        if (slide == 0) {
            ASSERT_EQ(panel->index, 1);
        }
    }
    EXPECT_TRUE(panel->animating);
    EXPECT_TRUE(cover->execute);
    EXPECT_TRUE(cover->fadeIn);
    // A further tap during the exit must not disturb the cover already running.
    Tap();
    EXPECT_TRUE(cover->execute);
    engine::Engine::StepSeconds(1.5);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "Next");
}

} // namespace
} // namespace game
