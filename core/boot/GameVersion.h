#pragma once
// A game version: two to four non-negative integers separated by dots (major,
// minor, build, revision). Versions compare component by component; a missing
// component counts lower than any present one, so 1.2 is older than 1.2.0.
#include <array>
#include <compare>
#include <optional>
#include <string>
#include <string_view>

namespace game {

struct GameVersion {
    /// -1 marks a missing component.
    std::array<int, 4> parts{-1, -1, -1, -1};

    /// The version of a text such as "0.0.1" or "1.2.3.4"; none for anything else.
    static std::optional<GameVersion> Parse(std::string_view text);
    /// The components that are present, joined by dots.
    std::string ToString() const;

    auto operator<=>(const GameVersion&) const = default;
};

} // namespace game
