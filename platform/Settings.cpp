/*
 * Holds the program's settings as text, keyed by name, and checks each new value against one table
 * of known settings. Build starts from the table's defaults, lays the JSON file over them and then
 * the --set flags, so a flag beats the file and the file beats a default. File and flags both pass
 * through Set, which refuses unknown keys and values that do not fit. The typed getters parse the
 * stored text again on every read. Help and dump walk the same table, so a new row shows up in
 * both without further code.
 */
#include "platform/Settings.h"

#include <nlohmann/json.hpp>

#include <array>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace platform {

namespace {

using K = SettingKind;

// Each row gives key, kind, default and help, then optionally whether it is secret, the choices
// split by bars, and the lowest and highest value. Defaults are stored without passing through
// Valid, so a new row's default must itself fit its kind and range. Keys must be unique: for a
// repeated key, Find and the constructor both use the first row alone.
constexpr std::array kSettings{
    // Adverts
    SettingSpec{"ads.sdk_key", K::Text, "", "key of the ad mediation SDK", true},
    SettingSpec{"ads.init_succeeds", K::Bool, "true", "the ad SDK's initialisation succeeds"},
    SettingSpec{"ads.ready", K::Bool, "true", "a load makes an advert ready (false: loads fail)"},
    SettingSpec{"ads.interstitial_outcome", K::Choice, "shown", "what a shown interstitial does", false,
                "shown|display_failed"},
    SettingSpec{"ads.rewarded_outcome", K::Choice, "watched", "what a shown rewarded video does", false,
                "watched|closed_early|display_failed"},
    SettingSpec{"ads.banner_loads", K::Bool, "true", "a created banner loads"},
    SettingSpec{"ads.banner_height_dp", K::Number, "50", "adaptive banner height, density-independent units",
                false, {}, 0, 1000},
    SettingSpec{"ads.stored_consent", K::Bool, "false", "the ad SDK already holds the user's consent (it also keeps the consent given in an earlier run)"},
    SettingSpec{"ads.revenue", K::Number, "0.01", "revenue of one impression in US dollars", false, {}, 0, 1e6},
    // Purchases
    SettingSpec{"iap.start_succeeds", K::Bool, "true", "the store service starts"},
    SettingSpec{"iap.fetch_failures", K::Int, "0", "product fetches that fail before one succeeds", false, {},
                0, 1000},
    SettingSpec{"iap.outcome", K::Choice, "success", "what a purchase does (the sandbox never charges)", false,
                "success|fail|pending|deferred"},
    SettingSpec{"iap.quantity", K::Int, "1", "units in a successful order", false, {}, 1, 1000},
    SettingSpec{"iap.price", K::Number, "0.99", "localized price of every product", false, {}, 0, 1e6},
    SettingSpec{"iap.currency", K::Text, "USD", "ISO currency code of every product"},
    // Consent form
    SettingSpec{"consent.form_available", K::Bool, "false", "the consent-form service has a form to show"},
    SettingSpec{"consent.status", K::Choice, "not_required", "consent status the service reports", false,
                "unknown|required|not_required|obtained"},
    SettingSpec{"consent.ads_allowed", K::Bool, "true", "adverts may be requested after the form"},
    SettingSpec{"consent.personalised", K::Bool, "true", "the form's answer allows personalised adverts"},
    // Analytics
    SettingSpec{"analytics.game_key", K::Text, "", "game key of the analytics SDK", true},
    SettingSpec{"analytics.secret_key", K::Text, "", "secret key of the analytics SDK", true},
    SettingSpec{"analytics.endpoint", K::Text, "",
                "base address of the analytics collection service, ending in '/' (unset: nothing is sent)"},
    SettingSpec{"analytics.remote_ready_after", K::Int, "0",
                "readiness checks before remote values report ready (-1: never)", false, {}, -1, 1e6},
    SettingSpec{"crash.dependency_status", K::Choice, "available", "answer of the crash SDK's dependency check",
                false, "available|unavailable"},
    SettingSpec{"social.initialised", K::Bool, "false", "the app-events SDK is initialised before the game asks"},
    // Notifications
    SettingSpec{"notifications.permitted", K::Bool, "true", "notification permission is granted"},
    SettingSpec{"notifications.grant_on_request", K::Bool, "true", "a permission request is granted"},
    // Network
    SettingSpec{"net.connectivity_url", K::Text, "",
                "web site the connectivity check requests (unset: nothing is sent, net.online answers)"},
    SettingSpec{"net.online", K::Bool, "true", "connectivity answer when net.connectivity_url is unset"},
    SettingSpec{"http.connect_timeout_ms", K::Int, "10000", "HTTP connect timeout in milliseconds", false, {},
                1, 3600000},
    SettingSpec{"http.timeout_ms", K::Int, "30000", "HTTP total timeout in milliseconds", false, {}, 1, 86400000},
    SettingSpec{"http.workers", K::Int, "4", "HTTP requests that may run at once", false, {}, 1, 64},
    // Device
    SettingSpec{"device.unique_id", K::Text, "headless-device-0001", "device unique identifier"},
    SettingSpec{"device.model", K::Text, "Headless", "device model"},
    SettingSpec{"device.name", K::Text, "stoneclaw", "device name as the user set it"},
    SettingSpec{"device.os", K::Text, "Headless Linux", "operating-system description"},
    SettingSpec{"device.region", K::Text, "US", "two-letter region code"},
    SettingSpec{"device.language", K::Text, "",
                "system language as a locale (fr_FR.UTF-8 or fr; unset: LC_ALL, LC_MESSAGES or LANG)"},
    // Links and stand-in timing
    SettingSpec{"links.store_page", K::Text, "", "address of the game's store page"},
    SettingSpec{"sdk.delivery", K::Choice, "main_queue", "when SDK stand-ins answer", false,
                "immediate|main_queue|held|worker_thread|foreign_thread"},
};

// The switch has no default label, so a compiler can warn when a new kind is left out. The last
// return serves a value that matches no case.
std::string_view KindName(SettingKind kind) {
    switch (kind) {
    case K::Text: return "text";
    case K::Bool: return "bool";
    case K::Int: return "int";
    case K::Number: return "number";
    case K::Choice: return "choice";
    }
    return "text";
}

// The whole text must be a number: 12 passes, while 12x, a leading plus sign, a leading space and
// a value too large for the type all fail. A failed call may still have written to out, as 12x
// leaves 12 there, so callers must look at the result first.
bool ParseInt(std::string_view text, long long& out) {
    auto result = std::from_chars(text.data(), text.data() + text.size(), out);
    return result.ec == std::errc() && result.ptr == text.data() + text.size() && !text.empty();
}

bool ParseNumber(std::string_view text, double& out) {
    if (text.empty()) return false;
    // strtod needs a terminating zero, which a string_view does not promise.
    std::string copy(text);
    char* end = nullptr;
    // strtod sets errno on overflow but never clears it, so an old error would make a good number
    // fail. With this, 1e999 is refused.
    errno = 0;
    out = std::strtod(copy.c_str(), &end);
    return errno == 0 && end == copy.c_str() + copy.size();
}

// Compares whole entries, with case. For display_failed in shown|display_failed, the first entry,
// shown, does not match, six characters are dropped, and the rest, having no bar, is compared as
// the last entry. An empty list accepts nothing.
bool ChoiceAccepts(std::string_view choices, std::string_view value) {
    while (!choices.empty()) {
        size_t bar = choices.find('|');
        if (choices.substr(0, bar) == value) return true;
        if (bar == std::string_view::npos) break;
        choices.remove_prefix(bar + 1);
    }
    return false;
}

// Both ends count as inside: http.workers takes 1 and 64 but not 65.
bool InRange(const SettingSpec& spec, double value) { return value >= spec.min && value <= spec.max; }

bool Valid(const SettingSpec& spec, std::string_view value) {
    long long i = 0;
    double d = 0;
    switch (spec.kind) {
    case K::Text: return true;
    case K::Bool: return value == "true" || value == "false";
    case K::Int: return ParseInt(value, i) && InRange(spec, static_cast<double>(i));
    // strtod also reads words such as inf and nan. Infinity would pass a range with no upper end,
    // so finiteness is tested separately.
    case K::Number: return ParseNumber(value, d) && std::isfinite(d) && InRange(spec, d);
    case K::Choice: return ChoiceAccepts(spec.choices, value);
    }
    return false;
}

/// " from 1 to 64", " from 0", " up to 10"; empty without a range.
std::string RangeText(const SettingSpec& spec) {
    if (!spec.HasRange()) return "";
    // Roomy enough: a number printed with 15 digits takes at most 22 characters, so two of them
    // and the words between need 54. That precision also keeps 86400000 in plain digits, where the
    // usual six would give 8.64e+07.
    char text[80];
    constexpr double kNone = std::numeric_limits<double>::infinity();
    if (spec.max == kNone)
        std::snprintf(text, sizeof text, " from %.15g", spec.min);
    else if (spec.min == -kNone)
        std::snprintf(text, sizeof text, " up to %.15g", spec.max);
    else
        std::snprintf(text, sizeof text, " from %.15g to %.15g", spec.min, spec.max);
    return text;
}

// Gives a phrase that fits after "expects" in an error from Set and within the brackets of the
// help text, such as "a whole number from 1 to 64".
std::string Expected(const SettingSpec& spec) {
    switch (spec.kind) {
    case K::Bool: return "true or false";
    case K::Int: return "a whole number" + RangeText(spec);
    case K::Number: return "a number" + RangeText(spec);
    case K::Choice: {
        std::string text(spec.choices);
        for (char& c : text)
            if (c == '|') c = ',';
        return "one of " + text;
    }
    case K::Text: break;
    }
    return "text";
}

} // namespace

