#pragma once
// The generators of the expedition and hunting-ground scenes. Each builds its
// level once, when it is created, from its parameter record and the active map
// pin: the playable circle, the land passes over a Perlin noise map, the enemy
// groups in the clearings and the objective, the squad beside the player; then
// the opening (dialogue, start banner, focus on the objective strip). The
// player spawner stands before the generator in the scene, so the player exists
// when the generation runs; without FrameDelayWhenGenerating the level is built
// within the generator's creation, up to the opening's half-second wait.
#include <vector>

#include "core/MonoBehaviourSingleton.h"
#include "engine/loop/Routine.h"
#include "engine/object/Ref.h"
#include "modes/levels/LevelGeneration.h"
#include "modes/levels/SceneGenerationParameters.h"

namespace game {

class ExpeditionObjectiveController;
class HuntingGroundObjectiveController;

class ExpeditionGenerator : public MonoBehaviourSingleton<ExpeditionGenerator>, public LevelGeneratorFields {
public:
    /// Carries the ExpeditionObjectiveController; every level object is placed under it.
    engine::PrefabRef ControllerPrefab;
    ExpeditionGenerationParameters GenerationParameters;

    /// What the last build made.
    LevelSummary summary;
    ExpeditionObjectiveController* controller() const { return controller_.Get(); }

    /// The generation routine: builds the noise map, then Build.
    static engine::Routine Generate(engine::Ref<ExpeditionGenerator> self, ExpeditionGenerationParameters parameters);
    /// The generation over a given noise map (Tiles x Tiles cells).
    static engine::Routine Build(engine::Ref<ExpeditionGenerator> self, ExpeditionGenerationParameters parameters,
                                 std::vector<float> noise);

protected:
    void AwakeSingleton() override;
    void Start() override;

private:
    engine::Ref<ExpeditionObjectiveController> controller_;
};

class HuntingGroundGenerator : public MonoBehaviourSingleton<HuntingGroundGenerator>, public LevelGeneratorFields {
public:
    /// Carries the HuntingGroundObjectiveController made for a pin with a target.
    engine::PrefabRef ObjectiveControllerPrefab;
    HuntingGroundGenerationParameters GenerationParameters;

    LevelSummary summary;
    HuntingGroundObjectiveController* objectiveController() const { return objectiveController_.Get(); }

    static engine::Routine Generate(engine::Ref<HuntingGroundGenerator> self,
                                    HuntingGroundGenerationParameters parameters);
    static engine::Routine Build(engine::Ref<HuntingGroundGenerator> self,
                                 HuntingGroundGenerationParameters parameters, std::vector<float> noise);

protected:
    void AwakeSingleton() override;
    void Start() override;

private:
    engine::Ref<HuntingGroundObjectiveController> objectiveController_;
};

} // namespace game
