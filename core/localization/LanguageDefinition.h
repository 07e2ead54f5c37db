#pragma once
#include <string>

#include "core/config/ConfigFields.h"

namespace game {

/// One language the game offers.
struct LanguageDefinition {
    std::string Name;           ///< display name
    std::string SystemLanguage; ///< the device language that selects it, by its English name ("French")
    std::string Code;           ///< names its localisation file; saved as the chosen language
};
STONECLAW_CONFIG_FIELDS(LanguageDefinition);

} // namespace game