// The table lives as long as the program, so the span, and the pointers Find returns, never go
// stale.
std::span<const SettingSpec> Settings::Known() { return kSettings; }

// The match is exact, and an unknown key gives null, which is how Set recognises a misspelt name.
const SettingSpec* Settings::Find(std::string_view key) {
    for (const auto& spec : kSettings)
        if (spec.key == key) return &spec;
    return nullptr;
}

std::string Settings::HelpText() {
    std::ostringstream out;
    out << "Settings (in <data-dir>/" << kFileName << " as a JSON object, or --set key=value):\n";
    for (const auto& spec : kSettings) {
        // Other defaults are quoted so that an empty one is still visible, as a pair of quotes.
        std::string shown = spec.secret ? Mask(spec.defaultValue) : "\"" + std::string(spec.defaultValue) + "\"";
        out << "  " << spec.key << " (" << KindName(spec.kind) << ", default " << shown << "): " << spec.help;
        // A worker line thus ends in [a whole number from 1 to 64], while text, bool and
        // open-ended numbers get no brackets, their kind having been printed already.
        if (spec.kind == K::Choice || spec.HasRange()) out << " [" << Expected(spec) << "]";
        if (spec.secret) out << "; secret";
        out << "\n";
    }
    return out.str();
}

// Every known key has a value from the start, so a lookup can miss only for a key that is not in
// the table.
Settings::Settings() {
    for (const auto& spec : kSettings) values_.emplace(std::string(spec.key), std::string(spec.defaultValue));
}

