#pragma once
// The one owner of every game data table. Created on first use, it loads all
// sheets and the localisation table in its constructor; the rest of the game
// reads game data only through its getters.
#include <array>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/Singleton.h"
#include "core/data/AdventureRecords.h"
#include "core/data/CampRecords.h"
#include "core/data/DataError.h"
#include "core/data/DataTable.h"
#include "core/data/DinoRecords.h"
#include "engine/util/Format.h"

namespace game {

class SheetRow;

/// Arguments of a localised text ({0}, {1}, ...); see MakeLocArgs.
using LocArgs = std::span<const engine::FormatArg>;

/// The arguments of a localised text: `auto args = MakeLocArgs(amount, objective);`.
template <class... Args> std::array<engine::FormatArg, sizeof...(Args)> MakeLocArgs(const Args&... args) {
    return {engine::detail::MakeFormatArg(args)...};
}

class DataLoader : public Singleton<DataLoader> {
public:
    static constexpr std::string_view DATA_PATH = "Data/{0}/{1}";
    static constexpr std::string_view DATA_ROOT_PATH = "Data/{0}";
    static constexpr std::string_view locDataPath = "Data/Localization/{0}";
    /// The folder that holds every sheet; a remote folder may hold only some.
    static constexpr std::string_view kDefaultSheetPath = "Game_Data";

    /// Loads everything from the folder named by the remote value "sheet_path".
    /// Broken sheets throw DataError.
    DataLoader();
    /// Loads everything from the folder `sheetPath`.
    explicit DataLoader(std::string sheetPath);
    /// Loads everything, reporting every fault to `faults` (the data check).
    DataLoader(std::string sheetPath, DataFaults& faults);
    DataLoader(const DataLoader&) = delete;
    DataLoader& operator=(const DataLoader&) = delete;

    // Tables, filled at construction and only read afterwards (except the
    // localisation table, reloaded on a change of language).
    std::map<int32_t, game::DynamicRVData> DynamicRVData;
    DataTable<std::string, game::SpecialOfferData> SpecialOfferData;
    std::vector<game::StoreData> StoreData;
    DataTable<std::string, game::DinoData> DinoData;
    std::map<int32_t, game::PlayerUpgrade> PlayerUpgradeData;
    std::vector<game::BattlePassLevel> BattlePassData;
    DataTable<std::string, game::UpgradeTreeData> UpgradeTreeData;
    DataTable<std::string, game::DinoSpawnData> DinoSpawnData;
    std::map<int32_t, std::vector<game::TaskData>> TaskData;
    DataTable<std::string, std::vector<game::TribeTaskData>> TribeTaskData;
    DataTable<std::string, game::BossData> BossData;
    DataTable<std::string, game::EnemyTribeData> EnemyTribeData;
    std::string sheetPath;
    std::unordered_map<std::string, std::string, TextHash, std::equal_to<>> LocalizationData;
    std::vector<game::LevelXPData> LevelXPData;
    DataTable<std::string, game::ItemData> ItemData;
    DataTable<std::string, game::WorkerData> WorkerData;
    DataTable<std::string, std::vector<game::BuildingUpgradeData>> BuildingUpgradeData;
    DataTable<std::string, game::BuildingSlotData> BuildingSlotData;

    // Packaged text.
    /// The sheet's text from the chosen folder, else from "Game_Data"; none
    /// when neither has it.
    std::optional<std::string> LoadFileData(std::string_view filename) const;
    /// The text of "Data/<filename>", else of "Data/<fallbackFileName>" when
    /// that is not empty, else the empty text.
    std::string LoadFileDataAtRoot(std::string_view filename, std::string_view fallbackFileName) const;

    // Dinosaurs.
    const game::DinoData* GetDinoData(std::string_view id) const;
    /// Every kind of that rarity (and matching `predicate` when given), in sheet order.
    std::vector<const game::DinoData*>
    GetDinoRarity(Rarity rarity, const std::function<bool(const game::DinoData&)>& predicate = {}) const;
    const game::DinoSpawnData* GetDinoSpawn(std::string_view id) const;

