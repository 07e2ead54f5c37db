/*
 * Implements the behaviour of the camp records: filling and copying building orders, looking up
 * the icon and name of an upgrade tree stat, and building the text of a tribe task. Orders are
 * copied from the sheet's lines with CopyOrders and then filled through Add, which leaves the
 * sheet's records untouched. The stat lookups share one constant table, and the task text comes
 * from the localisation held by DataLoader.
 */
#include "core/data/CampRecords.h"

#include <algorithm>

#include "core/data/DataLoader.h"

namespace game {

bool Order::Add(std::string_view item, int32_t amount) {
    if (item != itemId || IsFilled()) return false;
    // Added in 64 bits so that a large amount cannot overflow before the cap is applied. With 8 of
    // 10 present, adding 5 stores 10 and still returns true; the surplus of 3 is not reported to
    // the caller.
    int64_t sum = static_cast<int64_t>(currentAmount) + amount;
    currentAmount = static_cast<int32_t>(std::min<int64_t>(sum, targetAmount));
    return true;
}

std::vector<Order> BuildingUpgradeData::CopyOrders() const {
    std::vector<Order> copy;
    copy.reserve(orders.size());
    for (const Order& line : orders)
        copy.push_back({line.itemId, line.targetAmount, 0});
    return copy;
}

namespace {

struct TreeStatText {
    UpgradeTreeStat stat;
    std::string_view icon;
    std::string_view name;
};

constexpr TreeStatText kTreeStatTexts[] = {
    {UpgradeTreeStat::WorkerMoveSpeed, "WorkerMoveSpeed", "Worker Move Speed"},
    {UpgradeTreeStat::WorkerHarvestSpeed, "WorkerHarvestSpeed", "Worker Harvest Speed"},
    {UpgradeTreeStat::WorkerCarry, "WorkerCarry", "Worker Carry Capacity"},
    {UpgradeTreeStat::PlayerHP, "Hp", "Health"},
    {UpgradeTreeStat::PlayerDamage, "Damage", "Damage"},
    {UpgradeTreeStat::PlayerHarvestRadius, "HarvestRadius", "Harvest Radius"},
    {UpgradeTreeStat::PlayerAttackSpeed, "AttackSpeed", "Attack Speed"},
    {UpgradeTreeStat::PlayerMoveSpeed, "MovementSpeed", "Move Speed"},
    {UpgradeTreeStat::PlayerHarvestSpeed, "HarvestSpeed", "Harvest Speed"},
};

// Searches by value, so the order of the table is free; a stat without a row gives null, which
// both callers turn into a fallback.
const TreeStatText* FindTreeStat(UpgradeTreeStat stat) {
    for (const auto& text : kTreeStatTexts)
        if (text.stat == stat) return &text;
    return nullptr;
}

} // namespace

std::string_view UpgradeTreeData::GetStatIcon() const {
    const auto* text = FindTreeStat(Stat);
    return text ? text->icon : "power_icon";
}

std::string_view UpgradeTreeData::GetStatName() const {
    const auto* text = FindTreeStat(Stat);
    return text ? text->name : "";
}

// Tests a range of enumerator values, so the player stats must stay contiguous in UpgradeTreeStat,
// from PlayerHP to PlayerHarvestSpeed.
bool UpgradeTreeData::IsPlayerUpgrade() const {
    int value = static_cast<int>(Stat);
    return value >= static_cast<int>(UpgradeTreeStat::PlayerHP) &&
           value <= static_cast<int>(UpgradeTreeStat::PlayerHarvestSpeed);
}

std::string TribeTaskData::GetTaskDescription() const {
    std::string key = "UI.Label.TribeTask" + std::string(EnumName(TaskType));
    std::string text;
    auto args = MakeLocArgs(Amount, Objective);
    if (DataLoader::Instance().TryGetLocalized(key, text, args)) return text;
    return key;
}

// Built on the first call, so it does not depend on the initialisation order of statics in other
// source files.
const FieldTable<TaskData>& ConfigFields<TaskData>::Table() {
    static const FieldTable<TaskData> table = {
        Field("Type", &TaskData::Type), Field("Amount", &TaskData::Amount),
        Field("XpReward", &TaskData::XpReward), Field("Parameter", &TaskData::Parameter)};
    return table;
}

} // namespace game
