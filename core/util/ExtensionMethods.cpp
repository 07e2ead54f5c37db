/*
 * Searches and filters string lists by linear scans, and makes the seed that the header's Shuffle
 * gives its generator.
 */
#include "core/util/ExtensionMethods.h"

#include <algorithm>

#include "engine/util/Clock.h"

namespace game {

bool ExtensionMethods::ContainsAtLeastOneSame(const std::vector<std::string>& collection,
                                              const std::vector<std::string>& check) {
    // An empty list on either side gives false.
    return std::any_of(collection.begin(), collection.end(), [&](const std::string& item) {
        return std::find(check.begin(), check.end(), item) != check.end();
    });
}

bool ExtensionMethods::Contains(std::span<const std::string> collection, std::string_view collect) {
    return std::any_of(collection.begin(), collection.end(), [&](const std::string& s) { return s == collect; });
}

std::vector<std::string> ExtensionMethods::Collect(std::span<const std::string> collection,
                                                   const std::vector<std::string>& filter) {
    std::vector<std::string> out;
    // The outer loop runs over the collection, so a name listed twice in the filter does not
    // appear twice in the result.
    for (const std::string& item : collection)
        if (std::find(filter.begin(), filter.end(), item) != filter.end()) out.push_back(item);
    return out;
}

uint32_t ExtensionMethods::TimeSeed() {
    const uint64_t ticks = static_cast<uint64_t>(engine::Clock::UtcNow().Ticks());
    // The low 32 bits of a 100 ns tick count repeat about every 429 seconds; mixing in the high
    // half makes the seed differ from one such round to the next.
    return static_cast<uint32_t>(ticks ^ (ticks >> 32));
}

} // namespace game
