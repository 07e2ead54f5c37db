#pragma once
#include <memory>
#include <string_view>

#include "core/data/DataError.h"
#include "core/data/PerkData.h"

namespace game {

/// Reads a perk asset of any kind from its document ({"type": "HealPerkData", ...}).
std::shared_ptr<PerkData> ParsePerkData(std::string_view text, std::string_view source, DataFaults& faults);
/// Loads a perk asset from the packaged resource; a missing resource is a fault.
std::shared_ptr<PerkData> LoadPerkData(std::string_view resourceName, DataFaults& faults);

} // namespace game
