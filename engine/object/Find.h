#pragma once
// Finding components by type across every scene, in creation order. Objects
// marked for destruction and template (dormant) scenes are skipped; inactive
// objects only with includeInactive.
#include <algorithm>
#include <type_traits>
#include <vector>

#include "engine/object/Access.h"
#include "engine/object/GameObject.h"
#include "engine/object/Lifecycle.h"
#include "engine/object/World.h"

namespace engine {

namespace detail {

inline bool Findable(Component* c, bool includeInactive) {
    if (c == nullptr || !c->IsAlive()) return false;
    GameObject* go = c->gameObject();
    return includeInactive ? !go->scene().isDormant() : EffectiveActive(go);
}

/// The world's per-type lists whose type is (or derives from) T, with the list of types
/// not known (id 0), whose members are tested one by one. A type's answer is learnt from
/// one of its members the first time.
template <class T>
void ListsOfType(std::vector<const TypeRegistry*>& out) {
    out.clear();
    const auto& byType = GetWorld().componentsByType;
    using U = std::remove_cv_t<T>;
    if constexpr (std::is_final_v<U> && std::is_base_of_v<Component, U>) {
        // Only its own list (and the types not known) can hold a final type.
        const uint32_t own = ComponentTypeId<U>();
        if (!byType.empty() && byType[0].live() != 0) out.push_back(&byType[0]);
        if (own < byType.size() && byType[own].live() != 0) out.push_back(&byType[own]);
        return;
    }
    const std::vector<int32_t>& known = ComponentCasts<U>::offsets;
    for (uint32_t id = 0; id < byType.size(); ++id) {
        const TypeRegistry& list = byType[id];
        if (list.live() == 0) continue;
        if (id == 0) {
            out.push_back(&list);
            continue;
        }
        // A type answered before needs no member read again.
        if (id < known.size() && known[id] != ComponentCasts<U>::kUnknown) {
            if (known[id] != ComponentCasts<U>::kNone) out.push_back(&list);
            continue;
        }
        for (Component* c : list.items) {
            if (c == nullptr) continue;
            if (ComponentAs<T>(c) != nullptr) out.push_back(&list);
            break;
        }
    }
}

inline bool EarlierComponent(const Component* a, const Component* b) {
    return ComponentAccess::RegistryIndex(*a) < ComponentAccess::RegistryIndex(*b);
}

} // namespace detail

/// First component of type T (or derived), in creation order; null when none.
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    std::vector<const detail::TypeRegistry*> lists;
    detail::ListsOfType<T>(lists);
    Component* first = nullptr;
    T* found = nullptr;
    for (const detail::TypeRegistry* list : lists) {
        for (Component* c : list->items) {
            if (c == nullptr) continue;
            if (first != nullptr && detail::EarlierComponent(first, c)) break;  // the lists run in creation order
            if (!detail::Findable(c, includeInactive)) continue;
            T* t = detail::ComponentAs<T>(c);
            if (t == nullptr) continue;
            first = c;
            found = t;
            break;
        }
    }
    return found;
}

/// Every component of type T (or derived), in creation order.
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<const detail::TypeRegistry*> lists;
    detail::ListsOfType<T>(lists);
    std::vector<Component*> all;
    for (const detail::TypeRegistry* list : lists) {
        for (Component* c : list->items) {
            if (detail::Findable(c, includeInactive) && detail::ComponentAs<T>(c) != nullptr) all.push_back(c);
        }
    }
    if (lists.size() > 1) std::sort(all.begin(), all.end(), detail::EarlierComponent);
    std::vector<T*> out;
    out.reserve(all.size());
    for (Component* c : all) out.push_back(detail::ComponentAs<T>(c));
    return out;
}

} // namespace engine
