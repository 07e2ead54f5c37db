#pragma once
// The chests' entries on the developer console's options page
// ("Developer"): "chest rv|choice|wheel|trail|multiplier" drops that
// chest by the rider (paid as the spawn count says), "boost attack|harvest S"
// adds S seconds to that boost.
#include <string>

namespace platform {
class DebugConsole;
}

namespace game::ChestDebugOptions {

static constexpr const char* kChest = "chest";
static constexpr const char* kBoost = "boost";

void AddEntries(platform::DebugConsole& console);
/// The template id of a chest kind ("rv" -> "chest_rv_0"), or empty for an unknown kind.
std::string ChestTemplate(const std::string& kind);

} // namespace game::ChestDebugOptions
