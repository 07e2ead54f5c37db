/*
 * Fills the game's tables from CSV sheets and then answers look-ups on them. The constructors
 * settle the folder and the receiver of faults, then LoadData runs the load steps. A sheet passes
 * through ForEachRow: LoadSheetText finds its text, CSVReader parses it, and a callback turns each
 * row into a record. Problems with a sheet go to faults_, which is either the loader's own
 * throwing one or the caller's. Most getters return pointers into the tables, so these hold only
 * while the table is unchanged.
 */
#include "core/data/DataLoader.h"

#include <algorithm>

#include "core/data/CsvReader.h"
#include "core/data/SheetFolder.h"
#include "core/data/SheetRow.h"
#include "engine/io/Resources.h"
#include "engine/util/Random.h"

namespace game {
namespace {

// Joins with forward slashes, e.g. "Game_Data" and "TASKS" give "Data/Game_Data/TASKS"; no
// extension is added.
std::string SheetResource(std::string_view folder, std::string_view sheet) {
    return "Data/" + std::string(folder) + "/" + std::string(sheet);
}

/// The sheets the game cannot run without a row of: levels, buildings, tasks, items,
/// workers, the player's stat levels and the dinosaur kinds. The others may be empty.
constexpr std::string_view kSheetsWithRows[] = {"LEVEL_XP",        "TASKS", "BUILDING_UPGRADE", "ITEM_DATA",
                                                "WORKERS",         "DINOS", "DINO_STAGES",      "DINO_UPGRADES",
                                                "PLAYER_UPGRADES"};

// Names must match exactly, including case. ForEachRow asks this only once a sheet has turned out
// to have no rows.
bool NeedsRows(std::string_view sheet) {
    for (std::string_view needed : kSheetsWithRows)
        if (needed == sheet) return true;
    return false;
}

/// Packaged text as the game reads it: a byte-order mark is not part of the text.
std::string WithoutByteOrderMark(std::string text) {
    // The mark is three bytes at the very start; left in, they would become part of the first
    // header cell's text. Shorter texts pass through unchanged.
    if (text.size() >= 3 && text.compare(0, 3, "\xEF\xBB\xBF") == 0) text.erase(0, 3);
    return text;
}

} // namespace

// ownFaults_ is in throwing mode, so the first fault ends construction. It is declared before
// faults_ and thus already exists when the reference is bound.
DataLoader::DataLoader() : sheetPath(SheetFolder::FromRemote()), faults_(ownFaults_) {
    LoadData();
}

DataLoader::DataLoader(std::string path) : sheetPath(SheetFolder::Sanitize(path)), faults_(ownFaults_) {
    LoadData();
}

// Only a reference to the caller's object is kept, so it must live as long as the loader can still
// report to it.
DataLoader::DataLoader(std::string path, DataFaults& faults)
    : sheetPath(SheetFolder::Sanitize(path)), faults_(faults) {
    LoadData();
}

void DataLoader::LoadData() {
    // This has to come before the load steps: with an empty folder, the resource name would come
    // out as "Data//TASKS".
    if (sheetPath.empty()) sheetPath = std::string(kDefaultSheetPath);
    // The load steps, in their fixed order.
    LoadGameData();
    LoadLocalizationData();
    LoadIdleArcade();
}

void DataLoader::LoadGameData() {
    LoadDynamicRVData();
    LoadSpecialOffers();
    LoadStoreData();
    LoadDinoData();
    LoadPlayerUpgrades();
    LoadBattlePass();
    LoadUpgradeTree();
    LoadDinoSpawns();
    LoadTaskData();
    LoadTribeTaskData();
    LoadBossData();
    LoadEnemyTribeData();
}

void DataLoader::LoadIdleArcade() {
    LoadLevelXPData();
    LoadItemData();
    LoadWorkerData();
    LoadBuildingUpgradeData();
}

// Passing null drops the reason, so a caller can't tell an unreadable sheet from a missing one
// here; ForEachRow can.
std::optional<std::string> DataLoader::LoadFileData(std::string_view filename) const {
    return LoadSheetText(filename, nullptr);
}

// Tries the chosen folder, then the default one, sheet by sheet, so a partial folder overrides
// only the sheets it holds. If the first folder's sheet is unreadable but the default one loads,
// the text is returned and *unreadable is still set; it matters only when the result is none.
std::optional<std::string> DataLoader::LoadSheetText(std::string_view filename, std::string* unreadable) const {
    auto load = [&](std::string_view folder) {
        const std::string resource = SheetResource(folder, filename);
        std::string reason;
        auto text = engine::Resources::LoadText(resource, &reason);
        // A sheet that is there but cannot be read is named, not taken for a missing one.
        if (!text && unreadable && unreadable->empty() && engine::Resources::Exists(resource))
            *unreadable = std::move(reason);
        return text;
    };
    auto text = load(sheetPath);
    // The comparison avoids reading the same resource twice when the default folder was the chosen
    // one.
    if (!text && sheetPath != kDefaultSheetPath) text = load(kDefaultSheetPath);
    if (!text) return std::nullopt;
    return WithoutByteOrderMark(std::move(*text));
}

// Ignores sheetPath. A missing file and an empty one both give the empty text.
std::string DataLoader::LoadFileDataAtRoot(std::string_view filename,
                                           std::string_view fallbackFileName) const {
    auto text = engine::Resources::LoadText("Data/" + std::string(filename));
    if (!text && !fallbackFileName.empty())
        text = engine::Resources::LoadText("Data/" + std::string(fallbackFileName));
    return text ? WithoutByteOrderMark(std::move(*text)) : std::string();
}

// Calls `each` before returning, so the loaders' callbacks may capture local variables by
// reference.
void DataLoader::ForEachRow(std::string_view sheet, const std::function<void(const SheetRow&)>& each) {
    std::string unreadable;
    auto text = LoadSheetText(sheet, &unreadable);
    if (!text) {
        faults_.Report({std::string(sheet), 0, "", "",
                        !unreadable.empty() ? "the sheet cannot be read (" + unreadable + ")"
                                            : "the sheet is missing from Data/" + sheetPath +
                                                  (sheetPath != kDefaultSheetPath ? " and Data/Game_Data" : "")});
        // Reached only when the fault was collected, not thrown; the table then simply gets no
        // rows from this sheet.
        return;
    }
    CsvTable table = CSVReader::ReadTable(*text, faults_, sheet);
    if (table.rows.empty() && NeedsRows(sheet)) {
        // Tells a text without any content from one with column names only. A header of a single
        // empty cell counts as blank.
        const bool blank = table.header.empty() || (table.header.size() == 1 && table.header[0].empty());
        faults_.Report({std::string(sheet), 0, "", "",
                        blank ? "the sheet is empty (the game needs its rows)"
                              : "the sheet has a header and no rows (the game needs its rows)"});
    }
    for (const CsvRow& row : table.rows)
        each(SheetRow(sheet, table, row, faults_));
}

// Dinosaurs.

const game::DinoData* DataLoader::GetDinoData(std::string_view id) const {
    return DinoData.Find(id);
}

std::vector<const game::DinoData*>
DataLoader::GetDinoRarity(Rarity rarity, const std::function<bool(const game::DinoData&)>& predicate) const {
    std::vector<const game::DinoData*> kinds;
    // An empty std::function throws when called, so `predicate` is tested first. The pointers lead
    // into DinoData's own storage.
    for (const auto& entry : DinoData)
        if (entry.value.rarity == rarity && (!predicate || predicate(entry.value)))
            kinds.push_back(&entry.value);
    return kinds;
}

const game::DinoSpawnData* DataLoader::GetDinoSpawn(std::string_view id) const {
    return DinoSpawnData.Find(id);
}

// Camp.

const game::ItemData* DataLoader::GetItemData(std::string_view id) const {
    return ItemData.Find(id);
}

const game::WorkerData* DataLoader::GetWorkerData(std::string_view id) const {
    return WorkerData.Find(id);
}

bool DataLoader::TryGetWorkerData(std::string_view id, const game::WorkerData*& data) const {
    // `data` is overwritten even on a miss, so a caller's earlier pointer becomes null.
    data = WorkerData.Find(id);
    return data != nullptr;
}

const game::WorkerData* DataLoader::GetRandomWorkerData() const {
    // Returns before the draw, since an empty table has no index to pick.
    if (WorkerData.empty()) return nullptr;
    return &WorkerData.at(engine::Random::PickIndex(WorkerData.size())).value;
}

const game::UpgradeTreeData* DataLoader::GetUpgradeTreeData(std::string_view id) const {
    return UpgradeTreeData.Find(id);
}

const game::BuildingSlotData* DataLoader::GetBuildingSlotData(std::string_view id) const {
    return BuildingSlotData.Find(id);
}

const game::LevelXPData* DataLoader::GetLevelXPData(int32_t level) const {
    // Compares the level stored in the row, not its position, so the sheet may have gaps or start
    // at any level.
    for (const auto& row : LevelXPData)
        if (row.level == level) return &row;
    return nullptr;
}

// If unlocks stand at levels 2, 5 and 9, startIndex 1 and endIndex 3 give levels 5 and 9.
// Positions follow sheet order, while the returned map is sorted by level.
std::map<int32_t, std::string> DataLoader::GetAllDinoUnlockFromLevels(int32_t startIndex,
                                                                      int32_t endIndex) const {
    std::map<int32_t, std::string> unlocks;
    int32_t count = 0;
    for (const auto& row : LevelXPData) {
        if (row.unlockDinoId.empty()) continue;
        if (count >= startIndex && count < endIndex) unlocks[row.level] = row.unlockDinoId;
        // Counts rows outside the range too, as positions are relative to the whole sheet. Two
        // unlock rows of one level take two positions, but the later one replaces the earlier in
        // the map.
        ++count;
    }
    return unlocks;
}

const game::PlayerUpgrade* DataLoader::GetPlayerUpgrade(int32_t level) const {
    // With an empty table `last` would be -1, and std::clamp needs its lower bound not to exceed
    // the upper.
    if (PlayerUpgradeData.empty()) return nullptr;
    int32_t last = static_cast<int32_t>(PlayerUpgradeData.size()) - 1;
    // With 10 entries, -3 looks up key 0 and 50 looks up key 9. The bounds come from the entry
    // count, not the keys, so the look-up can still miss.
    auto it = PlayerUpgradeData.find(std::clamp(level, 0, last));
    return it == PlayerUpgradeData.end() ? nullptr : &it->second;
}

bool DataLoader::IsPlayerUpgradeMax(int32_t level) const {
    return level >= static_cast<int32_t>(PlayerUpgradeData.size());
}

const std::vector<game::BuildingUpgradeData>& DataLoader::GetBuildingUpgradeData(std::string_view id) const {
    // Static, because the function returns a reference that must outlive the call; all unknown
    // buildings share this one empty list.
    static const std::vector<game::BuildingUpgradeData> none;
    const auto* levels = BuildingUpgradeData.Find(id);
    return levels ? *levels : none;
}

const game::BuildingUpgradeData* DataLoader::GetBuildingUpgradeData(std::string_view id, int32_t level,
                                                                    bool returnLastIfNull) const {
    const auto& levels = GetBuildingUpgradeData(id);
    for (const auto& row : levels)
        if (row.level == level) return &row;
    // The last row stands in for any level not found, not just for one too high: with rows 1 to 3,
    // level 7 and level 0 both give row 3.
    if (returnLastIfNull && !levels.empty()) return &levels.back();
    return nullptr;
}

const std::vector<game::TaskData>* DataLoader::GetTasksForLevel(int32_t level) const {
    auto it = TaskData.find(level);
    return it == TaskData.end() ? nullptr : &it->second;
}

const std::vector<game::TribeTaskData>* DataLoader::GetTribeTasks(std::string_view id) const {
    return TribeTaskData.Find(id);
}

const game::TribeTaskData* DataLoader::GetTribeTask(std::string_view id, int32_t index) const {
    return TaskAt(GetTribeTasks(id), index);
}

// Accepts a null chain, so GetTribeTask can pass on the result of GetTribeTasks unchecked. An
// index outside the chain isn't clamped, unlike in GetBattlePassLevel.
const game::TribeTaskData* DataLoader::TaskAt(const std::vector<game::TribeTaskData>* tasks, int32_t index) {
    if (!tasks || index < 0 || static_cast<size_t>(index) >= tasks->size()) return nullptr;
    return &(*tasks)[static_cast<size_t>(index)];
}

// Adventure and store.

const game::BossData* DataLoader::GetBossData(std::string_view id) const {
    return BossData.Find(id);
}

const game::EnemyTribeData* DataLoader::GetEnemyTribeData(std::string_view id) const {
    return EnemyTribeData.Find(id);
}

const game::SpecialOfferData* DataLoader::GetSpecialOfferData(std::string_view id) const {
    return SpecialOfferData.Find(id);
}

const game::DynamicRVData* DataLoader::GetDynamicRVData(int32_t level) const {
    auto it = DynamicRVData.find(level);
    return it == DynamicRVData.end() ? nullptr : &it->second;
}

const game::StoreData* DataLoader::GetStoreData(std::string_view packId) const {
    for (const auto& pack : StoreData)
        if (pack.packId == packId) return &pack;
    return nullptr;
}

// Several rows may share a packId; this gives them all in sheet order, where GetStoreData stops at
// the first.
std::vector<const game::StoreData*> DataLoader::GetAllStoreData(std::string_view packId) const {
    std::vector<const game::StoreData*> packs;
    for (const auto& pack : StoreData)
        if (pack.packId == packId) packs.push_back(&pack);
    return packs;
}

const game::BattlePassLevel* DataLoader::GetBattlePassLevel(int32_t index) const {
    if (BattlePassData.empty()) return nullptr;
    int32_t last = static_cast<int32_t>(BattlePassData.size()) - 1;
    // With 30 levels, index 45 gives the one at 29 and index -1 the one at 0.
    return &BattlePassData[static_cast<size_t>(std::clamp(index, 0, last))];
}

} // namespace game
