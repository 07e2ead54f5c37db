// The default run's player and the chests: while a shown task wants chests
// opened, it walks to a dropped chest that it can take (free, by a video, or
// with the gems it holds), or to a world chest inside the circle, and takes it
// as a player would: walking in opens a world chest; by a dropped chest it taps
// the widget's payment or Open button.
#include <string>

#include "app/CampAutoPlay.h"
#include "camp/tasks/TaskController.h"
#include "core/config/GameConfig.h"
#include "economy/chests/ChestController.h"
#include "economy/chests/ChestMinigameController.h"
#include "economy/chests/ChestRVController.h"
#include "engine/object/Find.h"
#include "engine/ui/UI.h"
#include "ui/widgets/ChestContextUIs.h"
#include "ui/widgets/ContextUIAttacher.h"
#include "world/inventory/InventoryController.h"
#include "world/land/CircleLandController.h"
#include "world/player/PlayerController.h"

namespace app {
namespace {

// How close the player walks to a chest: into its trigger zone.
constexpr float kChestReach = 0.6f;
// Seconds the player waits by a chest for its widget, and leaves it be after that.
constexpr double kChestWaitLimit = 8.0;
constexpr double kChestGiveUpFor = 120.0;
constexpr double kChestTapGap = 0.3;

bool ChestTaskShown() {
    if (!game::TaskController::HasInstance()) return false;
    game::TaskController& tasks = game::TaskController::Instance();
    for (int32_t i = 0; i < tasks.SimultaneousTasksCache() && static_cast<size_t>(i) < tasks.OngoingTasks->size(); ++i) {
        const game::OngoingTaskData& task = (*tasks.OngoingTasks)[static_cast<size_t>(i)];
        if (!task.IsCollectable() && task.Type == game::TaskType::OpenChest) return true;
    }
    return false;
}

bool InCircle(const engine::GameObject& object) {
    const game::CircleLandController* circle = game::CircleLandController::Instance();
    return circle == nullptr || circle->IsInsideHealed(object.transform()->position(), 0.0f);
}

/// A chest the player can take now: a dropped one it can pay for, or a world chest that opens.
bool Takeable(const engine::GameObject& chest) {
    if (!chest.IsAlive() || !InCircle(chest)) return false;
    if (const auto* rv = chest.GetComponent<game::ChestRVController>()) {
        if (!rv->CanGrant()) return false;
        return !rv->IsPaidHC() ||
               game::InventoryController::Instance().GetAmount("hc_item") >= game::GameConfig::Current().HCChestCost;
    }
    if (const auto* minigame = chest.GetComponent<game::ChestMinigameController>()) return minigame->Interactable;
    const auto* world = chest.GetComponent<game::ChestController>();
    return world != nullptr && !world->Rewarded() && world->IsInCircle();
}

engine::Button* PaymentButton(engine::GameObject& chest) {
    auto* attacher = chest.GetComponent<game::ContextUIAttacher>();
    game::ContextUI* widget = attacher != nullptr ? attacher->contextUI() : nullptr;
    auto shown = [](const engine::Ref<engine::Button>& b) {
        return b && b->gameObject()->activeInHierarchy() && b->IsInteractable();
    };
    if (auto* rv = dynamic_cast<game::RVChestContextUI*>(widget)) {
        for (const auto& b : {rv->FreeButton, rv->RVButton, rv->HCButton})
            if (shown(b)) return b.Get();
    } else if (auto* open = dynamic_cast<game::ChestChoiceContextUI*>(widget)) {
        if (shown(open->OpenButton)) return open->OpenButton.Get();
    }
    return nullptr;
}

} // namespace

bool CampAutoPlay::StartChest() {
    game::PlayerController* player = game::PlayerController::Instance();
    if (player == nullptr || !player->IsAlive() || !ChestTaskShown()) return false;
    engine::GameObject* best = nullptr;
    float bestDistance = 0.0f;
    auto consider = [&](engine::GameObject* go) {
        if (auto it = unreachable_.find(go->GetInstanceID()); it != unreachable_.end() && Now() < it->second) return;
        if (!Takeable(*go)) return;
        const float d = (go->transform()->position() - player->transform()->position()).sqrMagnitude();
        if (best == nullptr || d < bestDistance) {
            best = go;
            bestDistance = d;
        }
    };
    for (game::ChestController* chest : engine::FindObjectsOfType<game::ChestController>()) consider(chest->gameObject());
    for (game::ChestRVController* chest : engine::FindObjectsOfType<game::ChestRVController>())
        consider(chest->gameObject());
    if (best == nullptr) return false;
    chest_ = engine::Ref<engine::GameObject>(best);
    Say("walks to the chest at " + std::to_string(static_cast<int>(best->transform()->position().x)) + ", " +
        std::to_string(static_cast<int>(best->transform()->position().z)) + " for the chest task");
    WalkTo(best->transform()->position(), kChestReach, Step::Chest);
    return true;
}

void CampAutoPlay::TickChest() {
    engine::GameObject* chest = chest_.Get();
    if (chest == nullptr || !Takeable(*chest) || SinceStep() > kChestWaitLimit) {
        if (chest != nullptr && Takeable(*chest)) {
            Say("cannot take the chest and leaves it for now");
            unreachable_[chest->GetInstanceID()] = Now() + kChestGiveUpFor;
        } else {
            Say("took the chest");
        }
        chest_ = {};
        Enter(Step::Decide);
        return;
    }
    if (Now() < nextTap_) return;
    engine::Button* button = PaymentButton(*chest);
    if (button == nullptr) return;  // a world chest opens as the player stands in it; a widget opens soon
    if (!engine::UI::TapElement(engine::UI::PathOf(button->gameObject()))) return;
    Say("taps " + button->gameObject()->name() + " on the chest's widget");
    nextTap_ = Now() + kChestTapGap;
}

bool CampAutoPlay::ChestWaiting() const {
    if (!ChestTaskShown()) return false;
    for (game::ChestRVController* chest : engine::FindObjectsOfType<game::ChestRVController>())
        if (Takeable(*chest->gameObject())) return true;
    for (game::ChestController* chest : engine::FindObjectsOfType<game::ChestController>())
        if (Takeable(*chest->gameObject())) return true;
    return false;
}

} // namespace app
