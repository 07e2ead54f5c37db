#pragma once
// Keyboard keys the game and the console can test or inject.
#include <cstdint>
#include <string_view>

namespace engine {

enum class KeyCode : std::uint8_t {
    None,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    Space, Return, Escape, Backspace, Tab,
    LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
    UpArrow, DownArrow, LeftArrow, RightArrow,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Count, // not a key: the number of codes
};

inline constexpr std::size_t kKeyCodeCount = static_cast<std::size_t>(KeyCode::Count);

/// The key's short name: "a", "1", "space", "return", "escape", "backspace",
/// "tab", "left shift", "up", "f1" ...
std::string_view KeyName(KeyCode key);

/// Reads a key by its short name, case-insensitively; also the enumerator name
/// ("Alpha1", "LeftArrow"). False when unknown.
bool ParseKey(std::string_view name, KeyCode& out);

} // namespace engine
