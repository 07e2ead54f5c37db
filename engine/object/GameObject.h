#pragma once
// GameObject: a named node of a scene with a Transform, components and
// children. It owns its components and children; the scene owns its root
// objects. Create with GameObject::Create, copy with Instantiate, remove with
// Destroy (engine/object/Lifetime.h).
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/ComponentPool.h"
#include "engine/object/Object.h"
#include "engine/scene/Scene.h"

namespace engine {

class Transform;
namespace detail {
struct SceneData;
struct NameList;

// Room inside a game object for its component list's first buffer. Marking an object
// destroyed reads every component's mark and slot: with the list's places in the object's
// own lines, those reads go out together as soon as the object arrives, instead of waiting
// first for a separate allocation to arrive from memory. A list that outgrows the room
// moves to the heap as any vector would.
struct ComponentRoom {
    static constexpr std::size_t kCount = 4;
    alignas(std::unique_ptr<Component>) unsigned char bytes[kCount * sizeof(std::unique_ptr<Component>)];
    bool used = false;
};

template <class T>
class RoomAllocator {
public:
    using value_type = T;
    explicit RoomAllocator(ComponentRoom* room) noexcept : room_(room) {}
    template <class U>
    RoomAllocator(const RoomAllocator<U>& other) noexcept : room_(other.room_) {}  // NOLINT: rebinding

    T* allocate(std::size_t n) {
        if (!room_->used && n * sizeof(T) <= sizeof(room_->bytes) && alignof(T) <= alignof(ComponentRoom)) {
            room_->used = true;
            return reinterpret_cast<T*>(room_->bytes);
        }
        return std::allocator<T>().allocate(n);
    }
    void deallocate(T* p, std::size_t n) noexcept {
        if (reinterpret_cast<unsigned char*>(p) == room_->bytes) {
            room_->used = false;
            return;
        }
        std::allocator<T>().deallocate(p, n);
    }
    friend bool operator==(const RoomAllocator& a, const RoomAllocator& b) { return a.room_ == b.room_; }

private:
    template <class U>
    friend class RoomAllocator;
    ComponentRoom* room_;
};

using ComponentList = std::vector<std::unique_ptr<Component>, RoomAllocator<std::unique_ptr<Component>>>;
} // namespace detail

class GameObject final : public Object {
public:
    ~GameObject() override;
    // Game objects are stored side by side, like components (see ComponentPool).
    static void* operator new(std::size_t size) { return detail::PoolAllocate<GameObject>(size); }
    static void operator delete(void* p, std::size_t size) { detail::PoolFree<GameObject>(p, size); }

    /// A new active root object in the active scene (a scene is created when there is none).
    static GameObject* Create(std::string_view name = "GameObject");
    /// A new active root object in `scene`.
    static GameObject* Create(std::string_view name, const Scene& scene);

    /// First active object with this name, in creation order; a path "A/B/C" starts at a
    /// root named A. Null when none.
    static GameObject* Find(std::string_view nameOrPath);
    /// First active object with this tag, in creation order.
    static GameObject* FindWithTag(std::string_view tag);
    /// Every active object with this tag, in creation order.
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

    Transform* transform() const { return transform_; }
    /// The object's name (what Object::name() answers for it, without the test of the kind).
    const std::string& name() const { return name_; }
    /// Renames the object (Find answers by the new name at once).
    void SetName(std::string_view name);
    /// The scene holding the object.
    Scene scene() const;

