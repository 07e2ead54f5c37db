/*
 * Loads the fixture sheets through DataLoader and checks the typed records and lookups that come
 * out. A test names the folder "Game_Data" or leaves it out; then a remote source or the remote
 * value sheet_path picks the folder, and sheets it does not hold are taken from Game_Data.
 * Expected numbers mirror the fixture sheets, so a change to a sheet needs a change here. Lookups
 * differ in what they do with an unknown id or an index out of range: some return nullptr, some
 * clamp, some return an empty list, and the tests pin down which.
 */
#include <gtest/gtest.h>

#include <set>

#include "core/data/DataLoader.h"
#include "core/remote/RemoteConfig.h"
#include "engine/util/Debug.h"
#include "engine/util/Random.h"
#include "platform/Platform.h"
#include "platform/analytics/AnalyticsSdkStandIn.h"
#include "tests/core/DataTestSupport.h"

namespace game {
namespace {

using testing::DataTest;
using Rewards = std::vector<RewardMap>;

// Adds nothing to DataTest; it gives these tests a suite name of their own.
class DataLoaderFixture : public DataTest {};

TEST_F(DataLoaderFixture, DinosaursWithStagesUpgradesAndPower) {
    // Created before the loader so that messages logged during the load are captured too.
    engine::LogCapture log;
    DataLoader data("Game_Data");
    ASSERT_EQ(data.DinoData.size(), 3u);

    const DinoData* starter = data.GetDinoData("dino_c_0");
    ASSERT_NE(starter, nullptr);
    EXPECT_FLOAT_EQ(starter->cameraSize, 2.5f);
    EXPECT_EQ(starter->prefab, "dino_c_0_prefab");
    EXPECT_TRUE(starter->canHuntInMap);
    EXPECT_EQ(starter->name(), "Dino.Name.dino_c_0");
    ASSERT_EQ(starter->stages.size(), 2u);
    // The first stat is Damage 5 and the second is empty, so the third is never read.
    ASSERT_EQ(starter->stages[0].stats.size(), 1u);
    EXPECT_EQ(starter->stages[0].stats[0].stat, PlayerStat::Damage);
    EXPECT_EQ(starter->stages[0].stackCost, 2);
    EXPECT_EQ(starter->stages[0].duration, 60);
    EXPECT_EQ(starter->stages[1].stats.size(), 3u);
    ASSERT_EQ(starter->upgrades.size(), 2u);
    EXPECT_EQ(starter->upgrades[1].stat.stat, PlayerStat::Hp);
    // Adult stage: Damage 10 (10) + Hp 100 (10) + MovementSpeed 5 (10).
    EXPECT_EQ(starter->basePower, 30);

    const DinoData* lowerCase = data.GetDinoData("dino_e_0");
    ASSERT_NE(lowerCase, nullptr);
    // An unknown rarity falls back to Common instead of stopping the load, unlike an unknown task
    // type, which is a fault. The fallback is also why dino_e_0 turns up among the commons further
    // down.
    EXPECT_EQ(lowerCase->rarity, Rarity::Common) << "\"epic\" is no rarity name";
    EXPECT_FLOAT_EQ(lowerCase->cameraSize, 3.f);
    EXPECT_EQ(lowerCase->adultGrowthIap, "grow_e_0");
    EXPECT_EQ(lowerCase->basePower, 15);

    // A dinosaur without stages or upgrades still loads. The gap is logged as an error, the power
    // is 0, and both stage lookups must cope with the empty list.
    const DinoData* bare = data.GetDinoData("dino_e_1");
    ASSERT_NE(bare, nullptr);
    EXPECT_TRUE(bare->stages.empty());
    EXPECT_EQ(bare->basePower, 0);
    EXPECT_EQ(bare->GetStage(0), nullptr);
    EXPECT_EQ(bare->GetLastStage(), nullptr);
    EXPECT_TRUE(log.Contains("Dino dino_e_1 does not have defined stages!", engine::LogLevel::Error));
    EXPECT_TRUE(log.Contains("Dino dino_e_1 does not have defined upgrades!", engine::LogLevel::Error));

    // Indexes past the end are clamped and negative ones are not: with two stages, 2 and 99 both
    // give stages[1], while -1 gives nullptr. The addresses are compared, so the result must be
    // the stored stage and not a copy.
    EXPECT_EQ(starter->GetStage(0), &starter->stages[0]);
    EXPECT_EQ(starter->GetStage(2), &starter->stages[1]);
    EXPECT_EQ(starter->GetStage(99), &starter->stages[1]);
    EXPECT_EQ(starter->GetStage(-1), nullptr);

    // Ids are matched case-sensitively.
    EXPECT_EQ(data.GetDinoData("DINO_C_0"), nullptr);
    EXPECT_EQ(data.GetDinoRarity(Rarity::Legendary).size(), 0u);
    auto commons = data.GetDinoRarity(Rarity::Common);
    ASSERT_EQ(commons.size(), 2u);
    EXPECT_EQ(commons[0]->id, "dino_c_0");
    EXPECT_EQ(commons[1]->id, "dino_e_0");
    // The predicate narrows the rarity match further: of the two commons only dino_c_0 can be
    // hunted in the map.
    auto hunted = data.GetDinoRarity(Rarity::Common, [](const DinoData& d) { return d.canHuntInMap; });
    ASSERT_EQ(hunted.size(), 1u);
    EXPECT_EQ(hunted[0]->id, "dino_c_0");
}

TEST_F(DataLoaderFixture, WildGroups) {
    DataLoader data("Game_Data");
    const DinoSpawnData* herd = data.GetDinoSpawn("herd_0");
    ASSERT_NE(herd, nullptr);
    EXPECT_EQ(herd->Prefab, "dino_c_0_enemy");
    EXPECT_FLOAT_EQ(herd->DifficultyMultiplier, 1.5f);
    EXPECT_EQ(herd->UnlockLevel, 0);
    EXPECT_EQ(herd->EggCount, 2);
    EXPECT_EQ(herd->UnlockDialogId, "");
    EXPECT_TRUE(herd->IsRespawnable);
    EXPECT_EQ(herd->MaxDinos, 4);
    // One reward, where building levels, tasks and bosses hold a list of them.
    EXPECT_EQ(herd->GroupClearReward, (RewardMap{"meat", 50}));
    EXPECT_EQ(data.GetDinoSpawn("herd_9"), nullptr);
}

TEST_F(DataLoaderFixture, BuildingLevelsAndTheirWorkerSlots) {
    DataLoader data("Game_Data");
    const auto& keep = data.GetBuildingUpgradeData("keep");
    ASSERT_EQ(keep.size(), 4u);
    EXPECT_EQ(keep[0].name, "Buildings.Keep");
    EXPECT_EQ(keep[1].rewards, (Rewards{{"hc_item", 5}}));
    ASSERT_EQ(keep[2].orders.size(), 2u) << "an empty piece between entries is skipped";
    EXPECT_EQ(keep[2].orders[1].itemId, "wood");
    EXPECT_EQ(keep[2].orders[1].targetAmount, 20);
    // An unknown building gives an empty list here, while the lookups of a single level or of the
    // slots deal in pointers.
    EXPECT_TRUE(data.GetBuildingUpgradeData("tower").empty());

    // unitCount 0, 2, 2, 5: slots 0 and 1 from level 1, slots 2 to 4 from level 3.
    const BuildingSlotData* slots = data.GetBuildingSlotData("keep");
    ASSERT_NE(slots, nullptr);
    ASSERT_EQ(slots->SlotData.size(), 5u);
    // A slot opens at the first level whose unitCount is greater than its index. Slot 1 opens at
    // level 1, where the count reaches 2; level 2 repeats the 2 and adds nothing; slot 2 has to
    // wait for the 5 of level 3.
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(slots->SlotData.at(i).index, i);
        EXPECT_EQ(slots->SlotData.at(i).unlockLevel, i < 2 ? 1 : 3);
        EXPECT_EQ(slots->SlotData.at(i).cost, 0);
    }
    EXPECT_EQ(data.GetBuildingSlotData("lumber")->SlotData.size(), 1u);

