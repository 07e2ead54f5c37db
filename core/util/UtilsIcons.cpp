/*
 * Looks up icon sprites through a cache and changes sprite renderers in bulk. GetSpriteRenderers
 * gathers the renderers for both setters, so they cover the same set.
 */
#include <algorithm>

#include "core/util/Utils.h"
#include "core/ProcessLocal.h"
#include "engine/io/Resources.h"

namespace game {

std::map<std::string, std::string, std::less<>>& Utils::icons() {
    static ProcessLocal<std::map<std::string, std::string, std::less<>>> cache{"Utils::icons"};
    return *cache;
}

const std::string& Utils::GetIcon(std::string_view name) {
    auto& cache = icons();
    // Misses are cached as empty strings too, so an unknown name costs one resource check.
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    // Icons are names: a sprite exists when the content has an entry under Icons/.
    const std::string path = "Icons/" + std::string(name);
    // Inserting into a std::map leaves its other entries in place, so references returned earlier
    // stay valid until an entry is erased.
    return cache.emplace(std::string(name), engine::Resources::Exists(path) ? path : std::string()).first->second;
}

std::vector<engine::SpriteRenderer*> Utils::GetSpriteRenderers(engine::GameObject* gameObject) {
    std::vector<engine::SpriteRenderer*> out;
    // An invalid object gives an empty list, which makes both setters do nothing.
    if (!engine::Object::IsValid(gameObject)) return out;
    out = gameObject->GetComponents<engine::SpriteRenderer>();
    // This search can return the object's own renderers again, hence the duplicate test.
    for (engine::SpriteRenderer* r : gameObject->GetComponentsInChildren<engine::SpriteRenderer>(true))
        if (std::find(out.begin(), out.end(), r) == out.end()) out.push_back(r);
    return out;
}

void Utils::SetSpriteRenderer(engine::GameObject* gameObject, bool enable) {
    for (engine::SpriteRenderer* r : GetSpriteRenderers(gameObject)) r->SetEnabled(enable);
}

void Utils::SetSpriteRendererSortingLayer(engine::GameObject* gameObject, std::string_view sortingLayer) {
    for (engine::SpriteRenderer* r : GetSpriteRenderers(gameObject))
        if (r->sortingLayerName() != "VFX") r->SetSortingLayerName(sortingLayer);
}

} // namespace game