// Flags are parsed before the file is read, so a malformed flag is reported first, but applied
// after it: with http.workers at 8 in the file and --set http.workers=2, the result is 2. Whenever
// nothing is returned, error says why, and rest is written only on success.
std::optional<Settings> Settings::Build(const std::filesystem::path& dataDir, std::span<const std::string> args,
                                        std::string& error, std::vector<std::string>* rest) {
    Settings settings;
    SetFlags flags = ParseSetFlags(args);
    if (!flags.error.empty()) {
        error = flags.error;
        return std::nullopt;
    }
    if (!settings.LoadFile(dataDir / std::string(kFileName), error)) return std::nullopt;
    if (!settings.Apply(flags, error)) return std::nullopt;
    if (rest) *rest = std::move(flags.rest);
    return settings;
}

// A missing file is no error; the defaults simply stay. When an entry is refused, those before it
// have already been stored, which does no harm in Build because it drops the whole object.
bool Settings::LoadFile(const std::filesystem::path& file, std::string& error) {
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return true;
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = file.string() + ": cannot be read";
        return false;
    }
    // The last argument turns exceptions off, so broken JSON comes back as a discarded value,
    // tested next, instead of a throw.
    nlohmann::json document = nlohmann::json::parse(in, nullptr, false);
    if (document.is_discarded() || !document.is_object()) {
        error = file.string() + ": not a JSON object of settings";
        return false;
    }
    for (const auto& [key, value] : document.items()) {
        std::string text;
        // Strings are taken out directly because dump would add quotes. Numbers and booleans
        // become their JSON text and meet the same checks as a flag: 8 suits a whole-number
        // setting, but 8.0 becomes "8.0" and is refused. Null, arrays and objects have no text
        // form here.
        if (value.is_string()) text = value.get<std::string>();
        else if (value.is_boolean() || value.is_number()) text = value.dump();
        else {
            error = file.string() + ": setting \"" + key + "\" must be text, true/false or a number";
            return false;
        }
        if (!Set(key, text, error, file.string())) return false;
    }
    return true;
}

