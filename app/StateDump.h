#pragma once
// What the console's `state` prints: the frame, the time, and every loaded
// scene with its objects (names, active flags, transforms, components with their
// bound fields). Subsystems add their own sections (the player, the inventory,
// open panels) with RegisterStateSection from their own files.
#include <functional>
#include <ostream>
#include <string>
#include <string_view>

#include "engine/scene/Json.h"

namespace engine {
class GameObject;
}

namespace app {

/// Adds (or replaces) a top-level section of the state; `section` runs at each dump.
void RegisterStateSection(std::string name, std::function<engine::Json()> section);

/// The whole state as JSON.
engine::Json StateJson();

/// "frame N time T" (seconds to three places): what commands that advance time print.
void PrintClock(std::ostream& out);

/// The live object at "Root/Child/..." in any loaded scene (inactive ones included); null when none.
engine::GameObject* FindObjectByPath(std::string_view path);

} // namespace app
