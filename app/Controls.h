#pragma once
// The controls on screen as a player sees them (buttons, toggles, sliders): for
// the console's `buttons` and `press`, and the auto-player of the default run.
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vector2.h"

namespace app {

struct Control {
    std::string path;
    std::string name;
    /// The text a player reads on it (its first non-empty text).
    std::string label;
    /// Its centre on screen, in pixels.
    engine::Vector2 at;
    bool interactable = false;
    bool onScreen = false;
    /// Something takes a tap at its centre.
    bool hit = false;
    /// What takes a tap at its centre instead of it (empty when it does itself).
    std::string coveredBy;

    /// A tap at its centre would press it.
    bool Pressable() const { return interactable && onScreen && hit && coveredBy.empty(); }
};

/// Every active control with a rectangle, in creation order.
std::vector<Control> Controls();
/// The pressable controls whose label or object name is `labelOrName`.
std::vector<Control> PressableControls(std::string_view labelOrName);

} // namespace app
