#pragma once
#include <string>

namespace game {

/// One language the game offers.
struct LanguageDefinition {
    std::string Name;           ///< display name
    std::string SystemLanguage; ///< the device language that selects it, by its English name ("French")
    std::string Code;           ///< names its localisation file; saved as the chosen language
};

} // namespace game
