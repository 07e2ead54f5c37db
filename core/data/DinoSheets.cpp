// The dinosaur sheets: kinds, their growth stages and upgrades, and the wild
// groups of the camp world.
#include "core/data/DataLoader.h"
#include "core/data/GameUtils.h"
#include "core/data/SheetRow.h"
#include "engine/util/Debug.h"

namespace game {
namespace {

// ReadStageStats pairs these two lists by position, so the stat in "stat2" takes its amount from
// "value2".
constexpr const char* kStatColumns[] = {"stat1", "stat2", "stat3"};
constexpr const char* kValueColumns[] = {"value1", "value2", "value3"};

/// A stage's stats: read up to the first empty stat cell, three at most.
std::vector<PlayerStatMap> ReadStageStats(const SheetRow& row) {
    std::vector<PlayerStatMap> stats;
    for (size_t n = 0; n < 3; ++n) {
        if (!row.table().HasColumn(kStatColumns[n])) {
            row.Text(kStatColumns[n]); // reports the missing column
            break;
        }
        // Stops instead of skipping: if stat1 and stat3 are filled but stat2 is empty, only stat1
        // is read.
        if (!row.Has(kStatColumns[n])) break;
        stats.push_back({row.Enum<PlayerStat>(kStatColumns[n]), row.Float(kValueColumns[n])});
    }
    return stats;
}

} // namespace

// Joins three sheets by id. Stages and upgrades are gathered into local tables first, because a
// kind's record is completed while its DINOS row is read. Rows whose id matches no kind disappear
// with those local tables.
void DataLoader::LoadDinoData() {
    DataTable<std::string, std::vector<DinoStageData>> stages;
    ForEachRow("DINO_STAGES", [&](const SheetRow& row) {
        DinoStageData stage;
        stage.stackCost = row.OptionalInt("stackCost");
        stage.duration = row.OptionalInt("duration");
        stage.stats = ReadStageStats(row);
        // GetOrAdd starts a list at an id's first row and later rows append to it, so sheet order
        // decides the index that GetStage uses. Rows of one id need not be adjacent.
        stages.GetOrAdd(row.RequiredText("id")).push_back(std::move(stage));
    });

    DataTable<std::string, std::vector<DinoUpgradeData>> upgrades;
    ForEachRow("DINO_UPGRADES", [&](const SheetRow& row) {
        DinoUpgradeData upgrade;
        upgrade.stackCost = row.Int("stackCost");
        upgrade.stat = {row.Enum<PlayerStat>("stat"), row.Float("value")};
        upgrades.GetOrAdd(row.RequiredText("id")).push_back(upgrade);
    });

    ForEachRow("DINOS", [&](const SheetRow& row) {
        // The qualification is needed: inside DataLoader the plain name DinoData means the table
        // member, not the record type.
        game::DinoData dino;
        dino.id = row.RequiredText("id");
        dino.cameraSize = row.Float("cameraSize");
        dino.prefab = row.RequiredText("prefab");
        dino.upgradesPrefab = row.RequiredText("upgradesPrefab");
        dino.adultGrowthIap = row.Text("adultGrowthIap");
        dino.canHuntInMap = row.OptionalBool("canHuntInMap");
        // Lenient on purpose: a cell that names no rarity leaves the kind Common.
        dino.rarity = ParseEnum<Rarity>(row.OptionalText("rarity")).value_or(Rarity::Common);

        // A kind without stages or upgrades is logged, not reported to faults_, so it is still
        // added and loading goes on. Its GetStage and GetLastStage then return null.
        if (const auto* list = stages.Find(dino.id))
            dino.stages = *list;
        else
            engine::Debug::LogError("Dino " + dino.id + " does not have defined stages!");
        if (const auto* list = upgrades.Find(dino.id))
            dino.upgrades = *list;
        else
            engine::Debug::LogError("Dino " + dino.id + " does not have defined upgrades!");
        // Has to follow the copying of stages and upgrades, since the power is worked out from
        // this record, which isn't in the table yet. Without stages basePower stays 0.
        if (!dino.stages.empty()) dino.basePower = GameUtils::GetBaseDinoPower(&dino);

        // The id is copied out first, because moving `dino` into the call may leave dino.id empty.
        std::string id = dino.id;
        AddKeyed(DinoData, row, "id", id, std::move(dino));
    });
}

// Each row makes one complete record without joining another sheet; EggDinoId is kept as text and
// not looked up in DinoData here.
void DataLoader::LoadDinoSpawns() {
    ForEachRow("DINO_SPAWNS", [&](const SheetRow& row) {
        game::DinoSpawnData spawn;
        spawn.Id = row.RequiredText("id");
        spawn.Prefab = row.RequiredText("prefab");
        spawn.DifficultyMultiplier = row.OptionalFloat("diffMult");
        spawn.EggDinoId = row.Text("eggDinoId");
        spawn.FreeChance = row.OptionalFloat("freeChance");
        spawn.AggroDistance = row.OptionalFloat("aggroDistance");
        spawn.ActivationDistance = row.OptionalFloat("activationDistance");
        spawn.UnlockLevel = row.OptionalInt("unlockLevel");
        spawn.EggCount = row.OptionalInt("eggCount");
        spawn.UnlockDialogId = row.Text("unlockDialog");
        spawn.IsRespawnable = row.Bool("respawns");
        spawn.MinDinos = row.Int("minDinos");
        spawn.MaxDinos = row.Int("maxDinos");
        spawn.RespawnTimer = row.Int("respawnTimer");
        spawn.ChanceToAttack = row.Float("chanceToAttack");
        spawn.MeatPerDino = row.Int("meatPerDino");
        spawn.XpPerDino = row.Int("xpPerDino");
        spawn.GroupClearReward = {row.RequiredText("rewardId"), row.Int("rewardAmount")};
        // Copied before the move for the same reason as in LoadDinoData.
        std::string id = spawn.Id;
        AddKeyed(DinoSpawnData, row, "id", id, std::move(spawn));
    });
}

} // namespace game
