#pragma once
// The camp economy's entry on the developer console's options page: "complete"
// finishes every construction that is running or waiting to be collected, as
// the complete button would.
namespace platform {
class DebugConsole;
}

namespace game::CampDebugOptions {

static constexpr const char* kComplete = "complete";

void AddEntries(platform::DebugConsole& console);
/// Collects every building's construction; returns how many there were.
int CompleteConstructions();

} // namespace game::CampDebugOptions
