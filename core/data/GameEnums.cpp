/*
 * Gives each of eight enumerations a table that pairs its enumerators with text names. A table is
 * a constexpr array inside an Entries() specialisation, which hands it out as a read-only span, so
 * one list can serve both name-to-value and value-to-name lookups. Nothing ties a table to its
 * enum at compile time: an enumerator added in the header also needs a row here. The texts are
 * data as much as labels, because GameUtils builds localisation keys from names and compares
 * reward ids with them.
 */
#include "core/data/GameEnums.h"

namespace game {

// GetRarityText appends a rarity's name to "UI.Label.", and UnpackDinoRarityRewards replaces a
// reward whose id parses as a rarity. Renaming a text here therefore changes both the key looked
// up and the ids that get unpacked.
std::span<const EnumEntry<Rarity>> EnumNames<Rarity>::Entries() {
    // static keeps the returned span valid: the array outlives the call, while an automatic one
    // would leave the span dangling. The span takes its length from the array, so a new row needs
    // no count changed.
    static constexpr EnumEntry<Rarity> entries[] = {{"Common", Rarity::Common},
                                                    {"Uncommon", Rarity::Uncommon},
                                                    {"Rare", Rarity::Rare},
                                                    {"Epic", Rarity::Epic},
                                                    {"Legendary", Rarity::Legendary}};
    return entries;
}

// GetPlayerStatName and GetPlayerStatIcon both start from this name: Hp yields the key
// "UI.PlayerStat.Hp" and the icon name "Hp".
std::span<const EnumEntry<PlayerStat>> EnumNames<PlayerStat>::Entries() {
    static constexpr EnumEntry<PlayerStat> entries[] = {{"HarvestRadius", PlayerStat::HarvestRadius},
                                                        {"HarvestSpeed", PlayerStat::HarvestSpeed},
                                                        {"MovementSpeed", PlayerStat::MovementSpeed},
                                                        {"AttackSpeed", PlayerStat::AttackSpeed},
                                                        {"Damage", PlayerStat::Damage},
                                                        {"Hp", PlayerStat::Hp}};
    return entries;
}

// These names do not follow from the PlayerStat names by adding a prefix: Hp pairs with PlayerHP,
// and MovementSpeed with PlayerMoveSpeed. GameUtils::GetTreeStat pairs the two enums by value
// instead.
std::span<const EnumEntry<UpgradeTreeStat>> EnumNames<UpgradeTreeStat>::Entries() {
    static constexpr EnumEntry<UpgradeTreeStat> entries[] = {
        {"WorkerMoveSpeed", UpgradeTreeStat::WorkerMoveSpeed},
        {"WorkerHarvestSpeed", UpgradeTreeStat::WorkerHarvestSpeed},
        {"WorkerCarry", UpgradeTreeStat::WorkerCarry},
        {"PlayerHP", UpgradeTreeStat::PlayerHP},
        {"PlayerDamage", UpgradeTreeStat::PlayerDamage},
        {"PlayerHarvestRadius", UpgradeTreeStat::PlayerHarvestRadius},
        {"PlayerAttackSpeed", UpgradeTreeStat::PlayerAttackSpeed},
        {"PlayerMoveSpeed", UpgradeTreeStat::PlayerMoveSpeed},
        {"PlayerHarvestSpeed", UpgradeTreeStat::PlayerHarvestSpeed}};
    return entries;
}

std::span<const EnumEntry<TaskType>> EnumNames<TaskType>::Entries() {
    static constexpr EnumEntry<TaskType> entries[] = {{"Harvest", TaskType::Harvest},
                                                      {"OpenChest", TaskType::OpenChest},
                                                      {"Hatch", TaskType::Hatch},
                                                      {"HuntAny", TaskType::HuntAny},
                                                      {"Hunt", TaskType::Hunt},
                                                      {"GrowDino", TaskType::GrowDino},
                                                      {"UpgradeBuilding", TaskType::UpgradeBuilding},
                                                      {"UpgradePlayer", TaskType::UpgradePlayer},
                                                      {"UpgradeDino", TaskType::UpgradeDino},
                                                      {"Mount", TaskType::Mount},
                                                      {"Altar", TaskType::Altar},
                                                      {"TribeTask", TaskType::TribeTask},
                                                      {"Boss", TaskType::Boss},
                                                      {"EnemyTribe", TaskType::EnemyTribe}};
    return entries;
}

// The text "Harvest" also stands in the TaskType table, with the value 0 there and 1 here, so a
// name has a meaning only together with its enum.
std::span<const EnumEntry<TribeTaskType>> EnumNames<TribeTaskType>::Entries() {
    static constexpr EnumEntry<TribeTaskType> entries[] = {{"HuntDino", TribeTaskType::HuntDino},
                                                           {"Harvest", TribeTaskType::Harvest},
                                                           {"HuntElite", TribeTaskType::HuntElite}};
    return entries;
}

std::span<const EnumEntry<PurchaseMethod>> EnumNames<PurchaseMethod>::Entries() {
    // The row's position is not the value here: HC sits at index 3 but has the value 4. Search the
    // rows rather than indexing them by value.
    static constexpr EnumEntry<PurchaseMethod> entries[] = {{"None", PurchaseMethod::None},
                                                            {"Free", PurchaseMethod::Free},
                                                            {"RV", PurchaseMethod::RV},
                                                            {"HC", PurchaseMethod::HC}};
    return entries;
}

std::span<const EnumEntry<ExpeditionType>> EnumNames<ExpeditionType>::Entries() {
    static constexpr EnumEntry<ExpeditionType> entries[] = {{"HuntingGround", ExpeditionType::HuntingGround}};
    return entries;
}

std::span<const EnumEntry<TerrainType>> EnumNames<TerrainType>::Entries() {
    static constexpr EnumEntry<TerrainType> entries[] = {
        {"Valley", TerrainType::Valley},           {"JungleValley", TerrainType::JungleValley},
        {"RockyValley", TerrainType::RockyValley}, {"Snow", TerrainType::Snow},
        {"JungleSnow", TerrainType::JungleSnow},   {"RockySnow", TerrainType::RockySnow},
        {"Desert", TerrainType::Desert},           {"RockyDesert", TerrainType::RockyDesert}};
    return entries;
}

} // namespace game
