#pragma once
// Plain value types of configuration documents: colours, vectors and layer masks.
#include <string>
#include <vector>

namespace game {

struct Color {
    float r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Color&) const = default;
};

struct Vector2 {
    float x = 0, y = 0;
    bool operator==(const Vector2&) const = default;
};

/// A pair of integers, such as a range with x inclusive and y exclusive.
struct Vector2Int {
    int x = 0, y = 0;
    bool operator==(const Vector2Int&) const = default;
};

struct Vector3 {
    float x = 0, y = 0, z = 0;
    bool operator==(const Vector3&) const = default;
};

/// Physics layers by name; the physics layer turns the names into a mask.
struct LayerMask {
    std::vector<std::string> layers;
    bool operator==(const LayerMask&) const = default;
};

} // namespace game
