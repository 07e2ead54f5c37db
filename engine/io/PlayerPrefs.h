#pragma once
// Small typed key-value preferences kept in <persistentDataPath>/prefs.json.
// Loaded on first use from the current data folder (and again whenever the data
// folder changes); written only by Save(), atomically. A key holds one kind at
// a time; reading it as another kind gives the default. Main thread only.
//
// File form: {"key": {"string": "text"}, "n": {"int": 5}, "f": {"float": 0.5}}.
// A file that cannot be read as that form is logged, kept aside as
// prefs.json.damaged-<n>, and the preferences start empty.
#include <cstddef>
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

    /// The largest file the preferences are read from. Save never writes a larger
    /// one, which the next start could not read.
    static constexpr std::size_t kMaxFileBytes = std::size_t(256) << 20;
    /// Whether the file would stay within kMaxFileBytes with `key` holding the text
    /// `value` (judged by an upper bound of its size, without building it).
    static bool WouldFit(std::string_view key, std::string_view value);

    /// Writes the preferences to the device; false (and an error logged) when that fails
    /// or the file would be larger than kMaxFileBytes (the file saved before then stays).
    static bool Save();
    /// Drops what is in memory and reads the file of the current data folder again.
    static void Reload();
    /// The file the preferences live in.
    static std::string FilePath();
};

} // namespace engine
