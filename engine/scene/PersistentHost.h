#pragma once
// Objects that outlive scene loads. A routine started on a PersistentHost keeps
// running across single scene loads (routines of scene objects end with them).
#include <string_view>

#include "engine/object/ComponentT.h"

namespace engine {

/// A new active root object in the persistent scene (DontDestroyOnLoad).
GameObject* CreatePersistentObject(std::string_view name);

class PersistentHost : public ComponentT<PersistentHost> {
public:
    /// The host on the persistent object called `name`, created on first use.
    static PersistentHost* Get(std::string_view name = "_persistentHost");
};

} // namespace engine
