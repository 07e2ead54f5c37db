#include "core/localization/LocalizationService.h"

#include <utility>

#include "core/config/GameConfig.h"
#include "core/config/SaveBridge.h"
#include "core/data/DataLoader.h"
#include "engine/io/Application.h"

namespace game {
namespace {

struct Subscribers {
    int next = 1;
    std::vector<std::pair<int, LocalizationService::OnLanguageChange>> handlers;
};

Subscribers& Get() {
    static Subscribers subscribers;
    return subscribers;
}

} // namespace

std::string LocalizationService::CurrentLanguage() {
    auto saved = SaveBridge::GetString(std::string(kLanguageKey));
    if (saved && IsLanguageAvailable(*saved)) return *saved;
    return GetSystemLanguage();
}

void LocalizationService::SetCurrentLanguage(const std::string& code) {
    SaveBridge::SetString(std::string(kLanguageKey), code, true);
    DataLoader::Instance().ReloadLocalizationData();
    // Handlers may unsubscribe while being called: walk a copy.
    auto handlers = Get().handlers;
    for (auto& [handle, handler] : handlers) handler();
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
    return languages.empty() ? std::string() : languages.front().Code;
}

int LocalizationService::AddOnLanguageChange(OnLanguageChange handler) {
    auto& s = Get();
    s.handlers.emplace_back(s.next, std::move(handler));
    return s.next++;
}

void LocalizationService::RemoveOnLanguageChange(int handle) {
    auto& handlers = Get().handlers;
    std::erase_if(handlers, [handle](const auto& entry) { return entry.first == handle; });
}

bool LocalizationService::HasLanguageChangeSubscribers() { return !Get().handlers.empty(); }

void LocalizationService::ResetForTests() { Get() = Subscribers{}; }

} // namespace game
