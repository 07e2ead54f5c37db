#pragma once
// Finding components by type across every scene, in creation order. Objects
// marked for destruction and template (dormant) scenes are skipped; inactive
// objects only with includeInactive.
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/Lifecycle.h"
#include "engine/object/World.h"

namespace engine {

namespace detail {
template <class F>
void ForEachLiveComponent(bool includeInactive, F&& visit) {
    for (Component* c : GetWorld().components) {
        if (c == nullptr || !c->IsAlive()) continue;
        GameObject* go = c->gameObject();
        if (includeInactive ? (go->scene().isDormant()) : !EffectiveActive(go)) continue;
        if (visit(c)) return;
    }
}
} // namespace detail

/// First component of type T (or derived), in creation order; null when none.
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    T* found = nullptr;
    detail::ForEachLiveComponent(includeInactive, [&](Component* c) { return (found = dynamic_cast<T*>(c)) != nullptr; });
    return found;
}

/// Every component of type T (or derived), in creation order.
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> out;
    detail::ForEachLiveComponent(includeInactive, [&](Component* c) {
        if (T* t = dynamic_cast<T*>(c)) out.push_back(t);
        return false;
    });
    return out;
}

} // namespace engine
