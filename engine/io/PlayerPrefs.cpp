/*
 * Holds typed preferences in one in-memory map and stores them as JSON in the data folder. Getters
 * and setters reach the map through Loaded, which reads the file on first use and again when the
 * data folder changes; edits stay in memory until Save writes the whole map. On disk an entry
 * names its kind, as in {"volume":{"float":0.5}}, so ints and floats stay apart. Save writes
 * well-formed text directly and leaves other bytes to the JSON library. A file that cannot be read
 * or parsed is moved aside, and the map starts empty.
 */
#include "engine/io/PlayerPrefs.h"

#include "engine/io/Application.h"
#include "engine/io/AtomicFile.h"
#include "engine/util/Debug.h"
#include "engine/util/Format.h"

#include <charconv>
#include <cstdint>
#include <cstring>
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
        // Names already taken are skipped because a rename would replace an earlier damaged copy.
        if (std::filesystem::exists(aside, ec)) continue;
        std::filesystem::rename(file, aside, ec);
        if (ec) Debug::LogError("cannot move the damaged " + file.string() + " aside: " + ec.message());
        else Debug::LogError("kept the damaged preferences as " + aside.string());
        return;
    }
}

// JSON has no numbers for these, so they are written as their names.
std::optional<float> NonFinite(const std::string& name) {
    // These spellings must match what ToString gives FloatJson for such values, or a saved one
    // would fail to load and the whole file would count as damaged.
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
        // {"int":5} passes; {} and {"int":5,"float":1} do not. The test has to come before
        // entry.begin(), since an empty object has no first member to read.
        if (!entry.is_object() || entry.size() != 1) throw std::runtime_error("key " + key + ": not {kind: value}");
        const std::string& kind = entry.begin().key();
        const nlohmann::json& v = entry.begin().value();
        // The kind has to agree with the JSON type and range: {"int":"5"}, {"int":3.5} and
        // {"int":3000000000} throw, while {"float":3} loads as 3.0. One bad entry rejects the
        // whole file.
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
    // Starts with the two quotes. The letter a, a quote and a newline count 2 + 1 + 2 + 6 = 11,
    // though the newline takes two bytes when written: counting too much is allowed, too little is
    // not.
    size_t n = 2;
    for (const char c : text) {
        const auto b = static_cast<unsigned char>(c);
        n += b == '"' || b == '\\' ? 2 : b < 0x20 ? 6 : b >= 0x80 ? 3 : 1;
    }
    return n;
}

// At least the bytes an entry other than a text takes: {"int":-2147483648} or {"float":...}.
constexpr size_t kNumberEntryBound = 40;

constexpr std::uint64_t kHighs = 0x8080808080808080u;

// memcpy reads from an unaligned address without breaking alignment or aliasing rules. p must have
// eight readable bytes, which the caller's size test ensures.
std::uint64_t Word(const char* p) {
    std::uint64_t word;
    std::memcpy(&word, p, 8);
    return word;
}

// Whether text is well-formed UTF-8 (no overlong forms, surrogates or code points past
// U+10FFFF): such text is written as it stands, byte for byte as the JSON library would.
bool IsWellFormedUtf8(std::string_view s) {
    auto in = [](unsigned char c, unsigned char lo, unsigned char hi) { return c >= lo && c <= hi; };
    for (size_t i = 0; i < s.size();) {
        // The save copy is kilobytes of ASCII: eight bytes without a high bit pass at once.
        if (s.size() - i >= 8 && (Word(s.data() + i) & kHighs) == 0) {
            i += 8;
            continue;
        }
        const auto c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            ++i;
            continue;
        }
        // Past the end this yields 0, which is no continuation byte, so a sequence cut off by the
        // end of the text fails.
        auto at = [&](size_t k) -> unsigned char { return i + k < s.size() ? static_cast<unsigned char>(s[i + k]) : 0; };
        auto cont = [&](size_t k) { return in(at(k), 0x80, 0xBF); };
        size_t n = 0;
        // n becomes the sequence's length, or 0 when it is bad: C3 A9 gives 2. The second-byte
        // ranges carry the rules: E0 from A0 and F0 from 90 shut out overlong forms, ED up to 9F
        // the surrogates, F4 up to 8F what lies past U+10FFFF. Lead bytes without a branch, such
        // as C0 or F5, leave n at 0.
        if (in(c, 0xC2, 0xDF)) n = cont(1) ? 2 : 0;
        else if (c == 0xE0) n = in(at(1), 0xA0, 0xBF) && cont(2) ? 3 : 0;
        else if (in(c, 0xE1, 0xEC) || in(c, 0xEE, 0xEF)) n = cont(1) && cont(2) ? 3 : 0;
        else if (c == 0xED) n = in(at(1), 0x80, 0x9F) && cont(2) ? 3 : 0;
        else if (c == 0xF0) n = in(at(1), 0x90, 0xBF) && cont(2) && cont(3) ? 4 : 0;
        else if (in(c, 0xF1, 0xF3)) n = cont(1) && cont(2) && cont(3) ? 4 : 0;
        else if (c == 0xF4) n = in(at(1), 0x80, 0x8F) && cont(2) && cont(3) ? 4 : 0;
        if (n == 0) return false;
        i += n;
    }
    return true;
}

