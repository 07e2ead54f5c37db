// The localisation table of DataLoader: a key file and one text file per
// language, paired entry by entry.
#include <algorithm>
#include <cctype>

#include "core/config/GameConfig.h"
#include "core/data/CsvReader.h"
#include "core/data/DataLoader.h"
#include "core/localization/LocalizationService.h"
#include "engine/io/Resources.h"
#include "engine/util/Debug.h"
#include "engine/util/Format.h"

namespace game {
namespace {

std::string LocalizationResource(std::string_view name) {
    return "Data/Localization/" + std::string(name);
}

std::string UpperInvariant(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

std::optional<std::string> LoadLocalizationFile(std::string_view name) {
    auto text = engine::Resources::LoadText(LocalizationResource(name));
    if (!text) {
        engine::Debug::LogError("Localization: missing file " + LocalizationResource(name));
        return std::nullopt;
    }
    if (text->size() >= 3 && text->compare(0, 3, "\xEF\xBB\xBF") == 0) text->erase(0, 3);
    return text;
}

} // namespace

void DataLoader::LoadLocalizationData() {
    ReloadLocalizationData();
}

void DataLoader::ReloadLocalizationData() {
    std::string code = LocalizationService::CurrentLanguage();
    if (code.empty()) {
        engine::Debug::LogError("Localization: no language is defined");
        return;
    }
    auto keyText = LoadLocalizationFile("LOCALIZATION_KEY");
    auto languageText = LoadLocalizationFile("LOCALIZATION_" + UpperInvariant(code));
    // A missing file keeps the table as it is.
    if (!keyText || !languageText) return;
    auto keys = CSVReader::ReadPreprocessedArray(*keyText);
    auto texts = CSVReader::ReadPreprocessedArray(*languageText);
    // Not cleared first: keys the new file does not reach keep their earlier texts.
    size_t count = std::min(keys.size(), texts.size());
    for (size_t i = 0; i < count; ++i)
        LocalizationData.insert_or_assign(std::move(keys[i]), std::move(texts[i]));
}

bool DataLoader::TryGetLocalized(std::string_view key, std::string& value) const {
    auto it = LocalizationData.find(key);
    if (it == LocalizationData.end()) {
        engine::Debug::LogWarning("Localization: Could not find key " + std::string(key));
        return false;
    }
    value = it->second;
    return true;
}

bool DataLoader::TryGetLocalized(std::string_view key, std::string& value, const LocArgs& args) const {
    if (!TryGetLocalized(key, value)) return false;
    value = engine::FormatArgs(value, args);
    return true;
}

std::string DataLoader::GetLocalized(std::string_view key) const {
    std::string value;
    return TryGetLocalized(key, value) ? value : std::string(key);
}

std::string DataLoader::GetLocalized(std::string_view key, const LocArgs& args) const {
    std::string value;
    return TryGetLocalized(key, value, args) ? value : std::string(key);
}

int32_t DataLoader::GetLanguageDefinitionIndexByCode(std::string_view code) const {
    const auto& languages = GameConfig::Current().Languages;
    for (size_t i = 0; i < languages.size(); ++i)
        if (languages[i].Code == code) return static_cast<int32_t>(i);
    return 0;
}

} // namespace game
