#include "core/save/SaveText.h"

#include <algorithm>

namespace game::save {

std::string SerialiseSaveText(const DataWrapperMap& slots, std::size_t expectedBytes) {
    std::string out;
    out.reserve(std::max(expectedBytes + expectedBytes / 8, 64 * slots.size() + 2));
    TextOut text(out);
    text.Raw('{');
    bool first = true;
    for (const auto& [key, slot] : slots) {
        if (!first) text.Raw(',');
        first = false;
        text.String(key);
        text.Raw(":{\"value\":");
        ToJsonText(slot->value, text);
        text.Raw('}');
    }
    text.Raw('}');
    return out;
}

int JsonNestingDepth(std::string_view text) {
    int depth = 0, deepest = 0;
    bool inString = false, escaped = false;
    for (char c : text) {
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > deepest) deepest = depth;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}

std::optional<std::string> SaveTextBeyondLimits(std::string_view text) {
    if (text.size() > kMaxSaveTextBytes)
        return "the save text is " + std::to_string(text.size()) + " bytes long, more than the " +
               std::to_string(kMaxSaveTextBytes) + " a save may hold";
    if (JsonNestingDepth(text) > kMaxSaveNesting)
        return "the save text is nested deeper than " + std::to_string(kMaxSaveNesting) + " levels";
    return std::nullopt;
}

std::vector<std::pair<std::string, SaveValue>> ParseSaveText(std::string_view text) {
    if (auto beyond = SaveTextBeyondLimits(text)) throw ConversionError(*beyond);
    Json root;
    try {
        root = Json::parse(text.begin(), text.end());
    } catch (const Json::exception& e) {
        throw ConversionError(e.what());
    }
    if (!root.is_object()) ThrowExpected("a JSON object of saved keys", root);
    std::vector<std::pair<std::string, SaveValue>> entries;
    entries.reserve(root.size());
    for (auto it = root.begin(); it != root.end(); ++it) {
        Json& entry = it.value();
        if (!entry.is_object())
            throw ConversionError("saved key \"" + it.key() + "\": expected an object, found " +
                                  KindName(entry));
        auto value = entry.find("value");
        entries.emplace_back(it.key(),
                             value == entry.end() ? SaveValue{} : FromUntypedJson(std::move(*value)));
    }
    return entries;
}

} // namespace game::save