    // The last argument decides what happens past the top level. Levels run from 0 to 3, so 99
    // gives level 3 with true and nullptr with false. An unknown building gives nullptr even with
    // true.
    EXPECT_EQ(data.GetBuildingUpgradeData("keep", 2, false)->level, 2);
    EXPECT_EQ(data.GetBuildingUpgradeData("keep", 99, true)->level, 3);
    EXPECT_EQ(data.GetBuildingUpgradeData("keep", 99, false), nullptr);
    EXPECT_EQ(data.GetBuildingUpgradeData("tower", 0, true), nullptr);

    // Progress is counted on a copy. If the copy shared its lines with the sheet, the 7 would show
    // up in keep[1] for every later reader.
    auto copy = keep[1].CopyOrders();
    ASSERT_EQ(copy.size(), 2u);
    copy[0].currentAmount = 7;
    EXPECT_EQ(keep[1].orders[0].currentAmount, 0) << "the sheet's lines never change";
}

TEST(Order, AddFillsUpToTheTarget) {
    // Starts at 8 of 10. Another item is refused; adding 5 meat would make 13 but stops at 10 and
    // still returns true, because part of it was taken. From then on the line is full and returns
    // false.
    Order line{"meat", 10, 8};
    EXPECT_FALSE(line.Add("wood", 1));
    EXPECT_TRUE(line.Add("meat", 5));
    EXPECT_EQ(line.currentAmount, 10);
    EXPECT_TRUE(line.IsFilled());
    EXPECT_FALSE(line.Add("meat", 1));
    EXPECT_FALSE(line.Add("meat", 0));
}

TEST_F(DataLoaderFixture, ItemsWorkersLevelsAndUpgrades) {
    DataLoader data("Game_Data");
    // ITEM_DATA uses CR LF line ends.
    ASSERT_EQ(data.ItemData.size(), 4u);
    EXPECT_TRUE(data.GetItemData("meat")->showOnHUD);
    EXPECT_TRUE(data.GetItemData("wood")->showOnHUD);
    EXPECT_FALSE(data.GetItemData("hc_item")->showOnHUD);
    EXPECT_FALSE(data.GetItemData("bone_0")->showOnHUD);
    EXPECT_EQ(data.GetItemData("bone_0")->image, "bone_icon");

    const WorkerData* worker = nullptr;
    EXPECT_TRUE(data.TryGetWorkerData("worker_1", worker));
    EXPECT_EQ(worker->harvestCarry, 4);
    // A failed lookup also clears the output pointer, so worker no longer points at worker_1 from
    // the call before.
    EXPECT_FALSE(data.TryGetWorkerData("worker_9", worker));
    EXPECT_EQ(worker, nullptr);
    // The fixed seed makes the draws repeatable. The set drops repeats, so the test asks only that
    // both workers turn up within 50 draws and that nothing else does.
    engine::Random::InitState(3);
    std::set<std::string> drawn;
    for (int i = 0; i < 50; ++i)
        drawn.insert(data.GetRandomWorkerData()->id);
    EXPECT_EQ(drawn, (std::set<std::string>{"worker_0", "worker_1"}));

    ASSERT_EQ(data.LevelXPData.size(), 4u);
    const LevelXPData* level2 = data.GetLevelXPData(2);
    EXPECT_EQ(level2->xpThreshold, 500);
    EXPECT_FLOAT_EQ(level2->invasionDifficulty, 0.5f);
    EXPECT_EQ(level2->invasionCooldown, 600);
    EXPECT_TRUE(level2->invasionBlocks);
    EXPECT_EQ(level2->MeatMultiplier, 2);
    EXPECT_FALSE(data.GetLevelXPData(0)->invasionBlocks);
    // Not clamped: a level without a row gives nullptr, unlike GetPlayerUpgrade below.
    EXPECT_EQ(data.GetLevelXPData(7), nullptr);
    EXPECT_EQ(data.GetAllDinoUnlockFromLevels(0, 10),
              (std::map<int32_t, std::string>{{1, "dino_c_0"}, {3, "dino_e_0"}}));
    // The second argument is no upper bound for the returned keys: with 1 and 2 the result holds
    // key 3, while key 1 is left out.
    EXPECT_EQ(data.GetAllDinoUnlockFromLevels(1, 2), (std::map<int32_t, std::string>{{3, "dino_e_0"}}));

    EXPECT_EQ(data.GetPlayerUpgrade(1)->cost, 50);
    // Clamped at both ends: the rows stop at level 2, so 99 gives level 2, and -3 gives level 0.
    EXPECT_EQ(data.GetPlayerUpgrade(99)->level, 2);
    EXPECT_EQ(data.GetPlayerUpgrade(-3)->level, 0);
    // The last row, level 2, does not count as the maximum yet; 3, one past it, does.
    EXPECT_FALSE(data.IsPlayerUpgradeMax(2));
    EXPECT_TRUE(data.IsPlayerUpgradeMax(3));

    const UpgradeTreeData* node = data.GetUpgradeTreeData("player_hp");
    EXPECT_EQ(node->Stat, UpgradeTreeStat::PlayerHP);
    EXPECT_EQ(node->Levels, 5);
    EXPECT_TRUE(node->IsPlayerUpgrade());
    EXPECT_FALSE(data.GetUpgradeTreeData("worker_speed")->IsPlayerUpgrade());
}

TEST(UpgradeTreeData, StatIconsAndNames) {
    struct Case {
        int stat;
        const char* icon;
        const char* name;
    };
    // Stats are given as numbers so that one without an entry can be tried: 42 gets the general
    // icon and an empty name.
    for (const Case& c :
         {Case{0, "WorkerMoveSpeed", "Worker Move Speed"}, Case{2, "WorkerCarry", "Worker Carry Capacity"},
          Case{3, "Hp", "Health"}, Case{7, "MovementSpeed", "Move Speed"},
          Case{8, "HarvestSpeed", "Harvest Speed"}, Case{42, "power_icon", ""}}) {
        UpgradeTreeData node;
        node.Stat = static_cast<UpgradeTreeStat>(c.stat);
        EXPECT_EQ(node.GetStatIcon(), c.icon);
        EXPECT_EQ(node.GetStatName(), c.name);
    }
}

TEST_F(DataLoaderFixture, TasksAndTribeTasks) {
    DataLoader data("Game_Data");
    const auto* level0 = data.GetTasksForLevel(0);
    ASSERT_NE(level0, nullptr);
    ASSERT_EQ(level0->size(), 2u);
    EXPECT_EQ((*level0)[0].Type, TaskType::Harvest);
    EXPECT_EQ((*level0)[0].Parameter, std::optional<std::string>("wood"));
    // A task without a parameter holds no value, which is distinct from holding an empty string.
    EXPECT_EQ((*level0)[1].Parameter, std::nullopt);
    EXPECT_EQ((*level0)[1].XpReward, 15);
    // A level without tasks gives nullptr, not an empty list, so callers have to test the pointer
    // first.
    EXPECT_EQ(data.GetTasksForLevel(5), nullptr);

    const auto* chain = data.GetTribeTasks("tribe_0");
    ASSERT_EQ(chain->size(), 2u);
    EXPECT_FLOAT_EQ((*chain)[0].Multiplier, 1.f);
    EXPECT_FLOAT_EQ((*chain)[1].Multiplier, 1.5f);
    EXPECT_EQ((*chain)[0].Rewards, (Rewards{{"meat", 50}, {"bone_0", 2}}));
    EXPECT_EQ(data.GetTribeTask("tribe_0", 1)->TaskType, TribeTaskType::HuntElite);
    // The chain has indexes 0 and 1. Both -1 and 2 give nullptr instead of the nearest task, and
    // so does an unknown tribe.
    EXPECT_EQ(data.GetTribeTask("tribe_0", -1), nullptr);
    EXPECT_EQ(data.GetTribeTask("tribe_0", 2), nullptr);
    EXPECT_EQ(data.GetTribeTask("tribe_7", 0), nullptr);
}

TEST_F(DataLoaderFixture, BossRowsAccumulateIntoWaves) {
    DataLoader data("Game_Data");
    const BossData* boss = data.GetBossData("boss_0");
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(boss->UnlockLevel, 6) << "the last positive unlock level wins";
    // The position in Waves is the wave number, so wave 1 keeps its place although it has no
    // dinosaurs. That is also why a negative wave number in the sheet has to stop the load.
    ASSERT_EQ(boss->Waves.size(), 3u);
    EXPECT_EQ(boss->Waves[0].DinoCount, 5);
    EXPECT_EQ(boss->Waves[0].Dinos.size(), 2u);
    // Rewards of the rows that share a wave are appended, not summed: meat appears twice, with 30
    // and with 10.
    EXPECT_EQ(boss->Waves[0].Reward, (Rewards{{"meat", 30}, {"bone_0", 2}, {"meat", 10}}));
    EXPECT_TRUE(boss->Waves[1].Dinos.empty());
    EXPECT_EQ(boss->Waves[1].DinoCount, 0);
    EXPECT_EQ(boss->Waves[2].Dinos[0].Prefab, "boss_rex");
    EXPECT_FLOAT_EQ(boss->Waves[2].Dinos[0].HpMult, 5.f);
    EXPECT_EQ(data.GetBossData("boss_1"), nullptr);
}

TEST_F(DataLoaderFixture, EnemyTribesPassStoreOffersAndVideoTuning) {
    DataLoader data("Game_Data");
    const EnemyTribeData* tribe = data.GetEnemyTribeData("tribe_0");
    ASSERT_NE(tribe, nullptr);
    EXPECT_EQ(tribe->TotalUnits, 5);
    EXPECT_FLOAT_EQ(tribe->SpeedMult, 1.f);
    EXPECT_EQ(tribe->Reward, (Rewards{{"meat", 100}}));
    EXPECT_TRUE(data.GetEnemyTribeData("tribe_1")->Reward.empty())
        << "the row ends before the optional reward";

    EXPECT_EQ(data.GetBattlePassLevel(0)->FreeReward, (RewardMap{"meat", 100}));
    EXPECT_EQ(data.GetBattlePassLevel(1)->Points, 25);
    // Clamped at both ends, with levels 0 and 1 in the sheet. Comparing the pointers shows that
    // the very same record comes back.
    EXPECT_EQ(data.GetBattlePassLevel(-5), data.GetBattlePassLevel(0));
    EXPECT_EQ(data.GetBattlePassLevel(9), data.GetBattlePassLevel(1));

    auto eggs = data.GetAllStoreData("egg_pack");
    ASSERT_EQ(eggs.size(), 2u);
    // Several rows may share a pack id. The single lookup returns the first of them,
    // GetAllStoreData returns them all.
    EXPECT_EQ(data.GetStoreData("egg_pack"), eggs[0]);
    EXPECT_EQ(eggs[0]->rarityDrop, (Rewards{{"Common", 70}, {"Rare", 30}}));
    EXPECT_EQ(eggs[1]->rarityDrop, (Rewards{{"Epic", 100}})) << "only the second rarity cell is filled";
    // A pack that needs no item holds no value, so callers can tell "nothing required" from an
    // item id.
    EXPECT_EQ(eggs[1]->requiresItemId, std::nullopt);
    EXPECT_EQ(data.GetStoreData("key_pack")->requiresItemId, std::optional<std::string>("boss_ticket"));
    EXPECT_EQ(data.GetStoreData("gems_small")->rewardAmount, 100);
    EXPECT_TRUE(data.GetAllStoreData("nothing").empty());

    const SpecialOfferData* pass = data.GetSpecialOfferData("battle_pass_0");
    EXPECT_TRUE(pass->buyOnlyOnce);
    EXPECT_EQ(pass->reactivateEveryLevels, 0);
    EXPECT_EQ(pass->rewardsMap, (Rewards{{"hc_item", 100}, {"meat", 500}}));
    EXPECT_TRUE(data.GetSpecialOfferData("basic_no_ads")->rewardsMap.empty());

    const DynamicRVData* rv = data.GetDynamicRVData(0);
    EXPECT_EQ(rv->dynamicHUDResourceMap, (Rewards{{"wood", 5}})) << "amounts of 0 or less are dropped";
    EXPECT_EQ(rv->dynamicChestResourceMap, (Rewards{{"wood", 20}, {"stone", 10}}));
    EXPECT_EQ(data.GetDynamicRVData(1)->chestRVRewardCount, 2);
    EXPECT_EQ(data.GetDynamicRVData(4), nullptr);
}

TEST_F(DataLoaderFixture, RemoteFolderHoldsOnlyTheSheetsThatDiffer) {
    SheetFolder::SetRemoteSource([] { return std::string("Remote"); });
    // Without an argument the constructor asks the remote source set above for the folder name.
    DataLoader data;
    EXPECT_EQ(data.sheetPath, "Remote");
    // The remote sheet replaces the one in Game_Data as a whole; rows are not merged. Hence 1
    // dinosaur here against 3 in Game_Data.
    ASSERT_EQ(data.DinoData.size(), 1u);
    EXPECT_EQ(data.GetDinoData("dino_c_0")->prefab, "remote_prefab");
    // Stages and everything else come from Game_Data.
    EXPECT_EQ(data.GetDinoData("dino_c_0")->stages.size(), 2u);
    EXPECT_EQ(data.ItemData.size(), 4u);
    EXPECT_NE(data.GetBossData("boss_0"), nullptr);
}

TEST_F(DataLoaderFixture, TheFolderIsTheRemoteValueSheetPath) {
    auto standIns = platform::Services::InstallStandIns(platform::Settings());
    RemoteConfig::ResetForTests();
    standIns.analytics->script.remoteValues["sheet_path"] = "Remote";
    // Scripting the value is not enough. Until the readiness call below has been made, the loader
    // has to use the default folder.
    EXPECT_EQ(DataLoader().sheetPath, "Game_Data") << "no value has arrived yet";
    platform::Services::Analytics().IsRemoteConfigsReady();
    EXPECT_EQ(DataLoader().sheetPath, "Remote");
    // The new value is seen without another readiness call: had the earlier one been kept, the
    // folder would still be Remote. A path that climbs out of the data folder is refused.
    standIns.analytics->script.remoteValues["sheet_path"] = "../Remote";
    EXPECT_EQ(DataLoader().sheetPath, "Game_Data");
    RemoteConfig::ResetForTests();
    platform::Services::Reset();
}

TEST_F(DataLoaderFixture, FolderNamesThatAreNotPlainFallBackToGameData) {
    struct Case {
        std::string value;
        std::string folder;
        bool logged;
    };
    // Letters, digits, dashes and underscores pass; slashes, backslashes, blanks and ".." are
    // refused with a warning. An empty value means that no folder was chosen, so it falls back
    // without one.
    for (const Case& c :
         {Case{"Remote", "Remote", false}, Case{"", "Game_Data", false}, Case{"../Remote", "Game_Data", true},
          Case{"Data/Remote", "Game_Data", true}, Case{"/etc", "Game_Data", true},
          Case{"..", "Game_Data", true}, Case{"Remote\\x", "Game_Data", true}, Case{"a b", "Game_Data", true},
          Case{"v2-beta_1", "v2-beta_1", false}}) {
        // A new capture for each case, so a warning from an earlier case cannot satisfy this one.
        engine::LogCapture log;
        SheetFolder::SetRemoteSource([&] { return c.value; });
        DataLoader data;
        EXPECT_EQ(data.sheetPath, c.folder) << c.value;
        EXPECT_EQ(log.Contains("is not a plain folder name", engine::LogLevel::Warning), c.logged) << c.value;
        // Only Remote has its own DINOS sheet. The name v2-beta_1 is accepted and kept as
        // sheetPath, yet its 3 dinosaurs come from Game_Data.
        EXPECT_EQ(data.DinoData.size(), c.folder == "Remote" ? 1u : 3u) << c.value;
    }
}

TEST_F(DataLoaderFixture, FileDataAtRoot) {
    DataLoader data("Game_Data");
    // The second path is tried when the first has no file. With neither present the result is an
    // empty text, not an exception. Both paths are given without an extension.
    EXPECT_EQ(data.LoadFileDataAtRoot("Nothing/Here", ""), "");
    EXPECT_EQ(data.LoadFileDataAtRoot("Nothing/Here", "Remote/DINOS").substr(0, 3), "id,");
    EXPECT_EQ(data.LoadFileDataAtRoot("Game_Data/WORKERS", "").substr(0, 3), "id,");
}

} // namespace
} // namespace game
