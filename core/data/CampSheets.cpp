// The camp sheets: items, workers, building levels with their worker slots,
// player levels, paid stat levels, the upgrade tree, tasks and tribe tasks.
#include "core/data/DataLoader.h"
#include "core/data/SheetRow.h"

namespace game {

void DataLoader::LoadItemData() {
    ForEachRow("ITEM_DATA", [&](const SheetRow& row) {
        game::ItemData item;
        item.id = row.RequiredText("id");
        item.image = row.Text("image");
        item.producePrefab = row.Text("producePrefab");
        item.harvestPrefab = row.Text("harvestPrefab");
        item.showOnHUD = row.OptionalBool("showOnHUD");
        // Copied before the record is moved in the call below, as the key must outlive the move.
        std::string id = item.id;
        AddKeyed(ItemData, row, "id", id, std::move(item));
    });
}

void DataLoader::LoadWorkerData() {
    ForEachRow("WORKERS", [&](const SheetRow& row) {
        game::WorkerData worker;
        worker.id = row.RequiredText("id");
        worker.icon = row.Text("icon");
        worker.harvestCarry = row.Int("harvestCarry");
        worker.movementSpeed = row.Float("movementSpeed");
        worker.harvestSpeed = row.Float("harvestSpeed");
        std::string id = worker.id;
        AddKeyed(WorkerData, row, "id", id, std::move(worker));
    });
}

void DataLoader::LoadBuildingUpgradeData() {
    ForEachRow("BUILDING_UPGRADE", [&](const SheetRow& row) {
        game::BuildingUpgradeData level;
        level.level = row.Int("level");
        level.id = row.RequiredText("id");
        // Stores a localisation key rather than the shown text: a name cell of Farm becomes
        // Buildings.Farm.
        level.name = "Buildings." + row.RequiredText("name");
        level.harvestId = row.Text("harvestId");
        level.unitPrefab = row.Text("unitPrefab");
        level.xp = row.OptionalInt("xp");
        level.unitCount = row.OptionalInt("unitCount");
        level.stackMaxSize = row.OptionalInt("stackMaxSize");
        level.minPlayerLevel = row.OptionalInt("minPlayerLevel");
        level.unlockLevel = row.OptionalInt("unlockLevel");
        level.upgradeTime = row.OptionalInt("upgradeTime");
        row.List("rewards", [&](std::string_view cell) { FillRewardList(cell, level.rewards); });
        // Orders use the reward grammar, so wood:20-stone:5 gives two lines with targets 20 and 5,
        // both starting at a current amount of 0.
        row.List("order", [&](std::string_view cell) {
            std::vector<RewardMap> lines;
            FillRewardList(cell, lines);
            for (auto& line : lines)
                level.orders.push_back({std::move(line.id), line.amount, 0});
        });
        // No copy of the id is needed here: std::move is only a cast, and the record is really
        // moved inside push_back, after GetOrAdd has used level.id. Levels stay in the order in
        // which their rows are read.
        BuildingUpgradeData.GetOrAdd(level.id).push_back(std::move(level));
    });

    // Worker slots follow the steps of unitCount from one level to the next.
    for (const auto& building : BuildingUpgradeData) {
        // This pass runs after all rows are read, because a slot depends on the difference between
        // neighbouring levels. It walks the levels as stored, so the sheet must list a building's
        // levels in ascending order.
        game::BuildingSlotData slots{building.key, {}};
        int32_t running = 0;
        for (const auto& level : building.value) {
            // Only a change in unitCount matters. Counts of 1, 1 and 3 at levels 1, 2 and 3 give
            // slot 0 at level 1, nothing at level 2, and slots 1 and 2 at level 3.
            if (level.unitCount == running) continue;
            for (int32_t added = 0; added < level.unitCount - running; ++added) {
                // The current size is the next free index, which keeps the slots numbered from 0
                // without gaps. It is read before the insertion below, which changes the size.
                auto index = static_cast<int32_t>(slots.SlotData.size());
                slots.SlotData[index] = {index, level.level, 0};
            }
            running = level.unitCount;
        }
        // A building that never has workers gets no entry at all, so code that looks up
        // BuildingSlotData must expect a missing key.
        if (!slots.SlotData.empty()) BuildingSlotData.Add(building.key, std::move(slots));
    }
}

void DataLoader::LoadLevelXPData() {
    ForEachRow("LEVEL_XP", [&](const SheetRow& row) {
        game::LevelXPData level;
        level.level = row.Int("level");
        level.xpThreshold = row.Int("xpThreshold");
        level.expandCircleBy = row.Float("expandCircleBy");
        level.resourceTimeRegeMult = row.Float("resourceTimeRegeMult");
        level.chestProduceSpawnCount = row.Int("chestProduceSpawnCount");
        level.expeditionDifficultyMult = row.Float("expeditionDifficultyMult");
        level.exchangeResourceAmount = row.Int("exchangeResourceAmount");
        level.unlockDinoId = row.Text("unlockDinoId");
        level.invasionDifficulty = row.OptionalFloat("invasionDifficulty");
        level.invasionCooldown = row.OptionalInt("invasionCooldown");
        level.invasionDinoId = row.Text("invasionDinoId");
        level.invasionBlocks = row.OptionalBool("invasionBlocks");
        level.MeatMultiplier = row.Int("meatMult");
        // Appended in row order and not keyed by level, so a record's position follows the sheet
        // and need not equal its level field.
        LevelXPData.push_back(std::move(level));
    });
}

void DataLoader::LoadPlayerUpgrades() {
    ForEachRow("PLAYER_UPGRADES", [&](const SheetRow& row) {
        game::PlayerUpgrade upgrade;
        upgrade.level = row.Int("level");
        upgrade.cost = row.Int("cost");
        upgrade.harvestRadiusPerc = row.Float("harvestRadiusPerc");
        upgrade.harvestSpeedPerc = row.Float("harvestSpeedPerc");
        upgrade.movementSpeedPerc = row.Float("movementSpeedPerc");
        upgrade.attackSpeedPerc = row.Float("attackSpeedPerc");
        upgrade.damage = row.Int("damage");
        upgrade.hp = row.Int("hp");
        // The record is passed without a move, so its own level can serve as the key in the same
        // call.
        AddKeyed(PlayerUpgradeData, row, "level", upgrade.level, upgrade);
    });
}

void DataLoader::LoadUpgradeTree() {
    ForEachRow("UPGRADE_TREE", [&](const SheetRow& row) {
        game::UpgradeTreeData node;
        node.Id = row.RequiredText("id");
        node.CostItem = row.RequiredText("costItem");
        node.CostAmount = row.Int("costAmount");
        node.Stat = row.Enum<UpgradeTreeStat>("stat");
        node.Value = row.Float("value");
        node.Levels = row.Int("levels");
        std::string id = node.Id;
        // Keyed by node id; the stat is not the key, so several nodes may raise the same stat.
        AddKeyed(UpgradeTreeData, row, "id", id, std::move(node));
    });
}

void DataLoader::LoadTaskData() {
    ForEachRow("TASKS", [&](const SheetRow& row) {
        game::TaskData task;
        task.Type = row.Enum<TaskType>("type");
        task.Amount = row.Int("amount");
        task.Parameter = row.NullableText("parameter");
        task.XpReward = row.Int("xpValue");
        // Groups the templates by player level: the level cell picks the list and is not stored in
        // the task, and several rows may share one level.
        TaskData[row.Int("level")].push_back(std::move(task));
    });
}

void DataLoader::LoadTribeTaskData() {
    ForEachRow("TRIBE_TASKS", [&](const SheetRow& row) {
        game::TribeTaskData step;
        std::string tribe = row.RequiredText("tribe");
        step.TaskType = row.Enum<TribeTaskType>("taskType");
        step.Objective = row.RequiredText("objective");
        step.Amount = row.Int("amount");
        // Defaults to 1, the neutral factor, where 0 would cancel whatever is multiplied by it.
        step.Multiplier = row.OptionalFloat("multiplier", 1.0f);
        // Uses the strict grammar, so a bad piece is an error instead of being skipped:
        // meat:20-bone throws here, while FillRewardList would keep the meat and drop the rest.
        row.List("reward", [&](std::string_view cell) { step.Rewards = ParseStrictRewardList(cell); });
        // Steps are appended in row order, which makes the sheet's order the order of the tribe's
        // chain.
        TribeTaskData.GetOrAdd(tribe).push_back(std::move(step));
    });
}

} // namespace game