    // Camp.
    const game::ItemData* GetItemData(std::string_view id) const;
    const game::WorkerData* GetWorkerData(std::string_view id) const;
    bool TryGetWorkerData(std::string_view id, const game::WorkerData*& data) const;
    /// A worker kind drawn uniformly; null when the table is empty.
    const game::WorkerData* GetRandomWorkerData() const;
    const game::UpgradeTreeData* GetUpgradeTreeData(std::string_view id) const;
    const game::BuildingSlotData* GetBuildingSlotData(std::string_view id) const;
    /// The first row of that level, or null.
    const game::LevelXPData* GetLevelXPData(int32_t level) const;
    /// Player level to dinosaur id of the levels that unlock one, counting only
    /// those levels: the ones at positions startIndex (included) to endIndex (excluded).
    std::map<int32_t, std::string> GetAllDinoUnlockFromLevels(int32_t startIndex, int32_t endIndex) const;
    /// The row of the level clamped into the table, or null (also for an empty table).
    const game::PlayerUpgrade* GetPlayerUpgrade(int32_t level) const;
    bool IsPlayerUpgradeMax(int32_t level) const;
    /// The building's levels in sheet order; empty for an unknown building.
    const std::vector<game::BuildingUpgradeData>& GetBuildingUpgradeData(std::string_view id) const;
    /// The building's first row of that level; else its last row when
    /// `returnLastIfNull` (null for a building without rows); else null.
    const game::BuildingUpgradeData* GetBuildingUpgradeData(std::string_view id, int32_t level,
                                                            bool returnLastIfNull) const;
    /// The tasks queued at that player level, or null.
    const std::vector<game::TaskData>* GetTasksForLevel(int32_t level) const;
    const std::vector<game::TribeTaskData>* GetTribeTasks(std::string_view id) const;
    /// The step at index, or null for an unknown tribe or an index outside the chain.
    const game::TribeTaskData* GetTribeTask(std::string_view id, int32_t index) const;
    /// Task `index` of a chain (nullptr: no chain, or no such task).
    static const game::TribeTaskData* TaskAt(const std::vector<game::TribeTaskData>* tasks, int32_t index);

    // Adventure and store.
    const game::BossData* GetBossData(std::string_view id) const;
    const game::EnemyTribeData* GetEnemyTribeData(std::string_view id) const;
    const game::SpecialOfferData* GetSpecialOfferData(std::string_view id) const;
    const game::DynamicRVData* GetDynamicRVData(int32_t level) const;
    /// The first pack variant of that id in sheet order, or null.
    const game::StoreData* GetStoreData(std::string_view packId) const;
    std::vector<const game::StoreData*> GetAllStoreData(std::string_view packId) const;
    /// The level at index clamped into the pass; null for an empty pass.
    const game::BattlePassLevel* GetBattlePassLevel(int32_t index) const;

    // Localisation.
    /// Loads the current language's table again (after a change of language).
    void ReloadLocalizationData();
    /// The text of key; false (and a warning) when the key is missing.
    bool TryGetLocalized(std::string_view key, std::string& value) const;
    /// The same, formatted with args on success.
    bool TryGetLocalized(std::string_view key, std::string& value, const LocArgs& args) const;
    /// The text of key, or the key itself when missing.
    std::string GetLocalized(std::string_view key) const;
    std::string GetLocalized(std::string_view key, const LocArgs& args) const;
    /// The position of the first language of that code in GameConfig.Languages, or 0.
    int32_t GetLanguageDefinitionIndexByCode(std::string_view code) const;

private:
    void LoadData();
    void LoadGameData();
    void LoadLocalizationData();
    void LoadIdleArcade();

    void LoadDynamicRVData();
    void LoadSpecialOffers();
    void LoadStoreData();
    void LoadDinoData();
    void LoadPlayerUpgrades();
    void LoadBattlePass();
    void LoadUpgradeTree();
    void LoadDinoSpawns();
    void LoadTaskData();
    void LoadTribeTaskData();
    void LoadBossData();
    void LoadEnemyTribeData();
    void LoadLevelXPData();
    void LoadItemData();
    void LoadWorkerData();
    void LoadBuildingUpgradeData();

    /// LoadFileData; when the text is none because a sheet is there but cannot be read
    /// (not a file, too large), *unreadable says why, naming the file.
    std::optional<std::string> LoadSheetText(std::string_view filename, std::string* unreadable) const;
    /// Reads the sheet (a missing one is a fault) and calls `row` for each data row.
    void ForEachRow(std::string_view sheet, const std::function<void(const SheetRow&)>& row);

    DataFaults ownFaults_{DataFaults::Mode::Throw};
    DataFaults& faults_;
};

} // namespace game
