#pragma once
// The configuration assets that map authored ids to what the game creates or
// shows: object templates, effects, sounds, world widgets and store products.
// Templates are named by their document ids (content/prefabs/<id>.json, made
// with engine::Prefabs) and clips by their names. The caches are process-wide
// and filled by Initialize, which a scene's ScriptableInstance runs: a later
// entry of an id replaces an earlier one, and ids of earlier set-ups that the
// list no longer has stay.
//
// Lookups of unknown ids come in two forms: one that throws std::out_of_range
// (GetPrefab, GetPrefabTemplate, VFXConfig::Spawn, AudioConfig::GetAudio) and
// one that returns none, logged the same way (FindPrefab, TrySpawn, FindAudio).
// Callers that fall back use the second, so a missing entry never stops the
// frame loop.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/IRequiresInitScriptable.h"
#include "core/data/DataError.h"
#include "engine/math/Vector3.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

namespace game {

struct PrefabMap {
    std::string id;
    std::vector<std::string> prefabs; ///< template ids; one is chosen at random per lookup
};

class PrefabConfig : public IRequiresInitScriptable {
public:
    std::string id;
    std::vector<PrefabMap> prefabs;

    void Initialize() override;
    /// The template document id of one template of the id, chosen uniformly per lookup
    /// (instantiate it with engine::Prefabs). An unknown id or an empty list logs
    /// "Can't find prefab id or prefab reference : <id>" and throws std::out_of_range.
    static const std::string& GetPrefab(std::string_view id);
    /// GetPrefab's choice, or null (logged as GetPrefab logs) for an unknown id or an
    /// empty list.
    static const std::string* FindPrefab(std::string_view id);
    /// The template object itself (dormant, built once by engine::Prefabs) of one template
    /// of the id, chosen as GetPrefab does and failing the same way for an unknown id;
    /// null (logged with the document's fault) when the chosen document cannot be built.
    static engine::GameObject* GetPrefabTemplate(std::string_view id);
    static std::map<std::string, std::vector<std::string>, std::less<>>& cache();
};

struct VFXMap {
    std::string id;
    std::vector<std::string> prefabs; ///< effect template ids
};

class VFXConfig : public IRequiresInitScriptable {
public:
    std::string id;
    std::vector<VFXMap> map;
    /// Effects created so far, per id; an inactive one is reused by the next spawn.
    std::map<std::string, std::vector<engine::Ref<engine::GameObject>>, std::less<>> pool;
    /// Spawns since the last purge of destroyed effects.
    int32_t count = 0;

    void Initialize() override;
    static std::map<std::string, std::vector<std::string>, std::less<>>& cache();
    /// The first pooled effect of the id that still exists and is inactive, moved to
    /// position, else a new copy of one of its templates (chosen uniformly) at position
    /// with no rotation; activated either way. An effect goes back to the pool by being
    /// deactivated. Throws std::out_of_range for an id without templates; null (logged)
    /// when the chosen template cannot be made.
    engine::GameObject* Spawn(std::string_view id, const engine::Vector3& position);
    /// Spawn, but null for an id without templates (a warning names it).
    engine::GameObject* TrySpawn(std::string_view id, const engine::Vector3& position);

private:
    /// The effect, or null with *known false when a new one is needed and the id has no templates.
    engine::GameObject* Acquire(std::string_view id, const engine::Vector3& position, bool* known);
};

struct AudioMap {
    std::string id;
    std::vector<std::string> audioClip; ///< clip ids, played in turn
    int32_t index = 0;                  ///< the next clip to play
};

class AudioConfig : public IRequiresInitScriptable {
public:
    std::string id;
    std::vector<AudioMap> AudioClips;

    void Initialize() override;
    static bool ContainsAudio(std::string_view id);
    /// The entry of the id; throws std::out_of_range for an unknown id (callers ask ContainsAudio first).
    static AudioMap& GetAudio(std::string_view id);
    /// The entry of the id, or null for an unknown id.
    static AudioMap* FindAudio(std::string_view id);
    static std::map<std::string, AudioMap, std::less<>>& GetCache();
};

struct ContextUIMap {
    std::string id;
    std::string ContextUi; ///< widget template id
};

class ContextUIConfig : public IRequiresInitScriptable {
public:
    std::string id;
    std::vector<ContextUIMap> map;

    void Initialize() override;
    /// The entry of the id, or null.
    static const ContextUIMap* GetContextUI(std::string_view id);
    static std::map<std::string, ContextUIMap, std::less<>>& cache();
};

struct ConsumableItem {
    std::string AndroidId;
    std::string iOSId;
    const std::string& Id() const { return AndroidId; }
};

struct NonConsumableItem {
    std::string AndroidId;
    std::string iOSId;
    const std::string& Id() const { return AndroidId; }
};

class IAPConfig {
public:
    std::string id;
    std::vector<ConsumableItem> Consumables;
    std::vector<NonConsumableItem> NonConsumables;

    /// Every product id the store is asked for: the consumables, then the non-consumables,
    /// each in list order.
    std::vector<std::string> ProductIds() const;
    /// Whether the id is one of the non-consumable products.
    bool IsNonConsumable(std::string_view productId) const;
};

/// Reads a configuration asset of type T from its document ({"type": "<T>", "id": ..., fields}).
template <class T>
std::shared_ptr<T> ParseConfigAsset(std::string_view text, std::string_view source, DataFaults& faults);

} // namespace game
