#pragma once
// A number that names a scene object the same way in every run and build, so
// that its saved state can live under keys such as "b_order_" + id. The ids are
// authored in the scene documents (field "_id"); GetFreeID is the authoring
// tool's source of new ones.
#include <cstdint>
#include <functional>
#include <set>
#include <vector>

#include "engine/object/ComponentT.h"

namespace game {

class UniqueID : public engine::ComponentT<UniqueID> {
public:
    /// The authored id: non-zero and unique among the objects that save state.
    std::uint32_t _id = 0;

    /// Registries of ids in use, for the authoring tool; nothing fills them in play.
    static std::vector<std::uint32_t>& usedIds();
    static std::set<std::uint32_t>& usedIDs();

    std::uint32_t ID() const { return _id; }
    /// Sets the id while the game runs; outside play it logs "Only use in play mode!"
    /// and changes nothing.
    void SetSpecificID(std::uint32_t id);

    /// A uniformly random 32-bit value: a draw in [0, 2^30) shifted left by 2 bits,
    /// with a draw in [0, 4) in the low 2 bits.
    static std::uint32_t RandomUInt();
    /// Draws until the value is non-zero and not in usedIDs (it is not added).
    static std::uint32_t GetFreeID();

    /// A draw in [0, bound): the random source, seeded at first use. Tests replace it;
    /// null restores the seeded one.
    using Draw = std::function<std::uint32_t(std::uint32_t bound)>;
    static void SetRandomSource(Draw draw);
};

} // namespace game
