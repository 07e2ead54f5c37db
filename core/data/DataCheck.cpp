#include "core/data/DataCheck.h"

#include <algorithm>
#include <set>
#include <utility>

#include <nlohmann/json.hpp>

#include "core/boot/BootLoader.h"
#include "core/config/ConfigAssets.h"
#include "core/config/GameConfig.h"
#include "core/data/ContentChecks.h"
#include "core/data/DataLoader.h"
#include "core/localization/LocalizationFiles.h"
#include "core/localization/LocalizationKeys.h"
#include "engine/io/Resources.h"
#include "core/ScriptableAssets.h"
#include "core/boot/GameLayers.h"
#include "engine/scene/Prefabs.h"
#include "engine/scene/SceneDocuments.h"

namespace game {
namespace {

/// The keys of a language with a text, read from the packaged files.
std::set<std::string> LanguageKeys(std::string_view code, DataFaults& faults) {
    std::set<std::string> keys;
    const std::string keyResource = LocalizationFiles::KeyResource();
    const std::string resource = LocalizationFiles::LanguageResource(code);
    auto names = LocalizationFiles::ReadEntries(keyResource);
    auto texts = LocalizationFiles::ReadEntries(resource);
    if (!names) faults.Report({keyResource, 0, "", "", "the key file is missing"});
    if (!texts) faults.Report({resource, 0, "", "", "the file of the language \"" + std::string(code) + "\" is missing"});
    if (!names || !texts) return keys;
    for (size_t i = 0; i < names->size() && i < texts->size(); ++i)
        keys.insert((*names)[i]);
    return keys;
}

/// What the game relies on beyond the grammar: fixed ids, complete kinds, texts for keys.
void CheckContentRules(const DataLoader& data, const GameConfig& config, DataFaults& faults) {
    auto fault = [&faults](std::string source, std::string message) {
        faults.Report({std::move(source), 0, "", "", std::move(message)});
    };
    if (!data.GetDinoData(GameConfig::DefaultDino))
        fault("DINOS", "the starter kind \"" + std::string(GameConfig::DefaultDino) + "\" is missing");
    for (const auto& entry : data.DinoData) {
        if (entry.value.stages.empty()) fault("DINO_STAGES", "the kind \"" + entry.key + "\" has no stages");
        if (entry.value.upgrades.empty())
            fault("DINO_UPGRADES", "the kind \"" + entry.key + "\" has no upgrades");
    }
    for (const auto& rarity : EnumNames<Rarity>::Entries())
        if (data.GetDinoRarity(rarity.value).empty())
            fault("DINOS",
                  "no kind is " + std::string(rarity.name) + " (arena bots draw one of every rarity)");
    for (std::string_view item : {GameConfig::HCItemId, GameConfig::MeatItemId, GameConfig::Bone0ItemId,
                                  GameConfig::Bone1ItemId, GameConfig::TrophyId})
        if (!data.GetItemData(item)) fault("ITEM_DATA", "the item \"" + std::string(item) + "\" is missing");
    for (const auto& item : config.ExchangeableResources)
        if (!data.GetItemData(item))
            fault("ITEM_DATA", "the exchangeable resource \"" + item + "\" is missing");
    if (data.BattlePassData.empty()) fault("BATTLE_PASS", "the pass has no level");
    // A gacha's tier cycle wraps by its last tier's opening count: a negative one never ends.
    for (const auto& pack : data.StoreData)
        if (pack.openCount < 0)
            fault("STORE", "the pack \"" + pack.packId + "\" has a negative openCount (" +
                               std::to_string(pack.openCount) + ")");
    // A choice chest that can roll nothing else rolls again from the whole list, so each list
    // needs an offer every player can take for free.
    for (const auto& [name, list] : {std::pair{"FirstChestDrops", &config.FirstChestDrops},
                                     std::pair{"PossibleChestDrops", &config.PossibleChestDrops}}) {
        const bool plain = std::any_of(list->begin(), list->end(), [](const ChestChoiceReward& row) {
            return row.PurchaseMethod == PurchaseMethod::Free && !row.VIPOnly && row.ChoiceReward.id != "dino" &&
                   row.ChoiceReward.id != "worker";
        });
        if (!plain)
            fault("config/GameConfig", std::string("the offer list ") + name +
                                           " has no free offer of neither \"dino\" nor \"worker\" for every player");
    }
    for (const auto* list : {&config.FirstChestDrops, &config.PossibleChestDrops})
    for (const auto& row : *list) {
        const std::string fallback = row.VipIdFallback.value_or("");
        if (fallback.empty()) continue;
        if (std::none_of(config.PossibleChestDrops.begin(), config.PossibleChestDrops.end(),
                         [&](const ChestChoiceReward& other) { return other.Id == fallback; }))
            fault("config/GameConfig", "the offer \"" + row.Id.value_or("") + "\" falls back to \"" + fallback +
                                           "\", no row of PossibleChestDrops");
    }
    // The review prompt repeats every interval levels after the first: below 1 it comes only once.
    if (config.AppRatingLevelInterval < 1)
        fault("config/GameConfig", "field \"AppRatingLevelInterval\" is " +
                                       std::to_string(config.AppRatingLevelInterval) +
                                       ": the review prompt repeats every 1 level or more (below 1 it comes only at "
                                       "AppRatingAtLevel)");

    // The arena pays by place and the leaderboard's egg by final place: an empty table pays nothing.
    if (config.MultiplayerRankRewards.empty())
        fault("config/GameConfig", "field \"MultiplayerRankRewards\" is empty: the arena pays each place from it "
                                   "(one entry or more)");
    // A period of no length ends as it starts: every opening of the leaderboard would pay an egg.
    if (config.LeaderboardDuration <= 0)
        fault("config/GameConfig", "field \"LeaderboardDuration\" is " + std::to_string(config.LeaderboardDuration) +
                                       ": each period ends as it starts and every opening of the leaderboard pays "
                                       "an egg (1 second or more)");
    if (config.LeaderboardRankIndexEggRarityRewards.empty())
        fault("config/GameConfig", "field \"LeaderboardRankIndexEggRarityRewards\" is empty: the leaderboard's "
                                   "egg of each final place comes from it (one entry or more)");

    // The chest spawner takes a row, a gem chest or a free chest when the spawn count is a
    // multiple of these: 0 or less matches nothing, so such a row or chest never comes.
    for (size_t i = 0; i < config.ChestSpawnParameters.size(); ++i)
        if (config.ChestSpawnParameters[i].DropFrequency <= 0)
            fault("GameConfig", "ChestSpawnParameters[" + std::to_string(i) + "] (\"" +
                                    config.ChestSpawnParameters[i].Prefab + "\") has DropFrequency " +
                                    std::to_string(config.ChestSpawnParameters[i].DropFrequency) +
                                    ": it never drops (1 or more)");
    for (const auto& [name, every] : {std::pair<const char*, int32_t>{"HCChestEverySpawn", config.HCChestEverySpawn},
                                      {"HCChestEveryVIPSpawn", config.HCChestEveryVIPSpawn},
                                      {"FreeRVChestEverySpawn", config.FreeRVChestEverySpawn}})
        if (every <= 0)
            fault("GameConfig", std::string(name) + " is " + std::to_string(every) + ": it never matches (1 or more)");
    if (config.Languages.empty()) return;
    DataFaults ignored(DataFaults::Mode::Collect);
    auto english = LanguageKeys(config.Languages.front().Code, ignored);
    auto needKey = [&](const std::string& key, const std::string& why) {
        if (!english.count(key))
            fault("Data/Localization/LOCALIZATION_KEY", "no text for \"" + key + "\" (" + why + ")");
    };
    for (const auto& key : LocalizationKeys::CodeKeys())
        needKey(key, "used by the code");
    for (const auto& entry : data.DinoData)
        needKey(entry.value.name(), "the name of a kind in DINOS");
    std::set<std::string> buildings;
    for (const auto& building : data.BuildingUpgradeData)
        for (const auto& level : building.value)
            buildings.insert(level.name);
    for (const auto& name : buildings)
        needKey(name, "a building name in BUILDING_UPGRADE");
}

/// A template id an id table names, and where: the member below the entry ("prefabs[0]").
struct NamedTemplate {
    std::string member;
    std::string id;
};

/// The templates of a list member of an entry, as "<member>[j]".
std::vector<NamedTemplate> ListedTemplates(std::string_view member, const std::vector<std::string>& ids) {
    std::vector<NamedTemplate> named;
    for (size_t j = 0; j < ids.size(); ++j)
        named.push_back({std::string(member) + "[" + std::to_string(j) + "]", ids[j]});
    return named;
}

/// A fault naming the asset, the field and the id for each template id of the entries of
/// `field` that has no document under prefabs/.
template <class Entries, class Templates>
void CheckTemplateIds(const std::string& source, std::string_view field, const Entries& entries,
                      Templates templatesOf, DataFaults& faults) {
    for (size_t i = 0; i < entries.size(); ++i) {
        for (const NamedTemplate& named : templatesOf(entries[i])) {
            if (engine::Prefabs::Exists(named.id)) continue;
            faults.Report({source, 0, "", std::string(field) + "[" + std::to_string(i) + "]." + named.member,
                           "no template \"" + named.id + "\" (prefabs/" + named.id + ".json) for the id \"" +
                               entries[i].id + "\""});
        }
    }
}

/// The store products the code names by constant: the advert removals must be
/// non-consumable (owning them is what switches adverts off); no id may be listed twice.
void CheckProducts(const std::string& source, const IAPConfig& iap, DataFaults& faults) {
    for (std::string_view removal :
         {GameConfig::BasicNoAdsId, GameConfig::VIPNoAdsId, GameConfig::UpgradeVIPNoAdsId})
        if (!iap.IsNonConsumable(removal))
            faults.Report(
                {source, 0, "", "NonConsumables",
                 "the advert removal \"" + std::string(removal) + "\" is not a non-consumable product"});
    std::set<std::string> seen;
    bool repeatedUpgrade = false;
    for (const std::string& id : iap.ProductIds()) {
        if (!seen.insert(id).second)
            faults.Report({source, 0, "", "", "the product \"" + id + "\" is listed twice"});
        repeatedUpgrade = repeatedUpgrade || id == GameConfig::RepeatedUpgradeVIPNoAdsId;
    }
    if (!repeatedUpgrade)
        faults.Report(
            {source, 0, "", "Consumables",
             "the product \"" + std::string(GameConfig::RepeatedUpgradeVIPNoAdsId) + "\" is missing"});
}

/// Every document under config/ whose type this layer reads (the perks are read with GameConfig),
/// and the templates the id tables name.
void CheckConfigDocuments(DataFaults& faults) {
    for (const std::string& name : engine::Resources::ListNames("config")) {
        if (name == GameConfig::kResourceName) continue;
        auto text = engine::Resources::LoadText(name);
        if (!text) continue;
        auto doc = nlohmann::json::parse(*text, nullptr, false);
        std::string type = doc.is_object() && doc.contains("type") && doc["type"].is_string()
                               ? doc["type"].get<std::string>()
                               : "";
        if (type == "PrefabConfig") {
            if (auto asset = ParseConfigAsset<PrefabConfig>(*text, name, faults))
                CheckTemplateIds(
                    name, "prefabs", asset->prefabs,
                    [](const PrefabMap& m) { return ListedTemplates("prefabs", m.prefabs); }, faults);
        } else if (type == "VFXConfig") {
            if (auto asset = ParseConfigAsset<VFXConfig>(*text, name, faults))
                CheckTemplateIds(
                    name, "map", asset->map,
                    [](const VFXMap& m) { return ListedTemplates("prefabs", m.prefabs); }, faults);
        } else if (type == "AudioConfig") {
            ParseConfigAsset<AudioConfig>(*text, name, faults);
        } else if (type == "ContextUIConfig") {
            if (auto asset = ParseConfigAsset<ContextUIConfig>(*text, name, faults))
                CheckTemplateIds(
                    name, "map", asset->map,
                    [](const ContextUIMap& m) {
                        return std::vector<NamedTemplate>{{"ContextUi", m.ContextUi}};
                    },
                    faults);
        } else if (type == "IAPConfig") {
            if (auto asset = ParseConfigAsset<IAPConfig>(*text, name, faults))
                CheckProducts(name, *asset, faults);
        } else if (doc.is_discarded()) {
            faults.Report({name, 0, "", "", "the document is not valid JSON"});
        }
    }
}

/// The scenes the code opens by name need their documents (the scenes' own fields that name
/// scenes are checked when the documents are read).
void CheckCodeScenes(DataFaults& faults) {
    for (std::string_view scene : {BootLoader::INTRO_SCENE, BootLoader::CAMP_SCENE})
        if (!engine::SceneDocuments::Exists(scene))
            faults.Report({"the code", 0, "", "",
                           "no scene \"" + std::string(scene) + "\" (scenes/" + std::string(scene) +
                               ".json) for the start-up's scene load"});
}

} // namespace

void RunCheckStep(std::string_view source, DataFaults& faults, const std::function<void()>& step) {
    try {
        step();
    } catch (const DataError& e) {
        faults.Report(e.fault());
    } catch (const std::exception& e) {
        faults.Report({std::string(source), 0, "", "", e.what()});
    }
}

int RunDataCheck(std::ostream& out, std::ostream& err) {
    DataFaults faults(DataFaults::Mode::Collect);
    std::shared_ptr<GameConfig> config;
    RunCheckStep(GameConfig::kResourceName, faults,
                 [&] { config = GameConfig::Load(GameConfig::kResourceName, faults); });
    if (!config) config = std::make_shared<GameConfig>();
    GameConfig::SetCurrent(config);
    // Scenes list the asset by id: they get this one, so a broken document is reported once.
    ScriptableAssets::Set(std::string(GameConfig::kAssetId), ScriptableAsset::Of(config));
    RunCheckStep("config", faults, [&] { CheckConfigDocuments(faults); });

    RunCheckStep("Data/Game_Data", faults, [&] {
        DataLoader data(std::string(DataLoader::kDefaultSheetPath), faults);
        for (const auto& language : config->Languages)
            LanguageKeys(language.Code, faults);
        CheckContentRules(data, *config, faults);
        CheckLanguageTables(*config, faults);
        CheckNamedTemplates(data, *config, faults);
    });
    RunCheckStep("scenes", faults, [&] {
        // Documents name the game's layers; the check may run before anything else named them.
        NameGameLayers();
        for (const std::string& fault : engine::SceneDocuments::CheckAll())
            faults.Report({"", 0, "", "", fault});
        CheckCodeScenes(faults);
    });
    GameConfig::ResetCurrent();

    for (const auto& fault : faults.All())
        err << fault.Text() << "\n";
    if (faults.Count() > faults.All().size())
        err << "(" << faults.Count() - faults.All().size() << " more faults not listed)\n";
    if (faults.Empty()) {
        out << "data check: the sheets, localisation files, configuration assets, scenes and templates are "
               "sound\n";
        return 0;
    }
    out << "data check: " << faults.Count() << " fault(s)\n";
    return 1;
}

} // namespace game
