// A save the game cannot hold (damaged or edited: a negative or absurd level, a negative
// item count) is brought into range as it loads, with a warning naming key and value.
#include <gtest/gtest.h>

#include <memory>

#include "core/data/DataLoader.h"
#include "core/save/Database.h"
#include "engine/scene/Json.h"
#include "tests/scenarios/ScenarioSteps.h"
#include "tests/support/GameHarness.h"
#include "world/inventory/InventoryController.h"

namespace {

bool Has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// The reply is parsed from its first '{', so any label before the JSON is skipped. A reply with no
// brace makes substr throw std::out_of_range, which ends the test there, since the EXPECT above
// records a failure but does not stop.
engine::Json Shown(support::GameHarness& game, const std::string& section) {
    support::CommandResult shown = game.Run("show " + section);
    EXPECT_TRUE(shown.ok) << shown.err;
    return engine::Json::parse(shown.out.substr(shown.out.find('{')));
}

// Two restarts frame the test: the first makes the game load bad values, the second loads what the
// game itself saved after correcting them. The good "stone" count sits beside the bad "wood" count
// to show that correction works per item and not on the whole inventory.
TEST(SavedValues, OutOfRangeValuesAreClampedOnLoadAndNamedInTheLog) {
    support::GameHarness game;
    scenario::BootToCamp(game);
    game::Database& db = game::Database::Instance();
    db.SetData("player_level", int32_t{1000000}, true);
    db.SetData("player_currentXP", int32_t{-7}, true);
    auto items = std::make_shared<game::InventoryController::ItemMap>();
    (*items)["wood"] = -5;
    (*items)["stone"] = 3;
    db.SetData("inventory", items, true);
    db.SetData("sc_wallet", int64_t{-10}, true);
    db.SetData("b_level_1001", int32_t{-2}, true);
    // The bad values must be in the save file before Restart, because the next boot is expected to
    // read them from there.
    db.ForceWriteSave();

    game.Restart();
    support::CommandResult boot = game.Run("boot");
    ASSERT_TRUE(boot.ok) << boot.err;
    // The limit comes from the last row of the loaded level table, so the test follows the data
    // when levels are added. It is read after boot, once that table is filled.
    const int32_t top = game::DataLoader::Instance().LevelXPData.back().level;
    const std::string topText = std::to_string(top);
    // The later entries are wrapped in std::string because a braced list in a range-for needs one
    // element type. They stop at "0 to ", leaving their upper limits unchecked; only the level
    // entry checks its limit and the value used.
    for (const std::string& warning : {"player_level = 1000000 in the save is outside 0 to " + topText +
                                           "; the game uses " + topText,
                                       std::string("player_currentXP = -7 in the save is outside 0 to "),
                                       std::string("inventory[wood] = -5 in the save is outside 0 to "),
                                       std::string("sc_wallet = -10 in the save is outside 0 to "),
                                       std::string("b_level_1001 = -2 in the save is outside 0 to ")})
        EXPECT_TRUE(Has(boot.err, warning)) << warning << "\nin:\n" << boot.err;
    EXPECT_FALSE(Has(boot.err, "inventory[stone]")) << "a count in range is left alone";

    const engine::Json player = Shown(game, "player");
    // The shown level is one more than the stored one: were the last row 49, the warning would say
    // the game uses 49 and this would read 50.
    EXPECT_EQ(player["level"], top + 1);
    EXPECT_EQ(player["experience"], 0);
    EXPECT_EQ(player["inventory"]["wood"], 0);
    EXPECT_EQ(player["inventory"]["stone"], 3);
    EXPECT_EQ(game.Run("show buildings").out.find("\"level\":-2"), std::string::npos);

    // What the game used is what it saves: the next start warns of nothing.
    ASSERT_TRUE(game.Run("save").ok);
    // The key held -2 before the restart, so reading 0 here shows that the corrected value
    // replaced it.
    EXPECT_TRUE(Has(game.Run("keys").out, "b_level_1001 = 0\n"));
    game.Restart();
    boot = game.Run("boot");
    ASSERT_TRUE(boot.ok) << boot.err;
    EXPECT_FALSE(Has(boot.err, "in the save is outside")) << boot.err;
}

} // namespace
