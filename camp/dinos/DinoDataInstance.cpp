/*
 * Answers questions about one dinosaur by combining its saved fields with its kind's sheet row.
 * Power and the stacks still needed are computed together by RefreshCaches, and a negative
 * powerCache marks both as not computed yet. Nothing here saves or raises an event; that is left
 * to the caller.
 */
#include "camp/dinos/DinoDataInstance.h"

#include <algorithm>
#include <climits>

#include "core/data/DataLoader.h"
#include "core/data/GameUtils.h"
#include "engine/util/Clock.h"

namespace game {

std::shared_ptr<DinoDataInstance> DinoDataInstance::Create(const std::string& dinoId) {
    auto record = std::make_shared<DinoDataInstance>();
    record->id = dinoId;
    return record;
}

// DataLoader::GetDinoData, with the row kept while id and the tables stand.
const DinoData* DinoDataInstance::Data() const { return data_.Find(DataLoader::Instance().DinoData, id); }

bool DinoDataInstance::IsMaxStage() const { return IsMaxStage(Data()); }

bool DinoDataInstance::IsMaxStage(const DinoData* data) const {
    // The size is made signed before subtracting: a kind without stages gives -1, so stage 0
    // already counts as the last.
    return data == nullptr || stage >= static_cast<int32_t>(data->stages.size()) - 1;
}

bool DinoDataInstance::IsMaxStageUpgradable() const {
    const DinoData* data = Data();
    if (IsMaxStage(data)) return true;
    // Only the stage just below the adult passes: with 3 stages that is stage 1, since 3 = 1 + 2.
    if (static_cast<int64_t>(data->stages.size()) != static_cast<int64_t>(stage) + 2) return false;
    if (IsGrowingStarted()) return true;
    const DinoStageData* current = data->GetStage(stage);
    return current != nullptr && stacks >= current->stackCost;
}

double DinoDataInstance::GetRemainingDuration() const {
    // A growth never started holds -1, which gives a large negative result, so callers that care
    // must ask IsGrowingStarted too.
    return static_cast<double>(growthEndTime) - static_cast<double>(engine::Clock::Now().ToUnixSeconds());
}

bool DinoDataInstance::IsFullyUpgraded() const {
    const DinoData* data = Data();
    if (data == nullptr) return true;
    for (size_t u = 0; u < data->upgrades.size(); ++u)
        if (!IsUpgradeUnlocked(static_cast<int>(u))) return false;
    return true;
}

int32_t DinoDataInstance::GetPower() {
    if (powerCache < 0) RefreshCaches();
    return powerCache;
}

void DinoDataInstance::UnlockUpgradeWithoutNotifying(int index) {
    if (index < 0) return;
    // Index 3 on "1" pads to "1000" and then gives "1001"; a longer string is not cut.
    if (upgrades.size() < static_cast<size_t>(index) + 1)
        upgrades.resize(static_cast<size_t>(index) + 1, '0');
    upgrades[static_cast<size_t>(index)] = '1';
    RefreshCaches();
}

bool DinoDataInstance::IsUpgradeUnlocked(int index) const {
    return index >= 0 && static_cast<size_t>(index) < upgrades.size() && upgrades[static_cast<size_t>(index)] == '1';
}

bool DinoDataInstance::IsAllowedToDrop() {
    // The sign of powerCache is tested because remainingDropsCache may rightly be zero or
    // negative.
    if (powerCache < 0) RefreshCaches();
    return remainingDropsCache > 0;
}

void DinoDataInstance::RefreshCaches() {
    const DinoData* data = Data();
    powerCache = GameUtils::GetTotalDinoPower(data, this);
    int64_t needed = 0;
    if (data != nullptr) {
        // Stages costing 10, 20 and 0 at stage 1, a locked upgrade of 5 and 12 stacks held give 20
        // + 0 + 5 - 12 = 13.
        for (size_t s = static_cast<size_t>(std::max(stage, 0)); s < data->stages.size(); ++s) needed += data->stages[s].stackCost;
        for (size_t u = 0; u < data->upgrades.size(); ++u)
            if (!IsUpgradeUnlocked(static_cast<int>(u))) needed += data->upgrades[u].stackCost;
    }
    needed -= stacks;
    remainingDropsCache = static_cast<int32_t>(std::clamp<int64_t>(needed, INT32_MIN, INT32_MAX));
}

} // namespace game
