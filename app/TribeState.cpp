// `show tribes`: each tribe of the scene with its place in the chain, the current
// task and its progress, whether it can be claimed, its widget, and the elites an
// elite hunt has standing; and what the tribe panel shows.
#include <string>

#include "app/StateDump.h"
#include "camp/dinos/EliteDinoController.h"
#include "camp/regions/RegionController.h"
#include "camp/tribe/TribeController.h"
#include "core/data/DataLoader.h"
#include "core/data/EnumNames.h"
#include "screens/tribe/TribePanel.h"
#include "ui/widgets/ContextUIAttacher.h"
#include "ui/widgets/TribeContextUI.h"
#include "world/characters/HPController.h"
#include "world/enemies/EnemyGroupController.h"
#include "world/enemies/NPCEnemyController.h"

namespace app {
namespace {

// Takes null as not shown, so unset references can be passed straight in. The result is Json,
// ready to be a value; code that needs a condition calls get<bool>() on it.
engine::Json Shown(const engine::GameObject* object) { return object != nullptr && object->activeInHierarchy(); }

engine::Json WidgetJson(game::TribeController& tribe) {
    auto* attacher = tribe.GetComponent<game::ContextUIAttacher>();
    auto* widget = attacher != nullptr ? dynamic_cast<game::TribeContextUI*>(attacher->contextUI()) : nullptr;
    // Null covers three cases alike: no attacher on the tribe, an attacher without a widget, and a
    // widget of another type.
    if (widget == nullptr) return nullptr;
    return {{"shown", widget->IsVisible()},
            {"expanded", Shown(widget->ExpandedContainer.Get())},
            {"locked", Shown(widget->LockedContainer.Get())},
            {"detail", Shown(widget->ActiveContainer.Get())},
            {"claimMark", Shown(widget->CompleteContainer.Get())},
            {"find", widget->FindButton ? Shown(widget->FindButton->gameObject()) : engine::Json(false)},
            {"progress", widget->ProgressLabel ? widget->ProgressLabel->text() : std::string()},
            {"chain", widget->TotalProgressLabel ? widget->TotalProgressLabel->text() : std::string()},
            {"pointer", Shown(widget->OutOfIndicatorPos.Get())}};
}

engine::Json ElitesJson(const std::string& dinoId) {
    engine::Json out = engine::Json::array();
    const game::EnemyGroupController* group = game::TribeController::FindEliteGroup(dinoId);
    // An empty array, not null, when the hunt has no group, so readers can loop over it either
    // way.
    if (group == nullptr) return out;
    for (const auto& member : group->NPCEnemyControllers) {
        if (!member) continue;
        const game::HPController* hp = member->GetHPController();
        // A member without an HP controller is listed with hp 0 and alive true, so hp 0 alone does
        // not mean dead.
        out.push_back({{"name", member->gameObject()->name()},
                       {"hp", hp != nullptr ? hp->GetCurrentHP() : 0},
                       {"alive", hp == nullptr || !hp->IsDead()},
                       {"position", PointJson(member->transform()->position())}});
    }
    return out;
}

// Collects the tribes first and the panel after them; the two are independent, and an open panel
// is tied to its tribe only by the id in "tribe".
engine::Json TribesSection() {
    engine::Json tribes = engine::Json::array();
    for (const auto& ref : game::TribeController::TribeControllers()) {
        game::TribeController* tribe = ref.Get();
        // The list can hold references whose tribe is gone; these are left out, so the array may
        // be shorter than the list.
        if (tribe == nullptr) continue;
        // A tribe with no region set counts as being in an open one.
        engine::Json t = {{"id", tribe->Id},
                          {"index", tribe->TaskIndex()},
                          {"total", tribe->TotalTasks()},
                          {"progress", tribe->OngoingTaskProgress()},
                          {"claimable", tribe->IsCurrentTaskClaimable()},
                          {"notStarted", tribe->IsNotStarted()},
                          {"finished", tribe->IsFinished()},
                          {"canFind", tribe->CanFindObjective()},
                          {"regionOpen", !tribe->Region || tribe->Region->IsUnlocked()},
                          {"position", PointJson(tribe->transform()->position())}};
        engine::Json village = engine::Json::array();
        // Looks at the object's own switch, not its parents', so a piece that is turned on is
        // listed even while something above it is hidden.
        for (const game::TribeVisualUnlock& unlock : tribe->VisualUnlocks)
            if (unlock.Object && unlock.Object->activeSelf()) village.push_back(unlock.Object->name());
        t["village"] = std::move(village);
        // With no current task the "task" key is missing altogether, and "elites" with it.
        if (const game::TribeTaskData* row = tribe->CurrentTask()) {
            t["task"] = {{"type", std::string(game::EnumName(row->TaskType))},
                         {"objective", row->Objective},
                         {"amount", row->Amount},
                         {"description", row->GetTaskDescription()}};
            // For this task type the objective is the dino id by which the group is found. Other
            // types get no "elites" key, which differs from a hunt with an empty list.
            if (row->TaskType == game::TribeTaskType::HuntElite) t["elites"] = ElitesJson(row->Objective);
        }
        t["widget"] = WidgetJson(*tribe);
        tribes.push_back(std::move(t));
    }
    // Stays null unless a panel exists and is open, so its old rows are not reported after it
    // closes.
    engine::Json panel = nullptr;
    if (const game::TribePanel* p = game::TribePanel::Instance(); p != nullptr && p->IsOpen()) {
        engine::Json rows = engine::Json::array();
        for (const auto& row : p->instantiatedComponents()) {
            if (!row) continue;
            // The order decides when several containers are active: collected wins over claimable,
            // and claimable over locked. A row showing none of the three is the current one.
            const char* state = Shown(row->CollectedContainer.Get()).get<bool>()     ? "collected"
                                : Shown(row->CollectableContainer.Get()).get<bool>() ? "claimable"
                                : Shown(row->LockedContainer.Get()).get<bool>()      ? "locked"
                                                                                     : "current";
            // "progress" is null while the bar is hidden, so a label's leftover text is not
            // mistaken for progress.
            rows.push_back({{"index", row->index()},
                            {"state", state},
                            {"title", row->TitleLabel ? row->TitleLabel->text() : std::string()},
                            {"progress", Shown(row->ProgressBar ? row->ProgressBar->gameObject() : nullptr)
                                                 ? engine::Json(row->ProgressLabel->text())
                                                 : engine::Json(nullptr)},
                            {"find", row->FindButton ? Shown(row->FindButton->gameObject()) : engine::Json(false)}});
        }
        panel = {{"tribe", p->tribeId()},
                 {"title", p->TitleLabel ? p->TitleLabel->text() : std::string()},
                 {"counter", p->TaskCounterLabel ? p->TaskCounterLabel->text() : std::string()},
                 {"rows", std::move(rows)}};
    }
    return {{"tribes", std::move(tribes)}, {"panel", std::move(panel)}};
}

[[maybe_unused]] const bool kSections = [] {
    RegisterStateSection("tribes", TribesSection);
    return true;
}();

} // namespace
} // namespace app
