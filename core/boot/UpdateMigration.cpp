/*
 * Compares the version stored in the save with the running one, runs the listed steps that lie
 * between them and records progress after each step. The stored version is the only memory of what
 * has run, so Migrate reads it once at the start and writes it as it goes.
 */
#include "core/boot/UpdateMigration.h"

#include <exception>

#include "core/ProcessLocal.h"
#include "core/save/Database.h"
#include "engine/io/Application.h"
#include "engine/util/Debug.h"

namespace game {

GameVersion UpdateMigrationUtility::GetCurrentVersion() {
    std::string text = engine::Application::version();
    if (auto version = GameVersion::Parse(text)) return *version;
    engine::Debug::LogError("The application version \"" + text + "\" is not a version; using 0.0");
    return GameVersion{{0, 0, -1, -1}};
}

GameVersion UpdateMigrationUtility::GetOldVersion() {
    GameVersion current = GetCurrentVersion();
    // The running version's text is the default, so a save without this key gives an old version
    // equal to the current one, and Migrate finds no step to run.
    std::string text = Database::Instance().GetData(LAST_VERSION_KEY, current.ToString());
    if (auto version = GameVersion::Parse(text)) return *version;
    engine::Debug::LogError(std::string("Save key \"") + LAST_VERSION_KEY + "\" holds \"" + text +
                            "\", not a version; no migration runs");
    return current;
}

void UpdateMigrationUtility::SetOldVersion(const GameVersion& version) {
    Database::Instance().SetData(LAST_VERSION_KEY, version.ToString(), true);
}

std::vector<std::pair<GameVersion, UpdateMigrationController::Step>>& UpdateMigrationController::migrations() {
    // Tests add steps; a new run starts from the shipped ones.
    static ProcessLocal<std::vector<std::pair<GameVersion, Step>>> list{
        "UpdateMigrationController::migrations", {{GameVersion{{0, 0, 1, 0}}, &MigrationV1}}};
    return *list;
}

void UpdateMigrationController::Migrate() {
    GameVersion current = UpdateMigrationUtility::GetCurrentVersion();
    GameVersion old = UpdateMigrationUtility::GetOldVersion();
    if (UpdateMigrationUtility::IsVersionNewer(old, current)) {
        // Kept as it is (nothing to migrate back); what this version does not know of is
        // left alone or read with its defaults.
        engine::Debug::LogWarning("The save was last played with game version " + old.ToString() +
                                  ", newer than this game's " + current.ToString() +
                                  "; it is loaded as it is");
    }
    if (UpdateMigrationUtility::IsVersionNewer(current, old)) {
        // Steps must be listed in ascending order, because each stores its own version and a lower
        // one after a higher one would move the stored version back.
        for (const auto& [version, step] : migrations()) {
            if (!UpdateMigrationUtility::IsVersionNewer(version, old) ||
                UpdateMigrationUtility::IsVersionNewer(version, current))
                continue;
            try {
                step();
            } catch (const std::exception& e) {
                engine::Debug::LogError("Migration to " + version.ToString() + " failed: " + e.what());
                return;
            }
            UpdateMigrationUtility::SetOldVersion(version);
        }
    }
    // Reached after a downgrade too: a stored 2.0 under a running 1.5 becomes 1.5.
    UpdateMigrationUtility::SetOldVersion(current);
}

} // namespace game
