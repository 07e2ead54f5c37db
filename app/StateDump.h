#pragma once
// What the console's `state` prints: the frame, the time, and every loaded
// scene with its objects (names, active flags, transforms, components with their
// bound fields). Subsystems add their own sections (the player, the inventory,
// open panels) with RegisterStateSection from their own files.
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Json.h"

namespace engine {
class GameObject;
struct Vector3;
}

namespace app {

/// Adds (or replaces) a top-level section of the state; `section` runs at each dump.
void RegisterStateSection(std::string name, std::function<engine::Json()> section);

/// The whole state as JSON.
engine::Json StateJson();

/// The names of the registered sections, sorted.
std::vector<std::string> StateSectionNames();
/// One registered section now; none when no section has that name.
std::optional<engine::Json> StateSection(std::string_view name);

/// A world point as [x, y, z] rounded to millimetres, so the dumps read without float noise.
engine::Json PointJson(const engine::Vector3& p);

/// "frame N time T" (seconds to three places): what commands that advance time print.
void PrintClock(std::ostream& out);

/// The live object at "Root/Child/..." in any loaded scene (inactive ones included); null when none.
engine::GameObject* FindObjectByPath(std::string_view path);

} // namespace app
