#pragma once
// The few saved values the data layer reads or writes (the chosen language,
// the bought perks). They belong to the keyed save store; until it is wired
// in at start-up they live in memory here, and tests set them directly.
#include <functional>
#include <optional>
#include <string>

namespace game {

class SaveBridge {
public:
    struct Hooks {
        std::function<std::optional<std::string>(const std::string& key)> getString;
        std::function<void(const std::string& key, const std::string& value, bool save)> setString;
        std::function<bool(const std::string& key, bool fallback)> getBool;
    };

    /// The text under key, or none when absent.
    static std::optional<std::string> GetString(const std::string& key);
    /// Stores a text under key; `save` marks it for persistence.
    static void SetString(const std::string& key, const std::string& value, bool save);
    /// The bool under key, or `fallback` when absent.
    static bool GetBool(const std::string& key, bool fallback);

    /// Routes the three operations to the save store.
    static void SetHooks(Hooks hooks);
    /// Back to the in-memory values, all cleared. Also sets a bool for tests.
    static void ResetForTests();
    static void SetBoolForTests(const std::string& key, bool value);
};

} // namespace game
