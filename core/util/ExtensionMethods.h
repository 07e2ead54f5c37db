#pragma once
// Small operations on string lists, arrays and UI layout rectangles that
// panels, widgets and unlock rules share. String comparison is ordinal.
#include <cstdint>
#include <random>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/ui/RectTransform.h"

namespace game {

class ExtensionMethods {
public:
    /// True when some element of `collection` equals some element of `check`.
    static bool ContainsAtLeastOneSame(const std::vector<std::string>& collection,
                                       const std::vector<std::string>& check);
    /// True when some element equals `collect`.
    static bool Contains(std::span<const std::string> collection, std::string_view collect);
    /// The elements of `collection` that `filter` contains, in collection's order, duplicates kept.
    static std::vector<std::string> Collect(std::span<const std::string> collection,
                                            const std::vector<std::string>& filter);

    // UI rectangles. Positions are local to the element's parent.
    /// Local scale to (1, 1, 1).
    static void SetDefaultScale(engine::RectTransform& rect);
    /// Pivot, minimum anchor and maximum anchor all to `aVec`.
    static void SetPivotAndAnchors(engine::RectTransform& rect, engine::Vector2 aVec);
    /// (rect width, rect height).
    static engine::Vector2 GetSize(const engine::RectTransform& rect);
    static float GetWidth(const engine::RectTransform& rect);
    static float GetHeight(const engine::RectTransform& rect);
    /// The alpha of the element's own image; with `recursive` also of every image below it,
    /// inactive ones included (an element without an image of its own still changes them).
    static void SetAlpha(engine::RectTransform& rect, float value, bool recursive);
    /// Local position to (newPos.x, newPos.y, current local z).
    static void SetPositionOfPivot(engine::RectTransform& rect, engine::Vector2 newPos);
    /// World x or y to the value, other axes unchanged.
    static void SetX(engine::RectTransform& rect, float xPos);
    static void SetY(engine::RectTransform& rect, float yPos);
    /// Places a corner of the rectangle at `newPos` (local), keeping the local z.
    static void SetLeftBottomPosition(engine::RectTransform& rect, engine::Vector2 newPos);
    static void SetLeftTopPosition(engine::RectTransform& rect, engine::Vector2 newPos);
    static void SetRightBottomPosition(engine::RectTransform& rect, engine::Vector2 newPos);
    static void SetRightTopPosition(engine::RectTransform& rect, engine::Vector2 newPos);
    /// Resizes about the pivot through the offsets.
    static void SetSize(engine::RectTransform& rect, engine::Vector2 newSize);
    static void SetWidth(engine::RectTransform& rect, float newSize);
    static void SetHeight(engine::RectTransform& rect, float newSize);

    /// Shuffles in place (Fisher-Yates from the end) with a new generator seeded from the
    /// wall clock, which is simulated in headless runs, so those stay reproducible.
    template <class T>
    static void Shuffle(std::span<T> array) {
        if (array.size() < 2) return;
        std::mt19937 generator(TimeSeed());
        for (size_t n = array.size(); n > 1; --n) {
            std::uniform_int_distribution<size_t> pick(0, n - 1);
            const size_t k = pick(generator);
            std::swap(array[n - 1], array[k]);
        }
    }
    template <class T>
    static void Shuffle(std::vector<T>& array) {
        Shuffle(std::span<T>(array));
    }

private:
    static uint32_t TimeSeed();
};

} // namespace game
