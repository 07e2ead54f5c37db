#pragma once
// The scene component that lists the configuration assets a scene uses.
// StaticScriptable<T> finds assets through it; setting it up runs the set-up of
// every listed asset that has one (IRequiresInitScriptable).
//
// In a scene document the list names assets by id:
//   {"type": "ScriptableInstance", "scriptableMap": ["GameConfig", "AnalyticsManager"]}
#include <memory>
#include <string>
#include <vector>

#include "core/MonoBehaviourSingleton.h"
#include "core/ScriptableAsset.h"

namespace game {

class ScriptableInstance : public MonoBehaviourSingleton<ScriptableInstance> {
public:
    /// The listed assets, in authored order.
    std::vector<ScriptableAsset> scriptableMap;

    /// The first listed asset that reads as a T; null when none does.
    template <class T>
    std::shared_ptr<T> GetScriptable() const {
        for (const ScriptableAsset& entry : scriptableMap) {
            if (auto asset = entry.As<T>()) return asset;
        }
        return nullptr;
    }

    /// Fills scriptableMap with the assets of these ids (ScriptableAssets); an unknown
    /// id is logged with the object's name and skipped.
    void SetScriptableIds(const std::vector<std::string>& ids);
    /// The ids last given to SetScriptableIds.
    const std::vector<std::string>& ScriptableIds() const { return scriptableIds_; }

protected:
    void AwakeSingleton() override;

private:
    std::vector<std::string> scriptableIds_;
};

} // namespace game
