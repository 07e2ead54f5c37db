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
