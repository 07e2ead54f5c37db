#pragma once
// Keeps one wandering figure in the camp for each young dinosaur the player
// owns (in inventory order, up to GameConfig's MaxBabyDinoSpawnCount). A
// dinosaur is young while it is at stage 0 or 1 and cannot yet start its last
// growth; one test decides both removing and making a figure, so a figure the
// inventory's change just removed is never made again elsewhere.
#include <memory>
#include <utility>
#include <vector>

#include "engine/object/ComponentT.h"
#include "engine/object/Ref.h"

namespace game {

class BabyDinoCampController;
class DinoDataInstance;

class BabyDinoCampSpawnerController : public engine::ComponentT<BabyDinoCampSpawnerController> {
public:
    using Figures = std::vector<std::pair<std::shared_ptr<DinoDataInstance>, engine::Ref<BabyDinoCampController>>>;

    /// Each owned record with a figure and the figure's controller, in the order they were made.
    Figures babyDinoCampControllers;
    /// The index of the layer "Default", which the figures are moved to.
    int layer = 0;

    /// Whether the record gets a figure: at stage 0 or 1 and not able to become adult.
    static bool IsBaby(const DinoDataInstance& record);
    /// Makes the missing figures, in inventory order, until the configured count is reached.
    void SpawnBabyDinos();
    /// Makes the record's figure at a random point around the camp centre.
    void SpawnBabyDinoInstance(const std::shared_ptr<DinoDataInstance>& record);
    /// The inventory changed: figures of grown dinosaurs go, then the count fills up again.
    void OnDinoUpdated();
    /// The number of live figures.
    int Count() const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    bool subscribed_ = false;
};

} // namespace game
