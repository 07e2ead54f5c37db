#pragma once
// A component type known to documents: its authored name, how to create one,
// and its field table (its registered base's fields come with it). Register
// types with STONECLAW_COMPONENT (engine/scene/ComponentRegistry.h).
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/scene/Json.h"

#include "engine/scene/FieldInfo.h"

namespace engine {

class Component;
class GameObject;

class ComponentType {
public:
    struct Hooks {
        /// A new instance, or null for abstract types and types without a public default constructor.
        std::function<std::unique_ptr<Component>()> create;
        /// Whether `c` is of this type (or derived from it).
        std::function<bool(const Component& c)> isInstance;
        /// `c` as a pointer to this type (c must be an instance).
        std::function<void*(Component& c)> self;
        std::function<const void*(const Component& c)> constSelf;
    };

    ComponentType(std::string name, std::type_index type, std::type_index base, std::vector<FieldInfo> fields,
                  Hooks hooks);

    const std::string& name() const { return name_; }
    std::type_index type() const { return type_; }
    /// The registered base type whose fields this one inherits; null when none.
    const ComponentType* base() const;
    /// The base named at registration (void when none), registered or not.
    std::type_index declaredBase() const { return baseType_; }
    bool creatable() const { return static_cast<bool>(hooks_.create); }
    std::unique_ptr<Component> Create() const { return hooks_.create ? hooks_.create() : nullptr; }
    bool IsInstance(const Component& c) const { return hooks_.isInstance(c); }
    /// The first live component of this type on `go`, or null.
    Component* FindOn(const GameObject& go) const;

    /// Own fields only (see base() for the inherited ones).
    const std::vector<FieldInfo>& ownFields() const { return fields_; }
    /// Whether this type or a base has a field called `name`.
    bool HasField(std::string_view name) const;
    /// Every field name, base types' first.
    std::vector<std::string> FieldNames() const;

    /// Reads every member of `spec` except the `skip` ones into `c`; errors go to ctx.
    void Read(Component& c, const Json& spec, ReadContext& ctx,
              std::initializer_list<std::string_view> skip = {"type"}) const;
    /// {"type": name, field: value, ...}, base types' fields first.
    Json Write(const Component& c) const;

private:
    const FieldInfo* FindField(std::string_view name, const ComponentType** owner) const;
    void WriteFields(const Component& c, Json& out) const;

    std::string name_;
    std::type_index type_;
    std::type_index baseType_;
    std::vector<FieldInfo> fields_;
    Hooks hooks_;
};

} // namespace engine
