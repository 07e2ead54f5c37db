/*
 * Gives scene objects their numeric ids and draws new ones. GetFreeID repeats RandomUInt, which
 * takes two draws through Next, from the replacement source if one is set and otherwise from the
 * seeded generator.
 */
#include "core/ids/UniqueID.h"

#include <random>

#include "core/ProcessLocal.h"
#include "engine/io/Application.h"
#include "engine/util/Debug.h"
#include "engine/scene/ComponentRegistry.h"

namespace game {
namespace {

UniqueID::Draw& Source() {
    static ProcessLocal<UniqueID::Draw> draw{"UniqueID::SetRandomSource"};
    return *draw;
}

std::uint32_t Next(std::uint32_t bound) {
    if (Source()) return Source()(bound);
    static std::mt19937 generator{std::random_device{}()};
    // The distribution includes both ends, hence bound - 1; bound must be at least 1, or the
    // subtraction wraps.
    return std::uniform_int_distribution<std::uint32_t>(0, bound - 1)(generator);
}

} // namespace

std::vector<std::uint32_t>& UniqueID::usedIds() {
    static ProcessLocal<std::vector<std::uint32_t>> ids{"UniqueID::usedIds"};
    return *ids;
}

std::set<std::uint32_t>& UniqueID::usedIDs() {
    static ProcessLocal<std::set<std::uint32_t>> ids{"UniqueID::usedIDs"};
    return *ids;
}

void UniqueID::SetSpecificID(std::uint32_t id) {
    if (!engine::Application::isPlaying()) {
        engine::Debug::LogWarning("Only use in play mode! (" + gameObject()->name() + ")");
        return;
    }
    _id = id;
}

std::uint32_t UniqueID::RandomUInt() {
    // Draws of 5 and then 3 give 20 | 3 = 23. Separate statements fix the order in which a
    // replacement source is asked.
    std::uint32_t high = Next(1u << 30) << 2;
    return high | Next(4);
}

std::uint32_t UniqueID::GetFreeID() {
    std::uint32_t id = RandomUInt();
    while (id == 0 || usedIDs().contains(id)) id = RandomUInt();
    return id;
}

void UniqueID::SetRandomSource(Draw draw) { Source() = std::move(draw); }

STONECLAW_COMPONENT(UniqueID, FIELD(_id));

} // namespace game
