// The expedition screens on the shipped map: the briefing's portraits and rewards,
// the reward panel handed its completed record (and none without one), the refresh
// offer's conditions, the camp's map button below and at its unlock level, and a
// pooled bot widget that drops the build of the bot it showed before.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/save/Database.h"
#include "core/scene/SceneCache.h"
#include "economy/ads/AdsUtils.h"
#include "engine/object/Find.h"
#include "engine/object/Lifetime.h"
#include "modes/expedition/ExpeditionBotSpawnController.h"
#include "modes/expedition/ExpeditionBotStatController.h"
#include "modes/expedition/ExpeditionController.h"
#include "screens/expedition/ExpeditionScreens.h"
#include "tests/support/GameHarness.h"
#include "ui/hud/MapSceneButtonHUD.h"
#include "ui/widgets/ContextUIAttacher.h"
#include "ui/widgets/ExpeditionContextUIs.h"
#include "world/player/PlayerLevelXPController.h"
#include "world/stats/PlayerStatSingleton.h"

namespace {

using game::Database;
using game::ExpeditionController;
using support::GameHarness;

// An ASSERT in a helper returns from the helper alone, not from the test. Tests that call this
// therefore check HasFatalFailure() next and stop, or they would go on to use panels of a map that
// never loaded.
void OpenMap(GameHarness& game) {
    ASSERT_TRUE(game.Run("boot").ok);
    std::string error;
    ASSERT_TRUE(game.LoadScene("Map_Scene", &error)) << error;
    game.StepSeconds(1.0);
}

// Keeps the order in which the components were spawned, so comparing the result with a list checks
// the order as well as the content.
std::vector<std::string> Ids(const game::RewardControllerResults& results) {
    std::vector<std::string> ids;
    for (const auto& [widget, id] : results.SpawnRewardComponents)
        ids.push_back(id);
    return ids;
}

// Fills in just the target, its rarity and the candidates; the other fields keep their defaults.
// The target is deliberately absent from the candidates here, so a portrait list that showed the
// target would differ from the expected one.
std::shared_ptr<game::ExpeditionPinData> Record(game::Rarity rarity) {
    auto record = std::make_shared<game::ExpeditionPinData>();
    record->TargetDinoId = "dino_u_1";
    record->TargetRarity = rarity;
    record->PossibleDinoIds = {"dino_c_1", "dino_c_2", "dino_c_3"};
    return record;
}

TEST(ExpeditionBriefing, TheAreaShowsTheDinosaursLastFirstAndTheRewardsOfTheTargetsRarity) {
    GameHarness game;
    OpenMap(game);
    if (HasFatalFailure()) return;
    game::ExpeditionPanelController* panel = game::ExpeditionPanelController::Instance();
    // Closing first makes each Display below start from a closed panel, whatever state the map
    // left it in.
    panel->Close();
    panel->Display(Record(game::Rarity::Epic));
    // The record lists c_1, c_2, c_3 and the panel spawns them in reverse. The rewards, in
    // contrast, keep the order that GetRewards returns: meat, bone_0, hc_item.
    EXPECT_EQ(Ids(panel->possibleDinos()), (std::vector<std::string>{"dino_c_3", "dino_c_2", "dino_c_1"}));
    EXPECT_EQ(Ids(panel->rewards()), (std::vector<std::string>{"meat", "bone_0", "hc_item"}));
    EXPECT_EQ(panel->rewards().UnpackedRewards.at("bone_0"), 30);
    // A second display replaces the builds rather than adding to them.
    panel->Close();
    panel->Display(Record(game::Rarity::Common));
    // Builds that piled up would give 6 portraits here. Common pays 10 of hc_item where Epic paid
    // 30 of bone_0, so amounts left over from the first display would show too.
    EXPECT_EQ(panel->possibleDinos().SpawnRewardComponents.size(), 3u);
    EXPECT_EQ(panel->rewards().UnpackedRewards.at("hc_item"), 10);
}

// `bone` is the amount expected for bone_0 and for hc_item alike, since both grow by ten per
// rarity step.
struct RewardCase {
    int rarity;
    int bone;
};

class ExpeditionRewards : public ::testing::TestWithParam<RewardCase> {};

TEST_P(ExpeditionRewards, ARarityBelowOneCountsAsOne) {
    GameHarness game;
    ASSERT_TRUE(game.Run("boot").ok);
    const auto rewards = ExpeditionController::GetRewards(GetParam().rarity);
    ASSERT_EQ(rewards.size(), 3u);
    // Mirrors the lower bound of the rewards: rarity 0 becomes max(0, 1) = 1 and pays like rarity
    // 1, while 3 and 4 pass through unchanged.
    const int r = std::max(GetParam().rarity, 1);
    // The meat amount depends on the player's stats, so the expected value is computed from the
    // live multiplier instead of being written as a number. This is why the game has to be booted
    // first.
    EXPECT_EQ(rewards[0],
              game::RewardMap("meat", game::PlayerStatSingleton::Instance().GetMeatMultiplier(1.0f) * r));
    EXPECT_EQ(rewards[1], game::RewardMap("bone_0", GetParam().bone));
    EXPECT_EQ(rewards[2], game::RewardMap("hc_item", GetParam().bone));
}

// Rarities 0 and 1 both expect 10, which pins the lower bound; 3 and 4 expect 30 and 40, which
// pins the growth above it.
INSTANTIATE_TEST_SUITE_P(Expedition, ExpeditionRewards,
                         ::testing::Values(RewardCase{0, 10}, RewardCase{1, 10}, RewardCase{3, 30},
                                           RewardCase{4, 40}));

TEST(ExpeditionRewardPanel, ItShowsTheRecordHandedToItAndNothingWithoutOne) {
    GameHarness game;
    OpenMap(game);
    if (HasFatalFailure()) return;
    game::ExpeditionPanelController::Instance()->Close();
    game::ExpeditionRewardPanelController* panel = game::ExpeditionRewardPanelController::Instance();
    // A null record must leave no trace: a panel that registered itself before finding nothing to
    // show would keep IsAnyPanelOpen() true.
    panel->Display(nullptr);
    EXPECT_FALSE(panel->IsOpen());
    EXPECT_FALSE(game::SceneCache::Instance().IsAnyPanelOpen()) << "nothing stays registered";
    // The record is read when the panel opens: clearing the hand-over afterwards pays the same.
    auto record = Record(game::Rarity::Rare);
    game::SceneCache::Instance().ActiveExpedition = record;
    panel->Display(record);
    game::SceneCache::Instance().ActiveExpedition.reset();
    // With the cache cleared and this last local reference dropped, the test holds no record any
    // more before the frames run. The panel has to pay from what it took at Display, and Rare has
    // to match rarity 2.
    record.reset();
    game.StepFrames(2);
    ASSERT_TRUE(panel->IsOpen());
    EXPECT_EQ(panel->pending(), ExpeditionController::GetRewards(2));
}

// The four flags after the name set up the saved state; `offered` is the expected result.
struct OfferCase {
    const char* name;
    bool onboarding;
    bool pinActive;
    bool consumed;
    bool vip;
    bool offered;
};

class RefreshOffer : public ::testing::TestWithParam<OfferCase> {};

TEST_P(RefreshOffer, TheVideoRefreshIsOfferedOnlyOnceEveryPinIsUsed) {
    GameHarness game;
    ASSERT_TRUE(game.Run("boot").ok);
    const OfferCase c = GetParam();
    Database& db = Database::Instance();
    db.SetData(ExpeditionController::kOnboarding, c.onboarding, true);
    ExpeditionController::ResetTimer();
    // An empty list means every pin is used, while the single id 25001 stands for one pin still on
    // the map. Like the other flags, it is written before Map_Scene loads, so the HUD finds it
    // from its first frame.
    db.SetData(ExpeditionController::kActivePinIds,
               std::make_shared<std::vector<uint32_t>>(c.pinActive ? std::vector<uint32_t>{25001}
                                                                   : std::vector<uint32_t>{}),
               true);
    db.SetData(game::ExpeditionPinRefreshHUD::kRefreshConsumed, c.consumed, true);
    if (c.vip) {
        ASSERT_TRUE(game.Run("cheat noads vip").ok);
    }
    std::string error;
    ASSERT_TRUE(game.LoadScene("Map_Scene", &error)) << error;
    game.StepFrames(2);
    game::ExpeditionPinRefreshHUD* hud = game::ExpeditionPinRefreshHUD::Instance();
    ASSERT_NE(hud, nullptr);
    EXPECT_EQ(hud->RefreshContainer->activeSelf(), c.offered);
    // The countdown is checked before the early return, so it has to be shown in the refused cases
    // as well as in the offered one.
    EXPECT_NE(hud->Timer->text().find(":"), std::string::npos) << hud->Timer->text();
    if (!c.offered) return;
    const auto before = ExpeditionController::GetTimer();
    // Calls the completion handler directly, as if the video had been watched to its end. The
    // offer must then vanish and be marked consumed, and five pins must be active again.
    hud->OnRVComplete();
    EXPECT_FALSE(hud->RefreshContainer->activeSelf());
    EXPECT_TRUE(db.GetData(game::ExpeditionPinRefreshHUD::kRefreshConsumed, false));
    EXPECT_EQ(ExpeditionController::GetActiveIds().size(), 5u);
    // The refresh brings pins back without restarting the countdown; the tolerance of 1 covers
    // time that passes between the two readings.
    EXPECT_NEAR(ExpeditionController::GetTimer(), before, 1);
}

// Each refused case differs from all_used in exactly one flag, so a failure points at the
// condition that broke. The names become part of the test names, so they must be unique and made
// of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Expedition, RefreshOffer,
                         ::testing::Values(OfferCase{"all_used", false, false, false, false, true},
                                           OfferCase{"pin_left", false, true, false, false, false},
                                           OfferCase{"used", false, false, true, false, false},
                                           OfferCase{"onboarding", true, false, false, false, false},
                                           OfferCase{"vip", false, false, false, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

class MapButton : public ::testing::TestWithParam<int> {};

TEST_P(MapButton, TheMapButtonShowsFromTheUnlockLevelWithItsDot) {
    GameHarness game;
    ASSERT_TRUE(game.Run("boot").ok);
    game::PlayerLevelXPController::Instance().Override(GetParam(), 0);
    std::string error;
    ASSERT_TRUE(game.LoadScene("Game_Scene", &error)) << error;
    game.StepFrames(3);
    auto* button = engine::FindObjectOfType<game::MapSceneButtonHUD>();
    ASSERT_NE(button, nullptr);
    // The threshold is read from the config, so moving the unlock level changes what is expected.
    // The values 18 and 19 cover both sides just while the threshold is 19.
    const bool unlocked = GetParam() >= game::GameConfig::Current().UnlockMapSceneAt;
    EXPECT_EQ(button->Button->gameObject()->activeSelf(), unlocked);
    EXPECT_EQ(button->Notif->activeSelf(), unlocked) << "the onboarding waits";
}

// Saved levels 18 and 19: HUD levels 19 and 20.
INSTANTIATE_TEST_SUITE_P(Expedition, MapButton, ::testing::Values(18, 19));

TEST(ExpeditionBotWidget, APooledWidgetDropsTheBuildOfTheBotItShowedBefore) {
    GameHarness game;
    ASSERT_TRUE(game.Run("boot").ok);
    game::PlayerLevelXPController::Instance().Override(19, 0);
    std::string error;
    ASSERT_TRUE(game.LoadScene("Game_Scene", &error)) << error;
    game.StepFrames(3);
    auto* bots = engine::FindObjectOfType<game::ExpeditionBotSpawnController>();
    ASSERT_NE(bots, nullptr);
    ASSERT_EQ(bots->Bots().size(), 1u);
    engine::GameObject* first = bots->Bots()[0]->gameObject();
    auto* widget =
        first->GetComponent<game::ContextUIAttacher>()->GetAttachedContextUI<game::ExpeditionBotContextUI>();
    ASSERT_NE(widget, nullptr);
    ASSERT_EQ(widget->objective().SpawnRewardComponents.size(), 1u);
    // An engine Ref turns false once its object is destroyed, so the old card can still be asked
    // about after the rebuild. A raw pointer would dangle there.
    const engine::Ref<engine::GameObject> oldCard = widget->objective().SpawnRewardComponents[0].first;
    // The widget goes back to the pool with its bot and is set up again for another one.
    first->GetComponent<game::ContextUIAttacher>()->DeattachContextUI();
    // The same bot and data are used for the second setup, so the new card has to carry that bot's
    // target again. A setup that kept the old build would leave two components instead of one.
    widget->Setup(first, first, widget->data);
    game.StepFrames(2);
    EXPECT_FALSE(oldCard) << "the former build is destroyed";
    EXPECT_EQ(widget->objective().SpawnRewardComponents.size(), 1u);
    EXPECT_EQ(widget->objective().SpawnRewardComponents[0].second,
              bots->Bots()[0]->ExpeditionPinData()->TargetDinoId);
}

} // namespace
