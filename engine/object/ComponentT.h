#pragma once
// CRTP base every concrete component derives through:
//
//   class Spinner : public engine::ComponentT<Spinner> {      // a Behaviour
//   public:
//       float speed = 90.0f;
//   protected:
//       void Update() override { transform()->Rotate({0, speed * engine::Time::deltaTime(), 0}); }
//   };
//   class Marker : public engine::ComponentT<Marker, engine::Component> {};  // no enabled flag
//
// It gives the type a copy for Instantiate (from its copy constructor) and
// records which hooks it overrides, so only those are ever visited. A class
// extending a concrete component takes its own layer on top of it:
//
//   class Boss : public engine::ComponentT<Boss, Enemy> {};   // Enemy: a concrete component
//
// (`class Boss : public Enemy` would be copied and called as an Enemy; AddComponent
// and STONECLAW_COMPONENT refuse it at compile time.)
#include <type_traits>
#include <typeinfo>

#include "engine/object/Behaviour.h"
#include "engine/object/ComponentPool.h"

namespace engine {

template <class Derived, class Base = Behaviour>
class ComponentT : public Base {
public:
    // Components of one type are stored side by side (see ComponentPool).
    static void* operator new(std::size_t size) { return detail::PoolAllocate<Derived>(size); }
    static void operator delete(void* p, std::size_t size) { detail::PoolFree<Derived>(p, size); }

    /// The class this layer was written for. A class that inherits a layer written for
    /// another fails detail::CheckComponentLayer (engine/object/Component.h).
    using DeclaredComponentType = Derived;

protected:
    using Base::Base;
    ComponentT() = default;
    ComponentT(const ComponentT&) = default;

private:
    std::unique_ptr<Component> CloneComponent() const override {
        if constexpr (std::is_copy_constructible_v<Derived>) {
            return std::make_unique<Derived>(static_cast<const Derived&>(*this));
        } else {
            return nullptr;
        }
    }

    uint32_t CallbackMask() const override { return Mask(); }
    const std::type_info& DeclaredType() const override { return typeid(Derived); }
    uint32_t DeclaredTypeId() const override { return detail::ComponentTypeId<Derived>(); }

    // A hook counts as overridden when &Derived::hook no longer names Component's own
    // (or cannot be named from here, which only happens when Derived redeclares it).
#define ENGINE_HOOK_BIT(hook, type, bit)                                                   \
    if constexpr (!requires { &Derived::hook; }) {                                         \
        mask |= detail::bit;                                                               \
    } else if constexpr (!std::is_same_v<decltype(&Derived::hook), type Component::*>) { \
        mask |= detail::bit;                                                               \
    }

    static constexpr uint32_t Mask() {
        using Plain = void();
        using WithBool = void(bool);
        using WithCollider = void(Collider&);
        using WithCollision = void(const Collision&);
        uint32_t mask = 0;
        ENGINE_HOOK_BIT(Awake, Plain, kAwake)
        ENGINE_HOOK_BIT(OnEnable, Plain, kOnEnable)
        ENGINE_HOOK_BIT(Start, Plain, kStart)
        ENGINE_HOOK_BIT(FixedUpdate, Plain, kFixedUpdate)
        ENGINE_HOOK_BIT(Update, Plain, kUpdate)
        ENGINE_HOOK_BIT(LateUpdate, Plain, kLateUpdate)
        ENGINE_HOOK_BIT(OnDisable, Plain, kOnDisable)
        ENGINE_HOOK_BIT(OnDestroy, Plain, kOnDestroy)
        ENGINE_HOOK_BIT(OnApplicationPause, WithBool, kOnApplicationPause)
        ENGINE_HOOK_BIT(OnApplicationFocus, WithBool, kOnApplicationFocus)
        ENGINE_HOOK_BIT(OnApplicationQuit, Plain, kOnApplicationQuit)
        ENGINE_HOOK_BIT(OnTriggerEnter, WithCollider, kOnTriggerEnter)
        ENGINE_HOOK_BIT(OnTriggerStay, WithCollider, kOnTriggerStay)
        ENGINE_HOOK_BIT(OnTriggerExit, WithCollider, kOnTriggerExit)
        ENGINE_HOOK_BIT(OnCollisionEnter, WithCollision, kOnCollisionEnter)
        ENGINE_HOOK_BIT(OnCollisionStay, WithCollision, kOnCollisionStay)
        ENGINE_HOOK_BIT(OnCollisionExit, WithCollision, kOnCollisionExit)
        return mask;
    }
#undef ENGINE_HOOK_BIT
};

} // namespace engine
