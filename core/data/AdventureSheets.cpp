// The adventure and store sheets: bosses in waves, enemy tribes, the battle
// pass, shop packs, special offers and the rewarded-video tuning per level.
#include "core/data/DataLoader.h"
#include "core/data/SheetRow.h"

namespace game {
namespace {

/// The reward grammar, dropping entries whose amount is 0 or less.
void FillPositiveRewards(std::string_view cell, std::vector<RewardMap>& list) {
    // Parsed into a scratch list first, so the filter touches only this cell's entries and a cell
    // that throws half way adds nothing to the caller's list. For example meat:20-bone_0:0 appends
    // meat alone.
    std::vector<RewardMap> all;
    FillRewardList(cell, all);
    for (auto& entry : all)
        if (entry.amount > 0) list.push_back(std::move(entry));
}

} // namespace

// Each row describes one spawn, and rows that share an id build up the same boss, so its waves and
// spawns can be spread over several rows in any order.
void DataLoader::LoadBossData() {
    ForEachRow("BOSSES", [&](const SheetRow& row) {
        std::string id = row.RequiredText("id");
        // The game:: qualifier is needed because inside DataLoader the plain name BossData means
        // the container member, not the record type.
        game::BossData& boss = BossData.GetOrAdd(id);
        boss.Id = id;
        // A row without a positive unlock level keeps what an earlier row of the boss set; a later
        // positive value replaces it.
        if (int32_t unlock = row.OptionalInt("unlockLevel"); unlock > 0) boss.UnlockLevel = unlock;
        int32_t wave = row.Int("wave");
        BossWaveDinoSpawnData spawn;
        spawn.Count = row.Int("count");
        spawn.Prefab = row.RequiredText("prefab");
        spawn.HpMult = row.Float("hpMult");
        spawn.DmgMult = row.Float("dmgMult");
        // Must come before the cast to size_t below, where -1 would turn into a huge number and
        // the loop would keep adding waves until memory ran out.
        if (wave < 0) return row.Fault("wave", "the wave number is negative");
        // Grows the list until the index exists. With one wave present, wave 3 adds indexes 1 to
        // 3; the skipped ones stay empty, with a DinoCount of 0, until rows of their own fill
        // them.
        while (boss.Waves.size() <= static_cast<size_t>(wave))
            boss.Waves.emplace_back();
        // Taken only after the growth, since emplace_back may move the waves and leave an older
        // reference dangling.
        BossWaveData& target = boss.Waves[static_cast<size_t>(wave)];
        target.DinoCount += spawn.Count;
        target.Dinos.push_back(std::move(spawn));
        // Rewards append to the wave, so several rows of one wave add their lists together.
        row.OptionalList("reward", [&](std::string_view cell) { FillRewardList(cell, target.Reward); });
    });
}

void DataLoader::LoadEnemyTribeData() {
    ForEachRow("ENEMY_TRIBES", [&](const SheetRow& row) {
        game::EnemyTribeData tribe(row.RequiredText("id"));
        tribe.UnlockLevel = row.OptionalInt("unlockLevel");
        tribe.HpMult = row.Float("hpMult");
        tribe.DmgMult = row.Float("dmgMult");
        tribe.SpeedMult = row.Float("mvSpeedMult");
        row.List("units", [&](std::string_view cell) { FillEnemyUnitList(cell, tribe.Units); });
        row.OptionalList("reward", [&](std::string_view cell) { FillRewardList(cell, tribe.Reward); });
        // Summed once the units cell has been read: units of 3 and 2 give a total of 5.
        for (const auto& unit : tribe.Units)
            tribe.TotalUnits += unit.Count;
        // The key is copied out first because the same call moves the record, which may leave its
        // Id empty.
        std::string id = tribe.Id;
        AddKeyed(EnemyTribeData, row, "id", id, std::move(tribe));
    });
}

// The record holds no level number, so a level is known only by its position in BattlePassData,
// and the order of the rows matters.
void DataLoader::LoadBattlePass() {
    ForEachRow("BATTLE_PASS", [&](const SheetRow& row) {
        game::BattlePassLevel level;
        level.PremiumReward = {row.RequiredText("premiumReward"), row.Int("premiumAmount")};
        level.FreeReward = {row.RequiredText("freeReward"), row.Int("freeAmount")};
        level.Points = row.Int("points");
        BattlePassData.push_back(std::move(level));
    });
}

void DataLoader::LoadStoreData() {
    static constexpr const char* kRarity[] = {"rarity1", "rarity2", "rarity3", "rarity4"};
    static constexpr const char* kChance[] = {"dropChance1", "dropChance2", "dropChance3", "dropChance4"};
    ForEachRow("STORE", [&](const SheetRow& row) {
        game::StoreData pack;
        pack.packId = row.RequiredText("packId");
        pack.openCount = row.OptionalInt("openCount");
        pack.hcPrice = row.OptionalInt("hcPrice");
        pack.rewardAmount = row.OptionalInt("rewardAmount");
        pack.requiresItemId = row.NullableText("requiresItemId");
        // Column n of kRarity belongs to column n of kChance, so the two arrays must keep the same
        // order and length.
        for (size_t n = 0; n < 4; ++n) {
            if (!row.table().HasColumn(kRarity[n])) {
                row.Text(kRarity[n]); // every rarity column must be in the sheet
                continue;
            }
            // A blank rarity cell adds no drop and its chance is not read, so a pack may use fewer
            // than four rarities.
            if (row.Has(kRarity[n])) pack.rarityDrop.emplace_back(*row.Cell(kRarity[n]), row.Int(kChance[n]));
        }
        // Appended without a key, so rows with the same packId stay separate variants.
        StoreData.push_back(std::move(pack));
    });
}

void DataLoader::LoadSpecialOffers() {
    ForEachRow("SPECIAL_OFFERS", [&](const SheetRow& row) {
        game::SpecialOfferData offer;
        offer.id = row.RequiredText("id");
        offer.activeAtPlayerLevel = row.OptionalInt("activeAtPlayerLevel");
        offer.reactivateEveryLevels = row.OptionalInt("reactivateEveryLevels");
        offer.activeDuration = row.OptionalInt("activeDuration");
        offer.buyOnlyOnce = row.OptionalBool("buyOnlyOnce");
        offer.hudIcon = row.Text("hudIcon");
        row.List("itemRewards", [&](std::string_view cell) { FillRewardList(cell, offer.rewardsMap); });
        std::string id = offer.id;
        AddKeyed(SpecialOfferData, row, "id", id, std::move(offer));
    });
}

void DataLoader::LoadDynamicRVData() {
    ForEachRow("DYNAMIC_RV", [&](const SheetRow& row) {
        game::DynamicRVData level;
        level.level = row.Int("level");
        level.dynamicRVHUDScale = row.Float("dynamicRVHUDScale");
        level.dynamicRVChestScale = row.Float("dynamicRVChestScale");
        level.chestRVRewardCount = row.Int("chestRVRewardCount");
        // Entries with an amount of 0 are dropped here and in the chest list, so a sheet can
        // switch a resource off for one level by writing 0.
        row.List("dynamicHudRV",
                 [&](std::string_view cell) { FillPositiveRewards(cell, level.dynamicHUDResourceMap); });
        row.List("dynamicChestRV",
                 [&](std::string_view cell) { FillPositiveRewards(cell, level.dynamicChestResourceMap); });
        int32_t key = level.level;
        AddKeyed(DynamicRVData, row, "level", key, std::move(level));
    });
}

} // namespace game
