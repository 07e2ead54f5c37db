#pragma once
// What the perk effects share: spawning an effect by id (none for an empty id
// or a scene without the effect table) and gathering the health components a
// sphere query found before hitting any, since hits run death handlers that
// can switch colliders off.
#include <string>
#include <vector>

#include "core/StaticScriptable.h"
#include "core/config/ConfigAssets.h"
#include "engine/object/Ref.h"
#include "engine/physics/Collider.h"
#include "world/characters/HPController.h"

namespace game::perks {

inline engine::GameObject* SpawnEffect(const std::string& id, const engine::Vector3& at) {
    if (id.empty()) return nullptr;
    auto effects = StaticScriptable<VFXConfig>::Instance();
    return effects ? effects->TrySpawn(id, at) : nullptr;
}

inline void CollectTargets(const std::vector<engine::Collider*>& found, std::vector<engine::Ref<HPController>>& out) {
    out.clear();
    for (engine::Collider* collider : found) {
        if (!engine::Object::IsValid(collider)) continue;
        if (auto* target = collider->GetComponent<HPController>()) out.emplace_back(target);
    }
}

} // namespace game::perks
