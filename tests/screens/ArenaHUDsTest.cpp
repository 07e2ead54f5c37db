// The arena's match HUDs in the shipped "LastManStanding_Scene": the remaining
// strip from 50 / 50 to 1 / 50, the feed of knock-outs (the player's green
// "You", "???" for a killer that is no participant, rows pooled and reused),
// the ranking by power with the rows past the field hidden, and the banners.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/object/Find.h"
#include "engine/ui/Slider.h"
#include "modes/arena/LastManStandingObjectiveController.h"
#include "modes/arena/MultiplayerBotStatController.h"
#include "screens/modes/ArenaMatchHUDs.h"
#include "screens/modes/ArenaOverlays.h"
#include "tests/support/GameHarness.h"
#include "ui/panels/DialogPanelController.h"
#include "ui/widgets/FloatingContextUI.h"
#include "world/characters/HPController.h"
#include "world/player/PlayerController.h"
#include "world/stats/PlayerStatController.h"

namespace {

using support::GameHarness;

// Gives each test its own booted game with the match scene loaded. The tests act on the match
// through Bot and KnockOut, then read what the HUDs show. A bot that falls leaves the match's list
// at once and the later ones move up, so an index names a different bot after each knock-out.
class ArenaHUDs : public ::testing::Test {
protected:
    // A fatal failure in SetUp makes gtest skip the test body, which is why the tests use match_
    // and player_ without checking for null.
    void SetUp() override {
        ASSERT_TRUE(game_.Run("boot").ok);
        ASSERT_TRUE(game_.LoadScene("LastManStanding_Scene"));
        game_.StepFrames(2);
        match_ = game::LastManStandingObjectiveController::Instance();
        ASSERT_NE(match_, nullptr);
        // The 49 bots and the player make the fifty on the strip; the labels and bar values
        // expected below rest on this number.
        ASSERT_EQ(match_->TotalEnemies(), 49);
        player_ = game::PlayerController::Instance();
        ASSERT_NE(player_, nullptr);
    }

    /// The bot at that place in the match's list (still standing).
    game::MultiplayerBotStatController* Bot(size_t i) const { return match_->Enemies().at(i).Get(); }
    // The damage is the bot's current health plus a margin, so the hit suits a bot of any health.
    // The killer may be null or an object that takes no part in the match.
    static void KnockOut(game::MultiplayerBotStatController* bot, engine::GameObject* killer) {
        auto* hp = bot->GetComponent<game::HPController>();
        hp->Hit(hp->GetCurrentHP() + 100000, killer);
    }
    static std::vector<game::LastManStandingEliminationComponent*> ShownRows() {
        std::vector<game::LastManStandingEliminationComponent*> shown;
        // Rows waiting in the pool are inactive and are left out, so the result holds just what a
        // player could see.
        for (auto* row : engine::FindObjectsOfType<game::LastManStandingEliminationComponent>())
            if (row->gameObject()->activeInHierarchy()) shown.push_back(row);
        return shown;
    }

