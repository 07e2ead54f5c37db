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
} // namespace detail

class Component : public Object {
public:
    ~Component() override;

    /// The object this component is attached to (never null while attached).
    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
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
    Component() = default;
    /// Copies start detached; the engine attaches them.
    Component(const Component& other) : Object(other) {}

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
    template <class D, class B>
    friend class ComponentT;

    /// A copy of the component, or nullptr when its type cannot be copied.
    virtual std::unique_ptr<Component> CloneComponent() const = 0;
    /// The detail::Callback bits of the hooks the type overrides.
    virtual uint32_t CallbackMask() const = 0;
    /// The Derived of the ComponentT the type came through (checked against the real type,
    /// since a type that skips ComponentT would be copied and dispatched as its base).
    virtual const std::type_info& DeclaredType() const = 0;
    /// Behaviour answers its enabled flag; other components are always enabled.
    virtual bool IsEnabledSelf() const { return true; }

    GameObject* gameObject_ = nullptr;
    uint32_t mask_ = 0;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledNotified_ = false;  // OnEnable delivered and not yet undone by OnDisable
    bool hasRoutines_ = false;
    bool tearingDown_ = false;
    int32_t listIndex_[4] = {-1, -1, -1, -1};
    int32_t registryIndex_ = -1;
};

namespace detail {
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
