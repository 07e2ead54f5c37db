// The data check's localisation rule: every shipped language is whole. A text
// the game cannot find shows as its raw key, so a language file must reach
// every key, and a text that drops or adds a placeholder or a tag formats or
// renders differently from the language it was translated from.
#include <algorithm>
#include <cctype>
#include <map>
#include <string>
#include <vector>

#include "core/config/GameConfig.h"
#include "core/data/ContentChecks.h"
#include "core/localization/LocalizationFiles.h"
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

} // namespace

void CheckLanguageTables(const GameConfig& config, DataFaults& faults) {
    const std::string keyResource = LocalizationFiles::KeyResource();
    auto keys = LocalizationFiles::ReadEntries(keyResource);
    if (!keys || config.Languages.empty()) return;
    CheckKeys(keyResource, *keys, faults);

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
