#include "engine/io/PlayerPrefs.h"

#include "engine/io/Application.h"
#include "engine/io/AtomicFile.h"
#include "engine/util/Debug.h"
#include "engine/util/Format.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <system_error>
#include <variant>

namespace engine {
namespace {

using Value = std::variant<int, float, std::string>;

struct PrefsState {
    bool loaded = false;
    std::string folder; // the data folder the map was read from
    std::map<std::string, Value, std::less<>> values;
};

PrefsState& State() {
    static PrefsState state;
    return state;
}

std::filesystem::path FileIn(const std::string& folder) { return std::filesystem::path(folder) / "prefs.json"; }

// Moves a damaged file out of the way under the first free prefs.json.damaged-<n>.
void KeepAside(const std::filesystem::path& file) {
    for (int n = 1; n < 10000; ++n) {
        std::filesystem::path aside = file;
        aside += ".damaged-" + std::to_string(n);
        std::error_code ec;
        if (std::filesystem::exists(aside, ec)) continue;
        std::filesystem::rename(file, aside, ec);
        if (ec) Debug::LogError("cannot move the damaged " + file.string() + " aside: " + ec.message());
        else Debug::LogError("kept the damaged preferences as " + aside.string());
        return;
    }
}

// JSON has no numbers for these, so they are written as their names.
std::optional<float> NonFinite(const std::string& name) {
    if (name == "NaN") return std::numeric_limits<float>::quiet_NaN();
    if (name == "Infinity") return std::numeric_limits<float>::infinity();
    if (name == "-Infinity") return -std::numeric_limits<float>::infinity();
    return std::nullopt;
}

nlohmann::json FloatJson(float value) {
    const std::string text = ToString(value);
    if (!std::isfinite(value)) return text;
    // Through the shortest text, so 0.1f is written 0.1 and not 0.10000000149011612.
    double shortest = 0;
    std::from_chars(text.data(), text.data() + text.size(), shortest);
    return shortest;
}

// Parses the file's text; throws with a message naming the offending key.
std::map<std::string, Value, std::less<>> Parse(const std::string& text) {
    const nlohmann::json doc = nlohmann::json::parse(text);
    if (!doc.is_object()) throw std::runtime_error("the document is not an object");
    std::map<std::string, Value, std::less<>> values;
    for (const auto& [key, entry] : doc.items()) {
        if (!entry.is_object() || entry.size() != 1) throw std::runtime_error("key " + key + ": not {kind: value}");
        const std::string& kind = entry.begin().key();
        const nlohmann::json& v = entry.begin().value();
        if (kind == "string" && v.is_string()) values[key] = v.get<std::string>();
        else if (kind == "int" && v.is_number_integer() && v.get<int64_t>() >= INT32_MIN && v.get<int64_t>() <= INT32_MAX)
            values[key] = static_cast<int>(v.get<int64_t>());
        else if (kind == "float" && v.is_number()) values[key] = v.get<float>();
        else if (kind == "float" && v.is_string() && NonFinite(v.get<std::string>()))
            values[key] = *NonFinite(v.get<std::string>());
        else throw std::runtime_error("key " + key + ": bad " + kind + " value");
    }
    return values;
}

// At least the bytes a text takes as a JSON string in the file: escapes take two
// bytes or six, and a byte of invalid UTF-8 may become a three-byte U+FFFD.
size_t JsonStringBound(std::string_view text) {
    size_t n = 2;
    for (const char c : text) {
        const auto b = static_cast<unsigned char>(c);
        n += b == '"' || b == '\\' ? 2 : b < 0x20 ? 6 : b >= 0x80 ? 3 : 1;
    }
    return n;
}

// At least the bytes an entry other than a text takes: {"int":-2147483648} or {"float":...}.
constexpr size_t kNumberEntryBound = 40;

PrefsState& Loaded() {
    PrefsState& s = State();
    const std::string folder = Application::persistentDataPath();
    if (s.loaded && s.folder == folder) return s;
    s.loaded = true;
    s.folder = folder;
    s.values.clear();
    const std::filesystem::path file = FileIn(folder);
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return s;
    std::string error;
    const auto text = ReadFileBytes(file, PlayerPrefs::kMaxFileBytes, &error);
    try {
        if (!text) throw std::runtime_error(error);
        s.values = Parse(*text);
    } catch (const std::exception& e) {
        Debug::LogError("damaged preferences file " + file.string() + ": " + e.what());
        KeepAside(file);
    }
    return s;
}

template <class T>
const T* Find(std::string_view key) {
    PrefsState& s = Loaded();
    const auto it = s.values.find(key);
    return it == s.values.end() ? nullptr : std::get_if<T>(&it->second);
}

void Store(std::string_view key, Value value) {
    PrefsState& s = Loaded();
    const auto it = s.values.find(key);
    if (it != s.values.end()) it->second = std::move(value);
    else s.values.emplace(std::string(key), std::move(value));
}

} // namespace

void PlayerPrefs::SetString(std::string_view key, std::string_view value) { Store(key, std::string(value)); }
void PlayerPrefs::SetInt(std::string_view key, int value) { Store(key, value); }
void PlayerPrefs::SetFloat(std::string_view key, float value) { Store(key, value); }

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    const auto* v = Find<std::string>(key);
    return v ? *v : std::string(defaultValue);
}

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
    const auto* v = Find<int>(key);
    return v ? *v : defaultValue;
}

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
    const auto* v = Find<float>(key);
    return v ? *v : defaultValue;
}

