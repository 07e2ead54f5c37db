#include "engine/object/World.h"

#include "engine/object/GameObject.h"

namespace engine::detail {

World::~World() {
    // Objects first: their destructors still reach the lists above.
    for (auto& [handle, scene] : scenes) scene->rootList.clear();
    scenes.clear();
}

SceneData* FindScene(int handle) {
    auto& scenes = GetWorld().scenes;
    auto it = scenes.find(handle);
    return it == scenes.end() ? nullptr : it->second.get();
}

} // namespace engine::detail
