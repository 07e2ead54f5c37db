// `show enemy_tribes`: each tribe entrance of the camp (state, unlock level as shown,
// widget look and pointer, a won raid not paid yet), the raid under way (wave, kills,
// living units, spawning), the raid counter and the tribe panels on screen.
#include <string>

#include "app/StateDump.h"
#include "core/data/DataLoader.h"
#include "core/save/Database.h"
#include "modes/tribes/EnemyTribeEntranceController.h"
#include "modes/tribes/EnemyTribeSpawnerController.h"
#include "engine/object/Find.h"
#include "screens/raids/EnemyTribeScreens.h"
#include "ui/widgets/ContextUIAttacher.h"
#include "ui/widgets/EnemyTribeEntranceContextUI.h"
#include "world/characters/HPController.h"
#include "world/enemies/NPCEnemyController.h"

namespace app {
namespace {

// Accepts null, so the widget's container pointers can be passed as they come. An element counts
// as shown only when its parents are active too, since activeInHierarchy takes the whole chain
// into account.
bool Shown(const engine::GameObject* object) { return object != nullptr && object->activeInHierarchy(); }

// The order of the tests decides the word. Completed comes first, so a beaten tribe reads
// "defeated" whatever its lock says. The prerequisite is asked about only once the entrance is
// unlocked: unlocked with the prerequisite missing gives "waiting", and not unlocked gives
// "locked" even if the prerequisite is also missing.
const char* StateOf(const game::EnemyTribeEntranceController& e) {
    if (e.Completed) return "defeated";
    if (!e.IsUnlocked()) return "locked";
    return e.IsPrerequisiteComplete() ? "open" : "waiting";
}

// Gives JSON null when the entrance has no attacher, when no context UI is attached at the moment,
// or when the attached one is of another type. The dynamic_cast turns the last two cases into the
// same null pointer.
engine::Json WidgetJson(const game::EnemyTribeEntranceController& entrance) {
    auto* attacher = entrance.GetComponent<game::ContextUIAttacher>();
    auto* w = attacher ? dynamic_cast<game::EnemyTribeEntranceContextUI*>(attacher->contextUI()) : nullptr;
    if (w == nullptr) return nullptr;
    // The first active container wins, and the maximised ones are tested before the minimised
    // ones. If the maximised prerequisite container and a minimised one are both active, for
    // example during a change of look, the answer is "find". "none" means that not one of the five
    // containers is active.
    const char* look = Shown(w->MaximisedUnlockedContainer.Get())              ? "enter"
                       : Shown(w->MaximisedPrerequisiteLockedContainer.Get()) ? "find"
                       : Shown(w->MinimisedLockedContainer.Get())             ? "locked"
                       : Shown(w->MinimisedPrerequisiteLockedContainer.Get()) ? "waiting"
                       : Shown(w->MinimisedUnlockedContainer.Get())           ? "open"
                                                                              : "none";
    return {{"shown", w->IsVisible()},
            {"look", look},
            {"lockedText", w->LockedText ? w->LockedText->text() : std::string()},
            {"name", w->TribeName ? w->TribeName->text() : std::string()},
            {"pointer", Shown(w->OutOfIndicatorPos.Get())}};
}

// Null when there is no spawner instance, which is how a reader of the dump tells "no raid" from a
// raid with an empty `living` list.
engine::Json RaidJson() {
    const game::EnemyTribeSpawnerController* raid = game::EnemyTribeSpawnerController::Instance();
    if (raid == nullptr) return nullptr;
    engine::Json living = engine::Json::array();
    for (const auto& enemy : raid->livingEnemies) {
        // Empty entries are skipped, so `living` can be shorter than the controller's own list. An
        // enemy without an HP controller is still listed, with hp 0, so a 0 alone does not prove
        // that its health ran out.
        if (!enemy) continue;
        const game::HPController* hp = enemy->GetHPController();
        living.push_back({{"name", enemy->gameObject()->name()},
                          {"hp", hp ? hp->GetCurrentHP() : 0},
                          {"position", PointJson(enemy->transform()->position())}});
    }
    return {{"tribe", raid->tribeData.Id},
            {"wave", raid->currentWave},
            {"waves", static_cast<int>(raid->waves.size())},
            {"kills", raid->TotalKills},
            {"total", raid->tribeData.TotalUnits},
            {"spawning", raid->isSpawning},
            {"winning", raid->IsWinning()},
            {"living", std::move(living)}};
}

engine::Json EnemyTribesSection() {
    engine::Json entrances = engine::Json::array();
    game::Database& db = game::Database::Instance();
    for (const game::EnemyTribeEntranceController* e :
         engine::FindObjectsOfType<game::EnemyTribeEntranceController>()) {
        // The unpaid flag is looked up under a key built from the tribe's id. The default of false
        // covers a tribe whose key was never written.
        entrances.push_back({{"id", e->Id},
                             {"state", StateOf(*e)},
                             {"unlockLevel", e->unlockLevel},
                             {"regionOpen", e->IsRegionUnlocked()},
                             {"unpaid", db.GetData(game::EnemyTribeSpawnerController::UnpaidKey(e->Id), false)},
                             {"position", PointJson(e->transform()->position())},
                             {"widget", WidgetJson(*e)}});
    }
    // Starts as null and is filled only while the entrance panel is open, so the texts of a closed
    // panel never reach the dump.
    engine::Json panel = nullptr;
    if (const auto* p = game::EnemyTribeEntrancePanel::Instance(); p && p->IsOpen()) {
        panel = {{"tribe", p->id()},
                 {"name", p->TribeName ? p->TribeName->text() : std::string()},
                 {"villagers", p->VillagerCount ? p->VillagerCount->text() : std::string()},
                 {"rewards", static_cast<int>(p->rewardResults().SpawnRewardComponents.size())}};
    }
    // The counter is the text on the HUD, not a number worked out from the raid. Comparing it with
    // `kills` and `total` in the raid part therefore shows whether the display keeps up. Without a
    // HUD or its label it stays null.
    engine::Json counter = nullptr;
    if (const auto* hud = engine::FindObjectOfType<game::EnemyTribeHUD>(); hud && hud->EnemyCount)
        counter = hud->EnemyCount->text();
    const auto* win = game::EnemyTribeWinPanel::Instance();
    return {{"entrances", std::move(entrances)},
            {"raid", RaidJson()},
            {"counter", std::move(counter)},
            {"panel", std::move(panel)},
            {"winPanel", win != nullptr && win->IsOpen()}};
}

// The initialiser runs during static initialisation, and its side effect, the registration, is the
// purpose. The bool merely gives that call a variable to hang on, and nothing reads it. Order
// between source files is not fixed by the language, so the section must not depend on another one
// being registered first.
[[maybe_unused]] const bool kSections = [] {
    RegisterStateSection("enemy_tribes", EnemyTribesSection);
    return true;
}();

} // namespace
} // namespace app
