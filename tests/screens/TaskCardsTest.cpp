// The task cards on the camp's HUD: slots and the freed card, the hunt picture,
// the collectable look and its pop, the beginners' arrow, amounts, and the right
// task collected when the cards above it go first.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "camp/tasks/TaskController.h"
#include "engine/object/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UI.h"
#include "screens/tasks/TaskComponent.h"
#include "screens/tasks/TaskHUD.h"
#include "tests/scenarios/ScenarioSteps.h"
#include "tests/support/GameHarness.h"
#include "world/player/PlayerLevelXPController.h"

namespace {

using game::OngoingTaskData;
using game::TaskComponent;
using game::TaskType;

// Boots the shipped camp and checks the task cards of its HUD in two ways: through the task list,
// where progress and collection go by TaskController and a tap on the screen, and through Setup on
// an idle card, where a test hands in a task of its own. Tasks and cards can be looked up both
// ways: CardOf finds the card for a list entry, and a card's task() tells what it holds. Frames
// are stepped after Track and after taps, while UpdateTask on a shown task changes its card at
// once.
class TaskCardsTest : public ::testing::Test {
protected:
    void SetUp() override { scenario::BootToCamp(game); }

    static game::TaskController& tasks() { return game::TaskController::Instance(); }
    static game::TaskHUD& hud() { return *game::TaskHUD::Instance(); }
    // Looks a card up by the address of the list entry, so the answer is good until the list
    // changes and has to be asked for again after a collection. Null means that the task has no
    // card yet.
    static TaskComponent* CardOf(size_t index) { return hud().CardOf(&(*tasks().OngoingTasks)[index]); }
    /// A card no task uses (the camp starts with two of four busy).
    static TaskComponent* FreeCard() {
        for (const auto& card : hud().TaskComponents)
            if (card && !card->IsActive()) return card.Get();
        // Null when no card is idle, which the tests assert against. A card that has just been set
        // up counts as busy, so a second call gives another one.
        return nullptr;
    }
    // The result is shared, so a test that keeps it can push the same task on with UpdateTask
    // while the card shows it.
    static std::shared_ptr<OngoingTaskData> Task(TaskType type, int32_t amount, int32_t progress,
                                                 std::optional<std::string> parameter = std::nullopt) {
        auto task = std::make_shared<OngoingTaskData>();
        task->Type = type;
        task->Amount = amount;
        task->Progress = progress;
        task->XpReward = 10;
        task->Parameter = std::move(parameter);
        return task;
    }
    void TapCollect(TaskComponent* card) {
        ASSERT_TRUE(game.Run("hit 1 1").ok);  // brings the canvas's size up to date for the aim
        ASSERT_TRUE(game.TapUI(engine::UI::PathOf(card->CollectButton->gameObject())).ok);
        game.StepFrames(3);
    }
    static bool Shown(const engine::Ref<engine::GameObject>& o) { return o && o->activeSelf(); }
    template <class T> static bool Shown(const engine::Ref<T>& c) { return c && c->gameObject()->activeSelf(); }

