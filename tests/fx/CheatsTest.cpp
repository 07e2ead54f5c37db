// The static cheat commands outside the camp: the experience LevelUp gives, the
// perk keys RemoveAllPerks clears before the scene loads again, and the dinosaur
// upgrades UndoAllDinoUpgrades forgets in memory only.
#include <gtest/gtest.h>

#include "camp/dinos/DinoInventoryController.h"
#include "core/data/DataLoader.h"
#include "core/save/Database.h"
#include "engine/object/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "fx/devtools/Cheats.h"
#include "tests/support/GameHarness.h"
#include "world/player/PlayerLevelXPController.h"

namespace {

using support::GameHarness;

TEST(Cheats, LevelUpGivesExactlyWhatTheNextLevelLacksAndNothingAtTheLast) {
    struct Case {
        const char* what;
        int32_t level;
        int32_t xp;
        int32_t levelAfter;
        int32_t xpAfter;
    };
    GameHarness game;
    ASSERT_TRUE(game.LoadScene("Sandbox"));  // no player: no icons fly, the experience comes all the same
    // Levels count from 0, so the last one is the row count less one. The row that starts at level
    // 3 and expects 4 needs a table of at least five rows.
    const int32_t last = static_cast<int32_t>(game::DataLoader::Instance().LevelXPData.size()) - 1;
    for (const Case& c : {Case{"30 of 100", 0, 30, 1, 0}, Case{"none yet", 3, 0, 4, 0},
                          Case{"the last level", last, 0, last, 0}}) {
        auto& levels = game::PlayerLevelXPController::Instance();
        // Both numbers are put in place directly, so a row does not depend on where the one before
        // it ended.
        levels.Override(c.level, c.xp);
        game::Cheats::LevelUp();
        EXPECT_EQ(levels.level(), c.levelAfter) << c.what;
        // Zero left over shows the amount was exact: a fixed gift would leave a remainder or fall
        // short when starting from 30.
        EXPECT_EQ(levels.currentXP(), c.xpAfter) << c.what;
    }
}

TEST(Cheats, RemoveAllPerksClearsTheSixKeysThenLoadsTheSceneAgain) {
    GameHarness game;
    ASSERT_TRUE(game.LoadScene("Sandbox"));
    auto& db = game::Database::Instance();
    db.SetData("perk_purchased_FirebreathPerkData", true, true);
    db.SetData("perk_purchased_BuilderBossPerkData", true, true);
    // Made at run time and not part of the scene's own content, so it vanishes if the scene is
    // really loaded again.
    engine::GameObject::Create("Marker");
    game::Cheats::RemoveAllPerks();
    for (const char* key : game::Cheats::kPerkKeys) {
        EXPECT_TRUE(db.HasKey(key)) << key;
        // The default passed here is true, so a key that was merely missing would read true.
        // Reading false means that false itself is stored.
        EXPECT_FALSE(db.GetData(key, true)) << key;
    }
    // The reload is looked for after a frame has run, not straight after the command.
    game.StepFrames(1);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "Sandbox");
    EXPECT_EQ(engine::GameObject::Find("Marker"), nullptr) << "the scene was loaded anew";
    EXPECT_NE(engine::GameObject::Find("Crate"), nullptr);
}

// Searches the owned dinosaurs by id and returns null when there is none. The pointer belongs to
// the inventory, so the tests look the record up anew instead of keeping it, above all across a
// restart.
game::DinoDataInstance* Owned(const std::string& id) {
    for (const auto& [owned, record] : game::DinoInventoryController::Instance().GetAllDinos())
        if (owned == id) return record.get();
    return nullptr;
}

TEST(Cheats, UndoAllDinoUpgradesForgetsThemInMemoryOnly) {
    GameHarness game;
    game::DinoInventoryController::Instance().Add("dino_c_1", 0);
    ASSERT_NE(Owned("dino_c_1"), nullptr);
    Owned("dino_c_1")->upgrades = "11";
    // The save comes before the cheat, so the value read after the restart tells whether the cheat
    // wrote anything: "11" means it did not.
    ASSERT_TRUE(game.Run("save").ok);
    game::Cheats::UndoAllDinoUpgrades();
    EXPECT_EQ(Owned("dino_c_1")->upgrades, "");
    EXPECT_FALSE(Owned("dino_c_1")->IsUpgradeUnlocked(0));
    game.Restart();
    ASSERT_NE(Owned("dino_c_1"), nullptr);
    EXPECT_EQ(Owned("dino_c_1")->upgrades, "11") << "nothing was saved";
}

} // namespace
