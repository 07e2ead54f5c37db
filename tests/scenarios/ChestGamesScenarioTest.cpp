// The chest mini-games as a player meets them in the camp: choice chests (a gem
// card short of gems opens the store above, the free card takes its reward),
// the wheel, the lucky trail and the multiplier taken by touch, a gem take-all
// the game is killed on (shown again at the next start, charged once), the
// count of choice chests kept across restarts, and the default run taking the
// free option of every game.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/CampAutoPlay.h"
#include "camp/tasks/TaskController.h"
#include "economy/chests/ChestMinigameController.h"
#include "economy/chests/ChestRVSpawnController.h"
#include "engine/loop/Time.h"
#include "engine/object/Find.h"
#include "world/player/PlayerLevelXPController.h"
#include "core/save/Database.h"
#include "economy/chests/ChestChoiceComponent.h"
#include "engine/ui/UI.h"
#include "screens/chests/ChestChoicePanel.h"
#include "screens/chests/ChestLuckyTrailPanel.h"
#include "screens/chests/ChestMultiplierPanel.h"
#include "screens/chests/ChestWheelPanel.h"
#include "screens/rewards/RewardPanelController.h"
#include "screens/store/StorePanelController.h"
#include "tests/scenarios/ScenarioSteps.h"
#include "tests/support/GameHarness.h"
#include "world/inventory/InventoryController.h"

