// The data check's template rule, in the direction from the namer: a template
// id that a sheet, GameConfig or the code names must have an entry in
// PrefabConfig, or the lookup throws when the game first makes that object
// (a herd, a squad member, a worker). That every entry's templates have a
// document is checked with the id tables themselves.
#include <map>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/config/ConfigAssets.h"
#include "core/config/GameConfig.h"
#include "core/config/TemplateIds.h"
#include "core/data/ContentChecks.h"
#include "core/data/DataLoader.h"
#include "engine/io/Resources.h"

namespace game {
namespace {

/// Template lists by id over every PrefabConfig document under config/, later entries winning
/// as Initialize does; none when there is no such document.
std::optional<std::map<std::string, std::vector<std::string>>> ConfiguredTemplates() {
    std::optional<std::map<std::string, std::vector<std::string>>> templates;
    for (const std::string& name : engine::Resources::ListNames("config")) {
        auto text = engine::Resources::LoadText(name);
        if (!text) continue;
        auto doc = nlohmann::json::parse(*text, nullptr, false);
        if (!doc.is_object() || doc.value("type", nlohmann::json()) != "PrefabConfig") continue;
        DataFaults ignored(DataFaults::Mode::Collect); // the document's own faults are reported with it
        auto asset = ParseConfigAsset<PrefabConfig>(*text, name, ignored);
        if (!asset) continue;
        if (!templates) templates.emplace();
        for (const PrefabMap& entry : asset->prefabs) (*templates)[entry.id] = entry.prefabs;
    }
    return templates;
}

/// Reports each named id without a usable entry once per place (source and column or field).
class NamedTemplates {
public:
    NamedTemplates(const std::map<std::string, std::vector<std::string>>& templates, DataFaults& faults)
        : templates_(templates), faults_(faults) {}

    void InSheet(const std::string& sheet, const std::string& column, const std::string& id, const std::string& by) {
        Need({sheet, 0, column, "", ""}, id, by);
    }
    void InField(const std::string& source, const std::string& field, const std::string& id) {
        Need({source, 0, "", field, ""}, id, "");
    }
    void InCode(const std::string& id, const std::string& use) { Need({"the code", 0, "", "", ""}, id, use); }

private:
    void Need(DataFault where, const std::string& id, const std::string& by) {
        if (id.empty()) return; // nothing named: the column or field is optional
        auto it = templates_.find(id);
        if (it != templates_.end() && !it->second.empty()) return;
        if (!reported_.insert(where.source + "\n" + where.column + "\n" + where.field + "\n" + id).second) return;
        where.message = "the template id \"" + id + "\"" + (by.empty() ? "" : " (" + by + ")") +
                        (it == templates_.end() ? " has no PrefabConfig entry" : " has an empty PrefabConfig entry");
        faults_.Report(std::move(where));
    }

    const std::map<std::string, std::vector<std::string>>& templates_;
    DataFaults& faults_;
    std::set<std::string> reported_;
};

void SheetIds(const DataLoader& data, NamedTemplates& named) {
    for (const auto& kind : data.DinoData) {
        const DinoData& dino = kind.value;
        named.InSheet("DINOS", "prefab", dino.prefab, "the kind \"" + dino.id + "\"");
        if (!dino.prefab.empty())
            named.InSheet("DINOS", "prefab", TemplateIds::Enemy(dino.prefab),
                          "the wild form of the kind \"" + dino.id + "\"");
        named.InSheet("DINOS", "upgradesPrefab", dino.upgradesPrefab, "the kind \"" + dino.id + "\"");
    }
    for (const auto& spawn : data.DinoSpawnData)
        named.InSheet("DINO_SPAWNS", "prefab", spawn.value.Prefab, "the herd \"" + spawn.key + "\"");
    for (const auto& boss : data.BossData)
        for (size_t wave = 0; wave < boss.value.Waves.size(); ++wave)
            for (const auto& dino : boss.value.Waves[wave].Dinos)
                named.InSheet("BOSSES", "prefab", dino.Prefab,
                              "wave " + std::to_string(wave) + " of \"" + boss.key + "\"");
    for (const auto& tribe : data.EnemyTribeData)
        for (const auto& unit : tribe.value.Units)
            named.InSheet("ENEMY_TRIBES", "units", unit.Prefab, "a unit of \"" + tribe.key + "\"");
    for (const auto& item : data.ItemData) {
        named.InSheet("ITEM_DATA", "producePrefab", item.value.producePrefab, "the item \"" + item.key + "\"");
        named.InSheet("ITEM_DATA", "harvestPrefab", item.value.harvestPrefab, "the item \"" + item.key + "\"");
    }
    for (const auto& building : data.BuildingUpgradeData)
        for (const auto& level : building.value)
            named.InSheet("BUILDING_UPGRADE", "unitPrefab", level.unitPrefab,
                          "level " + std::to_string(level.level) + " of \"" + building.key + "\"");
    // A worker kind is made from the template of its own id.
    for (const auto& worker : data.WorkerData) named.InSheet("WORKERS", "id", worker.key, "a worker kind");
}

void ConfigIds(const GameConfig& config, NamedTemplates& named) {
    const std::string source(GameConfig::kResourceName);
    auto list = [&](const std::string& field, const std::vector<std::string>& ids) {
        for (size_t i = 0; i < ids.size(); ++i) named.InField(source, field + "[" + std::to_string(i) + "]", ids[i]);
    };
    named.InField(source, "PlayerMountedPrefab", config.PlayerMountedPrefab);
    named.InField(source, "PlayerNotMountedPrefab", config.PlayerNotMountedPrefab);
    named.InField(source, "ArrowIndicatorPrefab", config.ArrowIndicatorPrefab);
    named.InField(source, "ExpeditionBotController", config.ExpeditionBotController);
    named.InField(source, "RVBoostAttackPrefab", config.RVBoostAttackPrefab);
    named.InField(source, "RVBoostHarvestPrefab", config.RVBoostHarvestPrefab);
    for (size_t i = 0; i < config.ChestSpawnParameters.size(); ++i)
        named.InField(source, "ChestSpawnParameters[" + std::to_string(i) + "].Prefab",
                      config.ChestSpawnParameters[i].Prefab);
    list("Bodies", config.Bodies);
    list("Hairs", config.Hairs);
    list("Heads", config.Heads);
}

} // namespace

void CheckNamedTemplates(const DataLoader& data, const GameConfig& config, DataFaults& faults) {
    auto templates = ConfiguredTemplates();
    if (!templates) {
        faults.Report({"config", 0, "", "", "no PrefabConfig asset: no template id can be found"});
        return;
    }
    NamedTemplates named(*templates, faults);
    SheetIds(data, named);
    ConfigIds(config, named);
    for (const auto& code : TemplateIds::CodeIds()) named.InCode(code.id, code.use);
}

} // namespace game
