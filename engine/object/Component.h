#pragma once
// Component: a piece of behaviour or data on a GameObject. Override the
// lifecycle hooks you need (Awake, OnEnable, Start, FixedUpdate, Update,
// LateUpdate, OnDisable, OnDestroy, OnApplicationPause/Focus/Quit); derive
// through ComponentT<YourType> so the engine can copy the component and knows
// which hooks it overrides (only those are visited each frame).
//
// The rule, checked at compile time wherever a type is added (AddComponent<T>)
// or registered (STONECLAW_COMPONENT): every concrete component class has its
// own ComponentT layer. Extending a concrete component X means deriving from
// ComponentT<YourType, X>, never from X alone (abstract bases are exempt).
#include <climits>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/loop/Routine.h"
#include "engine/object/CloneMap.h"
#include "engine/object/Object.h"
#include "engine/object/Ref.h"

namespace engine {

class Component;
class GameObject;
class Transform;
class Collider;
struct Collision;
struct ComponentAccess;

namespace detail {
/// Which hooks a component type overrides.
enum Callback : uint32_t {
    kAwake = 1u << 0,
    kOnEnable = 1u << 1,
    kStart = 1u << 2,
    kFixedUpdate = 1u << 3,
    kUpdate = 1u << 4,
    kLateUpdate = 1u << 5,
    kOnDisable = 1u << 6,
    kOnDestroy = 1u << 7,
    kOnApplicationPause = 1u << 8,
    kOnApplicationFocus = 1u << 9,
    kOnApplicationQuit = 1u << 10,
    kOnTriggerEnter = 1u << 11,
    kOnTriggerStay = 1u << 12,
    kOnTriggerExit = 1u << 13,
    kOnCollisionEnter = 1u << 14,
    kOnCollisionStay = 1u << 15,
    kOnCollisionExit = 1u << 16,
    kFrameCallbacks = kStart | kFixedUpdate | kUpdate | kLateUpdate,
};

/// A small dense id for each concrete component type, handed out on first use; 0 stands
/// for "not known" (a type that skipped its ComponentT layer), which is tested dynamically.
uint32_t NextComponentTypeId();
template <class T>
uint32_t ComponentTypeId() {
    static const uint32_t id = NextComponentTypeId();
    return id;
}

/// The component as a T (its type or a base or interface of it), or null: what a
/// dynamic_cast answers, found by the concrete type's id instead of comparing type names.
template <class T>
T* ComponentAs(Component* c);
template <class T>
const T* ComponentAs(const Component* c) {
    return ComponentAs<T>(const_cast<Component*>(c));
}
/// The first live component of `comps` (unique_ptrs, in order) that is a T: what a loop of
/// ComponentAs answers. Skipping the types already known not to be a T reads the learnt
/// answers once for the whole list; any other component goes through ComponentAs.
template <class T, class List>
T* FirstLiveAs(const List& comps);
} // namespace detail

class Component : public Object {
public:
    ~Component() override;

    /// The object this component is attached to (never null while attached).
    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;  // inline, after GameObject
    const std::string& tag() const;
    bool CompareTag(std::string_view tag) const;

    /// Forwarders to the game object's queries.
    template <class T>
    T* GetComponent() const;
    template <class T>
    bool TryGetComponent(T*& out) const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;

    /// Starts a routine owned by this component: it runs at once up to its first wait,
    /// and stops when the component's object is deactivated or destroyed (not when a
    /// Behaviour is merely disabled). On an inactive object nothing starts (a warning is
    /// logged) and the handle is none.
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(RoutineHandle handle);
    void StopAllCoroutines();

    /// Awake has run (the object has been active since the component was added).
    bool awoken() const { return awoken_; }
    /// Start has run.
    bool started() const { return started_; }

protected:
    Component();
    /// Copies start detached; the engine attaches them.
    Component(const Component& other);

    // Lifecycle hooks. The engine calls only the ones a type overrides.
    /// Once, when the object is first active (inside Instantiate, AddComponent or the scene load).
    virtual void Awake() {}
    /// Each time the component becomes active and enabled.
    virtual void OnEnable() {}
    /// Once, before the component's first FixedUpdate/Update (next frame's Start phase).
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    /// Each time the component stops being active and enabled (also before OnDestroy).
    virtual void OnDisable() {}
    /// When destroyed, if it had awoken.
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool paused) { (void)paused; }
    virtual void OnApplicationFocus(bool focused) { (void)focused; }
    virtual void OnApplicationQuit() {}
    // Physics callbacks, sent after each physics step (and at once when a contact ends by
    // a collider leaving) to the components of both objects of a pair, even disabled ones.
    /// Another collider began touching a trigger on this object (or this object's trigger).
    virtual void OnTriggerEnter(Collider& other) { (void)other; }
    /// Every physics step while it stays.
    virtual void OnTriggerStay(Collider& other) { (void)other; }
    virtual void OnTriggerExit(Collider& other) { (void)other; }
    /// Solid colliders began touching (a dynamic body on one side).
    virtual void OnCollisionEnter(const Collision& collision) { (void)collision; }
    virtual void OnCollisionStay(const Collision& collision) { (void)collision; }
    virtual void OnCollisionExit(const Collision& collision) { (void)collision; }
    /// After Instantiate copied this component and pointed Refs at the copies; before Awake.
    virtual void OnCloned(const CloneMap& map) { (void)map; }

private:
    friend struct ComponentAccess;
    friend class Behaviour;
    template <class D, class B>
    friend class ComponentT;

