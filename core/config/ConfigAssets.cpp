/*
 * Turns configuration documents into typed assets and finds their entries by id. ParseConfigAsset
 * checks the document's envelope and fills the fields through the Table bindings; Initialize then
 * copies the asset's list into a process-wide cache. The static lookups read only those caches, so
 * an id is found only once Initialize has run on an asset that holds it. Store products have no
 * cache and are searched in the asset itself.
 */
#include "core/config/ConfigAssets.h"

#include <stdexcept>

#include "core/ProcessLocal.h"
#include "core/config/ConfigDocument.h"
#include "core/config/ConfigFields.h"
#include "core/config/TemplatePick.h"
#include "core/util/InPlaceKey.h"
#include "engine/scene/Prefabs.h"
#include "engine/util/Debug.h"

namespace game {

// These specialisations must come before any use of ReadValue on the types. Without one, the
// general ConfigFields with bound = false applies, and reading such a record stops the build at
// the static_assert in ReadValue.
STONECLAW_CONFIG_FIELDS(PrefabMap);
STONECLAW_CONFIG_FIELDS(PrefabConfig);
STONECLAW_CONFIG_FIELDS(VFXMap);
STONECLAW_CONFIG_FIELDS(VFXConfig);
STONECLAW_CONFIG_FIELDS(AudioMap);
STONECLAW_CONFIG_FIELDS(AudioConfig);
STONECLAW_CONFIG_FIELDS(ContextUIMap);
STONECLAW_CONFIG_FIELDS(ContextUIConfig);
STONECLAW_CONFIG_FIELDS(ConsumableItem);
STONECLAW_CONFIG_FIELDS(NonConsumableItem);
STONECLAW_CONFIG_FIELDS(IAPConfig);

namespace {

// Entries are written in list order and nothing is erased: a list with a = x followed by one with
// a = y and b = z leaves a = y and b = z. The value callback picks what is stored, either the
// template list alone or the whole entry.
template <class Cache, class Entries, class Value>
void FillCache(Cache& cache, const Entries& entries, Value value) {
    for (const auto& entry : entries)
        cache.insert_or_assign(entry.id, value(entry));
}

// Declared without a body, so a type lacking its own specialisation cannot be used with
// ParseConfigAsset. Each returned text must match the "type" written in the documents exactly.
template <class T> constexpr std::string_view TypeName();
template <> constexpr std::string_view TypeName<PrefabConfig>() {
    return "PrefabConfig";
}
template <> constexpr std::string_view TypeName<VFXConfig>() {
    return "VFXConfig";
}
template <> constexpr std::string_view TypeName<AudioConfig>() {
    return "AudioConfig";
}
template <> constexpr std::string_view TypeName<ContextUIConfig>() {
    return "ContextUIConfig";
}
template <> constexpr std::string_view TypeName<IAPConfig>() {
    return "IAPConfig";
}

} // namespace

// The names in these tables are the keys authored in the JSON, matched with their case. A key
// without a binding is reported as an unknown field, so a new member needs a line here before
// documents can use it.
const FieldTable<PrefabMap>& ConfigFields<PrefabMap>::Table() {
    static const FieldTable<PrefabMap> table = {Field("id", &PrefabMap::id),
                                                Field("prefabs", &PrefabMap::prefabs)};
    return table;
}
// The asset's own id is not bound here, because ParseConfigAsset reads it separately.
const FieldTable<PrefabConfig>& ConfigFields<PrefabConfig>::Table() {
    static const FieldTable<PrefabConfig> table = {Field("prefabs", &PrefabConfig::prefabs)};
    return table;
}
const FieldTable<VFXMap>& ConfigFields<VFXMap>::Table() {
    static const FieldTable<VFXMap> table = {Field("id", &VFXMap::id), Field("prefabs", &VFXMap::prefabs)};
    return table;
}
const FieldTable<VFXConfig>& ConfigFields<VFXConfig>::Table() {
    static const FieldTable<VFXConfig> table = {Field("map", &VFXConfig::map)};
    return table;
}
// The index member is left unbound since it is playing state: it starts at 0, and a document that
// sets it gets an unknown field fault.
const FieldTable<AudioMap>& ConfigFields<AudioMap>::Table() {
    static const FieldTable<AudioMap> table = {Field("id", &AudioMap::id),
                                               Field("audioClip", &AudioMap::audioClip)};
    return table;
}
const FieldTable<AudioConfig>& ConfigFields<AudioConfig>::Table() {
    static const FieldTable<AudioConfig> table = {Field("AudioClips", &AudioConfig::AudioClips)};
    return table;
}
const FieldTable<ContextUIMap>& ConfigFields<ContextUIMap>::Table() {
    static const FieldTable<ContextUIMap> table = {Field("id", &ContextUIMap::id),
                                                   Field("ContextUi", &ContextUIMap::ContextUi)};
    return table;
}
const FieldTable<ContextUIConfig>& ConfigFields<ContextUIConfig>::Table() {
    static const FieldTable<ContextUIConfig> table = {Field("map", &ContextUIConfig::map)};
    return table;
}
const FieldTable<ConsumableItem>& ConfigFields<ConsumableItem>::Table() {
    static const FieldTable<ConsumableItem> table = {Field("AndroidId", &ConsumableItem::AndroidId),
                                                     Field("iOSId", &ConsumableItem::iOSId)};
    return table;
}
const FieldTable<NonConsumableItem>& ConfigFields<NonConsumableItem>::Table() {
    static const FieldTable<NonConsumableItem> table = {Field("AndroidId", &NonConsumableItem::AndroidId),
                                                        Field("iOSId", &NonConsumableItem::iOSId)};
    return table;
}
const FieldTable<IAPConfig>& ConfigFields<IAPConfig>::Table() {
    static const FieldTable<IAPConfig> table = {Field("Consumables", &IAPConfig::Consumables),
                                                Field("NonConsumables", &IAPConfig::NonConsumables)};
    return table;
}

// The std::less<> comparator lets find take a string_view without building a std::string first.
std::map<std::string, std::vector<std::string>, std::less<>>& PrefabConfig::cache() {
    static ProcessLocal<std::map<std::string, std::vector<std::string>, std::less<>>> cache{"PrefabConfig::cache"};
    return *cache;
}

void PrefabConfig::Initialize() {
    FillCache(cache(), prefabs, [](const PrefabMap& m) { return m.prefabs; });
}

const std::string* PrefabConfig::FindPrefab(std::string_view id) {
    auto it = cache().find(id);
    // A known id with an empty list is handled like an unknown one, so PickTemplate is never given
    // an empty list.
    if (it == cache().end() || it->second.empty()) {
        engine::Debug::LogError("Can't find prefab id or prefab reference : " + std::string(id));
        return nullptr;
    }
    return &PickTemplate(it->second);
}

const std::string& PrefabConfig::GetPrefab(std::string_view id) {
    // FindPrefab has already logged the failure by the time the throw below is reached.
    if (const std::string* chosen = FindPrefab(id)) return *chosen;
    throw std::out_of_range("no template for the id " + std::string(id));
}

engine::GameObject* PrefabConfig::GetPrefabTemplate(std::string_view id) {
    // The choice is made once and that same document is built, so a broken document among several
    // fails only the lookups that pick it.
    const std::string& chosen = GetPrefab(id);
    std::string error;
    engine::GameObject* original = engine::Prefabs::Get(chosen, &error);
    if (original == nullptr) engine::Debug::LogError("PrefabConfig \"" + std::string(id) + "\": " + error);
    return original;
}

std::map<std::string, std::vector<std::string>, std::less<>>& VFXConfig::cache() {
    static ProcessLocal<std::map<std::string, std::vector<std::string>, std::less<>>> cache{"VFXConfig::cache"};
    return *cache;
}

void VFXConfig::Initialize() {
    FillCache(cache(), map, [](const VFXMap& m) { return m.prefabs; });
}

std::map<std::string, AudioMap, std::less<>>& AudioConfig::GetCache() {
    static ProcessLocal<std::map<std::string, AudioMap, std::less<>>> cache{"AudioConfig::GetCache"};
    return *cache;
}

void AudioConfig::Initialize() {
    // Whole entries are copied, index included, so running this again also puts the cached index
    // back to the asset's value.
    FillCache(GetCache(), AudioClips, [](const AudioMap& m) { return m; });
}

bool AudioConfig::ContainsAudio(std::string_view id) {
    return GetCache().find(InPlaceKey{id}) != GetCache().end();
}

// The pointer leads to the cached entry itself, so changes made through it persist. Adding other
// ids to the map does not move the entry, but a later Initialize with the same id overwrites its
// contents.
AudioMap* AudioConfig::FindAudio(std::string_view id) {
    auto it = GetCache().find(InPlaceKey{id});
    return it == GetCache().end() ? nullptr : &it->second;
}

AudioMap& AudioConfig::GetAudio(std::string_view id) {
    if (AudioMap* entry = FindAudio(id)) return *entry;
    throw std::out_of_range("no sound for the id " + std::string(id));
}

std::map<std::string, ContextUIMap, std::less<>>& ContextUIConfig::cache() {
    static ProcessLocal<std::map<std::string, ContextUIMap, std::less<>>> cache{"ContextUIConfig::cache"};
    return *cache;
}

void ContextUIConfig::Initialize() {
    FillCache(cache(), map, [](const ContextUIMap& m) { return m; });
}

// An unknown id gives null with no log and no exception, so the caller has to test the result.
const ContextUIMap* ContextUIConfig::GetContextUI(std::string_view id) {
    auto it = cache().find(id);
    return it == cache().end() ? nullptr : &it->second;
}

std::vector<std::string> IAPConfig::ProductIds() const {
    std::vector<std::string> ids;
    // Reserves for both lists at once: 3 consumables and 2 non-consumables need room for 5 ids, at
    // positions 0 to 2 and 3 to 4. Duplicates are kept.
    ids.reserve(Consumables.size() + NonConsumables.size());
    for (const ConsumableItem& item : Consumables)
        ids.push_back(item.Id());
    for (const NonConsumableItem& item : NonConsumables)
        ids.push_back(item.Id());
    return ids;
}

bool IAPConfig::IsNonConsumable(std::string_view productId) const {
    for (const NonConsumableItem& item : NonConsumables)
        if (item.Id() == productId) return true;
    return false;
}

template <class T>
std::shared_ptr<T> ParseConfigAsset(std::string_view text, std::string_view source, DataFaults& faults) {
    auto doc = ParseConfigDocument(text, source, TypeName<T>(), faults);
    // The fault has already been reported by ParseConfigDocument, so null is returned without
    // another.
    if (!doc) return nullptr;
    auto asset = std::make_shared<T>();
    // The envelope check has ensured that an id, when present, is a text, so get cannot fail on
    // its kind; without one the asset's id stays empty.
    if (auto id = doc->find("id"); id != doc->end()) asset->id = id->template get<std::string>();
    // Skipping "type" and "id" keeps them from being reported as unknown fields. A bad field does
    // not reject the asset: it is reported, the rest is still read, and the caller must look at
    // faults. A number as the id of the first sound, for example, is reported at the path
    // AudioClips[0].id.
    ReadObject(*asset, *doc, FieldContext{std::string(source), faults, ""}, {"type", "id"});
    return asset;
}

// The template's body is visible only here, so each asset type needs its instantiation in this
// list as well as a TypeName and a field table.
template std::shared_ptr<PrefabConfig> ParseConfigAsset(std::string_view, std::string_view, DataFaults&);
template std::shared_ptr<VFXConfig> ParseConfigAsset(std::string_view, std::string_view, DataFaults&);
template std::shared_ptr<AudioConfig> ParseConfigAsset(std::string_view, std::string_view, DataFaults&);
template std::shared_ptr<ContextUIConfig> ParseConfigAsset(std::string_view, std::string_view, DataFaults&);
template std::shared_ptr<IAPConfig> ParseConfigAsset(std::string_view, std::string_view, DataFaults&);

} // namespace game
