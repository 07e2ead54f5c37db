/*
 * Checks how GameUtils picks reward kinds, using a small content set that SetUp writes as three
 * CSV tables. Tests call Own to place a kind in the inventory at a chosen stage, and the selection
 * code then works out from the owned stages which kinds can still drop, which rarity counts as the
 * average and where to fall back. The starter dino_c_0 is present as an adult without any call to
 * Own. The inventory and the random generator are shared by the process, so the fixture resets the
 * one around each test and seeds the other before it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "camp/dinos/DinoInventoryController.h"
#include "core/data/GameUtils.h"
#include "engine/util/Random.h"
#include "tests/core/DataTestSupport.h"

namespace game::testing {
namespace {

// Two common kinds, three rare ones, one epic kind that cannot be hunted on the map and two
// legendary ones; no uncommon kind. Every stage and upgrade costs nothing but the starter's first two stages.
constexpr const char* kDinos =
    "id,cameraSize,prefab,upgradesPrefab,adultGrowthIap,canHuntInMap,rarity\n"
    "dino_c_0,2,p,u,,True,Common\n"
    "dino_c_1,2,p,u,,True,Common\n"
    "dino_r_0,2,p,u,,True,Rare\n"
    "dino_r_1,2,p,u,,True,Rare\n"
    "dino_r_2,2,p,u,,True,Rare\n"
    "dino_e_0,2,p,u,,False,Epic\n"
    "dino_l_0,2,p,u,,True,Legendary\n"
    "dino_l_1,2,p,u,,True,Legendary";
// The last row of a kind is its adult stage. The starter has three rows, so its adult index is 2,
// and dino_c_1 has two, so stage 0 is still young. The others have a single row, which makes them
// adult as soon as they are owned.
constexpr const char* kStages =
    "id,stackCost,duration,stat1,value1,stat2,value2,stat3,value3\n"
    "dino_c_0,10,60,Damage,5,,,,\n"
    "dino_c_0,20,60,Damage,6,,,,\n"
    "dino_c_0,0,0,Damage,8,,,,\n"
    "dino_c_1,0,60,Damage,5,,,,\n"
    "dino_c_1,0,0,Damage,6,,,,\n"
    "dino_r_0,0,0,Damage,5,,,,\n"
    "dino_r_1,0,0,Damage,5,,,,\n"
    "dino_r_2,0,0,Damage,5,,,,\n"
    "dino_e_0,0,0,Damage,5,,,,\n"
    "dino_l_0,0,0,Damage,5,,,,\n"
    "dino_l_1,0,0,Damage,5,,,,";

constexpr const char* kUpgrades =
    "id,stackCost,stat,value\n"
    "dino_c_0,0,Damage,1\n"
    "dino_c_1,0,Damage,1\n"
    "dino_r_0,0,Damage,1\n"
    "dino_r_1,0,Damage,1\n"
    "dino_r_2,0,Damage,1\n"
    "dino_e_0,0,Damage,1\n"
    "dino_l_0,0,Damage,1\n"
    "dino_l_1,0,Damage,1";

class RarityRewardsTest : public DataTest {
protected:
    void SetUp() override {
        DataTest::SetUp();
        WriteContent("Data/Game_Data/DINOS.csv", kDinos);
        WriteContent("Data/Game_Data/DINO_STAGES.csv", kStages);
        WriteContent("Data/Game_Data/DINO_UPGRADES.csv", kUpgrades);
        // Done once the tables are written, so that the inventory built on next use starts from
        // these kinds.
        DinoInventoryController::ResetForTests();
        // The fixed seed repeats the same draws on each run, so the check that 30 draws reach all
        // three rare kinds does not hang on chance.
        engine::Random::InitState(3);
    }
    void TearDown() override {
        DinoInventoryController::ResetForTests();
        DataTest::TearDown();
    }

    /// Owns the kind at `stage` (its adult stage by default).
    static DinoDataInstance& Own(const std::string& id, int stage = -1) {
        auto record = DinoDataInstance::Create(id);
        const DinoData* data = DataLoader::Instance().GetDinoData(id);
        record->stage = stage >= 0 ? stage : static_cast<int>(data->stages.size()) - 1;
        DinoInventoryController::Instance().GetAllDinos().insert_or_assign(id, record);
        return *record;
    }
};

TEST_F(RarityRewardsTest, TheStarterIsOwnedAsAnAdultAndNewKindsStillDrop) {
    DinoDataInstance* starter = DinoInventoryController::Instance().Get("dino_c_0");
    ASSERT_NE(starter, nullptr);
    EXPECT_EQ(starter->stage, 2);
    EXPECT_TRUE(starter->IsMaxStage());
    EXPECT_FALSE(starter->IsAllowedToDrop());  // nothing left to pay at its last stage

    // Replaces the adult starter with one at its first stage, which still has stacks to collect.
    DinoDataInstance& young = Own("dino_c_0", 0);
    young.stacks = 5;
    EXPECT_FALSE(young.IsMaxStage());
    EXPECT_TRUE(young.IsAllowedToDrop());
    // The stack costs from stage 0 on, less the 5 already held, leave 25; the upgrade adds nothing
    // because it costs 0.
    EXPECT_EQ(young.remainingDropsCache, 10 + 20 + 0 - 5);
}

TEST_F(RarityRewardsTest, AverageRarityFollowsCompletedGroups) {
    struct Case {
        const char* name;
        std::vector<const char*> adults;
        int expected;
    };
    // In these cases the result is one step above the highest finished rarity: commons give 1 and
    // rares give 3, even with a common missing. The opener dino_r_0 is not needed for the rares to
    // count as finished.
    const Case cases[] = {
        {"starter_only", {}, 0},
        {"commons_done", {"dino_c_1"}, 1},
        {"rares_after_the_opener_done", {"dino_c_1", "dino_r_1", "dino_r_2"}, 3},
        {"rares_done_without_commons", {"dino_r_1", "dino_r_2"}, 3},
        {"one_rare_missing", {"dino_c_1", "dino_r_1"}, 1},
    };
    for (const auto& c : cases) {
        // Without this, adults from the previous case would still count. The starter is back after
        // each reset.
        DinoInventoryController::ResetForTests();
        for (const char* id : c.adults) Own(id);
        EXPECT_EQ(GameUtils::GetAverageRarityMount(), c.expected) << c.name;
    }
    // The last case left dino_c_1 adult, which gave 1; a young record in its place makes the
    // commons unfinished again.
    Own("dino_c_1", 0);  // owned but young: not completed
    EXPECT_EQ(GameUtils::GetAverageRarityMount(), 0);
}

TEST_F(RarityRewardsTest, RewardKindsFallBackWhenARarityCannotDrop) {
    EXPECT_EQ(GameUtils::ClampRarity(7), Rarity::Legendary);
    EXPECT_EQ(GameUtils::ClampRarity(-2), Rarity::Common);

    // Their only stage costs nothing, so once owned they have nothing left to collect and the
    // search moves up to epic.
    for (const char* id : {"dino_r_0", "dino_r_1", "dino_r_2"}) Own(id);
    EXPECT_EQ(GameUtils::GetRandomDinoOfRarityWithUpgrades(Rarity::Rare)->id, "dino_e_0");
    // No uncommon kind at all: the rare ones are finished, so the epic one two steps up.
    EXPECT_EQ(GameUtils::GetRandomDinoOfRarityWithUpgrades(Rarity::Uncommon)->id, "dino_e_0");
    // With the epic kind finished as well, a request for uncommon climbs to legendary, where
    // either kind may be drawn.
    Own("dino_e_0");
    const std::string legendary = GameUtils::GetRandomDinoOfRarityWithUpgrades(Rarity::Uncommon)->id;
    EXPECT_TRUE(legendary == "dino_l_0" || legendary == "dino_l_1") << legendary;

    Own("dino_l_0");
    Own("dino_l_1");
    // No rarity lies above legendary, so the answer is the starter, even though it is at its last
    // stage itself.
    EXPECT_EQ(GameUtils::GetRandomDinoOfRarityWithUpgrades(Rarity::Legendary)->id, "dino_c_0");
    // Every kind finished: the legendary kinds without the drop test.
    const std::string any = GameUtils::GetRandomDinoOfRarityWithUpgrades(Rarity::Epic)->id;
    EXPECT_TRUE(any == "dino_l_0" || any == "dino_l_1") << any;
    // Relative to the average (3 here): clamped at legendary.
    EXPECT_EQ(GameUtils::GetRandomDinoOfRelativeRarity(5)->id, "dino_c_0");
}

TEST_F(RarityRewardsTest, RewardsOfARarityAreCountedPerKindInFirstDrawOrder) {
    EXPECT_EQ(GameUtils::GetRandomDinoRewardsOfRarity(Rarity::Epic, 3), (std::vector<RewardMap>{{"dino_e_0", 3}}));
    // The single draw climbs to a higher rarity when there is no uncommon kind, but here all 4 go
    // to the starter.
    EXPECT_EQ(GameUtils::GetRandomDinoRewardsOfRarity(Rarity::Uncommon, 4), (std::vector<RewardMap>{{"dino_c_0", 4}}));
    EXPECT_TRUE(GameUtils::GetRandomDinoRewardsOfRarity(Rarity::Rare, 0).empty());
    const auto drawn = GameUtils::GetRandomDinoRewardsOfRarity(Rarity::Rare, 30);
    int total = 0;
    for (const RewardMap& r : drawn) total += r.amount;
    EXPECT_EQ(total, 30);
    // Repeated draws of a kind add to its entry, so 30 draws yield one entry for each of the three
    // rare kinds.
    EXPECT_EQ(drawn.size(), 3u);

    const auto unpacked = GameUtils::UnpackDinoRarityRewards({{"meat", 50}, {"Rare", 2}, {"Epic?1", 1}});
    // The two rare draws may hit one kind or two, so the list has 3 or 4 entries; the loop below
    // therefore covers whatever lies between the first and the last.
    ASSERT_GE(unpacked.size(), 3u);
    EXPECT_EQ(unpacked.front(), RewardMap("meat", 50));
    EXPECT_EQ(unpacked.back(), RewardMap("Epic?1", 1));  // not a rarity name: kept
    int rare = 0;
    for (size_t i = 1; i + 1 < unpacked.size(); ++i) {
        EXPECT_EQ(unpacked[i].id.rfind("dino_r_", 0), 0u) << unpacked[i].id;
        rare += unpacked[i].amount;
    }
    EXPECT_EQ(rare, 2);
}

TEST_F(RarityRewardsTest, RarityTextsJoinWithCommasAndAnAmpersand) {
    // The expected texts are built from the single-rarity overload, so the test pins the
    // separators and not the wording of the names.
    const std::string c = GameUtils::GetRarityText(Rarity::Common);
    const std::string r = GameUtils::GetRarityText(Rarity::Rare);
    const std::string e = GameUtils::GetRarityText(Rarity::Epic);
    EXPECT_EQ(GameUtils::GetRarityText(std::vector<Rarity>{}), "");
    EXPECT_EQ(GameUtils::GetRarityText(std::vector<Rarity>{Rarity::Rare}), r);
    EXPECT_EQ(GameUtils::GetRarityText(std::vector<Rarity>{Rarity::Common, Rarity::Rare}), c + " & " + r);
    EXPECT_EQ(GameUtils::GetRarityText({Rarity::Common, Rarity::Rare, Rarity::Epic}), c + ", " + r + " & " + e);
}

} // namespace
} // namespace game::testing
