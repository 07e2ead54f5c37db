/*
 * Breaks a scratch copy of the game content on purpose and checks the messages that come back.
 * Tests first write or delete files, then either construct a DataLoader, which stops with a
 * DataError at a fault, or call RunDataCheck, which carries on, writes the faults it found to its
 * error stream and returns 1. The files have to be in place before either call, since that is when
 * the content is read. Expected texts name the sheet, row and column or the document and field, so
 * rewording a message breaks a test here.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "core/data/DataCheck.h"
#include "tests/core/DataTestSupport.h"

namespace game {
namespace {

struct FaultCase {
    const char* name;
    std::string file; ///< replaced in a copy of the fixture; empty text with `remove` deletes it
    std::string text;
    bool remove;
    std::string message; ///< the whole fault line

    // GoogleTest finds this function through the argument's type and prints the case name; without
    // it a failing case would be shown as a dump of the struct's bytes.
    friend void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.name; }
};

// DataTest supplies the scratch content and WithParamInterface adds the parameter, which is how a
// fixture that has its own base class becomes parameterised.
class BrokenSheet : public testing::DataTest, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(BrokenSheet, StopsLoadingWithAMessageNamingSheetRowAndColumn) {
    const FaultCase& c = GetParam();
    // An empty text with `remove` false still writes a file, so an empty sheet and a missing sheet
    // stay two cases with two different messages.
    if (c.remove)
        std::filesystem::remove(ScratchContent() / c.file);
    else
        WriteContent(c.file, c.text);
    try {
        DataLoader data("Game_Data");
        // Reached only when the constructor does not throw. FAIL records the failure and returns
        // from the test; an exception of another type would pass the handler below and fail the
        // test as well.
        FAIL() << "the load must stop";
    } catch (const DataError& e) {
        EXPECT_EQ(std::string(e.what()), c.message);
    }
}

// Rows are counted with the header as row 1, so a missing column is blamed on row 1 and a bad
// first data row on row 2. In strict_tribe_reward the text "meat:5--bone_0:1" is cut at the dashes
// into "meat:5", an empty piece and "bone_0:1", and the empty piece is the fault. In
// final_line_break the trailing line feed opens an empty third line, which ReadTable accepts as a
// row but the loader refuses.
INSTANTIATE_TEST_SUITE_P(
    Faults, BrokenSheet,
    ::testing::Values(
        FaultCase{"missing_sheet", "Data/Game_Data/WORKERS.csv", "", true,
                  "WORKERS: the sheet is missing from Data/Game_Data"},
        FaultCase{"required_cell_does_not_parse", "Data/Game_Data/WORKERS.csv",
                  "id,icon,harvestCarry,movementSpeed,harvestSpeed\nworker_0,w,3,fast,1", false,
                  "WORKERS: row 2, column \"movementSpeed\": \"fast\" is not a number"},
        FaultCase{
            "required_cell_empty", "Data/Game_Data/PLAYER_UPGRADES.csv",
            "level,cost,harvestRadiusPerc,harvestSpeedPerc,movementSpeedPerc,attackSpeedPerc,damage,hp\n"
            "0,0,0,10,2,5,10,100\n1,,5,15,4,10,15,150",
            false, "PLAYER_UPGRADES: row 3, column \"cost\": the cell is empty"},
        FaultCase{"required_sheet_with_a_header_and_no_rows", "Data/Game_Data/TASKS.csv",
                  "type,amount,parameter,xpValue,level", false,
                  "TASKS: the sheet has a header and no rows (the game needs its rows)"},
        FaultCase{"required_sheet_empty", "Data/Game_Data/LEVEL_XP.csv", "", false,
                  "LEVEL_XP: the sheet is empty (the game needs its rows)"},
        FaultCase{"missing_required_column", "Data/Game_Data/UPGRADE_TREE.csv",
                  "id,costItem,costAmount,value,levels\nnode,meat,10,5,3", false,
                  "UPGRADE_TREE: row 1, column \"stat\": the sheet has no such column"},
        FaultCase{"row_ends_before_a_required_column", "Data/Game_Data/WORKERS.csv",
                  "id,icon,harvestCarry,movementSpeed,harvestSpeed\nworker_0,w,3", false,
                  "WORKERS: row 2, column \"movementSpeed\": the row ends before this column"},
        FaultCase{"over_long_row", "Data/Game_Data/BATTLE_PASS.csv",
                  "premiumReward,premiumAmount,freeReward,freeAmount,points\nhc_item,20,meat,100,10,7", false,
                  "BATTLE_PASS: row 2: the row has 6 cells, the header 5 columns"},
        FaultCase{"duplicate_added_key", "Data/Game_Data/ITEM_DATA.csv",
                  "id,image,producePrefab,harvestPrefab\nmeat,a,b,c\nwood,a,b,c\nmeat,x,y,z", false,
                  "ITEM_DATA: row 4, column \"id\": \"meat\" is already defined by an earlier row"},
        FaultCase{
            "duplicate_added_level", "Data/Game_Data/DYNAMIC_RV.csv",
            "level,dynamicRVHUDScale,dynamicRVChestScale,chestRVRewardCount,dynamicHudRV,dynamicChestRV\n"
            "0,1,1,0,,\n0,1,1,0,,",
            false, "DYNAMIC_RV: row 3, column \"level\": \"0\" is already defined by an earlier row"},
        FaultCase{"unknown_enumerator", "Data/Game_Data/TASKS.csv",
                  "type,amount,parameter,xpValue,level\nharvest,20,wood,10,0", false,
                  "TASKS: row 2, column \"type\": \"harvest\" is not a known value"},
        FaultCase{"final_line_break", "Data/Game_Data/WORKERS.csv",
                  "id,icon,harvestCarry,movementSpeed,harvestSpeed\nworker_0,w,3,3,1\n", false,
                  "WORKERS: row 3, column \"id\": the line is empty (sheets hold no empty line and no final "
                  "line break)"},
        FaultCase{"reward_amount_not_an_integer", "Data/Game_Data/SPECIAL_OFFERS.csv",
                  "id,hudIcon,itemRewards\noffer,icon,meat:lots", false,
                  "SPECIAL_OFFERS: row 2, column \"itemRewards\": \"lots\" is not an integer"},
        FaultCase{"strict_tribe_reward", "Data/Game_Data/TRIBE_TASKS.csv",
                  "tribe,taskType,objective,amount,reward\ntribe_0,Harvest,wood,5,meat:5--bone_0:1", false,
                  "TRIBE_TASKS: row 2, column \"reward\": \"\" is not id:amount"},
        FaultCase{"negative_boss_wave", "Data/Game_Data/BOSSES.csv",
                  "id,wave,count,prefab,hpMult,dmgMult\nboss_0,-1,1,rex,1,1", false,
                  "BOSSES: row 2, column \"wave\": the wave number is negative"},
        FaultCase{"store_without_a_rarity_column", "Data/Game_Data/STORE.csv",
                  "packId,rarity1,dropChance1,rarity2,dropChance2,rarity3,dropChance3\negg,Common,100,,,,",
                  false, "STORE: row 1, column \"rarity4\": the sheet has no such column"}),
    [](const auto& info) { return std::string(info.param.name); });

// Uses the same scratch content as BrokenSheet but takes no parameter, since one run of the check
// can report many faults together.
class DataCheckOnFixtures : public testing::DataTest {};

TEST_F(DataCheckOnFixtures, ReportsEveryFaultAndFails) {
    // Two bad cells in two rows: the second is reported only if the check goes on after the first.
    WriteContent("Data/Game_Data/WORKERS.csv",
                 "id,icon,harvestCarry,movementSpeed,harvestSpeed\nworker_0,w,x,3,1\nworker_1,w,3,y,1");
    // The header lacks "stat" and two rows follow. The fault belongs to the header, so it must
    // appear once, for row 1, and not again for each row.
    WriteContent("Data/Game_Data/UPGRADE_TREE.csv",
                 "id,costItem,costAmount,value,levels\na,meat,1,1,1\nb,meat,1,1,1");
    std::filesystem::remove(ScratchContent() / "Data/Localization/LOCALIZATION_FR.txt");
    std::ostringstream out, err;
    EXPECT_EQ(RunDataCheck(out, err), 1);
    std::string report = err.str();
    // Only the presence of each line is tested, so the order is free and other faults may appear
    // beside these. The line feed at the end of each text pins down where the message stops.
    for (const char* line :
         {"WORKERS: row 2, column \"harvestCarry\": \"x\" is not an integer\n",
          "WORKERS: row 3, column \"movementSpeed\": \"y\" is not a number\n",
          "UPGRADE_TREE: row 1, column \"stat\": the sheet has no such column\n",
          "Data/Localization/LOCALIZATION_FR: the file of the language \"fr\" is missing\n",
          // The fixture is small: the content rules find what it lacks.
          "ITEM_DATA: the item \"trophy\" is missing\n"})
        EXPECT_NE(report.find(line), std::string::npos) << line << "\nin:\n" << report;
    EXPECT_EQ(report.find("UPGRADE_TREE: row 2"), std::string::npos) << "a missing column is reported once";
}

TEST_F(DataCheckOnFixtures, BrokenConfigurationAssetIsNamedByField) {
    // One document with four independent faults: a string where an integer belongs, a field nobody
    // knows, a perk id without an asset, and no RarityInfo at all, which is why that message says
    // "found 0".
    WriteContent("config/GameConfig.json",
                 R"({"type": "GameConfig", "id": "GameConfig", "UnlockMapSceneAt": "soon", "NoSuchField": 1,
                     "Languages": [{"Name": "English", "SystemLanguage": "English", "Code": "en"}],
                     "Perks": ["perk_missing"]})");
    // The entry uses the key "prefab", which is reported as unknown. The path in the message
    // counts array elements from 0, so the first entry is prefabs[0].
    WriteContent("config/Prefabs.json",
                 R"({"type": "PrefabConfig", "prefabs": [{"id": "tree", "prefab": "oak"}]})");
    // A file that cannot be parsed becomes one more fault and must not end the check: the messages
    // about the other two documents are expected in the same report.
    WriteContent("config/Broken.json", "{ not json");
    std::ostringstream out, err;
    EXPECT_EQ(RunDataCheck(out, err), 1);
    std::string report = err.str();
    for (const char* line :
         {"config/GameConfig: field \"UnlockMapSceneAt\": expected an integer\n",
          "config/GameConfig: field \"NoSuchField\": unknown field\n",
          "config/perk_missing: the perk asset is missing\n",
          "config/GameConfig: field \"RarityInfo\": expected one entry per rarity (5), found 0\n",
          "config/Prefabs: field \"prefabs[0].prefab\": unknown field\n",
          "config/Broken: the document is not valid JSON\n"})
        EXPECT_NE(report.find(line), std::string::npos) << line << "\nin:\n" << report;
}

// The chest spawner takes a row or prices a chest when the spawn count is a multiple of
// these: a 0 would match nothing, so such a row or chest would never come.
TEST_F(DataCheckOnFixtures, ZeroChestFrequenciesAreReported) {
    // One chest has frequency 1 and the other 0, so the check has to tell entries of the same list
    // apart. A negative number is handled like 0, and HCChestEveryVIPSpawn is left out of the
    // document.
    WriteContent("config/GameConfig.json",
                 R"({"type": "GameConfig", "id": "GameConfig", "HCChestEverySpawn": 0, "FreeRVChestEverySpawn": -1,
                     "Languages": [{"Name": "English", "SystemLanguage": "English", "Code": "en"}],
                     "ChestSpawnParameters": [{"Prefab": "chest_rv_0", "MinLevel": 2, "MaxLevel": 9, "DropFrequency": 1},
                                              {"Prefab": "chest_wheel_0", "MinLevel": 8, "MaxLevel": 9, "DropFrequency": 0}]})");
    std::ostringstream out, err;
    EXPECT_EQ(RunDataCheck(out, err), 1);
    const std::string report = err.str();
    for (const char* line :
         {"GameConfig: ChestSpawnParameters[1] (\"chest_wheel_0\") has DropFrequency 0: it never drops (1 or more)\n",
          "GameConfig: HCChestEverySpawn is 0: it never matches (1 or more)\n",
          "GameConfig: FreeRVChestEverySpawn is -1: it never matches (1 or more)\n"})
        EXPECT_NE(report.find(line), std::string::npos) << line << "\nin:\n" << report;
    // The counterparts that must stay silent: frequency 1 is the lowest valid value, since every
    // count is a multiple of 1, and a field the document leaves out raises no such fault.
    EXPECT_EQ(report.find("ChestSpawnParameters[0]"), std::string::npos) << report;
    EXPECT_EQ(report.find("HCChestEveryVIPSpawn"), std::string::npos) << report;
}

// The review prompt repeats every interval levels after the first: below 1 it comes only once.
TEST_F(DataCheckOnFixtures, AReviewPromptIntervalBelowOneIsNamed) {
    // 0 and -2 must be reported; 3 is the control that must not be.
    for (const char* interval : {"0", "-2", "3"}) {
        // Adds the interval to any failure message, which would otherwise not say which pass of
        // the loop failed.
        SCOPED_TRACE(interval);
        WriteContent(
            "config/GameConfig.json",
            std::string(R"({"type": "GameConfig", "id": "GameConfig", "AppRatingAtLevel": 4, )") +
                "\"AppRatingLevelInterval\": " + interval +
                R"(, "Languages": [{"Name": "English", "SystemLanguage": "English", "Code": "en"}]})");
        std::ostringstream out, err;
        // The return value is not tested: the short document has other faults, such as the absent
        // RarityInfo, so it would say nothing about the interval.
        RunDataCheck(out, err);
        const bool reported =
            err.str().find("config/GameConfig: field \"AppRatingLevelInterval\" is " + std::string(interval) +
                           ": the review prompt repeats") != std::string::npos;
        // Compares two booleans, so the test fails both when a bad interval goes unreported and
        // when the valid 3 is reported.
        EXPECT_EQ(reported, std::string(interval) != "3") << err.str();
    }
}

} // namespace
} // namespace game

namespace game {
namespace {

// Covers ids that refer to something outside their own document: template files, and store
// products that the code names.
class TemplateIdCheck : public testing::DataTest {};

TEST_F(TemplateIdCheck, EveryTemplateAnIdTableNamesMustHaveADocument) {
    std::filesystem::create_directories(ScratchContent() / "prefabs");
    // rock is the only template this test writes. The names big_rock, spark and bar used below
    // have no document and must each be reported.
    WriteContent("prefabs/rock.json", R"({"name": "rock"})");
    // The message path follows the nesting: big_rock is the second name of the second entry, hence
    // prefabs[1].prefabs[1].
    WriteContent("config/Prefabs.json", R"({"type": "PrefabConfig", "prefabs": [
        {"id": "stone", "prefabs": ["rock"]}, {"id": "boulder", "prefabs": ["rock", "big_rock"]}]})");
    WriteContent(
        "config/Effects.json",
        R"({"type": "VFXConfig", "map": [{"id": "hit", "prefabs": ["spark"]}, {"id": "dust", "prefabs": ["rock"]}]})");
    // ContextUi holds a single name instead of a list, so its path ends without an index.
    WriteContent("config/Widgets.json",
                 R"({"type": "ContextUIConfig", "map": [{"id": "hp_bar", "ContextUi": "bar"}]})");
    std::ostringstream out, err;
    EXPECT_EQ(RunDataCheck(out, err), 1);
    std::string report = err.str();
    for (const char* line :
         {"config/Prefabs: field \"prefabs[1].prefabs[1]\": no template \"big_rock\" (prefabs/big_rock.json) "
          "for the "
          "id \"boulder\"\n",
          "config/Effects: field \"map[0].prefabs[0]\": no template \"spark\" (prefabs/spark.json) for the "
          "id "
          "\"hit\"\n",
          "config/Widgets: field \"map[0].ContextUi\": no template \"bar\" (prefabs/bar.json) for the id "
          "\"hp_bar\"\n"})
        EXPECT_NE(report.find(line), std::string::npos) << line << "\nin:\n" << report;
    // The quotes are part of the search: a plain search for rock would also hit the expected
    // message about big_rock.
    EXPECT_EQ(report.find("\"rock\""), std::string::npos) << "an existing template is not reported:\n"
                                                          << report;
}

TEST_F(TemplateIdCheck, StoreProductsTheCodeNamesMustBeListedOnceAndOfTheirKind) {
    // Three faults are planted. vip_no_ads stands among the consumables although it must be a
    // non-consumable; gems is listed twice under one AndroidId, and the different iOS ids do not
    // make it two products; repeated_vip_no_ads_upgrade is in neither list.
    WriteContent("config/Store.json", R"({"type": "IAPConfig",
        "Consumables": [{"AndroidId": "gems", "iOSId": "g"}, {"AndroidId": "vip_no_ads", "iOSId": "v"},
                        {"AndroidId": "gems", "iOSId": "g2"}],
        "NonConsumables": [{"AndroidId": "basic_no_ads", "iOSId": "b"}, {"AndroidId": "upgrade_vip_no_ads", "iOSId": "u"}]})");
    std::ostringstream out, err;
    EXPECT_EQ(RunDataCheck(out, err), 1);
    std::string report = err.str();
    for (const char* line :
         {"config/Store: field \"NonConsumables\": the advert removal \"vip_no_ads\" is not a non-consumable "
          "product\n",
          "config/Store: the product \"gems\" is listed twice\n",
          "config/Store: field \"Consumables\": the product \"repeated_vip_no_ads_upgrade\" is missing\n"})
        EXPECT_NE(report.find(line), std::string::npos) << line << "\nin:\n" << report;
    // basic_no_ads is listed once and under the right kind, so it must not be mentioned. The
    // quotes keep the search to exactly this id.
    EXPECT_EQ(report.find("\"basic_no_ads\""), std::string::npos) << report;
}

} // namespace
} // namespace game
