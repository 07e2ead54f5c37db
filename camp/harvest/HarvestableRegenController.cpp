/*
 * Refills emptied harvestables in timed batches. TryHarvest lists a harvestable with the manager
 * once it is empty, unless it is of the kind destroyed when depleted. The manager's Update adds
 * the elapsed time to the listed timers, and a timer past TotalRegenTime calls Regenerate, which
 * restores the stock and shows it ready. Refilled or destroyed entries then drop off the list. The
 * pile variant also matches its models to the stock after a harvest or a refill.
 */
#include "camp/harvest/HarvestableRegenController.h"

#include <algorithm>

#include "engine/loop/Time.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/util/Random.h"
#include "world/player/PlayerLevelXPController.h"

namespace game {

// ---- regenerating ----

bool HarvestableRegenController::TryHarvest(HarvesterController* harvester, bool animateSpawn, int32_t count,
                                            const ProduceCallback& callback) {
    const bool taken = HarvestableController::TryHarvest(harvester, animateSpawn, count, callback);
    if (!CanHarvest() && !DestroyIfDepleted) {
        currentTimer = 0.0f;
        if (auto* manager = HarvestableRegenUpdateController::Instance()) manager->Add(*this);
    }
    return taken;
}

float HarvestableRegenController::TotalRegenTime() const {
    // Worked out at every call, so a new level multiplier also applies to timers already running:
    // 60 s at 0.5 means 30 s.
    return RegenTime * PlayerLevelXPController::Instance().LevelXPData().resourceTimeRegeMult;
}

void HarvestableRegenController::UpdateRegenTimer(float deltaTime) {
    if (CanHarvest() || currentStacks >= HarvestStacks) return;
    currentTimer += deltaTime;
    if (currentTimer > TotalRegenTime()) Regenerate();
}

void HarvestableRegenController::Regenerate() {
    currentTimer = 0.0f;
    // The stock is full before SetReady runs, because its listeners may harvest at once and a
    // later assignment would undo what they took.
    currentStacks = HarvestStacks;
    SetReady(true, true);
}

void HarvestableRegenController::SetTimerToRemainingSeconds(float seconds) {
    // With a total of 60 and 10 seconds asked for, a timer at 20 jumps to 50 and one at 55 stays.
    currentTimer = std::max(currentTimer, TotalRegenTime() - seconds);
}

// ---- pile ----

void HarvestablePileController::Awake() {
    CreateHarvestable();
    UpdatePileRenders();
}

bool HarvestablePileController::TryHarvest(HarvesterController* harvester, bool animateSpawn, int32_t count,
                                           const ProduceCallback& callback) {
    const bool taken = HarvestableRegenController::TryHarvest(harvester, animateSpawn, count, callback);
    if (taken) UpdatePileRenders();
    return taken;
}

void HarvestablePileController::SetReady(bool ready, bool animate) {
    HarvestableRegenController::SetReady(ready, animate);
    if (!ready || IsToBeDestroyed()) return;
    if (InCircleVFX) InCircleVFX->SetActive(IsInsideCircle());
    SetRenderColor(IsInsideCircle() ? InCircleColor : OutOfCircleColor);
}

engine::Vector3 HarvestablePileController::ProduceSpawnPosition() {
    // A random point in a sphere of radius 2 centred 2 units above the pile, so produce appears 0
    // to 4 units up and never below the pile's origin.
    return transform()->position() + (engine::Random::insideUnitSphere() + engine::Vector3::up()) * 2.0f;
}

void HarvestablePileController::Regenerate() {
    HarvestableRegenController::Regenerate();
    UpdatePileRenders();
}

void HarvestablePileController::UpdatePileRenders() {
    const size_t count = PileRenders.size();
    if (count < 2 || HarvestStacks == 0) return;
    const float filled = static_cast<float>(currentStacks) / static_cast<float>(HarvestStacks);
    for (size_t i = 0; i + 1 < count; ++i) {
        if (PileRenders[i]) {
            // With 4 models and 5 of 10 stacks left, filled is 0.5: models 0 and 1 (0 and 0.25)
            // show, model 2 (0.5) is hidden and model 3 is left alone. With no stacks even model 0
            // goes, since 0 < 0 is false.
            PileRenders[i]->SetActive(static_cast<float>(i) / static_cast<float>(count) < filled);
        }
    }
}

void HarvestablePileController::SetRenderColor(const engine::Color& colour) {
    block_.SetColor("_Color", colour);
    if (!ReadyRender) return;
    // Mesh renderers only: an effect parented under the look keeps its own colours.
    for (engine::MeshRenderer* r : ReadyRender->GetComponentsInChildren<engine::MeshRenderer>(true)) {
        r->SetPropertyBlock(block_);
    }
}

// ---- the batch manager ----

void HarvestableRegenUpdateController::Add(HarvestableRegenController& harvestable) {
    engine::Ref<HarvestableRegenController> ref(&harvestable);
    if (std::find(HarvestableRegenControllers.begin(), HarvestableRegenControllers.end(), ref) ==
        HarvestableRegenControllers.end()) {
        HarvestableRegenControllers.push_back(ref);
    }
}

void HarvestableRegenUpdateController::SetTimerToRemainingSeconds(float remainingSeconds) {
    for (const auto& h : HarvestableRegenControllers) {
        if (h) h->SetTimerToRemainingSeconds(remainingSeconds);
    }
}

void HarvestableRegenUpdateController::Update() {
    cummulativeSeconds += engine::Time::deltaTime();
    if (cummulativeSeconds <= RegenEverySecs) return;
    // The whole time since the last pass goes to every timer, also to one listed midway, so
    // refills are exact only to about one period.
    const float elapsed = cummulativeSeconds;
    // A refill runs SetReady, whose listeners may empty and list another harvestable meanwhile.
    std::vector<engine::Ref<HarvestableRegenController>> kept;
    kept.reserve(HarvestableRegenControllers.size());
    const auto listed = HarvestableRegenControllers;
    // Cleared so that Add calls made during the walk collect here, apart from the copy being
    // walked, and can be merged below.
    HarvestableRegenControllers.clear();
    for (const auto& h : listed) {
        if (h) h->UpdateRegenTimer(elapsed);
        // The reference is tested again because a refill may have destroyed the harvestable.
        if (h && !h->CanHarvest()) kept.push_back(h);
    }
    // One that was refilled and emptied again within this pass stands in both lists.
    for (const auto& added : HarvestableRegenControllers) {
        // One listed twice would have its timer advanced twice a pass.
        if (std::find(kept.begin(), kept.end(), added) == kept.end()) kept.push_back(added);
    }
    HarvestableRegenControllers = std::move(kept);
    cummulativeSeconds = 0.0f;
}

STONECLAW_COMPONENT_BASE(HarvestableRegenController, HarvestableController, FIELD(RegenTime));

STONECLAW_COMPONENT_BASE(HarvestablePileController, HarvestableRegenController, FIELD(PileRenders),
                         FIELD(InCircleVFX), FIELD(InCircleColor), FIELD(OutOfCircleColor));

STONECLAW_COMPONENT(HarvestableRegenUpdateController, FIELD(RegenEverySecs));

} // namespace game