    support::GameHarness game;
};

TEST_F(TaskCardsTest, TwoSlotsThreeTasksCollectingOneLetsTheThirdPopInASecondLater) {
    ASSERT_EQ(tasks().SimultaneousTasksCache(), 2);
    ASSERT_EQ(tasks().OngoingTasks->size(), 2u);
    tasks().OngoingTasks->push_back(*Task(TaskType::HuntAny, 3, 0));
    // The entry was added straight to the list, so the change is announced by hand.
    tasks().OnTaskListChanged.Invoke(false);
    EXPECT_NE(CardOf(0), nullptr);
    EXPECT_NE(CardOf(1), nullptr);
    EXPECT_EQ(CardOf(2), nullptr) << "two slots open: the third task waits";
    EXPECT_EQ(hud().shownTasks, 2);

    TaskComponent* freed = CardOf(0);
    // Finishes the camp's first task, which asks for a harvest, so that its card can be collected.
    tasks().Track(TaskType::Harvest, 30, std::nullopt);
    game.StepFrames(2);
    TapCollect(freed);
    ASSERT_EQ(tasks().OngoingTasks->size(), 2u);
    ASSERT_EQ((*tasks().OngoingTasks)[1].Type, TaskType::HuntAny);
    EXPECT_EQ(CardOf(1), freed) << "the third task takes the freed card";
    EXPECT_FALSE(freed->gameObject()->activeSelf()) << "hidden until it pops in";
    // The checks stand on both sides of the one-second delay, at about 0.6 and 1.2 seconds.
    game.StepSeconds(0.6);
    EXPECT_FALSE(freed->gameObject()->activeSelf());
    game.StepSeconds(0.6);
    EXPECT_TRUE(freed->gameObject()->activeSelf()) << "a second after the collection";
}

TEST_F(TaskCardsTest, AHuntCardShowsTheDinosaursPictureAndFindOnlyWithADinosaur) {
    TaskComponent* card = FreeCard();
    ASSERT_NE(card, nullptr);
    card->Setup(Task(TaskType::Hunt, 3, 0, std::string("dino_c_1")));
    EXPECT_TRUE(Shown(card->DinoIcon));
    EXPECT_FALSE(Shown(card->Icon));
    EXPECT_TRUE(Shown(card->FindButton));
    ASSERT_TRUE(card->renderTexture.texture());
    EXPECT_EQ(card->DinoIcon->texture, card->renderTexture.texture()) << "the card's own copy";

    TaskComponent* plain = nullptr;
    // The first card is busy by now. This loop keeps going and so takes the last idle card, where
    // FreeCard would take the first.
    for (const auto& other : hud().TaskComponents)
        if (other && !other->IsActive()) plain = other.Get();
    ASSERT_NE(plain, nullptr);
    plain->Setup(Task(TaskType::Hunt, 3, 0));
    EXPECT_FALSE(Shown(plain->DinoIcon));
    EXPECT_TRUE(Shown(plain->Icon));
    EXPECT_EQ(plain->Icon->sprite, "Icons/Tasks/Hunt");
    EXPECT_FALSE(Shown(plain->FindButton));
}

TEST_F(TaskCardsTest, ATaskFinishedWhileShownMovesLastAndPopsOneSetUpFinishedDoesNot) {
    TaskComponent* card = FreeCard();
    ASSERT_NE(card, nullptr);
    const auto task = Task(TaskType::OpenChest, 2, 0);
    card->Setup(task);
    // Lets the card's own arrival finish, so that the scale read next is the resting one the pop
    // is measured against.
    game.StepSeconds(1.0);
    const engine::Vector3 rest = card->transform()->localScale();
    EXPECT_EQ(card->transform()->GetSiblingIndex(), 0) << "the newest card stands first";
    EXPECT_TRUE(Shown(card->InProgressContainer));
    task->UpdateTask(1);
    EXPECT_TRUE(Shown(card->FlashContainer)) << "progress under way flashes the card";
    task->UpdateTask(1);
    EXPECT_TRUE(Shown(card->CollectableContainer));
    EXPECT_FALSE(Shown(card->InProgressContainer));
    EXPECT_EQ(card->transform()->GetSiblingIndex(), card->transform()->parent()->childCount() - 1);
    EXPECT_FLOAT_EQ(card->transform()->localScale().x, rest.x * 0.5f) << "the pop starts at half size";
    game.StepSeconds(0.6);
    EXPECT_FLOAT_EQ(card->transform()->localScale().x, rest.x);

    TaskComponent* done = FreeCard();
    ASSERT_NE(done, nullptr);
    // Set up at 2 of 2, so it is collectable from the start and never passes from unfinished to
    // finished while shown, which is what sets off the pop.
    done->Setup(Task(TaskType::OpenChest, 2, 2));
    EXPECT_TRUE(Shown(done->CollectableContainer));
    EXPECT_FLOAT_EQ(done->transform()->localScale().x, rest.x) << "no pop";
    EXPECT_EQ(engine::Tweens::CountTweensOf(done->transform()), 0);
}

TEST_F(TaskCardsTest, TheBeginnersArrowShowsOnFinishedCardsUpToTheFourthLevel) {
    TaskComponent* card = FreeCard();
    ASSERT_NE(card, nullptr);
    card->Setup(Task(TaskType::OpenChest, 1, 1));
    // Levels count from 0 here: 3 is shown to the player as 4 and still gets the arrow, 4 is shown
    // as 5 and does not.
    game::PlayerLevelXPController::Instance().Override(3, 0);
    game.StepFrames(2);
    EXPECT_TRUE(Shown(card->ArrowContainer)) << "level 4 as shown";
    game::PlayerLevelXPController::Instance().Override(4, 0);
    game.StepFrames(2);
    EXPECT_FALSE(Shown(card->ArrowContainer));
}

TEST_F(TaskCardsTest, AmountsReadInShortForm) {
    TaskComponent* card = FreeCard();
    ASSERT_NE(card, nullptr);
    card->Setup(Task(TaskType::Harvest, 2000, 1500));
    EXPECT_EQ(card->ProgressLabel->text(), "1.5K / 2K");
    // The bar takes the exact share, 1500 / 2000 = 0.75, while the labels shorten the numbers.
    EXPECT_FLOAT_EQ(card->ProgressBar->value(), 0.75f);
    EXPECT_EQ(card->DescriptionLabel->text(), "Harvest 2K resources");
}

TEST_F(TaskCardsTest, CollectingTheCardAboveLeavesTheOtherCardItsOwnTask) {
    TaskComponent* harvest = CardOf(0);
    TaskComponent* building = CardOf(1);
    ASSERT_NE(harvest, nullptr);
    ASSERT_NE(building, nullptr);
    tasks().Track(TaskType::Harvest, 30, std::nullopt);
    tasks().Track(TaskType::UpgradeBuilding, 1, std::nullopt);
    game.StepFrames(2);
    // Kept to see that the card holds the same task object after the entry above it is gone.
    const OngoingTaskData* second = building->task().get();
    TapCollect(harvest);
    EXPECT_EQ(building->task().get(), second) << "the task moved up the list, not to another card";
    EXPECT_EQ(CardOf(0), building);
    const int32_t xp = game::PlayerLevelXPController::Instance().currentXP();
    // Read before the tap, because collecting takes the task off the list.
    const int32_t reward = second->XpReward;
    TapCollect(building);
    EXPECT_EQ(game::PlayerLevelXPController::Instance().currentXP(), xp + reward);
    for (const OngoingTaskData& left : *tasks().OngoingTasks) EXPECT_NE(left.Type, TaskType::UpgradeBuilding);
}

} // namespace
