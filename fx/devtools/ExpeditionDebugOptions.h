#pragma once
// The invasion's entry on the developer console's options page: "invasion"
// brings the camp's next invasion to one second away.
namespace platform {
class DebugConsole;
}

namespace game::ExpeditionDebugOptions {

static constexpr const char* kInvasion = "invasion";

void AddEntries(platform::DebugConsole& console);

} // namespace game::ExpeditionDebugOptions
