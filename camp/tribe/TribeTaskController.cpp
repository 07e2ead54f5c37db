/*
 * Finds the tribes whose current task row has the given type and objective, then adds to or
 * overwrites their progress.
 */
#include "camp/tribe/TribeTaskController.h"

#include "camp/tribe/TribeController.h"
#include "core/data/DataLoader.h"

namespace game {

template <class F>
void TribeTaskController::ForMatching(TribeTaskType taskType, const std::string& objective, F&& apply) {
    // A tribe may leave the registry while its progress changes: walk a copy.
    const auto tribes = TribeController::TribeControllers();
    for (const auto& tribe : tribes) {
        if (!tribe) continue;
        const TribeTaskData* row = DataLoader::Instance().GetTribeTask(tribe->Id, tribe->TaskIndex);
        // No row means the tribe has no current task. Matching does not stop at the first hit, so
        // one kill counts for every tribe hunting that kind.
        if (row == nullptr || row->TaskType != taskType || row->Objective != objective) continue;
        apply(*tribe);
    }
}

void TribeTaskController::Add(TribeTaskType taskType, const std::string& objective, int32_t amount) {
    // Nothing is capped here: progress 9 plus 3 becomes 12 even if the task needs 10.
    ForMatching(taskType, objective, [amount](TribeController& tribe) { tribe.OngoingTaskProgress += amount; });
}

void TribeTaskController::Set(TribeTaskType taskType, const std::string& objective, int32_t amount) {
    ForMatching(taskType, objective, [amount](TribeController& tribe) { tribe.OngoingTaskProgress = amount; });
}

} // namespace game
