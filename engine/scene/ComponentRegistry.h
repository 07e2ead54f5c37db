#pragma once
// The component types documents can name, each registered with the fields a
// document may set.
//
// The rule: a type registers once, at the foot of its own .cpp (the one named
// after the header declaring it), in the type's namespace; never in a shared
// or folder-wide file. A type without a .cpp gets a small one. Codecs, enum
// names and records only its fields use sit just above the registration.
//
//   // NPCController.h
//   class NPCController : public engine::ComponentT<NPCController> {
//   public:
//       float MovementSpeed = 3.0f;
//       engine::Ref<engine::Animator> Animator;
//       ...
//   };
//
//   // NPCController.cpp, at the foot
//   STONECLAW_COMPONENT(NPCController, FIELD(MovementSpeed), FIELD(Animator));
//
// Fields behind a getter and a setter use PROPERTY(getter, Setter); a
// different authored name, FIELD_AS("name", member) or PROPERTY_AS. A type
// whose base class is itself registered names it, to inherit its fields:
//
//   STONECLAW_COMPONENT_BASE(SphereCollider, Collider, PROPERTY(radius, SetRadius));
//
// Not in a header: a registration there would run once for every file that
// includes it. Libraries are linked whole, so a registration in any .cpp is kept.
// Behaviours inherit "enabled" without naming a base. Abstract types may
// register too (for their fields and for "component" names in references);
// documents cannot create them.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/object/Behaviour.h"
#include "engine/scene/ComponentType.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Registration.h"

namespace engine {

class ComponentRegistry {
public:
    /// The type registered under `name`, or null.
    static const ComponentType* Find(std::string_view name);
    static const ComponentType* Find(std::type_index type);
    /// The registered type of `c`'s own class; null when that class is not registered.
    static const ComponentType* Of(const Component& c);
    /// Every registered type, sorted by name.
    static std::vector<const ComponentType*> All();
    /// Registration faults (two types under one name), for checks and tests.
    static const std::vector<std::string>& Problems();

    /// Adds a type. The same C++ type a second time, another type under a taken name, or a
    /// type binding a field called "type" is refused and recorded in Problems().
    static void Add(std::unique_ptr<ComponentType> type);
};

namespace detail {
template <class T>
ComponentType::Hooks ComponentHooks() {
    ComponentType::Hooks hooks;
    if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
        hooks.create = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
    }
    hooks.isInstance = [](const Component& c) { return detail::ComponentAs<T>(&c) != nullptr; };
    hooks.self = [](Component& c) -> void* { return static_cast<T*>(&c); };
    hooks.constSelf = [](const Component& c) -> const void* { return static_cast<const T*>(&c); };
    return hooks;
}
} // namespace detail

/// A static object of this type registers T (the macros below make one).
template <class T, class Base = void>
struct ComponentRegistration {
    static_assert(std::is_base_of_v<Component, T>, "only components can be registered");
    ComponentRegistration(std::string_view name, FieldList<T> (*fields)()) {
        detail::CheckComponentLayer<T>();
        std::type_index base = typeid(void);
        if constexpr (!std::is_void_v<Base>) {
            static_assert(std::is_base_of_v<Base, T>, "the named base must be a base class of the type");
            base = typeid(Base);
        } else if constexpr (std::is_base_of_v<Behaviour, T> && !std::is_same_v<Behaviour, T>) {
            base = typeid(Behaviour);
        }
        ComponentRegistry::Add(std::make_unique<ComponentType>(std::string(name), typeid(T), base,
                                                               fields().fields(), detail::ComponentHooks<T>()));
    }
};

} // namespace engine

/// Registers component type T with its authored fields (FIELD, PROPERTY, ...).
#define STONECLAW_COMPONENT(T, ...) STONECLAW_COMPONENT_BASE(T, void, __VA_ARGS__)

/// Registers T, inheriting the fields of its registered base class BASE.
#define STONECLAW_COMPONENT_BASE(T, BASE, ...)                                                      \
    static const ::engine::ComponentRegistration<T, BASE> STONECLAW_CAT(stoneclaw_component_,      \
                                                                       __COUNTER__)(               \
        ::engine::detail::ShortTypeName(#T), []() -> ::engine::FieldList<T> {                       \
            using Self [[maybe_unused]] = T;                                                        \
            return {__VA_ARGS__};                                                                   \
        })
