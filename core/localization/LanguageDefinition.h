#pragma once
#include <string>

#include "core/data/EnumNames.h"
#include "engine/io/Application.h"

namespace game {

/// One language the game offers.
struct LanguageDefinition {
    std::string Name; ///< display name
    engine::SystemLanguage SystemLanguage = engine::SystemLanguage::Unknown; ///< the device language that selects it
    std::string Code; ///< names its localisation file; saved as the chosen language
};

template <>
struct EnumNames<engine::SystemLanguage> {
    static std::span<const EnumEntry<engine::SystemLanguage>> Entries();
};

} // namespace game
