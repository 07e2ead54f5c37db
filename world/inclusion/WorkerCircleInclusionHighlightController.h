#pragma once
// A worker standing outside the healed land: scared until the circle reaches
// it, then hired into its building (or, without a seat there, into the worker
// pool) and shown by the camera, once per game.
#include <string>

#include "engine/object/Ref.h"
#include "world/inclusion/CircleInclusionHighlightController.h"

namespace game {

class BuildingHarvestController;
class NPCWorkerController;

class WorkerCircleInclusionHighlightController
    : public engine::ComponentT<WorkerCircleInclusionHighlightController, CircleInclusionHighlightController> {
public:
    /// The worker kind to create.
    std::string WorkerId;
    /// The building the worker joins.
    engine::Ref<game::BuildingHarvestController> AssignToBuilding;
    /// The worker on the same object.
    engine::Ref<game::NPCWorkerController> NPCWorkerController;

    void HighLightStart() override;
    void Highlight() override;
    void HighlightCompleted() override;
    void OnCircleChange(float diameter) override;

protected:
    void Awake() override;
    void Start() override;

private:
    void SetScared(bool scared);
};

} // namespace game
