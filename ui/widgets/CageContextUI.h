#pragma once
// The widget over a worker cage: how many workers it holds and the price to
// free them, by a rewarded video or with gems. It shows while the cage is
// unlocked and the player is near.
#include "engine/object/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/widgets/ContextUI.h"

namespace game {

class CageBaseWorkerController;

class CageContextUI : public engine::ComponentT<CageContextUI, ContextUI> {
public:
    static constexpr const char* kPlacement = "worker_cage";
    static constexpr const char* kAnalyticsName = "CagedWorker";

    engine::Ref<engine::Text> WorkerCount;
    engine::Ref<engine::Text> HCPrice;
    engine::Ref<engine::Button> RVButton;
    engine::Ref<engine::Button> HCButton;
    engine::Ref<CageBaseWorkerController> cageWorkerController;

    void Setup(engine::GameObject* attachedObject, engine::GameObject* pivotObject, const ContextUIMap& entry) override;
    void UpdateContextUI() override;
    /// The container's own active flag, as for every widget; final, for UpdateVisible.
    bool IsVisible() const final { return Showing(Container); }
    void OnRV();
    void OnHC();

private:
    void SetButtons();
    bool registered_ = false;
};

} // namespace game
