#include "app/AutoPlayer.h"

#include <vector>

#include "app/Controls.h"
#include "camp/buildings/BuildingController.h"
#include "camp/harvest/HarvestableController.h"
#include "camp/harvest/HarvesterController.h"
#include "camp/orders/OrderBox.h"
#include "camp/tasks/TaskController.h"
#include "core/data/EnumNames.h"
#include "core/scene/SceneCache.h"
#include "engine/input/InputInjector.h"
#include "engine/loop/Time.h"
#include "engine/object/Find.h"
#include "engine/object/Transform.h"
#include "engine/ui/UI.h"
#include "ui/panels/DialogPanelController.h"
#include "world/player/PlayerController.h"
#include "world/player/PlayerLevelXPController.h"

namespace app {
namespace {

// A player's taps come a little apart, not every frame.
constexpr double kTapGap = 0.5;
// Close enough to a harvestable for the harvester (radius 2.5) to reach it.
constexpr float kHarvestReach = 1.5f;
// Inside the order box.
constexpr float kBoxReach = 0.5f;
const engine::Vector2 kScreenMiddle(540, 960);

int32_t Carried(const std::string& item) {
    game::PlayerController* player = game::PlayerController::Instance();
    auto* harvester = player ? player->GetComponent<game::HarvesterController>() : nullptr;
    if (harvester == nullptr) return 0;
    auto it = harvester->GetWallet().find(item);
    return it == harvester->GetWallet().end() ? 0 : it->second;
}

engine::Vector3 PlayerAt() { return game::PlayerController::Instance()->transform()->position(); }

// The building the player works for: the first whose order is open, or whose finished
// construction waits for Complete.
game::BuildingController* WorkedBuilding() {
    for (game::BuildingController* b : engine::FindObjectsOfType<game::BuildingController>()) {
        if (!b->OrderBox || b->isMaxLevel || !b->CachedCurrentOrder) continue;
        if (b->isUpgradeOngoing() ? b->IsHighlight : b->IsUnlocked() && b->IsBuildingUnlocked() && !b->IsOrderFull()) {
            return b;
        }
    }
    return nullptr;
}

// The nearest harvestable of any kind that can be harvested now.
const game::HarvestableController* NearestReady() {
    const game::HarvestableController* best = nullptr;
    float bestDistance = 0.0f;
    for (const game::HarvestableController* h : engine::FindObjectsOfType<game::HarvestableController>()) {
        if (!h->CanHarvest()) continue;
        const float d = GroundDistanceTo(h->transform()->position());
        if (best == nullptr || d < bestDistance) {
            best = h;
            bestDistance = d;
        }
    }
    return best;
}

} // namespace

void AutoPlayer::Plan(const std::string& plan) {
    if (plan == plan_) return;
    plan_ = plan;
    if (!plan.empty()) out_ << "player: " << plan << '\n';
}

bool AutoPlayer::TapScreens() {
    const double now = engine::Time::unscaledTime();
    if (now < nextTapAt_) return false;
    game::DialogPanelController* dialog = game::DialogPanelController::Instance();
    if (dialog != nullptr && dialog->IsActive()) {
        if (dialog->isAnimating) return false;
        engine::InputInjector::Tap(kScreenMiddle);
        nextTapAt_ = now + kTapGap;
        Plan("reads the dialogue");
        return true;
    }
    for (const char* label : {"Continue", "Complete"}) {
        std::vector<Control> found = PressableControls(label);
        if (found.empty() || !engine::UI::TapElement(found[0].path)) continue;
        nextTapAt_ = now + kTapGap;
        plan_.clear();  // whatever comes next is news
        out_ << "player: presses " << label << '\n';
        return true;
    }
    return false;
}

bool AutoPlayer::CollectTask() {
    if (!game::TaskController::HasInstance()) return false;
    game::TaskController& tasks = game::TaskController::Instance();
    for (int32_t i = 0; i < tasks.SimultaneousTasksCache() && static_cast<size_t>(i) < tasks.OngoingTasks->size(); ++i) {
        const game::OngoingTaskData& task = (*tasks.OngoingTasks)[static_cast<size_t>(i)];
        if (!task.IsCollectable()) continue;
        out_ << "player: collects the " << game::EnumName(task.Type) << " task (" << task.XpReward << " xp)\n";
        tasks.Collect(i);
        return true;
    }
    return false;
}

void AutoPlayer::Walk() {
    game::BuildingController* building = WorkedBuilding();
    if (building == nullptr) {
        // No order is open (the next ones open at higher levels): harvest for the tasks.
        const game::HarvestableController* nearest = NearestReady();
        if (nearest == nullptr) {
            finger_.Lift();
            Plan("waits for the groves to grow back");
            return;
        }
        Plan("harvests " + nearest->Id + " for the tasks");
        GoTo(nearest->transform()->position(), kHarvestReach);
        return;
    }
    const engine::Vector3 box = building->OrderBox->transform()->position();
    // Harvest the first line the pile cannot fill yet; carry everything in once the pile
    // fills every line, or holds some of what is needed and nothing more grows.
    const game::HarvestableController* source = nullptr;
    std::string item;
    bool carriesNeeded = false;
    if (!building->isUpgradeOngoing()) {
        for (const game::Order& line : *building->CachedCurrentOrder) {
            const int32_t missing = line.targetAmount - line.currentAmount;
            if (missing <= 0) continue;
            if (Carried(line.itemId) > 0) carriesNeeded = true;
            if (source != nullptr || Carried(line.itemId) >= missing) continue;
            source = game::HarvestableController::GetClosestHarvestable(PlayerAt(), line.itemId, false);
            item = line.itemId;
        }
    }
    engine::Vector3 target = box;
    float reach = kBoxReach;
    if (source != nullptr) {
        target = source->transform()->position();
        reach = kHarvestReach;
        Plan("harvests " + item);
    } else if (building->isUpgradeOngoing()) {
        Plan("walks to the " + building->Id + " to collect the construction");
    } else if (carriesNeeded) {
        Plan("carries the pile into the " + building->Id + "'s order box");
    } else {
        finger_.Lift();
        Plan("waits for the groves to grow back");
        return;
    }
    GoTo(target, reach);
}

void AutoPlayer::GoTo(const engine::Vector3& target, float reach) {
    if (GroundDistanceTo(target) > reach) {
        finger_.Aim(target);
    } else {
        finger_.Lift();  // there: the harvester or the order box does the rest
    }
}

void AutoPlayer::BeforeFrame() {
    if (engine::InputInjector::Busy()) return;
    game::PlayerController* player = game::PlayerController::Instance();
    if (player == nullptr) {
        finger_.Lift();
        return;
    }
    const bool held = player->DisableControl || game::SceneCache::Instance().IsAnyPanelOpen() ||
                      (game::DialogPanelController::Instance() && game::DialogPanelController::Instance()->IsActive());
    // A tap needs the steering finger up first; it lands on the next frame.
    if (finger_.down() && (held || !PressableControls("Complete").empty())) {
        finger_.Lift();
        return;
    }
    if (TapScreens() || held || CollectTask()) return;
    Walk();
}

} // namespace app
