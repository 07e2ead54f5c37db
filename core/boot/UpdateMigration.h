#pragma once
// Migration of stored data from older versions of the game. The version whose
// migrations have run is saved under "last_loaded_game_version"; a first start
// counts as already migrated.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/boot/GameVersion.h"

namespace game {

class UpdateMigrationUtility {
public:
    static constexpr const char* LAST_VERSION_KEY = "last_loaded_game_version";

    /// The running game's version (from the application's version text).
    static GameVersion GetCurrentVersion();
    /// The stored version, read with the running version's text as default. A stored
    /// text that is not a version is logged and read as the running version.
    static GameVersion GetOldVersion();
    /// Stores the version's text with the save flag.
    static void SetOldVersion(const GameVersion& version);
    static bool IsVersionNewer(const GameVersion& current, const GameVersion& old) { return current > old; }
    static bool IsVersionNewerOrSame(const GameVersion& current, const GameVersion& old) { return current >= old; }
};

class UpdateMigrationController {
public:
    using Step = std::function<void()>;

    /// The ordered steps: each runs once when the game is updated past its version.
    static std::vector<std::pair<GameVersion, Step>>& migrations();

    /// Runs every step newer than the stored version and not newer than the running
    /// one, in list order, storing each step's version after it; then stores the
    /// running version. A step that fails is logged and ends the migration: the steps
    /// before it stay stored, the running version is not, so it runs again next start.
    /// A save of a newer version (a downgrade) is loaded as it is, with a warning naming
    /// both versions.
    static void Migrate();

    /// The one step of version 0.0.1.0; nothing to change.
    static void MigrationV1() {}
};

} // namespace game
