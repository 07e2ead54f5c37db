#pragma once
// Plain value types of configuration documents: colours, vectors and layer masks.
#include <atomic>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/VectorInt.h"

namespace game {

using Color = engine::Color;
using Vector2 = engine::Vector2;
using Vector2Int =
    engine::Vector2Int; ///< a pair of integers, such as a range with x inclusive and y exclusive
using Vector3 = engine::Vector3;

/// Physics layers by name; the physics layer turns the names into a mask.
///
/// Each list carries a stamp that no other list and no other contents of this one share: it is
/// new whenever a list is made, assigned, moved from or read from a document, so a mask kept
/// with a stamp (KeptLayerMask) is checked with one compare. Code that edits `layers` in place
/// (nothing in the game does: lists are read once with their asset) calls Restamp().
struct LayerMask {
    std::vector<std::string> layers;

    LayerMask() = default;
    explicit LayerMask(std::vector<std::string> names) : layers(std::move(names)) {}
    LayerMask(const LayerMask& other) : layers(other.layers) {}
    LayerMask(LayerMask&& other) noexcept : layers(std::move(other.layers)) { other.Restamp(); }
    LayerMask& operator=(const LayerMask& other) {
        layers = other.layers;
        Restamp();
        return *this;
    }
    LayerMask& operator=(LayerMask&& other) noexcept {
        layers = std::move(other.layers);
        Restamp();
        other.Restamp();
        return *this;
    }
    bool operator==(const LayerMask& other) const { return layers == other.layers; }

    /// Names these contents of this list; never 0.
    uint64_t stamp() const { return stamp_; }
    void Restamp() { stamp_ = NextStamp(); }

private:
    static uint64_t NextStamp() { return nextStamp_.fetch_add(1, std::memory_order_relaxed); }
    static constinit inline std::atomic<uint64_t> nextStamp_{1};
    uint64_t stamp_ = NextStamp();
};

} // namespace game