// Accepts both --set key=value and --set=key=value. Everything else goes to rest in its original
// order, including longer words such as --settings. Results are copied into strings, so they do
// not depend on args afterwards.
SetFlags Settings::ParseSetFlags(std::span<const std::string> args) {
    SetFlags flags;
    for (size_t i = 0; i < args.size(); ++i) {
        std::string_view arg = args[i];
        std::string_view pair;
        if (arg == "--set") {
            if (i + 1 == args.size()) {
                flags.error = "--set needs key=value";
                return flags;
            }
            // Moves past the next argument as well, so the loop does not see it again and put it
            // in rest.
            pair = args[++i];
        } else if (arg.starts_with("--set=")) {
            // Six is the length of "--set=".
            pair = arg.substr(6);
        } else {
            flags.rest.emplace_back(arg);
            continue;
        }
        // Only the first equals sign splits, so a value may contain more of them: a=b=c gives key
        // a and value b=c. An empty key is refused, but an empty value is allowed and can clear a
        // text setting.
        size_t equals = pair.find('=');
        if (equals == 0 || equals == std::string_view::npos) {
            flags.error = "--set " + std::string(pair) + ": expected key=value";
            return flags;
        }
        flags.values.emplace_back(std::string(pair.substr(0, equals)), std::string(pair.substr(equals + 1)));
    }
    return flags;
}

// Works in command-line order, so the last of several flags for one key wins. It stops at the
// first refused pair and keeps those already stored.
bool Settings::Apply(const SetFlags& flags, std::string& error) {
    for (const auto& [key, value] : flags.values)
        if (!Set(key, value, error, "--set")) return false;
    return true;
}

// Stores only after both checks, so a refused value leaves the old one in place. The source starts
// the message: http.workers=65 from a flag gives --set: setting "http.workers" expects a whole
// number from 1 to 64.
bool Settings::Set(std::string_view key, std::string_view value, std::string& error, std::string_view source) {
    const SettingSpec* spec = Find(key);
    if (!spec) {
        error = std::string(source) + ": unknown setting \"" + std::string(key) + "\"";
        return false;
    }
    if (!Valid(*spec, value)) {
        // The value itself is left out: it may be a secret typed into the wrong key.
        error = std::string(source) + ": setting \"" + std::string(key) + "\" expects " + Expected(*spec);
        return false;
    }
    values_.insert_or_assign(std::string(key), std::string(value));
    return true;
}

// Returns a copy, and empty text for an unknown key, so a misspelt name in a caller raises no
// error here.
std::string Settings::Get(std::string_view key) const {
    auto it = values_.find(key);
    return it == values_.end() ? std::string() : it->second;
}

// Anything but the exact word true reads as false, an unknown key included.
bool Settings::GetBool(std::string_view key) const { return Get(key) == "true"; }

long long Settings::GetInt(std::string_view key) const {
    long long value = 0;
    // The result decides, not the variable, because a failed parse may have left leading digits in
    // it. Text that is no whole number therefore reads as 0.
    return ParseInt(Get(key), value) ? value : 0;
}

// Works for whole-number settings too, as their text is also a valid number; text that does not
// parse reads as 0.
double Settings::GetNumber(std::string_view key) const {
    double value = 0;
    return ParseNumber(Get(key), value) ? value : 0.0;
}

std::string Settings::Dump() const {
    std::string text;
    // Goes by the table, not the stored map, both to list keys in the table's order and to know
    // which ones are secret.
    for (const auto& spec : kSettings) {
        std::string value = Get(spec.key);
        text += std::string(spec.key) + " = " + (spec.secret ? Mask(value) : value) + "\n";
    }
    return text;
}

// The stars are a fixed eight whatever the length, so the output tells only whether a value is
// set.
std::string Settings::Mask(std::string_view value) { return value.empty() ? "(unset)" : "********"; }

} // namespace platform
