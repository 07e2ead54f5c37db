/*
 * Picks growth stages by index, clamping only upwards: with three stages, index 5 gives the third,
 * -1 gives null.
 */
#include "core/data/DinoRecords.h"

namespace game {

const DinoStageData* DinoData::GetStage(int index) const {
    if (stages.empty() || index < 0) return nullptr;
    if (static_cast<size_t>(index) >= stages.size()) return &stages.back();
    return &stages[static_cast<size_t>(index)];
}

const DinoStageData* DinoData::GetLastStage() const {
    return stages.empty() ? nullptr : &stages.back();
}

} // namespace game