// Appends well-formed text as a JSON string, escaped as the JSON library escapes it.
void AppendJsonString(std::string& out, std::string_view s) {
    static constexpr char kHex[] = "0123456789abcdef";
    out += '"';
    // Start of the bytes not yet copied, so plain stretches go out in one append. For ab"c the
    // quote at index 2 flushes ab and sets run to 3; the last append writes c.
    size_t run = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c >= 0x20 && c != '"' && c != '\\') continue;
        out.append(s.data() + run, i - run);
        run = i + 1;
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            out += "\\u00";
            out += kHex[c >> 4];
            out += kHex[c & 0xF];
        }
    }
    out.append(s.data() + run, s.size() - run);
    out += '"';
}

// The file's text, written straight out (the save copy is a long text: no document
// of it is built); null when a key or text is not well-formed and needs the library's
// replacement of bad bytes.
std::optional<std::string> DirectText(const std::map<std::string, Value, std::less<>>& values) {
    // An estimate for reserve, not a limit; out still grows if escapes need more. A 4-byte key
    // with an 800-byte text adds 4 + 16 + 800 + 100 = 920.
    size_t bytes = 2;
    for (const auto& [key, value] : values) {
        if (!IsWellFormedUtf8(key)) return std::nullopt;
        const auto* text = std::get_if<std::string>(&value);
        if (text != nullptr && !IsWellFormedUtf8(*text)) return std::nullopt;
        bytes += key.size() + 16 + (text ? text->size() + text->size() / 8 : 24);
    }
    std::string out;
    out.reserve(bytes);
    out += '{';
    bool first = true;
    for (const auto& [key, value] : values) {
        if (!first) out += ',';
        first = false;
        AppendJsonString(out, key);
        if (const auto* i = std::get_if<int>(&value)) {
            out += ":{\"int\":";
            out += std::to_string(*i);
        } else if (const auto* f = std::get_if<float>(&value)) {
            out += ":{\"float\":";
            out += nlohmann::json(FloatJson(*f)).dump();
        } else {
            out += ":{\"string\":";
            AppendJsonString(out, std::get<std::string>(value));
        }
        out += '}';
    }
    out += '}';
    return out;
}

// Switching the data folder discards edits that were not saved, because the map is cleared before
// the other file is read. persistentDataPath also tries to make the folder, so a later Save has
// somewhere to write.
PrefsState& Loaded() {
    PrefsState& s = State();
    const std::string folder = Application::persistentDataPath();
    if (s.loaded && s.folder == folder) return s;
    // Set before the read, so a damaged file is handled once and not again at the next access.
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
        // Out of the way, the damaged contents are not overwritten by the next Save.
        KeepAside(file);
    }
    return s;
}

// Null both for a missing key and for a value of another kind; nothing is converted, so a stored
// float read as an int gives the default. The pointer leads into the map and lasts until the entry
// is changed or removed, so the getters copy from it at once.
template <class T>
const T* Find(std::string_view key) {
    PrefsState& s = Loaded();
    const auto it = s.values.find(key);
    return it == s.values.end() ? nullptr : std::get_if<T>(&it->second);
}

// Assigning replaces the kind as well: SetInt on a key that held a string leaves an int.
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

// True whatever the kind, so GetInt can still return its default for a key that exists.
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
    // Counts the outer braces, the key, a colon and a comma, the wrapper and the value. Key "a"
    // with value "b" gives 2 + 3 + 2 + 11 + 3 = 21, one above the 20 bytes written, since a single
    // entry needs no comma.
    size_t bytes = 2 + JsonStringBound(key) + 2 + kStringEntry + JsonStringBound(value);
    for (const auto& [other, held] : s.values) {
        // The new value would replace this one, so it must not be counted as well.
        if (other == key) continue;
        bytes += JsonStringBound(other) + 2;
        const auto* text = std::get_if<std::string>(&held);
        bytes += text ? kStringEntry + JsonStringBound(*text) : kNumberEntryBound;
    }
    return bytes <= kMaxFileBytes;
}

bool PlayerPrefs::Save() {
    PrefsState& s = Loaded();
    std::string text;
    if (auto direct = DirectText(s.values)) {
        text = std::move(*direct);
    } else {
        // The map keeps the bad bytes while the file gets replacement characters, so the text
        // differs after a reload.
        nlohmann::json doc = nlohmann::json::object();
        for (const auto& [key, value] : s.values) {
            if (const auto* i = std::get_if<int>(&value)) doc[key] = {{"int", *i}};
            else if (const auto* f = std::get_if<float>(&value)) doc[key] = {{"float", FloatJson(*f)}};
            else doc[key] = {{"string", std::get<std::string>(value)}};
        }
        text = doc.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    }
    std::string error;
    // Loaded refuses a file over this limit and moves it aside, so writing one would lose the
    // preferences at the next load.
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

// Drops unsaved edits and reads at once, so a damaged file is reported here and not at the next
// access.
void PlayerPrefs::Reload() {
    State().loaded = false;
    (void)Loaded();
}

std::string PlayerPrefs::FilePath() { return FileIn(Application::persistentDataPath()).string(); }

} // namespace engine
