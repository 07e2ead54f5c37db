#include "camp/tribe/TribeController.h"

#include <algorithm>

#include "core/ProcessLocal.h"
#include "core/data/DataLoader.h"
#include "core/save/Database.h"
#include "engine/scene/ComponentRegistry.h"

namespace game {

std::vector<engine::Ref<TribeController>>& TribeController::TribeControllers() {
    static ProcessLocal<std::vector<engine::Ref<TribeController>>> tribes{"TribeController::TribeControllers"};
    return *tribes;
}

void TribeController::Awake() {
    ForceLoadData();
    TribeControllers().emplace_back(this);
}

TribeController* TribeController::GetTribeController(const std::string& id) {
    for (const auto& tribe : TribeControllers()) {
        if (tribe && tribe->Id == id) return tribe.Get();
    }
    return nullptr;
}

void TribeController::ForceLoadData() {
    if (totalTasks > 0) return;
    Database& db = Database::Instance();
    TaskIndex = db.GetData(kTaskIndexKeyPrefix + Id, int32_t{-1});
    const auto* rows = DataLoader::Instance().GetTribeTasks(Id);
    totalTasks = rows ? static_cast<int32_t>(rows->size()) : 0;
    OngoingTaskProgress = db.GetData(kTaskProgressKeyPrefix + Id, int32_t{0});
}

void TribeController::AdvanceTask() {
    TaskIndex = std::min(TaskIndex + 1, totalTasks);
    OngoingTaskProgress = 0;
    Database& db = Database::Instance();
    db.SetData(kTaskIndexKeyPrefix + Id, TaskIndex, true);
    db.SetData(kTaskProgressKeyPrefix + Id, OngoingTaskProgress, true);
    onTaskFinished.Invoke(TaskIndex);
}

void TribeController::FinishAll() {
    ForceLoadData();
    TaskIndex = totalTasks - 1;
    AdvanceTask();
}

void TribeController::OnDestroy() {
    auto& list = TribeControllers();
    list.erase(std::remove_if(list.begin(), list.end(), [this](const auto& r) { return !r || r.Get() == this; }),
               list.end());
}

STONECLAW_COMPONENT(TribeController, FIELD(Id));

} // namespace game
