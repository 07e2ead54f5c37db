// VFXConfig::Spawn: effects by id from a reuse pool. Frequent effects (hits,
// pickups, highlights) reuse their inactive objects instead of making new ones.
#include <algorithm>
#include <stdexcept>

#include "core/config/ConfigAssets.h"
#include "core/config/TemplatePick.h"
#include "engine/math/Quaternion.h"
#include "engine/object/Transform.h"
#include "engine/scene/Prefabs.h"
#include "engine/util/Debug.h"

namespace game {
namespace {
/// Destroyed effects (those of unloaded scenes) are dropped once the shared count passes this.
constexpr int32_t kPurgeAfter = 100;
} // namespace

// Treats an unknown id as an error and throws. The result can still be null, when the id is known
// but the prefab could not be instantiated.
engine::GameObject* VFXConfig::Spawn(std::string_view effectId, const engine::Vector3& position) {
    bool known = true;
    engine::GameObject* effect = Acquire(effectId, position, &known);
    if (!known) throw std::out_of_range("no effect for the id " + std::string(effectId));
    return effect;
}

// The lenient form of Spawn: an unknown id logs a warning and gives null.
engine::GameObject* VFXConfig::TrySpawn(std::string_view effectId, const engine::Vector3& position) {
    bool known = true;
    engine::GameObject* effect = Acquire(effectId, position, &known);
    if (!known) engine::Debug::LogWarning("VFXConfig: no effect with the id " + std::string(effectId));
    return effect;
}

// Reuses an inactive object of this id or instantiates another. `known` is only ever cleared here,
// so callers must set it to true first.
engine::GameObject* VFXConfig::Acquire(std::string_view effectId, const engine::Vector3& position, bool* known) {
    auto slot = pool.find(effectId);
    if (slot == pool.end())
        slot = pool.emplace(std::string(effectId), std::vector<engine::Ref<engine::GameObject>>{}).first;
    auto& list = slot->second;
    // The count covers requests for all ids, but the purge touches only this id's list. Counting
    // from 0, the 101st request triggers it.
    if (++count > kPurgeAfter) {
        std::erase_if(list, [](const engine::Ref<engine::GameObject>& effect) { return !effect; });
        count = 0;
    }
    engine::GameObject* effect = nullptr;
    for (const auto& pooled : list) {
        // An inactive object is a free one: deactivating an effect is what returns it to the pool.
        // The reference is tested first because its object may have been destroyed.
        if (pooled && !pooled->activeSelf()) {
            effect = pooled.Get();
            // Moved while still inactive, so that it becomes active at the new position. It keeps
            // the template it was first made from.
            effect->transform()->SetPosition(position);
            break;
        }
    }
    if (effect == nullptr) {
        auto templates = cache().find(effectId);
        // An id with an empty list counts as unknown too, since PickTemplate needs at least one
        // entry.
        if (templates == cache().end() || templates->second.empty()) {
            *known = false;
            return nullptr;
        }
        effect = engine::Prefabs::Instantiate(PickTemplate(templates->second), position,
                                              engine::Quaternion::identity());
        if (effect == nullptr) return nullptr; // logged by Prefabs
        list.emplace_back(effect);
    }
    effect->SetActive(true);
    return effect;
}

} // namespace game
