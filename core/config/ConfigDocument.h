#pragma once
// The envelope of a configuration document: valid JSON, an object, the expected "type".
#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

#include "core/data/DataError.h"

namespace game {

/// Parses a document's text and checks its "type" (and that "id", when
/// present, is a text). Gives null after reporting a fault.
std::optional<nlohmann::json> ParseConfigDocument(std::string_view text, std::string_view source,
                                                  std::string_view expectedType, DataFaults& faults);

} // namespace game
