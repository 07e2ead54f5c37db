/*
 * Drives a building's worker through a loop: wait by the stack box, walk to a claimed harvestable,
 * harvest until full, carry the load back and unload. Update runs the step method of CurrentState,
 * and the steps move on through SetState; the change from harvesting to carrying comes instead
 * from the harvester's onStackAdded event. Until Init supplies a building, Update just holds the
 * worker still. A claim on a harvestable is its IsWorkerTarget flag, set in IdleStep and cleared
 * by ReleaseHarvestable.
 */
#include "world/workers/NPCWorkerController.h"

#include "camp/buildings/BuildingHarvestController.h"
#include "camp/buildings/BuildingsSlotController.h"
#include "camp/harvest/HarvestableController.h"
#include "camp/harvest/HarvesterController.h"
#include "camp/upgrades/PlayerUpgradeTreeController.h"
#include "core/config/GameConfig.h"
#include "core/data/DataLoader.h"
#include "core/util/Utils.h"
#include "engine/loop/Time.h"
#include "engine/scene/ComponentRegistry.h"
#include "fx/audio/AudioController.h"
#include "world/camera/CameraHighlightController.h"
#include "world/characters/NPCController.h"
#include "world/land/CircleLandController.h"
#include "world/stack/StackBox.h"

namespace game {

namespace {
// Ignores height, so slopes do not affect the arrival tests. The result stays squared: points 3
// and 4 apart on the two axes give 25, not 5.
float FlatDistanceSqr(const engine::Vector3& a, const engine::Vector3& b) {
    const float dx = a.x - b.x;
    const float dz = a.z - b.z;
    return dx * dx + dz * dz;
}
engine::Vector3 FlatDirection(const engine::Vector3& from, const engine::Vector3& to) {
    return {to.x - from.x, 0.0f, to.z - from.z};
}
} // namespace

void NPCWorkerController::Awake() {
    HighlightableObject::Awake();
    npc_ = GetComponent<game::NPCController>();
    harvester = GetComponent<HarvesterController>();
    if (harvester) harvester->onStackAdded.Add(this, &NPCWorkerController::OnStackAdded);
    SetState(State::Idle);
}

void NPCWorkerController::OnDestroy() {
    if (harvester) harvester->onStackAdded.Remove(this, &NPCWorkerController::OnStackAdded);
    if (subscribedTree_ && PlayerUpgradeTreeController::HasInstance())
        PlayerUpgradeTreeController::Instance().onUpgrade.Remove(this, &NPCWorkerController::OnTreeUpgrade);
    // Without this the claimed harvestable would stay flagged with no worker coming for it.
    ReleaseHarvestable();
    if (BuildingsSlotController::HasInstance()) BuildingsSlotController::Instance().UnregisterInstantiatedWorker(this);
}

void NPCWorkerController::Init(game::BuildingHarvestController* building, const game::WorkerInstance& worker,
                               int32_t queueIndex) {
    // The first call wins: once an instance is stored, later calls change nothing, the building
    // and queue index included.
    if (workerInstance_) return;
    BuildingHarvestController = building;
    workerInstance_ = worker;
    index = queueIndex;
    workerData = DataLoader::Instance().GetWorkerData(worker.id);
    RefreshStats();
    // Every tree purchase raises the stats of workers already walking.
    if (!subscribedTree_) {
        PlayerUpgradeTreeController::Instance().onUpgrade.Add(this, &NPCWorkerController::OnTreeUpgrade);
        subscribedTree_ = true;
    }
    BuildingsSlotController::Instance().RegisterInstantiatedWorker(this);
}

void NPCWorkerController::OnTreeUpgrade(const std::string&) { RefreshStats(); }

// Starts from the worker's table values each time, so repeated purchases do not compound. Speeds
// take the tree stat as a percentage (4 with 25 becomes 5), while carry takes it as a flat
// addition (3 with 2 becomes 5), cut to a whole number.
void NPCWorkerController::RefreshStats() {
    if (workerData == nullptr) return;
    const PlayerUpgradeTreeController& tree = PlayerUpgradeTreeController::Instance();
    if (npc_)
        npc_->MovementSpeed =
            workerData->movementSpeed * (1.0f + tree.GetStat(UpgradeTreeStat::WorkerMoveSpeed) * 0.01f);
    maxHarvestCarry = static_cast<int32_t>(static_cast<float>(workerData->harvestCarry) +
                                           tree.GetStat(UpgradeTreeStat::WorkerCarry));
    if (harvester)
        harvester->HarvestSpeed =
            workerData->harvestSpeed * (1.0f + tree.GetStat(UpgradeTreeStat::WorkerHarvestSpeed) * 0.01f);
}

engine::Vector3 NPCWorkerController::GetIdlePosition() const {
    StackBox* box = BuildingHarvestController ? BuildingHarvestController->StackBox.Get() : nullptr;
    // With no place to queue, the worker's own position is the answer, so it stays where it is.
    if (box == nullptr || !box->WorkerIdlePivot || !harvester) return transform()->position();
    const engine::Transform* pivot = box->WorkerIdlePivot->transform();
    // Workers line up along the pivot's forward axis by index: with a radius of 1.2, index 0
    // stands on the pivot and index 2 stands 6 units ahead.
    return pivot->position() + pivot->forward() * (harvester->HarvestRadius * 2.5f * static_cast<float>(index));
}

void NPCWorkerController::SetState(State state) {
    // Comes before the equality test, so setting the same state again still halts the movement.
    if (npc_) npc_->Stop(true);
    if (state == CurrentState) return;
    CurrentState = state;
    if (npc_ && npc_->Animator) npc_->Animator->gameObject()->SetActive(true);
    if (state == State::Idle) ReleaseHarvestable();
}

void NPCWorkerController::ReleaseHarvestable() {
    if (harvestable) harvestable->IsWorkerTarget = false;
}

void NPCWorkerController::Highlight() {
    HighlightableObject::Highlight();
    if (npc_ && npc_->Animator) npc_->Animator->SetBool("Scared", false);
    // Off screen, the worker is not stopped and no greeting plays, though the Scared flag has been
    // cleared by then.
    if (!Utils::IsVisible(transform()->position())) return;
    if (npc_) {
        npc_->Stop(true);
        if (npc_->Animator) npc_->Animator->SetTrigger(SelectAnimationTrigger);
    }
    AudioController::TryPlay2D(GameConfig::Current().HelloSFX, true);
}

void NPCWorkerController::OnStackAdded(const std::string&, int32_t amount) {
    // Counts items that have arrived, while currentHarvestCarry counts successful harvest actions.
    // This count ends the trip: with a limit of 5, holding 3 and receiving 2 sends the worker
    // back.
    realCarryAmount += amount;
    if (realCarryAmount < maxHarvestCarry) return;
    // Needed here because SetState gives up the claim for Idle alone.
    ReleaseHarvestable();
    harvestable.Reset();
    SetState(State::GotoDropHarvest);
}

bool NPCWorkerController::IsHalted() const {
    // A missing building counts as halted, which is what lets the step methods use
    // BuildingHarvestController without testing it.
    if (!BuildingHarvestController || BuildingHarvestController->isAnimating) return true;
    const CameraHighlightController* highlight = CameraHighlightController::Instance();
    return (highlight != nullptr && highlight->IsAnimating()) || CircleLandController::IsCircleAnimating();
}

void NPCWorkerController::Update() {
    if (IsHalted()) {
        // State and target survive the pause, so the worker resumes the same errand afterwards.
        if (npc_) npc_->Stop(true);
        return;
    }
    switch (CurrentState) {
    case State::Idle: IdleStep(); break;
    case State::GotoHarvest: GotoHarvestStep(); break;
    case State::Harvest: HarvestStep(); break;
    case State::GotoDropHarvest: GotoDropHarvestStep(); break;
    }
}

void NPCWorkerController::IdleStep() {
    const BuildingUpgradeData* row = BuildingHarvestController->CurrentBuildingUpgradeData;
    StackBox* box = BuildingHarvestController->StackBox.Get();
    // Each worker already out brings at least one item: a box with room for one more sends one.
    int32_t out = 0;
    for (const auto& other : BuildingHarvestController->ActiveWorkerControllers)
        if (other && other.Get() != this && other->CurrentState != State::Idle) ++out;
    // Room must exceed the number of others already out: with 8 of 10 stored and one out, 2 > 1
    // sends this worker; with two out, 2 > 2 keeps it back.
    if (row != nullptr && box != nullptr && box->MaxSize - box->CurrentStack() > out) {
        ReleaseHarvestable();
        HarvestableController* found =
            HarvestableController::GetClosestHarvestable(transform()->position(), row->harvestId, true);
        // An empty id would pick any kind: a building without produce sends nobody out.
        if (found != nullptr && !row->harvestId.empty()) {
            harvestable = found;
            found->IsWorkerTarget = true;
            SetState(State::GotoHarvest);
            return;
        }
        harvestable.Reset();
    }
    // Reached when the box has no room to spare and when nothing suitable is found. The choice is
    // made again on each update, so a worker still walking back can be sent out.
    GoToIdlePosition();
}

void NPCWorkerController::GoToIdlePosition() {
    if (!npc_) return;
    const engine::Vector3 target = GetIdlePosition();
    const engine::Vector3 here = transform()->position();
    // The limit grows with frame time and speed, so a long frame is less likely to carry the
    // worker past the spot. It is compared with a squared distance: at 0.02 s and speed 5 it is
    // 0.2, or about 0.45 units.
    if (FlatDistanceSqr(here, target) < engine::Time::deltaTime() * npc_->MovementSpeed * 2.0f) {
        npc_->Stop(true);
    } else {
        npc_->SetMovementDir(FlatDirection(here, target), false);
    }
}

void NPCWorkerController::GotoHarvestStep() {
    // The target can stop being harvestable during the walk; going idle lets the next update look
    // for another.
    if (!harvestable || !harvestable->CanHarvest()) {
        SetState(State::Idle);
        return;
    }
    const float radius = harvester ? harvester->HarvestRadius : 1.0f;
    const engine::Vector3 here = transform()->position();
    const engine::Vector3 target = harvestable->transform()->position();
    // Three times the squared radius means arrival within about 1.73 radii of the target.
    if (FlatDistanceSqr(here, target) < 3.0f * radius * radius) {
        if (npc_) npc_->Stop(true);
        SetState(State::Harvest);
        return;
    }
    if (npc_ && !npc_->IsAccelerating()) npc_->SetMovementDir(FlatDirection(here, target), false);
}

void NPCWorkerController::HarvestStep() {
    // Enough actions have been made, so the worker waits here until OnStackAdded reports the items
    // and changes the state.
    if (currentHarvestCarry >= maxHarvestCarry) return;
    if (!harvestable || !harvestable->CanHarvest()) {
        SetState(State::Idle);
        return;
    }
    if (harvester && harvester->TryHarvest(harvestable->transform()->position())) ++currentHarvestCarry;
}

void NPCWorkerController::GotoDropHarvestStep() {
    StackBox* box = BuildingHarvestController->StackBox.Get();
    if (box == nullptr) {
        SetState(State::Idle);
        return;
    }
    const engine::Vector3 here = transform()->position();
    const engine::Vector3 target = box->transform()->position();
    if (npc_ && !npc_->IsAccelerating()) npc_->SetMovementDir(FlatDirection(here, target), false);
    const float radius = harvester ? harvester->HarvestRadius : 1.0f;
    // Unloading happens within about 1.41 radii of the box. Both counters must return to 0, or the
    // next trip's first item would already count as a full load.
    if (FlatDistanceSqr(here, target) < 2.0f * radius * radius) {
        currentHarvestCarry = 0;
        realCarryAmount = 0;
        if (harvester) harvester->DropHarvestsToBox(*box);
        SetState(State::Idle);
    }
}

STONECLAW_COMPONENT_BASE(NPCWorkerController, HighlightableObject, FIELD(SelectAnimationTrigger));

} // namespace game
