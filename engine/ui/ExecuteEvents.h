#pragma once
// Finding and calling event handlers on objects.
//
//   GameObject* target = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit);
//   ExecuteEvents::Execute<IPointerClickHandler>(target, [&](auto& h) { h.OnPointerClick(data); });
//
// A component takes events when it is enabled on an active object. Execute
// calls every such handler on the object; handlers may destroy objects or
// change the hierarchy meanwhile.
#include <vector>

#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"

namespace engine::ExecuteEvents {

namespace detail {
inline bool TakesEvents(const Component* c) {
    if (!c->IsAlive()) return false;
    if (auto* b = engine::detail::ComponentAs<Behaviour>(c)) return b->isActiveAndEnabled();
    return c->gameObject()->activeInHierarchy();
}
} // namespace detail

/// Whether `go` has a component that takes events of handler type H.
template <class H>
bool CanHandle(const GameObject* go) {
    if (go == nullptr) return false;
    for (size_t i = 0, n = go->componentCount(); i < n; ++i) {
        Component* c = go->GetComponentAt(i);
        if (engine::detail::ComponentAs<H>(c) != nullptr && detail::TakesEvents(c)) return true;
    }
    return false;
}

/// `go` or its nearest ancestor that takes H; null when none.
template <class H>
GameObject* GetEventHandler(GameObject* go) {
    for (Transform* t = go ? go->transform() : nullptr; t != nullptr; t = t->parent()) {
        if (CanHandle<H>(t->gameObject())) return t->gameObject();
    }
    return nullptr;
}

/// Calls `call(handler)` for every component of `go` that takes H. True when one did.
template <class H, class F>
bool Execute(GameObject* go, F&& call) {
    if (go == nullptr || !go->IsAlive()) return false;
    std::vector<Ref<Component>> handlers;
    for (size_t i = 0, n = go->componentCount(); i < n; ++i) {
        Component* c = go->GetComponentAt(i);
        if (engine::detail::ComponentAs<H>(c) != nullptr && detail::TakesEvents(c)) handlers.emplace_back(c);
    }
    bool any = false;
    for (const Ref<Component>& ref : handlers) {
        Component* c = ref.Get();
        if (c == nullptr || !detail::TakesEvents(c)) continue;
        call(*engine::detail::ComponentAs<H>(c));
        any = true;
    }
    return any;
}

/// Sends to GetEventHandler<H>(go); returns the object that took it, or null.
template <class H, class F>
GameObject* ExecuteHierarchy(GameObject* go, F&& call) {
    GameObject* target = GetEventHandler<H>(go);
    if (target != nullptr) Execute<H>(target, call);
    return target;
}

} // namespace engine::ExecuteEvents
