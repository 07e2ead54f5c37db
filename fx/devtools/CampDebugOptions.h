#pragma once
// The camp economy's entries on the developer console's options page, present
// while the camp scene is loaded: "complete" finishes every construction that
// is running or waiting to be collected, as the complete button would;
// "complete_tasks" completes every visible task, ready to be collected.
#include "engine/object/ComponentT.h"

namespace game {

class CampDebugOptions : public engine::ComponentT<CampDebugOptions> {
public:
    static constexpr const char* kCategory = "Gameplay";
    static constexpr const char* kComplete = "complete";
    static constexpr const char* kCompleteTasks = "complete_tasks";

    /// Collects every building's construction; returns how many there were.
    static int CompleteConstructions();

protected:
    void Awake() override;
    void OnDestroy() override;
};

} // namespace game
