// The shipped id tables (object templates, effects, sounds, world widgets and
// store products) in the registry of configuration assets, so that scenes list
// them by id and every scene that does shares one object (and so one effect
// pool). Each is read from content/config/<id>.json; faults are logged with
// the document and field, and what could be read is kept.
#include <memory>
#include <string>

#include "core/ScriptableAssets.h"
#include "core/config/ConfigAssets.h"
#include "engine/io/Resources.h"
#include "engine/util/Debug.h"

namespace game {
namespace {

template <class T> ScriptableAsset LoadIdTable(const std::string& id) {
    const std::string resource = "config/" + id;
    auto text = engine::Resources::LoadText(resource);
    if (!text) {
        engine::Debug::LogError(resource + ".json: the configuration asset cannot be read");
        return ScriptableAsset::Of(std::make_shared<T>());
    }
    DataFaults faults(DataFaults::Mode::Collect);
    std::shared_ptr<T> asset = ParseConfigAsset<T>(*text, resource + ".json", faults);
    for (const DataFault& fault : faults.All())
        engine::Debug::LogError(fault.Text());
    return ScriptableAsset::Of(asset ? asset : std::make_shared<T>());
}

template <class T> bool RegisterIdTable(const char* id) {
    return ScriptableAssets::Register(id, [id] { return LoadIdTable<T>(id); });
}

[[maybe_unused]] const bool kPrefabs = RegisterIdTable<PrefabConfig>("PrefabConfig");
[[maybe_unused]] const bool kEffects = RegisterIdTable<VFXConfig>("VFXConfig");
[[maybe_unused]] const bool kAudio = RegisterIdTable<AudioConfig>("AudioConfig");
[[maybe_unused]] const bool kWidgets = RegisterIdTable<ContextUIConfig>("ContextUIConfig");
[[maybe_unused]] const bool kProducts = RegisterIdTable<IAPConfig>("IAPConfig");

} // namespace
} // namespace game
