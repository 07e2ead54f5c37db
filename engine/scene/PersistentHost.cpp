/*
 * Creates objects in the persistent scene and finds their hosts again among its roots.
 */
#include "engine/scene/PersistentHost.h"

#include "engine/object/Lifetime.h"
#include "engine/scene/SceneManager.h"

namespace engine {

GameObject* CreatePersistentObject(std::string_view name) {
    return GameObject::Create(name, SceneManager::persistentScene());
}

PersistentHost* PersistentHost::Get(std::string_view name) {
    for (GameObject* root : SceneManager::persistentScene().GetRootGameObjects()) {
        if (root->name() != name) continue;
        // A namesake without the component is passed over, so a second object of that name may be
        // made.
        if (auto* host = root->GetComponent<PersistentHost>()) return host;
    }
    return CreatePersistentObject(name)->AddComponent<PersistentHost>();
}

} // namespace engine
