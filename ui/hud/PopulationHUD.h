#pragma once
// The camp's population counter: workers assigned to the harvesting
// buildings out of the worker slots they have. Hidden while both are 0.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "core/MonoBehaviourSingleton.h"
#include "core/data/CampRecords.h"
#include "engine/math/Vector3.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/ui/Text.h"

namespace game {

class PopulationHUD : public MonoBehaviourSingleton<PopulationHUD> {
public:
    /// The counter's object.
    engine::Ref<engine::GameObject> Container;
    engine::Ref<engine::Text> PopulationText;

    /// (assigned workers, worker slots) over every active harvesting building.
    static std::pair<int32_t, int32_t> GetPopulation();
    /// Shows the current population when it differs from the displayed one.
    void RefreshHUD();

protected:
    void AwakeSingleton() override;
    void Start() override;
    void OnDestroy() override;
    void OnSceneUnloaded(engine::Scene scene) override;

private:
    void OnWorkerAssignementChange(const std::string& buildingId, uint32_t uniqueId, const WorkerInstance& worker,
                                   bool animate, std::optional<engine::Vector3> position);
    void Unsubscribe();

    int32_t PopulationCount = 0;
    int32_t PopulationCap = 0;
};

} // namespace game
