/*
 * Picks the language from the save store, the device or the configured list, in that order, and
 * carries out a change of language. The localisation table asks CurrentLanguage which file to
 * load, so the saved code steers every reload.
 */
#include "core/localization/LocalizationService.h"

#include <utility>

#include "core/config/GameConfig.h"
#include "core/data/DataLoader.h"
#include "core/save/Database.h"
#include "engine/io/Application.h"

namespace game {
std::string LocalizationService::CurrentLanguage() {
    std::string saved = Database::Instance().GetData(std::string(kLanguageKey), std::string());
    if (IsLanguageAvailable(saved)) return saved;
    return GetSystemLanguage();
}

void LocalizationService::SetCurrentLanguage(const std::string& code) {
    // The order matters: the reload reads the code back from the store, and subscribers then read
    // their texts from the new table.
    Database::Instance().SetData(std::string(kLanguageKey), code, true);
    DataLoader::Instance().ReloadLocalizationData();
    if (!onLanguageChange->empty()) onLanguageChange->Invoke();
}

bool LocalizationService::IsLanguageAvailable(std::string_view code) {
    if (code.empty()) return false;
    for (const auto& language : GameConfig::Current().Languages)
        if (language.Code == code) return true;
    return false;
}

std::string LocalizationService::GetSystemLanguage() {
    const auto& languages = GameConfig::Current().Languages;
    const std::string device = engine::Application::systemLanguage();
    for (const auto& language : languages)
        if (language.SystemLanguage == device) return language.Code;
    // An empty result means that no language is configured; the table loader logs this and loads
    // nothing.
    return languages.empty() ? std::string() : languages.front().Code;
}

void LocalizationService::ResetForTests() {
    onLanguageChange.Reset();
}

} // namespace game
