// The data check's localisation rule: every shipped language is whole. A text
// the game cannot find shows as its raw key, so every key a document names must
// be in the key file and every language file must reach every key; a text that
// drops or adds a placeholder or a tag formats or renders differently from the
// language it was translated from.
#include <algorithm>
#include <array>
#include <cctype>
#include <map>
#include <set>
#include <span>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/config/GameConfig.h"
#include "core/data/ContentChecks.h"
#include "core/localization/LocalizationFiles.h"
#include "engine/io/Resources.h"
#include "engine/ui/Text.h"

namespace game {
namespace {

/// The placeholders ("{0}", "{1:F1}") and rich-text tags of a text, sorted.
std::vector<std::string> Markup(std::string_view text) {
    std::vector<std::string> found;
    for (size_t i = 0; i < text.size(); ++i) {
        if ((text[i] == '{' || text[i] == '}') && i + 1 < text.size() && text[i + 1] == text[i]) {
            ++i; // "{{" and "}}" are braces
        } else if (text[i] == '{' && i + 1 < text.size() && std::isdigit(static_cast<unsigned char>(text[i + 1]))) {
            size_t close = text.find('}', i);
            if (close == std::string_view::npos) break;
            found.emplace_back(text.substr(i, close - i + 1));
            i = close;
        } else if (text[i] == '<') {
            if (size_t n = engine::Text::TagLength(text, i)) {
                found.emplace_back(text.substr(i, n));
                i += n - 1;
            }
        }
    }
    std::sort(found.begin(), found.end());
    return found;
}

std::string Listed(const std::vector<std::string>& items) {
    if (items.empty()) return "none";
    std::string text;
    for (const std::string& item : items) text += (text.empty() ? "" : ", ") + item;
    return text;
}

bool EdgeIsBlank(const std::string& text) {
    return !text.empty() && (std::isspace(static_cast<unsigned char>(text.front())) ||
                             std::isspace(static_cast<unsigned char>(text.back())));
}

/// Keys must be distinct words: an empty one or one with blanks at its ends is a stray
/// separator, a line break at the end of the file or a carriage-return line end.
void CheckKeys(const std::string& source, const std::vector<std::string>& keys, DataFaults& faults) {
    std::map<std::string, size_t> first;
    for (size_t i = 0; i < keys.size(); ++i) {
        const std::string entry = "entry " + std::to_string(i + 1);
        if (keys[i].empty()) {
            faults.Report({source, 0, "", "", entry + " is an empty key"});
        } else if (EdgeIsBlank(keys[i])) {
            faults.Report({source, 0, "", "",
                           entry + ": the key \"" + keys[i] + "\" has blanks or a line break at an end"});
        }
        auto [it, added] = first.emplace(keys[i], i);
        if (!added)
            faults.Report({source, 0, "", "",
                           "the key \"" + keys[i] + "\" is listed twice (entries " + std::to_string(it->second + 1) +
                               " and " + std::to_string(i + 1) + ")"});
    }
}

/// Where documents hold localisation keys: in an object of `type`, the member path
/// ("*" steps into every element of a list).
struct KeyField {
    std::string_view type;
    std::array<std::string_view, 4> path;
};

constexpr KeyField kKeyFields[] = {
    {"LocalizedLabel", {"Key"}},
    {"IntroSlidesPanel", {"Slides", "*", "Description"}},
    {"DialogDataManager", {"DialogDatas", "*", "Texts", "*"}},
};

/// The texts at `path` below `node`, with the field path they were found at.
void Collect(const nlohmann::json& node, std::span<const std::string_view> path, const std::string& at,
             std::vector<std::pair<std::string, std::string>>& found) {
    if (path.empty() || path.front().empty()) {
        if (node.is_string()) found.emplace_back(at, node.get<std::string>());
        // A dialogue page names two keys.
        if (node.is_object())
            for (const char* member : {"Title", "Description"})
                if (node.contains(member) && node[member].is_string())
                    found.emplace_back(at + "." + member, node[member].get<std::string>());
        return;
    }
    if (path.front() == "*") {
        if (!node.is_array()) return;
        for (size_t i = 0; i < node.size(); ++i)
            Collect(node[i], path.subspan(1), at + "[" + std::to_string(i) + "]", found);
        return;
    }
    const std::string member(path.front());
    if (node.is_object() && node.contains(member))
        Collect(node[member], path.subspan(1), at.empty() ? member : at + "." + member, found);
}

/// Every object of a document whose type names keys, at any depth.
void Visit(const nlohmann::json& node, const std::string& source, const std::set<std::string>& keys,
           DataFaults& faults) {
    if (node.is_object()) {
        if (node.contains("type") && node["type"].is_string()) {
            const std::string type = node["type"].get<std::string>();
            for (const KeyField& field : kKeyFields) {
                if (field.type != type) continue;
                std::vector<std::pair<std::string, std::string>> found;
                Collect(node, field.path, "", found);
                for (const auto& [at, key] : found)
                    if (!key.empty() && !keys.count(key))
                        faults.Report({source, 0, "", type + "." + at,
                                       "the key \"" + key + "\" is not in the key file"});
            }
        }
        for (const auto& member : node) Visit(member, source, keys, faults);
    } else if (node.is_array()) {
        for (const auto& element : node) Visit(element, source, keys, faults);
    }
}

/// Keys the documents (labels, intro captions, dialogues) and GameConfig's chest cards name.
void CheckNamedKeys(const GameConfig& config, const std::set<std::string>& keys, DataFaults& faults) {
    for (std::string_view folder : {"scenes", "prefabs", "config"})
        for (const std::string& name : engine::Resources::ListNames(folder)) {
            auto text = engine::Resources::LoadText(name);
            if (!text) continue;
            auto doc = nlohmann::json::parse(*text, nullptr, false); // broken JSON is reported elsewhere
            if (!doc.is_discarded()) Visit(doc, name, keys, faults);
        }
    const std::string source(GameConfig::kResourceName);
    auto cards = [&](const std::string& field, const auto& list) {
        for (size_t i = 0; i < list.size(); ++i)
            for (const auto& [member, key] : {std::pair{"Name", &list[i].Name}, {"Description", &list[i].Description}})
                if (!key->empty() && !keys.count(*key))
                    faults.Report({source, 0, "", field + "[" + std::to_string(i) + "]." + member,
                                   "the key \"" + *key + "\" is not in the key file"});
    };
    cards("FirstChestDrops", config.FirstChestDrops);
    cards("PossibleChestDrops", config.PossibleChestDrops);
}

} // namespace

void CheckLanguageTables(const GameConfig& config, DataFaults& faults) {
    const std::string keyResource = LocalizationFiles::KeyResource();
    auto keys = LocalizationFiles::ReadEntries(keyResource);
    if (!keys || config.Languages.empty()) return;
    CheckKeys(keyResource, *keys, faults);
    CheckNamedKeys(config, {keys->begin(), keys->end()}, faults);

    const LanguageDefinition& reference = config.Languages.front();
    auto referenceTexts = LocalizationFiles::ReadEntries(LocalizationFiles::LanguageResource(reference.Code));
    for (const LanguageDefinition& language : config.Languages) {
        const std::string source = LocalizationFiles::LanguageResource(language.Code);
        auto texts = LocalizationFiles::ReadEntries(source);
        if (!texts) continue;
        for (size_t i = texts->size(); i < keys->size(); ++i)
            faults.Report({source, 0, "", "",
                           "no text for the key \"" + (*keys)[i] + "\" (entry " +
                               std::to_string(i + 1) + " of " + std::to_string(keys->size()) + ")"});
        if (texts->size() > keys->size())
            faults.Report({source, 0, "", "",
                           "holds " + std::to_string(texts->size()) + " texts for " + std::to_string(keys->size()) +
                               " keys: the texts from entry " + std::to_string(keys->size() + 1) +
                               " on belong to no key"});
        if (&language == &reference || !referenceTexts) continue;
        const size_t paired = std::min({keys->size(), texts->size(), referenceTexts->size()});
        for (size_t i = 0; i < paired; ++i) {
            const std::string& text = (*texts)[i];
            const std::string& original = (*referenceTexts)[i];
            const std::string about = "the text of \"" + (*keys)[i] + "\"";
            if (text.empty() && !original.empty()) {
                faults.Report({source, 0, "", "", about + " is empty"});
                continue;
            }
            if (EdgeIsBlank(text) && !EdgeIsBlank(original))
                faults.Report({source, 0, "", "", about + " has blanks or a line break at an end"});
            auto markup = Markup(text);
            auto expected = Markup(original);
            if (markup != expected)
                faults.Report({source, 0, "", "",
                               about + " has the placeholders and tags " + Listed(markup) + ", the \"" +
                                   reference.Code + "\" text " + Listed(expected)});
        }
    }
}

} // namespace game