    const std::string& tag() const { return tag_; }
    void SetTag(std::string_view tag) { tag_ = std::string(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    /// Layer number (0..31); names in LayerMask.
    int layer() const { return layer_; }
    void SetLayer(int layer);
    /// Sets the layer of this object and every descendant.
    void SetLayerRecursively(int layer);

    /// The object's own flag.
    bool activeSelf() const { return activeSelf_; }
    /// Own flag and every ancestor's.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    /// Changes the own flag; OnEnable/OnDisable run for every component whose effective
    /// state changes (descendants included).
    void SetActive(bool active) {
        // Tested here: most calls pass the flag the object has already, and cost no call then.
        if (activeSelf_ != active) ChangeActive(active);
    }

    /// Adds a component; when the object is active, its Awake and OnEnable run before this
    /// returns. T must derive through ComponentT<T, ...>.
    template <class T, class... Args>
    T* AddComponent(Args&&... args);
    /// Type-erased AddComponent (for loaders and registries). Returns the component.
    Component* AddComponent(std::unique_ptr<Component> component);

    /// First live component of type T (or derived), in order; null when none.
    template <class T>
    T* GetComponent() const;
    template <class T>
    bool TryGetComponent(T*& out) const {
        out = GetComponent<T>();
        return out != nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const;
    /// Depth first, this object first, parents before children. Skips inactive objects
    /// unless includeInactive.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    /// This object first, then each ancestor. Skips inactive objects unless includeInactive.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInParent(bool includeInactive = false) const;

    /// Every attached component, the Transform first (marked ones included).
    size_t componentCount() const { return components_.size(); }
    Component* GetComponentAt(size_t i) const { return components_[i].get(); }

private:
    friend struct GameObjectAccess;
    friend class Transform;
    explicit GameObject(std::string_view name);
    // SetActive with a flag that differs from the own one.
    void ChangeActive(bool active);
    // A copy's object (see Instantiate): its name is in `names` already, with room for
    // `components` components.
    GameObject(std::string_view name, detail::NameList* names, size_t components);

    // Visits live components of this object and (optionally) its subtree, stopping when
    // `visit` returns true.
    template <class F>
    bool VisitSubtree(bool includeInactive, F&& visit) const;

    // A walk of the hierarchy (a transform's change reaching the transforms below, a find
    // among the children) reads the flags, the transform and the children of every object
    // it passes: they come first and together, the flags in the padding Object leaves, so
    // that a step of the walk touches one or two cache lines of the object, not three.
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool tearingDown_ = false;
    int layer_ = 0;
    uint32_t hooks_ = 0;       // the callback bits of every component it had, and detail::kHookRoutines
    Transform* transform_ = nullptr;
    // Cleared first by the destructor, so children go before this object's components.
    std::vector<std::unique_ptr<GameObject>> children_;
    GameObject* parent_ = nullptr;
    // Before the list, which gives its buffer back to it when destroyed.
    detail::ComponentRoom componentRoom_;
    detail::ComponentList components_{detail::RoomAllocator<std::unique_ptr<Component>>(&componentRoom_)};
    // The component of a final type that GetComponent found last (RectTransform, read by
    // every UI walk); forgotten when it leaves the object.
    mutable Component* lookupCache_ = nullptr;
    // The world's structure stamp at the last change of this subtree (see
    // detail::StructureChanged), so a walk kept for a subtree can tell it still stands.
    uint64_t subtreeStamp_ = 0;
    detail::SceneData* scene_ = nullptr;
    uint32_t childHoles_ = 0;  // holes in children_ where torn-down children were taken out
    int32_t registryIndex_ = -1;
    int32_t ownerIndex_ = -1;  // place in the owner's list (parent's children or scene's roots)
    int32_t nameIndex_ = -1;   // place in the world's list of objects with its name
    detail::NameList* names_ = nullptr;  // that list
    std::string name_;
    std::string tag_ = "Untagged";
};

// ---- templates ----

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a component type");
    static_assert(!std::is_same_v<T, Transform>, "every object already has its Transform");
    detail::CheckComponentLayer<T>();
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = owned.get();
    return AddComponent(std::move(owned)) ? raw : nullptr;
}

template <class T>
T* GameObject::GetComponent() const {
    if constexpr (std::is_same_v<T, Transform>) {
        return transform_;
    } else {
        if constexpr (std::is_final_v<T>) {
            // The first live component of a final type stays the first while it lives:
            // the ones before it are destroyed for good and new ones go after it.
            if (lookupCache_ != nullptr && lookupCache_->IsAlive()) {
                if (T* t = detail::ComponentAs<T>(lookupCache_)) return t;
            }
        }
        if constexpr (!std::is_final_v<T>) {
            return detail::FirstLiveAs<T>(components_);
        } else {
            for (const auto& c : components_) {
                T* t = detail::ComponentAs<T>(c.get());
                if (t != nullptr && c->IsAlive()) {
                    lookupCache_ = c.get();
                    return t;
                }
            }
            return nullptr;
        }
    }
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_) {
        T* t = detail::ComponentAs<T>(c.get());
        if (t != nullptr && c->IsAlive()) out.push_back(t);
    }
    return out;
}

template <class F>
bool GameObject::VisitSubtree(bool includeInactive, F&& visit) const {
    if (!IsAlive() || (!includeInactive && !activeInHierarchy_)) return false;
    for (const auto& c : components_) {
        if (c->IsAlive() && visit(c.get())) return true;
    }
    for (const auto& child : children_) {
        if (child && child->VisitSubtree(includeInactive, visit)) return true;
    }
    return false;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    T* found = nullptr;
    VisitSubtree(includeInactive, [&](Component* c) { return (found = detail::ComponentAs<T>(c)) != nullptr; });
    return found;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    VisitSubtree(includeInactive, [&](Component* c) {
        if (T* t = detail::ComponentAs<T>(c)) out.push_back(t);
        return false;
    });
    return out;
}

template <class T>
T* GameObject::GetComponentInParent(bool includeInactive) const {
    for (const GameObject* g = this; g != nullptr; g = g->parent_) {
        if (!g->IsAlive() || (!includeInactive && !g->activeInHierarchy_)) continue;
        if (T* t = g->GetComponent<T>()) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInParent(bool includeInactive) const {
    std::vector<T*> out;
    for (const GameObject* g = this; g != nullptr; g = g->parent_) {
        if (!g->IsAlive() || (!includeInactive && !g->activeInHierarchy_)) continue;
        for (T* t : g->GetComponents<T>()) out.push_back(t);
    }
    return out;
}

inline Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }

template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
template <class T>
bool Component::TryGetComponent(T*& out) const {
    return gameObject_->TryGetComponent(out);
}
template <class T>
std::vector<T*> Component::GetComponents() const {
    return gameObject_->GetComponents<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return gameObject_->GetComponentsInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
    return gameObject_->GetComponentInParent<T>(includeInactive);
}

} // namespace engine

#include "engine/object/Transform.h"
