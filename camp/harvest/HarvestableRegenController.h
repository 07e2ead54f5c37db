#pragma once
// Harvestables that refill: a regenerating one refills all its stacks a fixed
// time after it was emptied (the time shrinks with the player's level); the
// pile kind shows its stock as a row of models and is tinted by whether it
// lies inside the land circle. One scene manager advances every emptied
// one's timer in batches, so idle harvestables cost nothing per frame.
#include <vector>

#include "camp/harvest/HarvestableController.h"
#include "core/MonoBehaviourSingleton.h"
#include "engine/math/Color.h"
#include "engine/render/MaterialPropertyBlock.h"

namespace game {

class HarvestableRegenController
    : public engine::ComponentT<HarvestableRegenController, HarvestableController> {
public:
    /// Seconds from emptied to full again, before the level's multiplier.
    float RegenTime = 60.0f;
    /// Seconds since it was emptied.
    float currentTimer = 0.0f;

    bool TryHarvest(HarvesterController* harvester, bool animateSpawn, int32_t count,
                    const ProduceCallback& callback) override;
    /// Refills every stack and shows it ready.
    virtual void Regenerate();
    /// Advances the refill timer of an emptied harvestable; refills once it runs out.
    void UpdateRegenTimer(float deltaTime);
    /// Raises the timer so that at most `seconds` remain (never lowers it).
    void SetTimerToRemainingSeconds(float seconds);
    /// RegenTime scaled by the player level's refill multiplier.
    float TotalRegenTime() const;
};

class HarvestablePileController
    : public engine::ComponentT<HarvestablePileController, HarvestableRegenController> {
public:
    /// The stock models; all but the last follow the stacks left.
    std::vector<engine::Ref<engine::GameObject>> PileRenders;
    /// Shown while the pile lies inside the circle (optional).
    engine::Ref<engine::GameObject> InCircleVFX;
    engine::Color InCircleColor = engine::Color::white();
    engine::Color OutOfCircleColor = engine::Color::gray();

    bool TryHarvest(HarvesterController* harvester, bool animateSpawn, int32_t count,
                    const ProduceCallback& callback) override;
    void SetReady(bool ready, bool animate) override;
    engine::Vector3 ProduceSpawnPosition() override;
    void Regenerate() override;
    /// Shows model i while i / count < stacks left / stacks.
    void UpdatePileRenders();
    /// Tints every renderer of the ready look through the shared override block.
    void SetRenderColor(const engine::Color& colour);

protected:
    void Awake() override;

private:
    engine::MaterialPropertyBlock block_;
};

/// Advances the refill timers of all emptied regenerating harvestables, in batches.
class HarvestableRegenUpdateController : public MonoBehaviourSingleton<HarvestableRegenUpdateController> {
public:
    /// Seconds between two passes over the list.
    float RegenEverySecs = 5.0f;
    /// The emptied regenerating harvestables.
    std::vector<engine::Ref<HarvestableRegenController>> HarvestableRegenControllers;
    float cummulativeSeconds = 0.0f;

    /// Lists an emptied harvestable (once).
    void Add(HarvestableRegenController& harvestable);
    /// At most `remainingSeconds` left on every listed timer.
    void SetTimerToRemainingSeconds(float remainingSeconds);

protected:
    void Update() override;
};

} // namespace game
