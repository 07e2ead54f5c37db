#pragma once
// The configuration assets that map authored ids to what the game creates or
// shows: object templates, effects, sounds, world widgets and store products.
// Templates and clips are named by their ids here; creating the objects
// belongs to the scene layer. The caches are process-wide and filled by
// Initialize: a later entry of an id replaces an earlier one, and ids of
// earlier set-ups that the list no longer has stay.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/data/DataError.h"

namespace game {

struct PrefabMap {
    std::string id;
    std::vector<std::string> prefabs; ///< template ids; one is chosen at random per lookup
};

class PrefabConfig {
public:
    std::string id;
    std::vector<PrefabMap> prefabs;

    void Initialize();
    /// One template of the id, chosen uniformly. An unknown id or an empty list
    /// logs "Can't find prefab id or prefab reference : <id>" and throws std::out_of_range.
    static const std::string& GetPrefab(std::string_view id);
    static std::map<std::string, std::vector<std::string>, std::less<>>& cache();
};

struct VFXMap {
    std::string id;
    std::vector<std::string> prefabs; ///< effect template ids
};

class VFXConfig {
public:
    std::string id;
    std::vector<VFXMap> map;

    void Initialize();
    static std::map<std::string, std::vector<std::string>, std::less<>>& cache();
};

struct AudioMap {
    std::string id;
    std::vector<std::string> audioClip; ///< clip ids, played in turn
    int32_t index = 0;                  ///< the next clip to play
};

class AudioConfig {
public:
    std::string id;
    std::vector<AudioMap> AudioClips;

    void Initialize();
    static bool ContainsAudio(std::string_view id);
    /// The entry of the id; throws std::out_of_range for an unknown id (callers ask ContainsAudio first).
    static AudioMap& GetAudio(std::string_view id);
    static std::map<std::string, AudioMap, std::less<>>& GetCache();
};

struct ContextUIMap {
    std::string id;
    std::string ContextUi; ///< widget template id
};

class ContextUIConfig {
public:
    std::string id;
    std::vector<ContextUIMap> map;

    void Initialize();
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
};

/// Reads a configuration asset of type T from its document ({"type": "<T>", "id": ..., fields}).
template <class T>
std::shared_ptr<T> ParseConfigAsset(std::string_view text, std::string_view source, DataFaults& faults);

} // namespace game
