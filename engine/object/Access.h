#pragma once
// Engine-internal access to the private state of components, game objects and
// transforms (the lifecycle, cloning and scenes live in other files).
#include <memory>
#include <string_view>
#include <utility>

#include "engine/object/GameObject.h"
#include "engine/object/World.h"

namespace engine {

struct ComponentAccess {
    static GameObject*& Owner(Component& c) { return c.gameObject_; }
    static uint32_t& Mask(Component& c) { return c.mask_; }
    static uint32_t Mask(const Component& c) { return c.mask_; }
    static bool& Awoken(Component& c) { return c.awoken_; }
    static bool& Started(Component& c) { return c.started_; }
    static bool& EnabledNotified(Component& c) { return c.enabledNotified_; }
    static bool& HasRoutines(Component& c) { return c.hasRoutines_; }
    static bool& TearingDown(Component& c) { return c.tearingDown_; }
    // The places live in a vector that grows as components are made: hold no reference
    // to one across the making of a component.
    static int32_t& ListIndex(Component& c, int phase) { return detail::PlacesOf(c).list[phase]; }
    static int32_t& RegistryIndex(Component& c) { return detail::PlacesOf(c).registry; }
    static int32_t RegistryIndex(const Component& c) { return detail::PlacesOf(c).registry; }
    static int32_t& TypeIndex(Component& c) { return detail::PlacesOf(c).type; }
    static bool EnabledSelf(const Component& c) { return c.IsEnabledSelf(); }
    static std::unique_ptr<Component> Clone(const Component& c) { return c.CloneComponent(); }
    static uint32_t DeclaredMask(const Component& c) { return c.CallbackMask(); }
    static const std::type_info& DeclaredType(const Component& c) { return c.DeclaredType(); }
    static uint32_t DeclaredTypeId(const Component& c) { return c.DeclaredTypeId(); }
    static uint32_t& TypeId(Component& c) { return c.typeId_; }
    static uint32_t TypeId(const Component& c) { return c.typeId_; }

    static void Awake(Component& c) { c.Awake(); }
    static void OnEnable(Component& c) { c.OnEnable(); }
    static void Start(Component& c) { c.Start(); }
    static void FixedUpdate(Component& c) { c.FixedUpdate(); }
    static void Update(Component& c) { c.Update(); }
    static void LateUpdate(Component& c) { c.LateUpdate(); }
    static void OnDisable(Component& c) { c.OnDisable(); }
    static void OnDestroy(Component& c) { c.OnDestroy(); }
    static void OnApplicationPause(Component& c, bool v) { c.OnApplicationPause(v); }
    static void OnApplicationFocus(Component& c, bool v) { c.OnApplicationFocus(v); }
    static void OnApplicationQuit(Component& c) { c.OnApplicationQuit(); }
    static void OnTriggerEnter(Component& c, Collider& other) { c.OnTriggerEnter(other); }
    static void OnTriggerStay(Component& c, Collider& other) { c.OnTriggerStay(other); }
    static void OnTriggerExit(Component& c, Collider& other) { c.OnTriggerExit(other); }
    static void OnCollisionEnter(Component& c, const Collision& col) { c.OnCollisionEnter(col); }
    static void OnCollisionStay(Component& c, const Collision& col) { c.OnCollisionStay(col); }
    static void OnCollisionExit(Component& c, const Collision& col) { c.OnCollisionExit(col); }
    static void OnCloned(Component& c, const CloneMap& map) { c.OnCloned(map); }
};

struct GameObjectAccess {
    static std::unique_ptr<GameObject> New(std::string_view name) {
        return std::unique_ptr<GameObject>(new GameObject(name));
    }
    /// An object to copy `original` into: named `name`, which is `original`'s own name
    /// unless `renamed`.
    static std::unique_ptr<GameObject> NewCopy(const GameObject& original, std::string_view name, bool renamed) {
        return std::unique_ptr<GameObject>(
            new GameObject(name, renamed ? nullptr : original.names_, original.components_.size()));
    }
    static detail::ComponentList& Components(GameObject& g) { return g.components_; }
    /// GetComponentsInChildren's walk, visiting each live component where it stands instead of
    /// listing them: `visit` returns true to stop.
    template <class F>
    static bool VisitSubtree(const GameObject& g, bool includeInactive, F&& visit) {
        return g.VisitSubtree(includeInactive, std::forward<F>(visit));
    }
    /// The children in order.
    static std::vector<std::unique_ptr<GameObject>>& Children(GameObject& g) {
        if (g.childHoles_ != 0) detail::CompactOwned(g.children_, g.childHoles_);
        return g.children_;
    }
    /// The children with the holes of torn-down ones (null), for walks that skip them.
    static const std::vector<std::unique_ptr<GameObject>>& ChildrenWithHoles(GameObject& g) { return g.children_; }
    static std::vector<std::unique_ptr<GameObject>>& RawChildren(GameObject& g) { return g.children_; }
    static uint32_t& ChildHoles(GameObject& g) { return g.childHoles_; }
    static int32_t& OwnerIndex(GameObject& g) { return g.ownerIndex_; }
    static int32_t& NameIndex(GameObject& g) { return g.nameIndex_; }
    static detail::NameList*& Names(GameObject& g) { return g.names_; }
    static uint32_t& Hooks(GameObject& g) { return g.hooks_; }
    static Component*& LookupCache(GameObject& g) { return g.lookupCache_; }
    static GameObject* Parent(const GameObject& g) { return g.parent_; }
    /// The one writer of an object's parent, so that its transform's link to the parent's
    /// transform always matches it.
    static void SetParent(GameObject& g, GameObject* parent) {
        // The parents' walks look at every child from now on: the old one's may name the child
        // that leaves, and the new child may hold anything.
        if (g.parent_ != nullptr) g.parent_->transform_->freshChild_ = nullptr;
        g.parent_ = parent;
        g.transform_->parent_ = parent != nullptr ? parent->transform_ : nullptr;
        if (parent != nullptr) {
            parent->transform_->childrenFresh_ = true;
            parent->transform_->freshChild_ = nullptr;
        }
    }
    static uint64_t& SubtreeStamp(GameObject& g) { return g.subtreeStamp_; }
    static uint64_t SubtreeStamp(const GameObject& g) { return g.subtreeStamp_; }
    static detail::SceneData*& Scene(GameObject& g) { return g.scene_; }
    static detail::SceneData* Scene(const GameObject& g) { return g.scene_; }
    static bool& ActiveSelf(GameObject& g) { return g.activeSelf_; }
    static bool& ActiveInHierarchy(GameObject& g) { return g.activeInHierarchy_; }
    static bool& TearingDown(GameObject& g) { return g.tearingDown_; }
    static int32_t& RegistryIndex(GameObject& g) { return g.registryIndex_; }
    static int32_t RegistryIndex(const GameObject& g) { return g.registryIndex_; }
    static Vector3& LocalPosition(Transform& t) { return t.localPosition_; }
    static Quaternion& LocalRotation(Transform& t) { return t.localRotation_; }
    static Vector3& LocalScale(Transform& t) { return t.localScale_; }
};

} // namespace engine