    GameHarness game_;
    // Both pointers are borrowed from the loaded scene; the fixture never deletes them.
    game::LastManStandingObjectiveController* match_ = nullptr;
    game::PlayerController* player_ = nullptr;
};

TEST_F(ArenaHUDs, TheRemainingStripCountsFromFiftyOfFiftyToOneOfFiftyAndItsBarFromFullToEmpty) {
    auto* hud = game::LastManStandingObjectiveHUD::Instance();
    ASSERT_TRUE(hud != nullptr && hud->Progress && hud->ProgressLabel);
    EXPECT_EQ(hud->ProgressLabel->text(), "50 / 50 left");
    EXPECT_FLOAT_EQ(hud->Progress->value(), 1.0f);
    // The label counts the player and the bar does not: with 12 bots left the label says 13 of 50
    // and the bar stands at 12 / 49. The knock-outs add up from step to step, 1 + 36 + 12 = 49, so
    // the last step leaves no bot.
    struct Step {
        int knockOuts;
        const char* label;
        float bar;
    };
    for (const Step& step : {Step{1, "49 / 50 left", 48.0f / 49.0f}, Step{36, "13 / 50 left", 12.0f / 49.0f},
                             Step{12, "1 / 50 left", 0.0f}}) {
        // Bot(0) is looked up again on each pass, because the next bot has moved to the front of
        // the list.
        for (int i = 0; i < step.knockOuts; ++i) KnockOut(Bot(0), player_->gameObject());
        SCOPED_TRACE(step.label);
        // No frame is stepped between the hits and this read, so the strip has to update during
        // the knock-out itself.
        EXPECT_EQ(hud->ProgressLabel->text(), step.label);
        EXPECT_NEAR(hud->Progress->value(), step.bar, 1e-5f);
    }
    auto* win = game::LastManStandingWinOverlay::Instance();
    ASSERT_NE(win, nullptr);
    // One second is enough for the overlay to open and is still within its duration of 3 seconds.
    game_.StepSeconds(1.0);
    EXPECT_TRUE(win->IsOpen()) << "the last one standing";
    EXPECT_FLOAT_EQ(win->OverlayDuration, 3.0f);
}

TEST_F(ArenaHUDs, TheFeedNamesKillerAndVictimAndReusesARowOnceItHasFaded) {
    auto* feed = engine::FindObjectOfType<game::LastManStandingEliminationHUD>();
    ASSERT_NE(feed, nullptr);
    game::DialogPanelController::Instance()->CloseDialog(false);
    // The names are read before anyone falls. After the first knock-out the bot from place 1
    // stands at place 0, so the second hit on Bot(0) takes out the one named in second.
    const std::string first = Bot(0)->MultiplayerBotData().Name;
    const std::string second = Bot(1)->MultiplayerBotData().Name;
    // Two within the same second: two rows.
    KnockOut(Bot(0), player_->gameObject());
    // A bare object without any match component stands in for a killer from outside the field.
    engine::GameObject* wild = engine::GameObject::Create("wild raptor");
    KnockOut(Bot(0), wild);
    // Half a second lets the pop-in finish but ends before the fade begins, as the scale and alpha
    // checks below require.
    game_.StepSeconds(0.5);
    auto rows = ShownRows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(feed->rowsMade(), 2u);
    EXPECT_EQ(rows[0]->KillerName->text(), "<color=#50BC31>You</color>");
    EXPECT_EQ(rows[0]->VictimName->text(), first);
    EXPECT_EQ(rows[1]->KillerName->text(), "???") << "a killer that is no participant";
    EXPECT_EQ(rows[1]->VictimName->text(), second);
    EXPECT_NEAR(rows[0]->transform()->localScale().x, 1.0f, 1e-3f) << "popped in";
    EXPECT_FLOAT_EQ(rows[0]->fadeGroup()->alpha(), 1.0f) << "held";

    // Both fade out after their stay and wait in the pool; the next knock-out takes one.
    game_.StepSeconds(3.0);
    EXPECT_TRUE(ShownRows().empty());
    EXPECT_EQ(feed->pooled(), 2u);
    const std::string third = Bot(0)->MultiplayerBotData().Name;
    KnockOut(Bot(0), Bot(1)->gameObject());
    // The killer was Bot(1) at the hit and has moved to place 0 since the victim left, so its name
    // is now read from there.
    const std::string killer = Bot(0)->MultiplayerBotData().Name;
    rows = ShownRows();
    ASSERT_EQ(rows.size(), 1u);
    // rowsMade counts the rows ever created, so it stays at 2 while the pool goes from 2 to 1.
    EXPECT_EQ(feed->rowsMade(), 2u) << "no new row";
    EXPECT_EQ(feed->pooled(), 1u);
    EXPECT_EQ(rows[0]->VictimName->text(), third);
    EXPECT_EQ(rows[0]->KillerName->text(), killer);
    // The row had faded out before it went to the pool, so its alpha has to be set back on reuse
    // or the new entry would be invisible.
    EXPECT_FLOAT_EQ(rows[0]->fadeGroup()->alpha(), 1.0f);
    EXPECT_EQ(rows[0]->transform()->GetSiblingIndex(), static_cast<int>(rows[0]->transform()->parent()->childCount()) - 1)
        << "moved to the end of the feed";
}

TEST_F(ArenaHUDs, TheRankingListsEveryoneStandingByPowerAndHidesTheRowsPastTheField) {
    auto* ranking = engine::FindObjectOfType<game::LastManStandingLeaderboardHUD>();
    ASSERT_NE(ranking, nullptr);
    ASSERT_EQ(ranking->Components.size(), 5u);
    // The player's 700 is placed between bots of 800 and 650, so the player must come third. This
    // shows that player and bots are sorted in one list.
    player_->GetComponent<game::PlayerStatController>()->PowerLevel = 700;
    Bot(3)->PowerLevel = 900;
    Bot(7)->PowerLevel = 800;
    Bot(9)->PowerLevel = 650;
    const std::string top = Bot(3)->MultiplayerBotData().Name;
    const std::string next = Bot(7)->MultiplayerBotData().Name;
    // The powers are written straight into the fields, and the ranking picks them up when the next
    // frame runs.
    game_.StepFrames(1);
    const auto& rows = ranking->Components;
    EXPECT_EQ(rows[0]->NameLabel->text(), top);
    EXPECT_EQ(rows[0]->PowerLabel->text(), "900");
    EXPECT_EQ(rows[1]->NameLabel->text(), next);
    EXPECT_EQ(rows[2]->NameLabel->text(), "<color=#50BC31>You</color>");
    EXPECT_EQ(rows[2]->PowerLabel->text(), "700");
    EXPECT_EQ(rows[3]->PowerLabel->text(), "650");

    // Two bots and the player left: the last two rows hide; the player stays listed.
    while (match_->CurrentEnemies() > 2) KnockOut(Bot(0), nullptr);
    game_.StepFrames(1);
    // Three are left standing, so rows 0 to 2 stay active and rows 3 and 4 are switched off.
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rows[i]->gameObject()->activeSelf(), i < 3);
    }
}

