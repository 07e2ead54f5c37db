#include "engine/object/World.h"

#include "engine/object/GameObject.h"
#include "engine/object/WorldExit.h"
#include "engine/util/Sanitizers.h"

namespace engine::detail {

namespace {

constexpr bool kMayLeave = !STONECLAW_ASAN && !STONECLAW_TSAN;

bool g_leaveObjects = false;

} // namespace

void LeaveObjectsAtExit() { g_leaveObjects = kMayLeave; }

World::~World() {
    if (g_leaveObjects) {
        // The process is ending and the command has saved: object and component destructors
        // only take themselves off in-memory lists and free memory, which the exit returns
        // whole. Releasing the roots skips thousands of destructors and frees.
        for (auto& [handle, scene] : scenes)
            for (std::unique_ptr<GameObject>& root : scene->rootList) (void)root.release();
        return;
    }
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
