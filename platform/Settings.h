#pragma once
// Settings of the platform layer: SDK keys and secrets, remote endpoints, and
// the script the headless stand-ins answer from. Each setting has a default; a
// settings file in the data folder overrides the defaults, and "--set key=value"
// flags override the file. Secrets are never shown in clear: Dump() masks them.
#include <filesystem>
#include <limits>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

enum class SettingKind { Text, Bool, Int, Number, Choice };

/// The declaration of one setting.
struct SettingSpec {
    std::string_view key;
    SettingKind kind;
    std::string_view defaultValue;
    std::string_view help;
    bool secret = false;
    /// For SettingKind::Choice: the accepted values separated by '|'.
    std::string_view choices = {};
    /// For SettingKind::Int and Number: the accepted range, both ends included.
    double min = -std::numeric_limits<double>::infinity();
    double max = std::numeric_limits<double>::infinity();

    bool HasRange() const {
        return min > -std::numeric_limits<double>::infinity() || max < std::numeric_limits<double>::infinity();
    }
};

/// "--set key=value" flags taken out of a command line.
struct SetFlags {
    std::vector<std::pair<std::string, std::string>> values;
    /// The arguments that were not "--set" flags, in order.
    std::vector<std::string> rest;
    /// Empty when every flag was well formed; else what was wrong.
    std::string error;
};

class Settings {
public:
    /// The name of the settings file inside the data folder.
    static constexpr std::string_view kFileName = "settings.json";

    /// Every known setting, in the order the help text lists them.
    static std::span<const SettingSpec> Known();
    static const SettingSpec* Find(std::string_view key);
    /// One line per setting: key, kind, default (secrets say only whether one is built in), help.
    static std::string HelpText();

    /// All settings at their defaults.
    Settings();

    /// Defaults, then <dataDir>/settings.json when it exists, then the "--set" flags of args.
    /// On failure returns nothing and sets error (naming the file and key, or the flag).
    static std::optional<Settings> Build(const std::filesystem::path& dataDir,
                                         std::span<const std::string> args, std::string& error,
                                         std::vector<std::string>* rest = nullptr);

    /// Reads a JSON object of key to value (text, true/false or a number). A missing
    /// file changes nothing and succeeds. Unknown keys and bad values fail, naming file and key.
    bool LoadFile(const std::filesystem::path& file, std::string& error);
    /// Accepts "--set key=value", "--set=key=value" and "--set" followed by "key=value".
    static SetFlags ParseSetFlags(std::span<const std::string> args);
    /// Applies parsed flags in order; fails on the first unknown key or bad value.
    bool Apply(const SetFlags& flags, std::string& error);

    /// Sets one value after checking the key and the value's kind; source names where it came from.
    bool Set(std::string_view key, std::string_view value, std::string& error,
             std::string_view source = "setting");

    /// The value as text; an unknown key reads as empty.
    std::string Get(std::string_view key) const;
    bool GetBool(std::string_view key) const;
    long long GetInt(std::string_view key) const;
    double GetNumber(std::string_view key) const;
    /// True when the value differs from empty.
    bool IsSet(std::string_view key) const { return !Get(key).empty(); }

    /// "key = value" lines of every setting, secrets masked; safe to log.
    std::string Dump() const;
    /// The text that stands for a secret in Dump: "(unset)" when empty, else a fixed mask.
    static std::string Mask(std::string_view value);

private:
    std::map<std::string, std::string, std::less<>> values_;
};

} // namespace platform