bool PlayerPrefs::HasKey(std::string_view key) {
    PrefsState& s = Loaded();
    return s.values.find(key) != s.values.end();
}

void PlayerPrefs::DeleteKey(std::string_view key) {
    PrefsState& s = Loaded();
    const auto it = s.values.find(key);
    if (it != s.values.end()) s.values.erase(it);
}

void PlayerPrefs::DeleteAll() { Loaded().values.clear(); }

bool PlayerPrefs::WouldFit(std::string_view key, std::string_view value) {
    const PrefsState& s = Loaded();
    constexpr size_t kStringEntry = sizeof("{\"string\":}") - 1;
    size_t bytes = 2 + JsonStringBound(key) + 2 + kStringEntry + JsonStringBound(value);
    for (const auto& [other, held] : s.values) {
        if (other == key) continue;
        bytes += JsonStringBound(other) + 2;
        const auto* text = std::get_if<std::string>(&held);
        bytes += text ? kStringEntry + JsonStringBound(*text) : kNumberEntryBound;
    }
    return bytes <= kMaxFileBytes;
}

bool PlayerPrefs::Save() {
    PrefsState& s = Loaded();
    nlohmann::json doc = nlohmann::json::object();
    for (const auto& [key, value] : s.values) {
        if (const auto* i = std::get_if<int>(&value)) doc[key] = {{"int", *i}};
        else if (const auto* f = std::get_if<float>(&value)) doc[key] = {{"float", FloatJson(*f)}};
        else doc[key] = {{"string", std::get<std::string>(value)}};
    }
    std::string error;
    const std::string text = doc.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    if (text.size() > kMaxFileBytes) {
        Debug::LogError("cannot save preferences: " + std::to_string(text.size()) +
                        " bytes are more than the " + std::to_string(kMaxFileBytes) +
                        " a preferences file may hold; " + FileIn(s.folder).string() +
                        " stays as it was saved before");
        return false;
    }
    if (!WriteFileAtomic(FileIn(s.folder), text, &error)) {
        Debug::LogError("cannot save preferences: " + error);
        return false;
    }
    return true;
}

void PlayerPrefs::Reload() {
    State().loaded = false;
    (void)Loaded();
}

std::string PlayerPrefs::FilePath() { return FileIn(Application::persistentDataPath()).string(); }

} // namespace engine
