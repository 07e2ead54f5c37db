// Hostile content folders: sheets beyond their limits (a cell of megabytes, a
// list of thousands of entries, more rows than a sheet may hold), documents
// nested or expanded beyond theirs, scene names that name no scene, and
// content files that are no regular file. The game stops at the first fault;
// the data check reports each one and never crashes.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <sstream>

#include <sys/stat.h>
#include <unistd.h>

#include "core/data/DataCheck.h"
#include "tests/core/DataTestSupport.h"

namespace game {
namespace {

const std::string kBuildingHeader =
    "level,id,name,harvestId,unitPrefab,xp,unitCount,stackMaxSize,minPlayerLevel,unlockLevel,upgradeTime,rewards,"
    "order\n";

/// `count` copies of `item` joined by `separator`.
std::string Repeat(const std::string& item, size_t count, const std::string& separator) {
    std::string text;
    text.reserve((item.size() + separator.size()) * count);
    for (size_t i = 0; i < count; ++i) text += (i ? separator : "") + item;
    return text;
}

struct SheetCase {
    const char* name;
    std::string file;
    std::function<std::string()> text;
    std::string fault;  ///< the whole line, as the game stops with it and the data check lists it

    friend void PrintTo(const SheetCase& c, std::ostream* os) { *os << c.name; }
};

class SheetLimits : public testing::DataTest, public ::testing::WithParamInterface<SheetCase> {};

TEST_P(SheetLimits, StopTheGameAndAreListedByTheDataCheck) {
    const SheetCase& c = GetParam();
    WriteContent(c.file, c.text());
    try {
        DataLoader data("Game_Data");
        ADD_FAILURE() << "the load must stop";
    } catch (const DataError& e) {
        EXPECT_EQ(std::string(e.what()), c.fault);
    }
    std::ostringstream out, err;
    EXPECT_EQ(RunDataCheck(out, err), 1);
    EXPECT_NE(err.str().find(c.fault + "\n"), std::string::npos) << err.str().substr(0, 4000);
}

INSTANTIATE_TEST_SUITE_P(
    Sheets, SheetLimits,
    ::testing::Values(
        // 5 million order lines in one cell of 35 MB.
        SheetCase{"a_cell_of_five_million_order_lines", "Data/Game_Data/BUILDING_UPGRADE.csv",
                  [] { return kBuildingHeader + "0,keep,Keep,,,10,0,0,0,0,0,," + Repeat("wood:1", 5'000'000, "-"); },
                  "BUILDING_UPGRADE: row 2, column \"order\": the cell is 34999999 bytes long (at most 65536); "
                  "the row is left out"},
        SheetCase{"a_list_of_1001_entries", "Data/Game_Data/BUILDING_UPGRADE.csv",
                  [] { return kBuildingHeader + "0,keep,Keep,,,10,0,0,0,0,0,," + Repeat("wood:1", 1001, "-"); },
                  "BUILDING_UPGRADE: row 2, column \"order\": the list has more than 1000 entries"},
        SheetCase{"a_column_name_of_70000_bytes", "Data/Game_Data/BATTLE_PASS.csv",
                  [] { return "premiumReward," + std::string(70000, 'c') + "\nhc_item,20"; },
                  "BATTLE_PASS: row 1, column \"" + std::string(200, 'c') +
                      "... (70000 bytes)\": the cell is 70000 bytes long (at most 65536)"},
        SheetCase{"more_than_100000_rows", "Data/Game_Data/BATTLE_PASS.csv",
                  [] {
                      return "premiumReward,premiumAmount,freeReward,freeAmount,points\n" +
                             Repeat("hc_item,20,meat,100,10", 100'001, "\n");
                  },
                  "BATTLE_PASS: row 100002: the sheet has more than 100000 rows; the rest is left out"},
        SheetCase{"a_cell_of_60000_bytes_that_is_no_number", "Data/Game_Data/BATTLE_PASS.csv",
                  [] {
                      return "premiumReward,premiumAmount,freeReward,freeAmount,points\nhc_item,x" +
                             std::string(60000, '9') + ",meat,100,10";
                  },
                  "BATTLE_PASS: row 2, column \"premiumAmount\": \"x" + std::string(199, '9') +
                      "... (60001 bytes)\" is not an integer"}),
    [](const auto& info) { return std::string(info.param.name); });

/// A document that nests `levels` levels of children.
std::string Nested(int levels) {
    std::string open, close;
    for (int i = 0; i < levels; ++i) {
        open += "{\"name\": \"n\", \"children\": [";
        close += "]}";
    }
    return open + "{\"name\": \"leaf\"}" + close;
}

class DocumentsInTheDataCheck : public testing::DataTest {};

TEST_F(DocumentsInTheDataCheck, EveryHostileDocumentIsReportedAndNoneCrashesTheCheck) {
    const std::filesystem::path root = ScratchContent();
    std::filesystem::create_directories(root / "prefabs");
    std::filesystem::create_directories(root / "scenes");
    // 30,000 nested children: the reading and the checks of documents recurse per level.
    WriteContent("prefabs/deep.json", Nested(30000));
    // 27 templates each placing the last one twice: 2^28 objects.
    WriteContent("prefabs/d0.json", R"({"name": "d0"})");
    for (int i = 1; i <= 27; ++i) {
        const std::string inner = "{\"prefab\": \"d" + std::to_string(i - 1) + "\"}";
        WriteContent("prefabs/d" + std::to_string(i) + ".json",
                     "{\"name\": \"d\", \"children\": [" + inner + ", " + inner + "]}");
    }
    WriteContent("prefabs/loop_a.json", R"({"name": "a", "children": [{"prefab": "loop_b"}]})");
    WriteContent("prefabs/loop_b.json", R"({"name": "b", "children": [{"prefab": "loop_a"}]})");
    // A scene that names a scene there is not; the code's camp scene is missing too.
    WriteContent("scenes/Game_Intro.json",
                 R"({"objects": [{"name": "Intro", "components": [{"type": "IntroSlidesPanel", "NextSceneLoad": "Nowhere"}]}]})");
    ASSERT_EQ(::mkfifo((root / "prefabs/pipe.json").c_str(), 0644), 0);

    std::ostringstream out, err;
    EXPECT_EQ(RunDataCheck(out, err), 1);
    const std::string report = err.str();
    for (const std::string& line : {
             std::string("prefabs/deep.json: bad JSON: values nested deeper than 1024 levels\n"),
             std::string("prefabs/d16.json: object \"d/d15\", field \"prefab\": the document makes more than 100000 "
                         "game objects and components (templates' copies counted)\n"),
             std::string("prefabs/loop_a.json: the template contains itself: loop_a > loop_b > loop_a\n"),
             std::string("scenes/Game_Intro.json: object \"Intro\", component \"IntroSlidesPanel\", field "
                         "\"NextSceneLoad\": no scene \"Nowhere\" (expected scenes/Nowhere.json)\n"),
             std::string("the code: no scene \"Game_Scene\" (scenes/Game_Scene.json) for the start-up's scene load\n"),
             "prefabs/pipe.json: cannot be read (not a file: " + (root / "prefabs/pipe.json").string() + ")\n",
         })
        EXPECT_NE(report.find(line), std::string::npos) << line << "\nin:\n" << report.substr(0, 6000);
}

TEST_F(DocumentsInTheDataCheck, ASheetThatIsAFolderOrFifoIsNamedNotMissing) {
    const std::filesystem::path root = ScratchContent();
    std::filesystem::remove(root / "Data/Game_Data/WORKERS.csv");
    std::filesystem::create_directory(root / "Data/Game_Data/WORKERS.csv");
    std::filesystem::remove(root / "Data/Game_Data/TASKS.csv");
    ASSERT_EQ(::mkfifo((root / "Data/Game_Data/TASKS.csv").c_str(), 0644), 0);
    ::alarm(20);  // a read that waits for the FIFO's writer ends the test here
    std::ostringstream out, err;
    EXPECT_EQ(RunDataCheck(out, err), 1);
    ::alarm(0);
    for (const char* sheet : {"WORKERS", "TASKS"}) {
        const std::string line = std::string(sheet) + ": the sheet cannot be read (not a file: " +
                                 (root / "Data/Game_Data" / (std::string(sheet) + ".csv")).string() + ")\n";
        EXPECT_NE(err.str().find(line), std::string::npos) << line << "\nin:\n" << err.str();
    }
}

} // namespace
} // namespace game
