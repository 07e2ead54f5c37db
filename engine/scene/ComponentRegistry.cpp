#include "engine/scene/ComponentRegistry.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <string_view>
#include <unordered_map>

namespace engine {
namespace {

struct RegistryState {
    std::vector<std::unique_ptr<ComponentType>> types;
    std::map<std::string, const ComponentType*, std::less<>> byName;  // in name order, for All()
    /// byName again, hashed: a document looks the type of each component it lists up by name,
    /// and a walk down the ordered map compares the name with a dozen others on the way. The
    /// keys are the types' own names (their storage lives as long as `types`).
    std::unordered_map<std::string_view, const ComponentType*> byNameHashed;
    std::unordered_map<std::type_index, const ComponentType*> byType;
    std::vector<std::string> problems;
};

// Built on first use: registrations run during static initialisation, in no set order.
// Never destroyed: it lives until the process ends, and taking its hundreds of types and
// their field tables apart at exit would only free memory the exit returns whole.
RegistryState& State() {
    static RegistryState& state = *new RegistryState;
    return state;
}

} // namespace

const ComponentType* ComponentRegistry::Find(std::string_view name) {
    auto& byName = State().byNameHashed;
    auto it = byName.find(name);
    return it == byName.end() ? nullptr : it->second;
}

const ComponentType* ComponentRegistry::Find(std::type_index type) {
    auto& byType = State().byType;
    auto it = byType.find(type);
    return it == byType.end() ? nullptr : it->second;
}

const ComponentType* ComponentRegistry::Of(const Component& c) { return Find(std::type_index(typeid(c))); }

std::vector<const ComponentType*> ComponentRegistry::All() {
    std::vector<const ComponentType*> out;
    for (const auto& [name, type] : State().byName) out.push_back(type);
    return out;
}

const std::vector<std::string>& ComponentRegistry::Problems() { return State().problems; }

void ComponentRegistry::Add(std::unique_ptr<ComponentType> type) {
    RegistryState& s = State();
    auto refuse = [&](std::string problem) {
        // Registration runs before main: stderr is the one channel sure to exist.
        std::fprintf(stderr, "stoneclaw: %s\n", problem.c_str());
        s.problems.push_back(std::move(problem));
    };
    if (const ComponentType* first = Find(type->type())) {
        // Two field tables for one type would apply whichever registered first.
        return refuse("component type \"" + first->name() + "\" is registered twice (register it once, in its .cpp)");
    }
    if (const ComponentType* taken = Find(type->name())) {
        return refuse("two component types are registered as \"" + type->name() + "\" (" + taken->type().name() +
                      " and " + type->type().name() + ")");
    }
    for (const FieldInfo& f : type->ownFields()) {
        if (f.name == "type") return refuse("component type \"" + type->name() + "\" binds a field named \"type\", "
                                            "which documents use for the component's type");
    }
    s.byName[type->name()] = type.get();
    s.byNameHashed[type->name()] = type.get();
    s.byType[type->type()] = type.get();
    s.types.push_back(std::move(type));
}

} // namespace engine
