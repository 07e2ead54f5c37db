#pragma once
// The chosen language: kept in the save store under "language", by default
// the device's language. Changing it reloads the table and tells every
// subscribed label to translate itself again.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/ProcessLocal.h"
#include "engine/util/Event.h"

namespace game {

class LocalizationService {
public:
    /// The saved language when it is defined, otherwise the system language.
    static std::string CurrentLanguage();
    /// Saves the language, reloads the localisation table, then raises onLanguageChange.
    static void SetCurrentLanguage(const std::string& code);
    /// False for an empty code; true when some language of GameConfig.Languages has exactly this code.
    static bool IsLanguageAvailable(std::string_view code);
    /// The code of the first language whose SystemLanguage is the device's; else the first language's.
    static std::string GetSystemLanguage();

    /// Raised after the language has changed and the table has been reloaded.
    using OnLanguageChange = engine::Event<>;
    static inline ProcessLocal<OnLanguageChange> onLanguageChange{"LocalizationService::onLanguageChange"};

    /// The save key of the chosen language.
    static constexpr std::string_view kLanguageKey = "language";

    /// Drops every subscriber of onLanguageChange (tests; a new run of the process state does too).
    static void ResetForTests();
};

} // namespace game
