// `collect N`: takes the reward of a finished task. The camp has no tasks panel
// yet to press a collect button on, and without collecting the first level-up
// never comes, so the console stands in for that button.
#include <string>

#include "app/CommandTable.h"
#include "camp/tasks/TaskController.h"
#include "world/player/PlayerLevelXPController.h"

namespace app {
namespace {

const CommandRegistration kCollect{
    "collect", "collect N", "collect the experience of finished task N (the index in \"show tasks\", from 0)",
    [](CommandContext& ctx, CommandArgs args) {
        if (!ArgCount(ctx, "collect", args, 1, 1)) return false;
        if (!game::TaskController::HasInstance()) return ctx.Fail("collect: the camp's tasks are not loaded");
        game::TaskController& tasks = game::TaskController::Instance();
        const long long count = static_cast<long long>(tasks.OngoingTasks->size());
        if (count == 0) return ctx.Fail("collect: there are no tasks");
        auto n = IntArg(ctx, "collect", "N", args[0], 0, count - 1);
        if (!n) return false;
        const game::OngoingTaskData& task = (*tasks.OngoingTasks)[static_cast<size_t>(*n)];
        if (*n >= tasks.SimultaneousTasksCache()) {
            return ctx.Fail("collect: task " + args[0] + " is not shown yet (" +
                            std::to_string(tasks.SimultaneousTasksCache()) + " task slots open at this level)");
        }
        if (!task.IsCollectable()) {
            return ctx.Fail("collect: task " + args[0] + " is not finished (" + std::to_string(task.Progress) + "/" +
                            std::to_string(task.Amount) + ")");
        }
        const int32_t reward = task.XpReward;
        tasks.Collect(static_cast<int32_t>(*n));
        const game::PlayerLevelXPController& levels = game::PlayerLevelXPController::Instance();
        ctx.out << "collected " << reward << " xp: level " << levels.level() + 1 << ", xp " << levels.currentXP()
                << "/" << levels.LevelXPData().xpThreshold << '\n';
        return true;
    }};

} // namespace
} // namespace app
