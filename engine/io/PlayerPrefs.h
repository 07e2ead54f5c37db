#pragma once
// Small typed key-value preferences kept in <persistentDataPath>/prefs.json.
// Loaded on first use from the current data folder (and again whenever the data
// folder changes); written only by Save(), atomically. A key holds one kind at
// a time; reading it as another kind gives the default. Main thread only.
//
// File form: {"key": {"string": "text"}, "n": {"int": 5}, "f": {"float": 0.5}}.
// A file that cannot be read as that form is logged, kept aside as
// prefs.json.damaged-<n>, and the preferences start empty.
#include <string>
#include <string_view>

namespace engine {

class PlayerPrefs {
public:
    static void SetString(std::string_view key, std::string_view value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    static void SetInt(std::string_view key, int value);
    static int GetInt(std::string_view key, int defaultValue = 0);
    static void SetFloat(std::string_view key, float value);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);

    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    /// Forgets every key (the file changes at the next Save).
    static void DeleteAll();

    /// Writes the preferences to the device; false (and an error logged) when that fails.
    static bool Save();
    /// Drops what is in memory and reads the file of the current data folder again.
    static void Reload();
    /// The file the preferences live in.
    static std::string FilePath();
};

} // namespace engine
