#include "engine/scene/JsonText.h"

#include <set>

#include "engine/io/Resources.h"
#include <vector>

namespace engine {
namespace {

// Line and column (both from 1) of the byte at `offset` (1-based, as the parser counts).
std::string Position(std::string_view text, size_t offset) {
    size_t end = offset == 0 ? 0 : std::min(offset - 1, text.size());
    size_t line = 1, column = 1;
    for (size_t i = 0; i < end; ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return std::to_string(line) + ":" + std::to_string(column);
}

// The parser's reason without its own "[json.exception...] parse error at ...: " prefix.
std::string Reason(const char* what) {
    std::string s = what;
    size_t column = s.find("column ");
    size_t colon = column == std::string::npos ? s.find(": ") : s.find(": ", column);
    return colon == std::string::npos ? s : s.substr(colon + 2);
}

} // namespace

std::optional<Json> ParseJsonText(std::string_view text, std::string_view source, std::string* error) {
    std::vector<std::set<std::string>> keys;
    std::string duplicate;
    auto callback = [&](int, Json::parse_event_t event, Json& parsed) {
        using E = Json::parse_event_t;
        if (event == E::object_start) {
            keys.emplace_back();
        } else if (event == E::object_end) {
            if (!keys.empty()) keys.pop_back();
        } else if (event == E::key && !keys.empty() && duplicate.empty()) {
            const std::string& key = parsed.get_ref<const std::string&>();
            if (!keys.back().insert(key).second) duplicate = key;
        }
        return true;
    };
    try {
        Json doc = Json::parse(text.begin(), text.end(), callback);
        if (!duplicate.empty()) {
            if (error) *error = std::string(source) + ": bad JSON: the key \"" + duplicate + "\" appears twice in one object";
            return std::nullopt;
        }
        return doc;
    } catch (const Json::parse_error& e) {
        if (error) *error = std::string(source) + ":" + Position(text, e.byte) + ": bad JSON: " + Reason(e.what());
        return std::nullopt;
    }
}

std::optional<Json> LoadJsonResource(std::string_view name, std::string_view kind, std::string* error) {
    std::string source = std::string(name) + ".json";
    auto fail = [&](std::string message) -> std::optional<Json> {
        if (error) *error = std::move(message);
        return std::nullopt;
    };
    if (!Resources::IsValidName(name) || !Resources::Exists(name)) return fail(source + ": no such " + std::string(kind));
    std::optional<std::string> text = Resources::LoadText(name);
    if (!text) return fail(source + ": cannot be read");
    return ParseJsonText(*text, source, error);
}

} // namespace engine
