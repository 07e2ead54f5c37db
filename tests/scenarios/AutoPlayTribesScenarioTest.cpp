// The default run's player and a tribe whose widget's Open button is covered by the
// HUD where the player usually stands: it steps aside until a tap there reaches the
// button, and where none does it leaves the tribe for other work rather than tapping
// the cover for the rest of the run.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/CampAutoPlay.h"
#include "app/Steering.h"
#include "camp/tribe/TribeController.h"
#include "engine/loop/Time.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UI.h"
#include "screens/tribe/TribePanel.h"
#include "tests/scenarios/ScenarioSteps.h"
#include "tests/support/GameHarness.h"
#include "ui/widgets/ContextUIAttacher.h"
#include "ui/widgets/TribeContextUI.h"
#include "world/player/PlayerLevelXPController.h"

namespace {

using support::GameHarness;

constexpr const char* kTribe = "River Folk";

game::TribeController* Fisher() { return game::TribeController::GetTribeController("tribe_fisher"); }

engine::Button* OpenButton() {
    auto* attacher = Fisher()->GetComponent<game::ContextUIAttacher>();
    auto* widget = attacher ? dynamic_cast<game::TribeContextUI*>(attacher->contextUI()) : nullptr;
    return widget != nullptr ? widget->OpenPanelButton.Get() : nullptr;
}

size_t Count(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

// The river tribe met, its first task ("Bring 80 fiber") claimable, and the player at the
// tribe's usual stand with the widget expanded, where the test covers the Open button.
class AutoPlayTribesScenario : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(scenario::BootToCamp(game));
        ASSERT_TRUE(game.Run("cheat xp 1000").ok);  // the tribe's region opens at level 5
        game.StepSeconds(1);
        ASSERT_NO_FATAL_FAILURE(scenario::AnswerScreens(game));
        ASSERT_NO_FATAL_FAILURE(scenario::DeclineSpecialOffers(game));
        ASSERT_GE(game::PlayerLevelXPController::Instance().level(), 5);
        ASSERT_NE(Fisher(), nullptr);
        Fisher()->Unlock();
        ASSERT_TRUE(game.Run("cheat item fiber 100").ok);
        game.StepFrames(2);
        ASSERT_TRUE(Fisher()->IsCurrentTaskClaimable());
        const engine::Vector3 stand = Fisher()->transform()->position() + engine::Vector3(0.0f, 0.0f, -5.0f);
        ASSERT_NO_FATAL_FAILURE(scenario::WalkTo(game, {-20.0f, 0.0f, -8.0f}, 1.0f));
        ASSERT_NO_FATAL_FAILURE(scenario::WalkTo(game, stand, 1.0f));
        game.StepSeconds(2);  // the rider settles, the camera catches up, the widget expands
        ASSERT_NE(OpenButton(), nullptr);
        ASSERT_TRUE(OpenButton()->gameObject()->activeInHierarchy()) << game.Run("show tribes").out;
        button = engine::UI::ScreenRectOf(engine::RectTransform::Of(OpenButton()->gameObject()));
    }

    // A blocker drawn over the HUD, its centre and size in screen pixels; checked to take
    // the taps at the button's centre.
    void Cover(engine::Vector2 centre, engine::Vector2 size) {
        engine::GameObject* hud = engine::GameObject::Find("Canvas/HUD");
        ASSERT_NE(hud, nullptr);
        engine::GameObject* cover = engine::UI::CreateElement("Cover", hud->transform());
        auto* rect = engine::RectTransform::Of(cover);
        rect->SetSizeDelta(size);
        rect->SetAnchoredPosition(rect->anchoredPosition() + centre - engine::UI::ScreenCenterOf(rect));
        cover->AddComponent<engine::Image>();
        game.StepFrames(1);
        ASSERT_EQ(engine::UI::ElementAt(button.center()), cover) << "the cover takes the button's taps";
    }

    // Frames with the player until `done` holds or `seconds` pass.
    template <class Done> void Play(double seconds, Done done) {
        const double end = engine::Time::unscaledTime() + seconds;
        while (engine::Time::unscaledTime() < end && !done()) {
            player.BeforeFrame();
            game.StepFrames(1);
        }
    }

    GameHarness game;
    std::ostringstream said;
    app::CampAutoPlay player{said};
    engine::Rect button;
};

TEST_F(AutoPlayTribesScenario, StepsAsideFromACoveredWidgetAndClaimsTheTask) {
    // A HUD card's worth over the button and a little round it: a step to the side clears it.
    ASSERT_NO_FATAL_FAILURE(Cover(button.center(), {button.width + 80.0f, button.height + 80.0f}));
    bool opened = false;
    Play(60, [&] {
        opened = opened || game::TribePanel::Instance()->IsOpen();
        return Fisher()->TaskIndex() > 0;
    });
    EXPECT_TRUE(opened);
    EXPECT_EQ(Fisher()->TaskIndex(), 1) << said.str();
    EXPECT_NE(said.str().find("steps aside: the widget of River Folk is covered"), std::string::npos) << said.str();
    EXPECT_NE(said.str().find("claims \"Bring 80 fiber\" for River Folk"), std::string::npos) << said.str();
    EXPECT_EQ(Count(said.str(), "taps Open on the widget"), 1u) << "no tap went to the cover\n" << said.str();
}

TEST_F(AutoPlayTribesScenario, LeavesATribeWhoseWidgetIsCoveredWhereverItStands) {
    // A band across the screen at the widget's height, wider than any step moves it; the
    // lower screen, where the steering finger goes, stays free.
    ASSERT_NO_FATAL_FAILURE(Cover(button.center(), {3000.0f, 500.0f}));
    const std::string leaves = "finds the widget of River Folk covered wherever it stands and leaves them for now";
    Play(60, [&] { return said.str().find(leaves) != std::string::npos; });
    const size_t left = said.str().find(leaves);
    ASSERT_NE(left, std::string::npos) << said.str();
    // Off to other work, and not back at the tribe while it leaves them be.
    const engine::Vector3 gaveUpAt = app::PlayerPosition();
    Play(20, [] { return false; });
    const std::string after = said.str().substr(left + leaves.size());
    EXPECT_NE(after.find("player: "), std::string::npos) << said.str();
    EXPECT_EQ(after.find(kTribe), std::string::npos) << said.str();
    EXPECT_GT(app::GroundDistanceTo(gaveUpAt), 3.0f) << said.str();
    EXPECT_EQ(Count(said.str(), "taps Open on the widget"), 0u) << said.str();
    EXPECT_FALSE(game::TribePanel::Instance()->IsOpen());
}

} // namespace
