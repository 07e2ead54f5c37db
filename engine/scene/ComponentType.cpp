/*
 * Reads and writes a component's fields by name through tables of type-erased accessors. A type's
 * table holds its own fields only; lookups, listings and writes follow base() from type to type to
 * take in the inherited ones. An accessor works on a pointer to the type that owns its table, so
 * the component is first converted with that same type's hooks.
 */
#include "engine/scene/ComponentType.h"

#include "engine/object/GameObject.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {

ComponentType::ComponentType(std::string name, std::type_index type, std::type_index base,
                             std::vector<FieldInfo> fields, Hooks hooks)
    : name_(std::move(name)), type_(type), baseType_(base), fields_(std::move(fields)), hooks_(std::move(hooks)) {}

const ComponentType* ComponentType::base() const {
    // Looked up on use: registration order across files is not defined.
    if (baseType_ == std::type_index(typeid(void))) return nullptr;
    return ComponentRegistry::Find(baseType_);
}

Component* ComponentType::FindOn(const GameObject& go) const {
    for (size_t i = 0; i < go.componentCount(); ++i) {
        Component* c = go.GetComponentAt(i);
        if (c->IsAlive() && IsInstance(*c)) return c;
    }
    return nullptr;
}

const FieldInfo* ComponentType::FindField(std::string_view name, const ComponentType** owner) const {
    // Searches from this type towards its bases, so a field that reuses a base field's name hides
    // the base's. `owner` is set only on a match.
    for (const ComponentType* t = this; t != nullptr; t = t->base()) {
        for (const FieldInfo& f : t->fields_) {
            if (f.name == name) {
                *owner = t;
                return &f;
            }
        }
    }
    return nullptr;
}

bool ComponentType::HasField(std::string_view name) const {
    const ComponentType* owner = nullptr;
    return FindField(name, &owner) != nullptr;
}

std::vector<std::string> ComponentType::FieldNames() const {
    std::vector<std::string> names;
    if (const ComponentType* b = base()) names = b->FieldNames();
    for (const FieldInfo& f : fields_) names.push_back(f.name);
    return names;
}

void ComponentType::Read(Component& c, const Json& spec, ReadContext& ctx,
                         std::initializer_list<std::string_view> skip) const {
    for (auto it = spec.begin(); it != spec.end(); ++it) {
        bool skipped = false;
        for (std::string_view s : skip) skipped = skipped || s == it.key();
        if (skipped) continue;
        auto scope = ctx.Member(it.key());
        const ComponentType* owner = nullptr;
        const FieldInfo* field = FindField(it.key(), &owner);
        if (field == nullptr) {
            std::string known;
            for (const std::string& n : FieldNames()) known += (known.empty() ? "" : ", ") + n;
            ctx.Error("unknown field of " + name_ + (known.empty() ? " (it has none)" : " (known: " + known + ")"));
            continue;
        }
        // The pointer must come from the owner's hooks: the base part of an object need not sit at
        // the same address as the whole.
        field->read(owner->hooks_.self(c), it.value(), ctx);
    }
}

void ComponentType::WriteFields(const Component& c, Json& out) const {
    // Base values go in first, so when both tables have a name the type's own value replaces the
    // base's, the same one FindField picks for reading.
    if (const ComponentType* b = base()) b->WriteFields(c, out);
    const void* self = hooks_.constSelf(c);
    for (const FieldInfo& f : fields_) out[f.name] = f.write(self);
}

Json ComponentType::Write(const Component& c) const {
    Json out = Json::object();
    out["type"] = name_;
    WriteFields(c, out);
    return out;
}

} // namespace engine