TEST_F(ArenaHUDs, ABotKnockedOutByABotFloatsThePowerTheKillerGainedAndOneWithoutAKillerFloatsNothing) {
    // Collects the floating texts anew at each call, so calls before and after a knock-out can be
    // compared.
    auto floating = [] {
        std::vector<std::string> shown;
        for (const auto* label : engine::FindObjectsOfType<game::FloatingTextContextUI>())
            if (label->gameObject()->activeInHierarchy() && label->text) shown.push_back(label->text->text());
        return shown;
    };
    // Texts already on screen are counted first, so that the checks need only the difference.
    const size_t before = floating().size();
    // The pointer is kept because the killer's index changes as soon as Bot(0) falls.
    auto* killer = Bot(1);
    const int32_t power = killer->PowerLevel;
    KnockOut(Bot(0), killer->gameObject());
    // The gain is measured and not assumed: a rise from 100 to 135 would have to float as "+35".
    const int32_t rise = killer->PowerLevel - power;
    EXPECT_GT(rise, 0);
    auto shown = floating();
    ASSERT_EQ(shown.size(), before + 1);
    EXPECT_NE(std::find(shown.begin(), shown.end(), "+" + std::to_string(rise)), shown.end());
    // Bot(0) is now the killer from above, moved up by one place. No time has passed, so its
    // number still floats and the count must stay at before + 1.
    KnockOut(Bot(0), nullptr);
    EXPECT_EQ(floating().size(), before + 1) << "no killer: no power, no number";
}

} // namespace
