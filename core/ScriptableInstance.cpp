/*
 * Turns a scene's list of asset ids into ScriptableAsset handles and, when the component wakes,
 * runs the set-up of those that have one.
 */
#include "core/ScriptableInstance.h"

#include "core/ScriptableAssets.h"
#include "engine/object/GameObject.h"
#include "engine/util/Debug.h"
#include "engine/scene/ComponentRegistry.h"

namespace game {

void ScriptableInstance::SetScriptableIds(const std::vector<std::string>& ids) {
    // Keeps the ids as given, unknown ones included, so this list can be longer than
    // scriptableMap.
    scriptableIds_ = ids;
    scriptableMap.clear();
    for (const std::string& id : ids) {
        ScriptableAsset asset = ScriptableAssets::Find(id);
        if (!asset) {
            engine::Debug::LogError("ScriptableInstance on \"" + (gameObject() ? gameObject()->name() : std::string()) +
                                    "\": unknown configuration asset \"" + id + "\"");
            continue;
        }
        scriptableMap.push_back(std::move(asset));
    }
}

void ScriptableInstance::AwakeSingleton() {
    MonoBehaviourSingleton::AwakeSingleton();
    // An asset listed twice has its Initialize run twice, as entries are not compared.
    for (const ScriptableAsset& entry : scriptableMap) {
        if (entry.RequiresInit()) entry.Initialize();
    }
}

// Authored as the ids of the listed assets: "scriptableMap": ["GameConfig", "AnalyticsManager"].
STONECLAW_COMPONENT(ScriptableInstance, PROPERTY_AS("scriptableMap", ScriptableIds, SetScriptableIds));

} // namespace game
