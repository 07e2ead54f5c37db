#include "camp/tribe/TribeController.h"

#include <algorithm>

#include "core/ProcessLocal.h"
#include "engine/scene/ComponentRegistry.h"

namespace game {

std::vector<engine::Ref<TribeController>>& TribeController::TribeControllers() {
    static ProcessLocal<std::vector<engine::Ref<TribeController>>> tribes{"TribeController::TribeControllers"};
    return *tribes;
}

void TribeController::Awake() { TribeControllers().emplace_back(this); }

void TribeController::OnDestroy() {
    auto& list = TribeControllers();
    list.erase(std::remove_if(list.begin(), list.end(), [this](const auto& r) { return !r || r.Get() == this; }),
               list.end());
}

STONECLAW_COMPONENT(TribeController, FIELD(Id));

} // namespace game