    /// A copy of the component, or nullptr when its type cannot be copied.
    virtual std::unique_ptr<Component> CloneComponent() const = 0;
    /// The detail::Callback bits of the hooks the type overrides.
    virtual uint32_t CallbackMask() const = 0;
    /// The Derived of the ComponentT the type came through (checked against the real type,
    /// since a type that skips ComponentT would be copied and dispatched as its base).
    virtual const std::type_info& DeclaredType() const = 0;
    /// detail::ComponentTypeId of the Derived of the ComponentT the type came through.
    virtual uint32_t DeclaredTypeId() const = 0;
    /// Behaviour answers its enabled flag; other components are always enabled.
    virtual bool IsEnabledSelf() const { return true; }

    template <class T>
    friend T* detail::ComponentAs(Component* c);
    template <class T, class List>
    friend T* detail::FirstLiveAs(const List& comps);

    // Kept small, with the flags the frame loop tests right after Object's mark, so that a
    // small component fits a cache line with its own fields; its places in the frame lists
    // and the world's registries live beside the slot table (detail::ComponentPlaces).
    bool awoken_ = false;
    bool started_ = false;
    bool enabledNotified_ = false;  // OnEnable delivered and not yet undone by OnDisable
    bool hasRoutines_ = false;
    bool tearingDown_ = false;
    bool enabledSelf_ = true;  // a Behaviour's switch (other components are always enabled)
    uint32_t typeId_ = 0;  // set on registration: the concrete type's id, 0 when not known
    uint32_t mask_ = 0;
    GameObject* gameObject_ = nullptr;
};

namespace detail {

/// Per target type T, what each concrete type id answers: the offset from the Component to
/// its T, or one of the two markers. Learnt from the first dynamic_cast of each pair.
template <class T>
struct ComponentCasts {
    static constexpr int32_t kUnknown = INT32_MIN;
    static constexpr int32_t kNone = INT32_MIN + 1;
    static inline std::vector<int32_t> offsets;

    static T* Learn(Component* c, uint32_t id) {
        T* t = dynamic_cast<T*>(c);
        if (offsets.size() <= id) offsets.resize(id + 1, kUnknown);
        offsets[id] = t == nullptr ? kNone
                                   : static_cast<int32_t>(reinterpret_cast<const char*>(t) -
                                                          reinterpret_cast<const char*>(c));
        return t;
    }
};

template <class T>
T* ComponentAs(Component* c) {
    using U = std::remove_cv_t<T>;
    const uint32_t id = c->typeId_;
    if constexpr (std::is_base_of_v<Component, U>) {
        if (id == ComponentTypeId<U>()) return static_cast<U*>(c);
        // Nothing derives from a final type: another known type is never one.
        if constexpr (std::is_final_v<U>) {
            if (id != 0) return nullptr;
        }
    }
    if (id == 0) return dynamic_cast<U*>(c);
    const std::vector<int32_t>& offsets = ComponentCasts<U>::offsets;
    if (id < offsets.size()) {
        const int32_t offset = offsets[id];
        if (offset == ComponentCasts<U>::kNone) return nullptr;
        if (offset != ComponentCasts<U>::kUnknown) return reinterpret_cast<U*>(reinterpret_cast<char*>(c) + offset);
    }
    return ComponentCasts<U>::Learn(c, id);
}

template <class T, class List>
T* FirstLiveAs(const List& comps) {
    using U = std::remove_cv_t<T>;
    if (comps.empty()) return nullptr;  // (an id is given out on first use, as ComponentAs would)
    // Not a T: a type of its own id and a type not known (0) are never skipped.
    uint32_t own = 0;
    if constexpr (std::is_base_of_v<Component, U>) own = ComponentTypeId<U>();
    const std::vector<int32_t>& offsets = ComponentCasts<U>::offsets;
    const int32_t* known = offsets.data();
    const size_t count = offsets.size();
    auto it = comps.begin();
    for (; it != comps.end(); ++it) {
        const uint32_t id = (*it)->typeId_;
        if (id == own || id == 0 || id >= count || known[id] != ComponentCasts<U>::kNone) break;
    }
    // From the first component that may be a T on, ComponentAs may learn (and move `offsets`).
    for (; it != comps.end(); ++it) {
        T* t = ComponentAs<T>(it->get());
        if (t != nullptr && (*it)->IsAlive()) return t;
    }
    return nullptr;
}

/// A concrete class that inherits the ComponentT layer of another class (it derives from
/// a concrete component without a layer of its own).
template <class T>
concept SkipsComponentLayer = !std::is_abstract_v<T> && requires { typename T::DeclaredComponentType; } &&
                              !std::is_same_v<typename T::DeclaredComponentType, T>;

/// Fails to compile for a class that would be copied and called as its base.
template <class T>
constexpr void CheckComponentLayer() {
    static_assert(!SkipsComponentLayer<T>,
                  "this component derives from a concrete component without its own ComponentT layer, so it "
                  "would be copied and called as its base: declare it `class YourType : public "
                  "engine::ComponentT<YourType, TheBase>` instead of `class YourType : public TheBase`");
}

} // namespace detail
} // namespace engine

#include "engine/object/GameObject.h"
