#pragma once
// Typed access to the configuration values the analytics SDK fetches from its
// remote service, each with a fallback for when no value has arrived, and the
// bounded wait for the first fetch that start-up runs.
#include <cstdint>
#include <string>
#include <string_view>

#include "core/Singleton.h"
#include "engine/loop/Routine.h"

namespace game {

class RemoteConfig : public Singleton<RemoteConfig> {
public:
    /// Longest wait for the first fetch, in seconds.
    static constexpr double MaxWaitTime = 5.0;
    /// Period of the readiness check, in seconds (game time).
    static constexpr double CheckInterval = 0.5;
    /// Save key: a first-fetch wait has taken place on this device.
    static constexpr const char* FETCHED_ONCE_KEY = "fetched_rc_once";
    /// The sheet folder of the data loader, and its fallback.
    static constexpr const char* SHEET_PATH_KEY = "sheet_path";
    static constexpr const char* DEFAULT_SHEET_PATH = "Game_Data";

    /// The wait for the first fetch: nothing when offline or after an earlier
    /// wait on this device; else up to MaxWaitTime, checking every CheckInterval.
    engine::Routine Fetch();

    /// The remote value of key, or fallback when there is none.
    std::string GetString(const std::string& key, const std::string& fallback);
    /// The remote value as a 32-bit integer; fallback when absent or not one.
    std::int32_t GetInt(const std::string& key, std::int32_t fallback);
    /// The remote value as a real in any number style; fallback when absent or not one.
    float GetFloat(const std::string& key, float fallback);
    /// "true" or "false" in any letter case; fallback otherwise.
    bool GetBool(const std::string& key, bool fallback);

    /// The remote sheet folder. It becomes part of a resource name, so only a
    /// plain folder name (letters, digits, "_", "-") is taken; anything else is
    /// logged and gives DEFAULT_SHEET_PATH.
    std::string GetSheetPath();
    static bool IsPlainFolderName(std::string_view name);
};

} // namespace game
