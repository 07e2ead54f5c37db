/*
 * Builds and destroys scene objects, finds them by name, path or tag, and passes changes of name,
 * layer, active flag and components on to the lifecycle code. Lookups read the world's shared
 * registries, which the constructor adds the object to and the destructor takes it out of. A new
 * name, layer or active flag is stored first and the detail functions are called after it, because
 * they read the state back from the object. Awake, OnEnable and OnDisable run inside those calls,
 * or wait while a DeferredActivation is open.
 */
#include "engine/object/GameObject.h"

#include <algorithm>
#include <utility>

#include "engine/object/Access.h"
#include "engine/object/Lifecycle.h"
#include "engine/object/Transform.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/util/Debug.h"

namespace engine {
namespace {

using GA = GameObjectAccess;

bool Findable(const GameObject* go) { return go != nullptr && go->IsAlive() && detail::EffectiveActive(go); }

// Whether the names along go's ancestors match the path's segments from the end.
bool MatchesPath(const GameObject* go, std::string_view path) {
    // Segments are compared from the end while node climbs: for /A/B, go must be named B and its
    // parent A, and the leading slash then also requires that A has no parent.
    bool rooted = !path.empty() && path.front() == '/';
    if (rooted) path.remove_prefix(1);
    const GameObject* node = go;
    while (true) {
        size_t slash = path.rfind('/');
        std::string_view segment = slash == std::string_view::npos ? path : path.substr(slash + 1);
        if (node == nullptr || node->name() != segment) return false;
        if (slash == std::string_view::npos) break;
        path = path.substr(0, slash);
        Transform* parent = node->transform()->parent();
        node = parent ? parent->gameObject() : nullptr;
    }
    return !rooted || node->transform()->parent() == nullptr;
}

} // namespace

GameObject::GameObject(std::string_view name) : GameObject(name, nullptr, 1) {}

GameObject::GameObject(std::string_view name, detail::NameList* names, size_t components) : name_(name) {
    MarkNamed();
    // At least the room's worth, so that the first buffer is the room (see ComponentRoom).
    components_.reserve(std::max(components, detail::ComponentRoom::kCount));
    auto transform = std::unique_ptr<Transform>(new Transform());
    transform_ = transform.get();
    detail::RegisterComponent(transform_, this);
    // The Transform must sit at index 0: the activation and teardown loops start at index 1 to
    // pass over it.
    components_.push_back(std::move(transform));
    detail::RegisterGameObject(this, names);
}

GameObject::~GameObject() {
    detail::UnregisterGameObject(this);
    children_.clear();
    // Later components first, the Transform last, so a component's destructor still finds
    // its transform.
    while (!components_.empty()) {
        // Cleared before each pop, since the cache may point at the component about to be freed,
        // and a component's destructor that calls GetComponent can fill it again.
        lookupCache_ = nullptr;
        components_.pop_back();
    }
}

GameObject* GameObject::Create(std::string_view name) {
    GameObject* go = detail::AttachOwned(GA::New(name), nullptr, &detail::ActiveSceneData());
    detail::RecomputeActive(go);
    return go;
}

GameObject* GameObject::Create(std::string_view name, const Scene& scene) {
    detail::SceneData* data = detail::FindScene(scene.handle());
    if (data == nullptr) {
        Debug::LogError("GameObject::Create \"" + std::string(name) + "\": the scene does not exist");
        return Create(name);
    }
    GameObject* go = detail::AttachOwned(GA::New(name), nullptr, data);
    detail::RecomputeActive(go);
    return go;
}

void GameObject::SetName(std::string_view name) {
    if (name_ == name) return;
    // The new name is stored before the call because RenameGameObject removes the object under the
    // previous name and indexes it again under name().
    std::string previous = std::exchange(name_, std::string(name));
    detail::RenameGameObject(this, previous);
}

GameObject* GameObject::Find(std::string_view nameOrPath) {
    bool isPath = nameOrPath.find('/') != std::string_view::npos;
    // Only objects named like the path's last segment can match it.
    std::string_view last = nameOrPath;
    if (!last.empty() && last.front() == '/') last.remove_prefix(1);
    if (size_t slash = last.rfind('/'); slash != std::string_view::npos) last.remove_prefix(slash + 1);
    auto& byName = detail::GetWorld().gameObjectsByName;
    auto it = byName.find(last);
    if (it == byName.end()) return nullptr;
    for (GameObject* go : it->second.items) {
        if (go == nullptr || !Findable(go)) continue;
        if (!isPath || MatchesPath(go, nameOrPath)) return go;
    }
    return nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    for (GameObject* go : detail::GetWorld().gameObjects) {
        if (Findable(go) && go->tag_ == tag) return go;
    }
    return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    for (GameObject* go : detail::GetWorld().gameObjects) {
        if (Findable(go) && go->tag_ == tag) out.push_back(go);
    }
    return out;
}

Scene GameObject::scene() const { return Scene(scene_ ? scene_->handle : 0); }

void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) {
        Debug::LogError("SetLayer \"" + name() + "\": layer " + std::to_string(layer) + " is outside 0..31");
        return;
    }
    if (layer_ == layer) return;
    layer_ = layer;
    detail::TouchFollowed(transform_);
}

void GameObject::SetLayerRecursively(int layer) {
    SetLayer(layer);
    for (auto& child : children_) {
        if (child) child->SetLayerRecursively(layer);
    }
}

void GameObject::ChangeActive(bool active) {
    // Compares the effective state, not the flag: under an inactive parent it is false before and
    // after, so no callbacks are due and the subtree refresh is skipped. The flags below are
    // recomputed either way.
    bool before = detail::EffectiveActive(this);
    activeSelf_ = active;
    detail::RecomputeActive(this);
    if (before != detail::EffectiveActive(this)) detail::RefreshSubtree(this);
}

Component* GameObject::AddComponent(std::unique_ptr<Component> component) {
    if (!component) return nullptr;
    if (!IsAlive() || tearingDown_) {
        Debug::LogWarning("AddComponent: \"" + name() + "\" is destroyed");
        return nullptr;
    }
    const Component& added = *component;
    // A mismatch is only logged: the component is still attached, and RegisterComponent files it
    // under type id 0, whose members lookups test one by one.
    if (typeid(added) != ComponentAccess::DeclaredType(added)) {
        Debug::LogError(std::string("AddComponent \"") + name() + "\": component type " + typeid(added).name() +
                        " must derive through ComponentT<itself, ...>; it would be copied and called as its base");
    }
    Component* raw = component.get();
    detail::RegisterComponent(raw, this);
    components_.push_back(std::move(component));
    // Must come last: Awake and OnEnable may run inside this call, and they need the component to
    // have its owner and to be found by GetComponent.
    detail::RefreshComponent(raw);
    return raw;
}

} // namespace engine
