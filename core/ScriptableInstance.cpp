#include "core/ScriptableInstance.h"

#include "core/ScriptableAssets.h"
#include "engine/object/GameObject.h"
#include "engine/util/Debug.h"

namespace game {

void ScriptableInstance::SetScriptableIds(const std::vector<std::string>& ids) {
    scriptableMap.clear();
    for (const std::string& id : ids) {
        ScriptableAsset asset = ScriptableAssets::Find(id);
        if (!asset) {
            engine::Debug::LogError("ScriptableInstance on \"" + gameObject()->name() +
                                    "\": unknown configuration asset \"" + id + "\"");
            continue;
        }
        scriptableMap.push_back(std::move(asset));
    }
}

void ScriptableInstance::AwakeSingleton() {
    MonoBehaviourSingleton::AwakeSingleton();
    for (const ScriptableAsset& entry : scriptableMap) {
        if (entry.RequiresInit()) entry.Initialize();
    }
}

} // namespace game
