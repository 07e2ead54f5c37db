// Tasks: queueing by level, tracking, collecting and filler tasks.
#include "camp/tasks/TaskController.h"

#include <filesystem>
#include <limits>

#include "core/save/Database.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/util/Debug.h"
#include "tests/camp/CampFixture.h"

namespace game::testing {
namespace {

// Each test fills the level, filler and slot tables first and touches the controller afterwards,
// because the controller builds its list from them when it is first used. The tests then act
// through Track and Collect and read the shared OngoingTasks list.
class TaskControllerTest : public CampTest {
protected:
    // The first call in a test is the one that creates the list, so a row added to the current
    // level's table after it is not queued by itself.
    static TaskController& tasks() { return TaskController::Instance(); }
    static TaskData Row(TaskType type, int32_t amount, int32_t xp, std::optional<std::string> parameter = {}) {
        TaskData row;
        row.Type = type;
        row.Amount = amount;
        row.XpReward = xp;
        row.Parameter = std::move(parameter);
        return row;
    }
    /// Four filler templates, more than the slots the tests open.
    void UseFourFillers() {
        // The experience is left at 0 because a filler's reward is worked out from what the player
        // lacks, not taken from its template.
        config().FillerTasks = {Row(TaskType::Harvest, 150, 0), Row(TaskType::HuntAny, 5, 0),
                                Row(TaskType::OpenChest, 1, 0), Row(TaskType::UpgradeBuilding, 1, 0)};
    }
    /// Puts a save holding `text` on the device and loads it; the managers read it anew.
    static void LoadSave(const std::string& text) {
        // The order matters: the file goes first so that the text in the preferences is what gets
        // loaded, and the managers are forgotten last so that the next tasks() call builds its
        // list from the loaded save.
        std::filesystem::remove(Database::SaveFilePath());
        engine::PlayerPrefs::SetString(Database::PREFS_KEY, text);
        Database::Instance().ForceReadSave();
        ForgetManagers();
    }
    // Keeps the list's order, so comparisons against it also check where new tasks are added.
    static std::vector<TaskType> Types() {
        std::vector<TaskType> out;
        for (const auto& t : *tasks().OngoingTasks) out.push_back(t.Type);
        return out;
    }
};

TEST_F(TaskControllerTest, ANewGameQueuesTheLevelsTasksAndSavesTheList) {
    data().TaskData[0] = {Row(TaskType::Harvest, 30, 35), Row(TaskType::UpgradeBuilding, 1, 35)};
    EXPECT_EQ(Types(), (std::vector<TaskType>{TaskType::Harvest, TaskType::UpgradeBuilding}));
    EXPECT_TRUE(Database::Instance().IsSaved(TaskController::kSaveKey));
    // Shared pointers compare by address: the database holds the very list the controller changes,
    // not a copy, so progress made in place is there for the next write.
    EXPECT_EQ(Database::Instance().GetData(TaskController::kSaveKey, std::shared_ptr<TaskController::TaskList>()),
              tasks().OngoingTasks);
}

TEST_F(TaskControllerTest, AnUnfinishedTaskBlocksItsTypeButAFinishedOneDoesNot) {
    data().TaskData[0] = {Row(TaskType::Harvest, 30, 35)};
    data().TaskData[1] = {Row(TaskType::Harvest, 60, 25), Row(TaskType::HuntAny, 3, 25)};
    // The first access queues level 0's harvest of 30. That one is unfinished, so level 1's
    // harvest of 60 is left out and only its hunt is added.
    tasks().QueueTasksForLevel(1);
    EXPECT_EQ(Types(), (std::vector<TaskType>{TaskType::Harvest, TaskType::HuntAny}));
    // Reaches the target of 30 without collecting. The finished harvest stays in the list but no
    // longer blocks its type, so the second queueing adds the harvest of 60, while the unfinished
    // hunt still keeps out its double.
    tasks().Track(TaskType::Harvest, 30, std::nullopt);
    tasks().QueueTasksForLevel(1);
    EXPECT_EQ(Types(), (std::vector<TaskType>{TaskType::Harvest, TaskType::HuntAny, TaskType::Harvest}));
}

TEST_F(TaskControllerTest, TrackingMatchesTypeAndParameterExactly) {
    data().TaskData[0] = {Row(TaskType::Harvest, 50, 1), Row(TaskType::Harvest, 50, 1, "wood"),
                          Row(TaskType::Hunt, 2, 1, "dino_c_1"), Row(TaskType::Hunt, 2, 1)};
    // The controller has to exist before the items are added, or their reports would have no task
    // list to reach.
    tasks();
    inventory().AddItem("wood", 30);      // exchangeable: a harvest report without parameter
    inventory().AddItem("hc_item", 30);   // not exchangeable
    tasks().Track(TaskType::Hunt, 1, std::string("dino_c_1"));
    tasks().Track(TaskType::Hunt, 1, std::string("dino_c_2"));
    // A missing parameter is no wildcard on either side. The report for wood carries none, so it
    // moves the first task by 30 and passes over the one that names "wood"; the hunt report for
    // "dino_c_1" moves the task naming it and passes over the hunt without a parameter. The report
    // for "dino_c_2" matches nothing.
    const int32_t progress[] = {30, 0, 1, 0};
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ((*tasks().OngoingTasks)[i].Progress, progress[i]) << "task " << i;
}

TEST_F(TaskControllerTest, CollectingTheLastTaskAddsFillersWorthTheMissingExperience) {
    data().TaskData[0] = {Row(TaskType::UpgradeBuilding, 1, 40)};
    UseFourFillers();
    config().TaskSlotUnlockLevels = {0, 0, 0};
    // The unlock levels are written before the refresh, so the cached slot count is taken from the
    // three entries of this test, all open at level 0.
    tasks().RefreshCache();
    int collects = 0;
    // The address of the counter serves as the listener's key; only notifications with the collect
    // flag set are counted.
    tasks().OnTaskListChanged.Add(&collects, [&](bool collect) { collects += collect ? 1 : 0; });
    tasks().Collect(0);  // unfinished: ignored
    tasks().Collect(5);  // out of range: ignored
    EXPECT_EQ(tasks().OngoingTasks->size(), 1u);
    tasks().Track(TaskType::UpgradeBuilding, 1, std::nullopt);
    tasks().Collect(0);
    EXPECT_EQ(PlayerLevelXPController::Instance().currentXP(), 40);
    ASSERT_EQ(tasks().OngoingTasks->size(), 3u);  // three slots, four filler templates
    for (const auto& filler : *tasks().OngoingTasks) EXPECT_EQ(filler.XpReward, 66);  // (100 - 40) x 1.1
    // One successful collection accounts for both notifications: in it the finished task leaves
    // the list and the fillers join.
    EXPECT_EQ(collects, 2);
}

TEST_F(TaskControllerTest, TheVisibleTasksCanBeCompletedAtOnce) {
    data().TaskData[0] = {Row(TaskType::Harvest, 30, 1), Row(TaskType::HuntAny, 3, 1),
                          Row(TaskType::OpenChest, 1, 1)};
    config().TaskSlotUnlockLevels = {0, 0};
    tasks().RefreshCache();
    // Two slots are open, so the first two tasks are completed and the third, though in the list,
    // is left as it was.
    tasks().CompleteVisibleTasks();
    const bool done[] = {true, true, false};
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ((*tasks().OngoingTasks)[i].IsCollectable(), done[i]) << "task " << i;
}

// Two shown tasks of one kind: completing the one below its target must not pull the
// one already past it (nor itself) back below, as tracking a negative amount would.
TEST_F(TaskControllerTest, CompletingShownTasksLeavesATaskPastItsTargetComplete) {
    data().TaskData[0] = {Row(TaskType::Harvest, 50, 1, "wood"), Row(TaskType::Harvest, 30, 1, "wood")};
    config().TaskSlotUnlockLevels = {0, 0};
    tasks().RefreshCache();
    (*tasks().OngoingTasks)[0].Progress = 10;
    (*tasks().OngoingTasks)[1].Progress = 40;
    // The first task lacks 40 of its 50; the second, at 40 of 30, has a remainder of -10. Both
    // match the same type and parameter, so a report meant for one reaches the other as well. Sent
    // as a report, the -10 would turn a first task just brought to 50 back into 40. For the same
    // reason the progress is checked with a lower bound and not an exact value.
    tasks().CompleteVisibleTasks();
    EXPECT_GE((*tasks().OngoingTasks)[0].Progress, 50);
    EXPECT_GE((*tasks().OngoingTasks)[1].Progress, 40);
    EXPECT_TRUE((*tasks().OngoingTasks)[0].IsCollectable());
    EXPECT_TRUE((*tasks().OngoingTasks)[1].IsCollectable());
}

TEST_F(TaskControllerTest, ALevelUpOnCollectQueuesTheNextLevelsTasksInsteadOfFillers) {
    data().TaskData[0] = {Row(TaskType::UpgradeBuilding, 1, 150)};
    data().TaskData[1] = {Row(TaskType::HuntAny, 3, 25)};
    tasks().Track(TaskType::UpgradeBuilding, 1, std::nullopt);
    // 150 experience passes the threshold of 100, so the emptied list is filled from level 1's
    // table.
    tasks().Collect(0);
    EXPECT_EQ(PlayerLevelXPController::Instance().level(), 1);
    EXPECT_EQ(Types(), (std::vector<TaskType>{TaskType::HuntAny}));
}

TEST_F(TaskControllerTest, AFillerThatLevelsThePlayerUpQueuesTheLevelAndTheOtherFillersKeepTheirReward) {
    data().TaskData[0] = {Row(TaskType::UpgradeBuilding, 1, 40)};
    data().TaskData[1] = {Row(TaskType::HuntAny, 3, 25), Row(TaskType::Boss, 1, 25)};
    UseFourFillers();
    config().TaskSlotUnlockLevels = {0, 0};
    tasks().RefreshCache();
    tasks().Track(TaskType::UpgradeBuilding, 1, std::nullopt);
    tasks().Collect(0);
    ASSERT_EQ(tasks().OngoingTasks->size(), 2u);
    // The filler's own type, parameter and amount are handed back to Track, so the report matches
    // it whichever template it was made from.
    const TaskType type = (*tasks().OngoingTasks)[0].Type;
    const std::optional<std::string> parameter = (*tasks().OngoingTasks)[0].Parameter;
    tasks().Track(type, (*tasks().OngoingTasks)[0].Amount, parameter);
    tasks().Collect(0);  // 40 + 66 passes the threshold of 100
    EXPECT_EQ(PlayerLevelXPController::Instance().level(), 1);
    ASSERT_EQ(tasks().OngoingTasks->size(), 2u);
    EXPECT_EQ((*tasks().OngoingTasks)[0].Type, TaskType::HuntAny) << "the second filler";
    // The remaining filler was priced at level 0, (100 - 40) x 1.1 = 66, and must not be priced
    // again after the level-up.
    EXPECT_EQ((*tasks().OngoingTasks)[0].XpReward, 66);
    EXPECT_EQ((*tasks().OngoingTasks)[1].Type, TaskType::Boss) << "its unfinished filler blocks the level's HuntAny";
}

TEST_F(TaskControllerTest, AtTheLastLevelTheEmptyListGetsNoFillers) {
    // Levels count from 0, so the last one is the table's size less one. It is set before the
    // first tasks() call, which queues the rows of the level the player has at that moment.
    SetPlayerLevel(static_cast<int32_t>(data().LevelXPData.size()) - 1);
    ASSERT_TRUE(PlayerLevelXPController::Instance().isMax());
    data().TaskData[PlayerLevelXPController::Instance().level()] = {Row(TaskType::Boss, 1, 40)};
    ASSERT_EQ(tasks().OngoingTasks->size(), 1u);
    tasks().Track(TaskType::Boss, 1, std::nullopt);
    tasks().Collect(0);
    EXPECT_TRUE(tasks().OngoingTasks->empty());
}

TEST_F(TaskControllerTest, EveryMatchingTaskIsToldOfItsProgressAndAFinishedOneKeepsCounting) {
    data().TaskData[0] = {Row(TaskType::HuntAny, 2, 1), Row(TaskType::HuntAny, 5, 1), Row(TaskType::Boss, 1, 1)};
    int updates = 0;
    // The loop takes references because the listeners have to sit on the list's own tasks; on
    // copies they would hear nothing.
    for (auto& task : *tasks().OngoingTasks) task.OnTaskUpdated.Add(&updates, [&] { ++updates; });
    for (int i = 0; i < 3; ++i) tasks().Track(TaskType::HuntAny, 1, std::nullopt);
    tasks().Track(TaskType::HuntAny, 0, std::nullopt);  // told, but no progress
    // Four reports times the two HuntAny tasks; the boss task is not told. The report of 0 counts
    // as an update but leaves both at 3, which for the first task is already past its target of 2.
    EXPECT_EQ(updates, 8);
    EXPECT_EQ((*tasks().OngoingTasks)[0].Progress, 3);
    EXPECT_EQ((*tasks().OngoingTasks)[1].Progress, 3);
    EXPECT_EQ((*tasks().OngoingTasks)[2].Progress, 0);
}

TEST_F(TaskControllerTest, AnEmptySheetParameterMeansAnyAndTheListSurvivesASave) {
    data().TaskData[0] = {Row(TaskType::Harvest, 30, 35, ""), Row(TaskType::Hunt, 2, 30, "dino_c_1")};
    ASSERT_FALSE((*tasks().OngoingTasks)[0].Parameter.has_value());
    inventory().AddItem("stone", 12);
    tasks().Track(TaskType::Hunt, 1, std::string("dino_c_1"));
    Database::Instance().ForceWriteSave();
    Database::Instance().ForceReadSave();
    // Fetched from the database after the read, not through tasks(), so the checks see what went
    // through the written save and not the list still in the controller's hands.
    const auto saved = Database::Instance().GetData(TaskController::kSaveKey, std::shared_ptr<TaskController::TaskList>());
    ASSERT_NE(saved, nullptr);
    ASSERT_EQ(saved->size(), 2u);
    EXPECT_EQ((*saved)[0].Type, TaskType::Harvest);
    EXPECT_EQ((*saved)[0].Progress, 12);
    EXPECT_FALSE((*saved)[0].Parameter.has_value());
    EXPECT_EQ((*saved)[1].Type, TaskType::Hunt);
    EXPECT_EQ((*saved)[1].Progress, 1);
    EXPECT_EQ((*saved)[1].Parameter, std::optional<std::string>("dino_c_1"));
}

// A damaged or edited save: numbers no task holds are brought into range as the list
// loads (a warning names key and value), and sums of saved numbers stop at the largest
// integer instead of overflowing.
TEST_F(TaskControllerTest, SavedTaskNumbersAreClampedOnLoadAndSumsOfThemStopAtTheLargest) {
    constexpr int32_t kMost = std::numeric_limits<int32_t>::max();
    LoadSave(R"({"ongoing_tasks":{"value":[{"Type":0,"Amount":-3,"XpReward":-10,"Progress":-7},)"
             R"({"Type":3,"Amount":10,"XpReward":2147483647,"Progress":2147483640}]}})");
    // Has to be in place before the next line, since the warnings are logged while the list loads
    // on first use.
    engine::LogCapture log;
    const auto& list = *tasks().OngoingTasks;
    ASSERT_EQ(list.size(), 2u);
    for (const char* warning :
         {"ongoing_tasks[0].Amount = -3 in the save is outside 0 to 2147483647; the game uses 0",
          "ongoing_tasks[0].XpReward = -10 in the save is outside 0 to 2147483647",
          "ongoing_tasks[0].Progress = -7 in the save is outside 0 to 2147483647"})
        EXPECT_TRUE(log.Contains(warning, engine::LogLevel::Warning)) << warning;
    EXPECT_FALSE(log.Contains("ongoing_tasks[1]")) << "numbers in range are left alone";
    EXPECT_EQ(list[0].Amount, 0);
    EXPECT_EQ(list[0].Progress, 0);

    // Only 7 are left below the largest integer, so adding 100 must stop there; a plain signed
    // addition would overflow, which C++ leaves undefined.
    tasks().Track(TaskType::HuntAny, 100, std::nullopt);
    EXPECT_EQ(list[1].Progress, kMost);
    ASSERT_TRUE(list[1].IsCollectable());
    auto& levels = PlayerLevelXPController::Instance();
    tasks().Collect(1); // the largest reward takes the player through every level, and no further
    EXPECT_TRUE(levels.isMax());
    EXPECT_EQ(levels.level(), data().LevelXPData.back().level);
    // A sum that had wrapped round would show up here as negative experience.
    EXPECT_GE(levels.currentXP(), 0);
}

TEST_F(TaskControllerTest, AFillerWorthMoreThanAnIntegerHoldsIsWorthTheLargest) {
    // No experience is paid for this task, so after collecting it the player still lacks the whole
    // threshold.
    data().TaskData[0] = {Row(TaskType::UpgradeBuilding, 1, 0)};
    UseFourFillers();
    data().LevelXPData[0].xpThreshold = std::numeric_limits<int32_t>::max();
    config().TaskSlotUnlockLevels = {0};
    tasks().RefreshCache();
    tasks().Track(TaskType::UpgradeBuilding, 1, std::nullopt);
    tasks().Collect(0);
    ASSERT_EQ(tasks().OngoingTasks->size(), 1u);
    // 1.1 x 2147483647 is about 2362232012, more than the type holds. The limit has to apply
    // before the conversion to an integer, as converting a floating-point value out of range is
    // undefined.
    EXPECT_EQ((*tasks().OngoingTasks)[0].XpReward, std::numeric_limits<int32_t>::max())
        << "1.1 x the missing 2147483647";
}

} // namespace
} // namespace game::testing
