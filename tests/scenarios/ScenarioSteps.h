#pragma once
// Steps the camp scenarios share: booting to the camp as a player does, finding
// a building, and reading a saved value the way the console prints it.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <string_view>

#include "camp/buildings/BuildingController.h"
#include "engine/object/Find.h"
#include "engine/scene/SceneManager.h"
#include "tests/support/GameHarness.h"
#include "ui/panels/DialogPanelController.h"
#include "world/player/PlayerController.h"

namespace scenario {

/// Boots to the camp and taps through the welcome dialogue, as a player would.
/// Closes the advert-removal offers that pop up at some level-ups, as a player not buying
/// would; whether one was open.
inline bool CloseOffers(support::GameHarness& game) {
    bool closed = false;
    for (int i = 0; i < 4 && game.Run("press Close").ok; ++i) {
        closed = true;
        game.StepSeconds(1.0);
    }
    return closed;
}

inline void BootToCamp(support::GameHarness& game) {
    auto boot = game.Run("boot");
    ASSERT_TRUE(boot.ok) << boot.err;
    ASSERT_EQ(engine::SceneManager::GetActiveScene().name(), "Game_Scene");
    ASSERT_NE(game::PlayerController::Instance(), nullptr);
    for (int i = 0; i < 20 && game::DialogPanelController::Instance()->IsActive(); ++i) {
        game.Tap(540, 960);
        game.StepSeconds(0.3);
    }
    ASSERT_FALSE(game::DialogPanelController::Instance()->IsActive());
    game.StepFrames(2);
    ASSERT_FALSE(game::PlayerController::Instance()->DisableControl);
}

/// The building of that id in the loaded scenes ("keep"), or null.
inline game::BuildingController* FindBuilding(std::string_view id) {
    for (auto* b : engine::FindObjectsOfType<game::BuildingController>()) {
        if (b->Id == id) return b;
    }
    return nullptr;
}

/// The console's `walk`: a held finger steers the player until it is within `reach` of
/// `target` on the ground plane; then the lifted finger settles.
inline void WalkTo(support::GameHarness& game, engine::Vector3 target, float reach) {
    char line[96];
    std::snprintf(line, sizeof line, "walk %.3f %.3f %.3f", static_cast<double>(target.x),
                  static_cast<double>(target.z), static_cast<double>(reach));
    auto walk = game.Run(line);
    ASSERT_TRUE(walk.ok) << walk.err;
    game.StepFrames(2);
}

/// The saved value of key as "keys" prints it, or "" when absent.
inline std::string SavedValue(support::GameHarness& game, const std::string& key) {
    support::CommandResult keys = game.Run("keys");
    EXPECT_TRUE(keys.ok) << keys.err;
    const std::string prefix = key + " = ";
    for (size_t pos = 0; pos < keys.out.size();) {
        size_t end = keys.out.find('\n', pos);
        std::string line = keys.out.substr(pos, end - pos);
        if (line.rfind(prefix, 0) == 0) return line.substr(prefix.size());
        pos = end == std::string::npos ? keys.out.size() : end + 1;
    }
    return "";
}

} // namespace scenario