namespace {

using Phase = game::RewardPanelController::Phase;
using support::GameHarness;

constexpr const char* kGems = "hc_item";

game::RewardPanelController& RewardPanel() { return *game::RewardPanelController::Instance(); }
int32_t Held(std::string_view item) { return game::InventoryController::Instance().GetAmount(item); }
bool Shown(const engine::Ref<engine::Button>& button) { return button && button->gameObject()->activeInHierarchy(); }

void TapButton(GameHarness& game, const engine::Ref<engine::Button>& button) {
    ASSERT_TRUE(Shown(button));
    auto tapped = game.TapUI(engine::UI::PathOf(button->gameObject()));
    ASSERT_TRUE(tapped.ok) << tapped.err;
    game.StepFrames(36); // the next screen fades in before it takes touches
}

/// Opens the reward panel's chest, skips the drop and presses Continue.
void ContinueReward(GameHarness& game) {
    game.StepSeconds(0.5);
    for (int i = 0; i < 10 && RewardPanel().phase() != Phase::Closed; ++i) {
        const char* label = RewardPanel().phase() == Phase::Ready ? "Continue" : "Chest";
        auto pressed = game.Run(std::string("press ") + label);
        ASSERT_TRUE(pressed.ok) << label << ": " << pressed.err;
        game.StepSeconds(0.3);
    }
    ASSERT_EQ(RewardPanel().phase(), Phase::Closed);
}

void Cheat(GameHarness& game, const std::string& line) {
    auto ran = game.Run("cheat " + line);
    ASSERT_TRUE(ran.ok) << line << ": " << ran.err;
}

engine::Ref<engine::Button> FreeCard(const game::ChestChoicePanel& panel) {
    for (const auto& card : panel.activeComponents)
        if (Shown(card->FreeButton)) return card->FreeButton;
    return {};
}

/// Opens choice chests until one shows what `wanted` looks for; the others are taken by a free card.
template <class Wanted> game::ChestChoicePanel* ChoiceWith(GameHarness& game, Wanted wanted) {
    for (int chest = 0; chest < 16; ++chest) {
        Cheat(game, "minigame choice");
        game.StepSeconds(2.0);
        game::ChestChoicePanel* panel = game::ChestChoicePanel::Instance();
        if (panel == nullptr || !panel->IsOpen()) return nullptr;
        if (wanted(*panel)) return panel;
        TapButton(game, FreeCard(*panel));
        ContinueReward(game);
    }
    return nullptr;
}

int32_t ChoiceCount() {
    return game::Database::Instance().GetData(game::ChestChoiceComponent::kDropCountKey, int32_t{0});
}

int32_t ChestsCounted() {
    int32_t counted = 0;
    for (const auto& task : *game::TaskController::Instance().OngoingTasks)
        if (task.Type == game::TaskType::OpenChest) counted += task.Progress;
    return counted;
}

TEST(ChestGamesScenario, AChoiceChestByTheRiderOpensItsGameAndCountsTwice) {
    GameHarness game;
    scenario::BootToCamp(game);
    if (HasFatalFailure()) return;
    // HUD level 5: choice chests, and a task to open two chests.
    for (int i = 0; i < 40 && game::PlayerLevelXPController::Instance().level() + 1 < 5; ++i) {
        ASSERT_TRUE(game.Run("cheat LevelUp").ok);
        scenario::CloseOffers(game);
        scenario::AnswerScreens(game);
    }
    // No other drop may replace the chest on the rider's way. A chest dropped while levelling up holds
    // the frame clock, so waiting for a timed drop can last for ever; and a player's harvest on the way
    // drops one once the harvest clock's minute has passed. Both clocks restart as right after a drop.
    *game::ChestRVSpawnController::frameSpawnTime = 0.0f;
    *game::ChestRVSpawnController::harvestSpawnTime = engine::Time::realtimeSinceStartup();
    Cheat(game, "chest choice");
    game::ChestMinigameController* chest = nullptr;
    for (int i = 0; i < 30 && chest == nullptr; ++i) {
        game.StepSeconds(0.2);
        for (auto* dropped : engine::FindObjectsOfType<game::ChestChoiceController>())
            if (dropped->Interactable) chest = dropped;
    }
    ASSERT_NE(chest, nullptr) << game.Run("show chests").out;
    const int32_t counted = ChestsCounted();
    const engine::Vector3 at = chest->transform()->position();
    scenario::WalkTo(game, at, 0.5f);
    game.StepSeconds(0.5);
    auto opened = game.Run("press Open");
    ASSERT_TRUE(opened.ok) << opened.err << game.Run("show chests").out;
    game.StepSeconds(2.0);
    game::ChestChoicePanel* choice = game::ChestChoicePanel::Instance();
    ASSERT_TRUE(choice->IsOpen());
    EXPECT_TRUE(engine::FindObjectsOfType<game::ChestChoiceController>().empty()) << "the chest went";
    EXPECT_EQ(ChestsCounted(), counted + 2) << "a choice chest counts twice";
    TapButton(game, FreeCard(*choice));
    ContinueReward(game);
    const int32_t shown = ChoiceCount();
    const int32_t tasks = ChestsCounted();

    game.Restart();
    scenario::BootToCamp(game);
    if (HasFatalFailure()) return;
    EXPECT_EQ(ChoiceCount(), shown) << "the count of choice chests is kept";
    EXPECT_EQ(ChestsCounted(), tasks) << "the chest task keeps its count";
}

TEST(ChestGamesScenario, ChoiceWheelTrailAndMultiplierPlayedByTouch) {
    GameHarness game;
    scenario::BootToCamp(game);
    if (HasFatalFailure()) return;
    Cheat(game, "choice_count 1");

    // A gem card with a gem short: the store opens above the chest, nothing is charged.
    game::ChestChoiceComponent* gemCard = nullptr;
    game::ChestChoicePanel* choice = ChoiceWith(game, [&](game::ChestChoicePanel& panel) {
        for (const auto& card : panel.activeComponents)
            if (Shown(card->HCButton) && card->Reward.Price > 1) gemCard = card.Get();
        return gemCard != nullptr;
    });
    ASSERT_NE(choice, nullptr) << "no gem card in 16 chests";
    Cheat(game, "gems " + std::to_string(gemCard->Reward.Price - 1));
    TapButton(game, gemCard->HCButton);
    game::StorePanelController* store = game::StorePanelController::Instance();
    ASSERT_TRUE(store->IsOpen());
    EXPECT_GT(store->transform()->GetSiblingIndex(), choice->transform()->GetSiblingIndex());
    EXPECT_EQ(Held(kGems), gemCard->Reward.Price - 1);
    ASSERT_TRUE(game.Run("press Close").ok);
    game.StepFrames(36);
    EXPECT_FALSE(store->IsOpen());
    ASSERT_TRUE(choice->IsOpen());

    // The free card: its reward through the reward panel.
    engine::Ref<engine::Button> free = FreeCard(*choice);
    ASSERT_TRUE(free);
    game::RewardMap chosen;
    for (const auto& card : choice->activeComponents)
        if (card->FreeButton == free) chosen = card->Reward.ChoiceReward;
    TapButton(game, free);
    EXPECT_FALSE(choice->IsOpen());
    ASSERT_NE(RewardPanel().phase(), Phase::Closed);
    EXPECT_EQ(RewardPanel().Rewards.size(), 1u);
    EXPECT_EQ(RewardPanel().Rewards.begin()->first, chosen.id);
    ContinueReward(game);

    // The wheel: its top slot once it has settled.
    Cheat(game, "minigame wheel");
    game.StepSeconds(5.0);
    game::ChestWheelPanel* wheel = game::ChestWheelPanel::Instance();
    ASSERT_TRUE(wheel->IsSettled());
    const game::RewardMap top = wheel->Slots[wheel->CurrentlyHighestSlot].CalculatedReward;
    TapButton(game, wheel->TakeButton);
    EXPECT_EQ(RewardPanel().Rewards.begin()->first, top.id);
    ContinueReward(game);

    // The lucky trail: the four sockets it stopped on.
    Cheat(game, "minigame trail");
    game.StepSeconds(6.0);
    game::ChestLuckyTrailPanel* trail = game::ChestLuckyTrailPanel::Instance();
    ASSERT_TRUE(trail->IsSettled());
    EXPECT_EQ(trail->SelectedSockets.size(), 4u);
    TapButton(game, trail->CollectButton);
    EXPECT_FALSE(trail->IsOpen());
    ContinueReward(game);

    // The multiplier: the single dinosaur for free.
    Cheat(game, "minigame multiplier");
    game.StepSeconds(0.7);
    game::ChestMultiplierPanel* multiplier = game::ChestMultiplierPanel::Instance();
    const std::string dino = multiplier->reward.id;
    TapButton(game, multiplier->MultiplyFreeButton);
    EXPECT_EQ(RewardPanel().Rewards.at(dino), 1);
    ContinueReward(game);
    EXPECT_FALSE(game::SceneCache::Instance().IsAnyPanelOpen());
}

TEST(ChestGamesScenario, AGemTakeAllKilledOnTheRewardPanelIsShownAgainAndChargedOnce) {
    GameHarness game;
    scenario::BootToCamp(game);
    if (HasFatalFailure()) return;
    Cheat(game, "choice_count 1");
    game::ChestChoicePanel* choice =
        ChoiceWith(game, [](game::ChestChoicePanel& panel) { return Shown(panel.TakeAllHCButton); });
    ASSERT_NE(choice, nullptr) << "no gem take-all in 16 chests";
    EXPECT_TRUE(choice->OfferContainer->gameObject()->activeSelf()) << "the gem pack offer comes with it";
    const int32_t price = choice->takeAllPrice;
    std::vector<game::RewardMap> cards;
    for (const auto& card : choice->activeComponents) cards.push_back(card->Reward.ChoiceReward);
    const size_t entries = game::MergeRewardList(cards).size();
    const int32_t counted = ChoiceCount();
    Cheat(game, "gems " + std::to_string(price + 7));
    TapButton(game, choice->TakeAllHCButton);
    EXPECT_EQ(Held(kGems), 7);
    EXPECT_FALSE(choice->IsOpen());
    ASSERT_EQ(RewardPanel().phase(), Phase::ChestShown);

    game.Restart(); // killed before Continue
    scenario::BootToCamp(game);
    if (HasFatalFailure()) return;
    game.StepSeconds(0.5);
    ASSERT_EQ(RewardPanel().phase(), Phase::ChestShown) << "the paid take-all is shown again";
    EXPECT_EQ(RewardPanel().Rewards.size(), entries);
    EXPECT_EQ(Held(kGems), 7) << "charged once, before the kill";
    EXPECT_EQ(ChoiceCount(), counted) << "the count of choice chests is kept";
    ContinueReward(game);
    EXPECT_EQ(scenario::SavedValue(game, game::RewardPanelController::kPendingPaidKey), "[]");

    game.Restart();
    scenario::BootToCamp(game);
    if (HasFatalFailure()) return;
    game.StepSeconds(0.5);
    EXPECT_EQ(RewardPanel().phase(), Phase::Closed) << "granted once";
    EXPECT_GE(Held(kGems), 7) << "a gem card's gems are granted, never taken back";
    EXPECT_EQ(ChoiceCount(), counted);
}

TEST(ChestGamesScenario, TheDefaultRunTakesTheFreeOptionOfEveryGame) {
    GameHarness game;
    scenario::BootToCamp(game);
    if (HasFatalFailure()) return;
    for (const char* name : {"choice", "wheel", "trail", "multiplier", "choice"}) {
        Cheat(game, std::string("minigame ") + name);
        std::ostringstream said;
        app::CampAutoPlay player(said);
        for (int i = 0; i < 900 && game::SceneCache::Instance().IsAnyPanelOpen(); ++i) {
            player.BeforeFrame();
            game.StepFrames(1);
        }
        EXPECT_FALSE(game::SceneCache::Instance().IsAnyPanelOpen()) << name << ":\n" << said.str();
        EXPECT_NE(said.str().find("player: takes "), std::string::npos) << name << ":\n" << said.str();
        EXPECT_EQ(Held(kGems), 0) << name;
    }
}

} // namespace
