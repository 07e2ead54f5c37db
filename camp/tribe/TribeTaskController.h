#pragma once
// Routes game events to the tribes whose current task matches them: kills of
// a dinosaur kind and of elites move the hunt tasks on.
#include <cstdint>
#include <string>

#include "core/Singleton.h"
#include "core/data/GameEnums.h"

namespace game {

class TribeTaskController : public Singleton<TribeTaskController> {
public:
    /// Adds `amount` to every registered tribe whose current row has this type and objective.
    void Add(TribeTaskType taskType, const std::string& objective, int32_t amount);
    /// Sets that progress to `amount` instead.
    void Set(TribeTaskType taskType, const std::string& objective, int32_t amount);

private:
    template <class F> void ForMatching(TribeTaskType taskType, const std::string& objective, F&& apply);
};

} // namespace game
