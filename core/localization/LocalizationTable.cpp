// The localisation table of DataLoader: a key file and one text file per
// language, paired entry by entry.
#include <algorithm>

#include "core/config/GameConfig.h"
#include "core/data/DataLoader.h"
#include "core/localization/LocalizationFiles.h"
#include "core/localization/LocalizationService.h"
#include "engine/util/Debug.h"
#include "engine/util/Format.h"

namespace game {
namespace {

// Logs the missing file by name and passes the empty result on, so the caller decides what to
// keep.
std::optional<std::vector<std::string>> LoadLocalizationFile(const std::string& resource) {
    auto entries = LocalizationFiles::ReadEntries(resource);
    if (!entries) engine::Debug::LogError("Localization: missing file " + resource);
    return entries;
}

} // namespace

void DataLoader::LoadLocalizationData() {
    ReloadLocalizationData();
}

void DataLoader::ReloadLocalizationData() {
    // Read from the save store on each call, so a new language must be saved before this runs.
    std::string code = LocalizationService::CurrentLanguage();
    if (code.empty()) {
        engine::Debug::LogError("Localization: no language is defined");
        return;
    }
    // Both files are read before either result is tested, so if both are missing, both are logged.
    auto keys = LoadLocalizationFile(LocalizationFiles::KeyResource());
    auto texts = LoadLocalizationFile(LocalizationFiles::LanguageResource(code));
    // A missing file keeps the table as it is.
    if (!keys || !texts) return;
    // Not cleared first: keys the new file does not reach keep their earlier texts.
    size_t count = std::min(keys->size(), texts->size());
    // Pairs by position up to the shorter list: 5 keys and 3 texts set the first 3 keys. If a key
    // occurs twice, the later text wins.
    for (size_t i = 0; i < count; ++i)
        LocalizationData.insert_or_assign(std::move((*keys)[i]), std::move((*texts)[i]));
}

// On a miss, value is left untouched and a warning is logged, on every call.
bool DataLoader::TryGetLocalized(std::string_view key, std::string& value) const {
    auto it = LocalizationData.find(key);
    if (it == LocalizationData.end()) {
        engine::Debug::LogWarning("Localization: Could not find key " + std::string(key));
        return false;
    }
    value = it->second;
    return true;
}

// The plain text is first written to value, then replaced by its formatted form; a miss returns
// before any formatting.
bool DataLoader::TryGetLocalized(std::string_view key, std::string& value, const LocArgs& args) const {
    if (!TryGetLocalized(key, value)) return false;
    value = engine::FormatArgs(value, args);
    return true;
}

// A missing key is returned as its own text, so the screen shows the key instead of a blank.
std::string DataLoader::GetLocalized(std::string_view key) const {
    std::string value;
    return TryGetLocalized(key, value) ? value : std::string(key);
}

std::string DataLoader::GetLocalized(std::string_view key, const LocArgs& args) const {
    std::string value;
    return TryGetLocalized(key, value, args) ? value : std::string(key);
}

// An unknown code gives 0, the same as the first language, so the result cannot tell the two
// apart. With no languages configured 0 is not a valid index either.
int32_t DataLoader::GetLanguageDefinitionIndexByCode(std::string_view code) const {
    const auto& languages = GameConfig::Current().Languages;
    for (size_t i = 0; i < languages.size(); ++i)
        if (languages[i].Code == code) return static_cast<int32_t>(i);
    return 0;
}

} // namespace game
