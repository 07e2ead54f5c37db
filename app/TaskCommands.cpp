// `collect N` taps the Collect of the card showing task N, as a player would; the
// `pointers` and `idle` sections show the tutorial's pointers and idle play.
#include <string>

#include "app/CommandTable.h"
#include "app/Gestures.h"
#include "app/StateDump.h"
#include "camp/tasks/TaskController.h"
#include "engine/object/Transform.h"
#include "engine/loop/Engine.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UI.h"
#include "screens/tasks/TaskComponent.h"
#include "screens/tasks/TaskHUD.h"
#include "ui/tutorial/Finger.h"
#include "ui/tutorial/TutorialObjectIndicatorController.h"
#include "world/player/PlayerIdleController.h"
#include "world/player/PlayerLevelXPController.h"

namespace app {

namespace {

using engine::Json;

// False for an unset reference too, so callers need no null check of their own. A button under a
// hidden parent does not count as shown.
bool Shown(const engine::Ref<engine::Button>& button) {
    return button && button->gameObject()->activeInHierarchy() && button->IsInteractable();
}

// The most frames `collect` steps while it waits for the screen: 1200. The bound keeps the command
// from hanging when taps never come back.
constexpr int kWaitFrames = 60 * 20;

// A missing event system and a disabled one both read as "no taps", which is what the waiting loop
// in `collect` tests.
bool ScreenTakesTaps() {
    const engine::EventSystem* events = engine::EventSystem::current();
    return events != nullptr && events->isActiveAndEnabled();
}

// Climbs from the hit element through its parents, so a hit on a label or icon within the button
// counts as a hit on the button. A null `top`, when nothing was hit, gives false.
bool Inside(const engine::GameObject* top, const engine::GameObject* element) {
    for (; top != nullptr; top = top->transform()->parent() ? top->transform()->parent()->gameObject() : nullptr)
        if (top == element) return true;
    return false;
}

// Works in stages, each with its own refusal: find the task, find its card, wait for the screen,
// check that the button is really on top, then tap. Success is judged by the card having let go of
// the task, not by the tap having been sent.
const CommandRegistration kCollect{
    "collect", "collect N",
    "tap Collect on the card showing finished task N (the index in \"show tasks\", from 0)",
    [](CommandContext& ctx, CommandArgs args) {
        if (!ArgCount(ctx, "collect", args, 1, 1)) return false;
        if (!game::TaskController::HasInstance()) return ctx.Fail("collect: the camp's tasks are not loaded");
        game::TaskController& tasks = game::TaskController::Instance();
        const long long count = static_cast<long long>(tasks.OngoingTasks->size());
        // Must come before IntArg, whose range would otherwise be 0 to -1.
        if (count == 0) return ctx.Fail("collect: there are no tasks");
        auto n = IntArg(ctx, "collect", "N", args[0], 0, count - 1);
        if (!n) return false;
        // From here on the task is known by this entry's address, not its index: the card is
        // looked up by it and compared with it again after frames have run.
        const game::OngoingTaskData& task = (*tasks.OngoingTasks)[static_cast<size_t>(*n)];
        if (!task.IsCollectable()) {
            return ctx.Fail("collect: task " + args[0] + " is not finished (" + std::to_string(task.Progress) + "/" +
                            std::to_string(task.Amount) + ")");
        }
        game::TaskHUD* hud = game::TaskHUD::Instance();
        game::TaskComponent* card = hud ? hud->CardOf(&task) : nullptr;
        if (card == nullptr) {
            // Tells a task beyond the open slots from one whose card is merely absent. N counts
            // from 0, so with 3 slots open tasks 0 to 2 can have a card and task 3 gets this
            // message.
            if (*n >= tasks.SimultaneousTasksCache())
                return ctx.Fail("collect: task " + args[0] + " is not shown yet (" +
                                std::to_string(tasks.SimultaneousTasksCache()) + " task slots open at this level)");
            return ctx.Fail("collect: task " + args[0] + " has no card on the screen yet");
        }
        // A camera highlight or the circle's growth takes the screen's taps for a few seconds:
        // the player waits for it, as one would with the phone.
        for (int frames = 0; !ScreenTakesTaps() && frames < kWaitFrames; ++frames) engine::Engine::Step();
        if (!ScreenTakesTaps()) return ctx.Fail("collect: the screen takes no taps (the camera shows something)");
        // The wait above may have stepped many frames, in which the card can be hidden or given
        // another task. Without this second look the tap could collect a different one.
        if (!card->IsActive() || card->task().get() != &task)
            return ctx.Fail("collect: task " + args[0] + " left its card while the screen was busy");
        if (!Shown(card->CollectButton)) return ctx.Fail("collect: the card of task " + args[0] + " shows no Collect");
        // A hit test brings the canvas's size up to date first: until one runs after the
        // screen changed, an element's screen centre reads from the old size.
        (void)engine::UI::ElementAt(engine::Vector2(1.0f, 1.0f));
        const engine::Vector2 at = engine::UI::ScreenCenterOf(engine::RectTransform::Of(card->CollectButton->gameObject()));
        // A tap lands on whatever is topmost at that point, so the hit is compared with the button
        // first, and a cover is named in the message.
        const engine::GameObject* top = engine::UI::ElementAt(at);
        if (!Inside(top, card->CollectButton->gameObject()))
            return ctx.Fail("collect: the Collect of task " + args[0] + " is covered by " +
                            (top ? engine::UI::PathOf(top) : std::string("nothing that takes taps")));
        // Read before the tap, while the task is still known to be on its card; the line printed
        // at the end needs it.
        const int32_t reward = task.XpReward;
        if (!engine::UI::TapElement(engine::UI::PathOf(card->CollectButton->gameObject()))) return false;
        if (!PlayGestures(ctx, "collect", 0.0)) return false;
        // A collected task leaves its card, or the card goes inactive. If the same task is still
        // on an active card, the tap had no effect.
        if (card->IsActive() && card->task().get() == &task)
            return ctx.Fail("collect: the tap on Collect did not reach the card (something covers it)");
        const game::PlayerLevelXPController& levels = game::PlayerLevelXPController::Instance();
        // The printed level is one above level(): a value of 4 prints as 5.
        ctx.out << "collected " << reward << " xp: level " << levels.level() + 1 << ", xp " << levels.currentXP()
                << "/" << levels.LevelXPData().xpThreshold << '\n';
        return true;
    }};

// Gives the path of a valid object and JSON null otherwise, so a target that is gone shows as null
// and no path is built for it.
Json ObjectName(const engine::GameObject* object) {
    return engine::Object::IsValid(object) ? Json(engine::UI::PathOf(object)) : Json(nullptr);
}

Json PointersJson() {
    Json fingers = Json::array();
    for (const auto& finger : game::Finger::activeFingers())
        if (finger)
            fingers.push_back({{"id", finger->EventCompletionId},
                               {"shown", finger->gameObject()->activeInHierarchy()},
                               {"path", engine::UI::PathOf(finger->gameObject())}});
    Json out = {{"fingers", fingers}};
    game::TutorialObjectIndicatorController* arrow = game::TutorialObjectIndicatorController::Instance();
    // Without the indicator controller "arrow" is null, which differs from an arrow that exists
    // but has "shown" false.
    if (arrow == nullptr) {
        out["arrow"] = nullptr;
        return out;
    }
    Json a = {{"shown", arrow->ArrowShown()},
              {"target", ObjectName(arrow->CurrentTarget())},
              {"urgent", ObjectName(arrow->OverrideTarget())},
              {"index", arrow->index},
              {"targets", static_cast<int64_t>(arrow->LookAtObjects.size())}};
    out["arrow"] = a;
    return out;
}

Json IdleJson() {
    // Without the controller the section keeps its two main keys, so a reader can test "on" and
    // "paused" in either case.
    if (!game::PlayerIdleController::HasInstance()) return {{"on", false}, {"paused", true}};
    const game::PlayerIdleController& idle = game::PlayerIdleController::Instance();
    Json out = {{"on", idle.IsIdle},
                {"paused", idle.IsPaused()},
                {"step", idle.step.empty() ? Json(nullptr) : Json(idle.step)},
                {"target", ObjectName(idle.target.Get())}};
    // Present only during the "harvest" step; a reader must not expect the key in other steps.
    if (idle.step == "harvest") out["targetsLeft"] = idle.harvestTargetsLeft;
    if (idle.target) {
        const engine::Vector3 p = idle.target->transform()->position();
        // Two numbers, x and z, not rounded, unlike the three that PointJson gives in other
        // sections.
        out["position"] = Json::array({p.x, p.z});
    }
    return out;
}

// The lambda runs while globals are initialised, which puts both sections in the table before any
// dump. Nothing reads the constant, hence maybe_unused.
[[maybe_unused]] const bool kSections = [] {
    RegisterStateSection("pointers", PointersJson);
    RegisterStateSection("idle", IdleJson);
    return true;
}();

} // namespace
} // namespace app
