/*
 * Looks its handle up afresh on each query, so a Scene keeps no pointer that could dangle. A
 * handle with no entry gives false, zero, an empty name or an empty list.
 */
#include "engine/scene/Scene.h"

#include "engine/object/GameObject.h"
#include "engine/object/World.h"

namespace engine {

bool Scene::IsValid() const { return detail::FindScene(handle_) != nullptr; }

const std::string& Scene::name() const {
    // Static because the function returns a reference, which has to outlive the call.
    static const std::string empty;
    const detail::SceneData* s = detail::FindScene(handle_);
    return s ? s->name : empty;
}

bool Scene::isLoaded() const {
    const detail::SceneData* s = detail::FindScene(handle_);
    return s != nullptr && s->loaded;
}

bool Scene::isDormant() const {
    const detail::SceneData* s = detail::FindScene(handle_);
    return s != nullptr && s->dormant;
}

int Scene::rootCount() const {
    detail::SceneData* s = detail::FindScene(handle_);
    return s ? static_cast<int>(s->roots().size()) : 0;
}

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    if (detail::SceneData* s = detail::FindScene(handle_)) {
        for (const auto& root : s->roots()) {
            // Roots no longer alive are skipped here but counted by rootCount(), which can
            // therefore be larger.
            if (root->IsAlive()) out.push_back(root.get());
        }
    }
    return out;
}

} // namespace engine
