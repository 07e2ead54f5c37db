#pragma once
// Steps the camp scenarios share: booting to the camp as a player does, finding
// a building, and reading a saved value the way the console prints it.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <string_view>

#include "camp/buildings/BuildingController.h"
#include "core/scene/SceneCache.h"
#include "economy/offers/SpecialOffersController.h"
#include "engine/object/Find.h"
#include "engine/scene/SceneManager.h"
#include "tests/support/GameHarness.h"
#include "ui/panels/DialogPanelController.h"
#include "world/camera/CameraHighlightController.h"
#include "world/characters/HPController.h"
#include "world/enemies/EnemyGroupController.h"
#include "world/enemies/NPCEnemyController.h"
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

/// Lets the special offers that level-ups started open, one after the other, and closes each
/// (tapping through a dialogue one plays), as a player not buying would; waits at most
/// `seconds` while one is queued (the queue opens nothing while a panel or a camera visit
/// holds the screen).
inline void DeclineSpecialOffers(support::GameHarness& game, double seconds = 90.0) {
    for (double t = 0; t < seconds; t += 0.5) {
        game::SpecialOffersController* offers = game::SpecialOffersController::Instance();
        if (offers == nullptr) return;
        bool open = false;
        for (const auto& entry : offers->SpecialOfferPanels)
            if (entry.Alive() && entry.panel->IsOfferOpen()) open = true;
        if (!open && offers->OfferDisplayQueue.empty()) return;
        if (game::DialogPanelController::Instance()->IsActive()) game.Tap(540, 960);
        else if (open) (void)game.Run("press Close");
        game.StepSeconds(0.5);
    }
}

/// Waits until no focus flight (a HUD element flying to the screen centre, as a closed offer's
/// label does) has held the screen for a few seconds, at most `seconds`.
inline void WaitForFocusFlights(support::GameHarness& game, double seconds = 20.0) {
    double quiet = 0;
    for (double t = 0; t < seconds && quiet < 3.5; t += 0.25) {
        const auto* camera = game::CameraHighlightController::Instance();
        quiet = camera != nullptr && camera->IsAnimating() ? 0 : quiet + 0.25;
        game.StepSeconds(0.25);
    }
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

/// A panel, a dialogue, a camera visit or a rider without control.
inline bool Busy() {
    auto* camera = game::CameraHighlightController::Instance();
    return game::SceneCache::Instance().IsAnyPanelOpen() || game::DialogPanelController::Instance()->IsActive() ||
           (camera != nullptr && camera->IsAnimating()) || game::PlayerController::Instance()->DisableControl;
}

/// Taps through dialogues and the level-up screens until the camp is free.
inline void AnswerScreens(support::GameHarness& game) {
    // Level-ups open their panels a moment later: the camp is free once it stays free.
    int quiet = 0;
    for (int i = 0; i < 300 && quiet < 6; ++i) {
        quiet = Busy() ? 0 : quiet + 1;
        if (game::DialogPanelController::Instance()->IsActive()) {
            game.Tap(540, 960);
        } else if (game::SceneCache::Instance().IsAnyPanelOpen() && !game.Run("press Chest").ok &&
                   !game.Run("press Continue").ok && !game.Run("press Close").ok &&
                   !game.Run("press Watch").ok) {
            game.Run("press \"Give up\"");
        }
        game.StepSeconds(0.5);
    }
    ASSERT_FALSE(Busy()) << game.Run("show screen").out;
}

/// The group a spawn point of that name made, or null.
inline game::EnemyGroupController* Herd(const std::string& spawnPoint) {
    for (auto* group : engine::FindObjectsOfType<game::EnemyGroupController>()) {
        const engine::Transform* parent = group->transform()->parent();
        if (parent != nullptr && parent->gameObject()->name() == spawnPoint) return group;
    }
    return nullptr;
}

/// A member of the group that stands and lives, or null.
inline game::NPCEnemyController* LivingMember(const game::EnemyGroupController& herd) {
    for (const auto& member : herd.NPCEnemyControllers) {
        if (member && member->gameObject()->activeInHierarchy() && !member->GetHPController()->IsDead())
            return member.Get();
    }
    return nullptr;
}

/// One second of a hunt, as a player holding the joystick: steers at a living member of the
/// herd, or waits a second when none stands.
inline void ChaseOnce(support::GameHarness& game, const game::EnemyGroupController& herd) {
    game::NPCEnemyController* prey = LivingMember(herd);
    if (prey != nullptr) {
        const engine::Vector3 at = prey->transform()->position();
        char line[96];
        std::snprintf(line, sizeof line, "walk %.3f %.3f 1.5", static_cast<double>(at.x), static_cast<double>(at.z));
        game.Run(line);
    }
    game.StepSeconds(1.0);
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
