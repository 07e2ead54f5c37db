/*
 * Steers the player through the camp as one endless coroutine of four steps: collecting stacks,
 * filling orders, finishing constructions and harvesting. A step picks its nearest candidate,
 * announces it through Take and walks there with WalkWhile; a target that stalls goes on a skip
 * list that the steps share and clear at their start. Play starts the routine, Pause ends it but
 * keeps IsIdle, and Stop also clears that flag. Targets can vanish while the routine is suspended,
 * so the steps hold them in Refs and test them again after resuming.
 */
#include "world/player/PlayerIdleController.h"

#include <limits>

#include "camp/buildings/BuildingHarvestController.h"
#include "camp/harvest/HarvestableController.h"
#include "camp/orders/OrderBox.h"
#include "core/boot/BootLoader.h"
#include "core/boot/GameLayers.h"
#include "core/config/GameConfig.h"
#include "core/save/Database.h"
#include "core/scene/SceneAttachment.h"
#include "core/scene/SceneCache.h"
#include "engine/loop/Time.h"
#include "engine/object/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/scene/SceneManager.h"
#include "screens/levelup/LevelUpPanelController.h"
#include "world/camera/CameraHighlightController.h"
#include "world/characters/NPCController.h"
#include "world/inventory/InventoryController.h"
#include "world/land/CircleLandController.h"
#include "world/player/PlayerController.h"
#include "world/stack/StackBox.h"

namespace game {

using engine::Routine;
using engine::Vector3;
using engine::Wait;

namespace {

PlayerController* Player() { return PlayerController::Instance(); }

// Dereferences the player unchecked, so the caller must have found Player() non-null since the
// last suspension.
Vector3 PlayerPosition() { return Player()->transform()->position(); }

float SqrDistance(const Vector3& a, const Vector3& b) { return (a - b).sqrMagnitude(); }

// The fallback matters to ConstructionStep, which accepts buildings without an order box; FillStep
// rejects them.
Vector3 BoxPosition(const BuildingHarvestController& b) {
    return b.OrderBox ? b.OrderBox->transform()->position() : b.transform()->position();
}

bool Exists(const engine::Ref<BuildingHarvestController>& b) { return static_cast<bool>(b); }

/// The nearest qualifying building measured at `at` (a strictly nearer one replaces the
/// choice, so on a tie the earlier in the list stays); null without a player.
template <class Qualifies, class At> BuildingHarvestController* Nearest(Qualifies qualifies, At at) {
    if (Player() == nullptr) return nullptr;
    BuildingHarvestController* chosen = nullptr;
    float best = 0.0f;
    for (BuildingHarvestController* b : PlayerIdleController::GetBuildings()) {
        if (!qualifies(*b)) continue;
        // `at` runs only for a building that qualified, so it may dereference what the test has
        // checked, as CollectStep does with StackBox.
        const float d = SqrDistance(at(*b), PlayerPosition());
        if (chosen == nullptr || d < best) chosen = b, best = d;
    }
    return chosen;
}

// The limit is a squared distance: 8 is about 2.83 units. A vanished building or player also gives
// false, which ends the walk, so callers must test the building again afterwards.
bool FarFromOrderBox(const engine::Ref<BuildingHarvestController>& b) {
    return Exists(b) && Player() != nullptr && SqrDistance(BoxPosition(*b), PlayerPosition()) > 8.0f;
}

} // namespace

/// Progress of a walk or a wait: it stalls when its measure has not grown for kStallSeconds.
struct PlayerIdleController::Progress {
    // Starts at the lowest float, so the first measure counts as growth and starts the clock.
    float best = -std::numeric_limits<float>::max();
    float since = engine::Time::time();
    /// Notes the measure; true when it has not grown for too long.
    bool Stalled(float measure) {
        const float now = engine::Time::time();
        // Growth is judged against the best value so far, so stepping back and forth does not
        // restart the clock. Walks pass the negated squared distance: coming from 5 to 4 units
        // away raises the measure from -25 to -16.
        if (measure > best + 0.01f) {
            best = measure;
            since = now;
        }
        return now - since > kStallSeconds;
    }
};

PlayerIdleController::~PlayerIdleController() {
    // The coroutine holds a raw pointer to this object, so it must not outlive it.
    if (routine_ && SceneAttachment::HasInstance()) SceneAttachment::StopOneCoroutine(routine_);
    if (unloadToken_.id != 0) engine::SceneManager::sceneUnloaded().Remove(unloadToken_);
}

void PlayerIdleController::Initialize() {
    environmentLayer_ = LayerMaskOf(GameConfig::Current().EnvironmentWallLayer);
    // The host outlives the camp: another scene's player is not the camp's to steer.
    unloadToken_ = engine::SceneManager::sceneUnloaded().Add([](engine::Scene scene) {
        // The callback captures nothing and looks the instance up when the scene unloads. Pause
        // rather than Stop leaves IsIdle as it was.
        if (scene.name() != BootLoader::CAMP_SCENE || !HasInstance()) return;
        Instance().Pause();
    });
}

// Restores the flag only; the cycle itself starts with Play. With nothing saved, idle play is off.
void PlayerIdleController::LoadCache() { IsIdle = Database::Instance().GetData(kSaveKey, false); }

void PlayerIdleController::SaveCache() { Database::Instance().SetData(kSaveKey, IsIdle, true); }

void PlayerIdleController::Play() {
    // Ends a running cycle first, so two routines never steer the player at once.
    Pause();
    routine_ = SceneAttachment::AttachCoroutine(CycleThroughStates(this));
    IsIdle = true;
}

void PlayerIdleController::Pause() {
    // Without a routine the player is left alone, so calling Stop while idle play is not running
    // only clears the flag.
    if (!routine_) return;
    HaltPlayer(false);
    if (SceneAttachment::HasInstance()) SceneAttachment::StopOneCoroutine(routine_);
    routine_ = {};
    step.clear();
    target = {};
}

void PlayerIdleController::Stop() {
    Pause();
    IsIdle = false;
}

bool PlayerIdleController::IsHardStop() {
    const CameraHighlightController* highlight = CameraHighlightController::Instance();
    if (highlight != nullptr && highlight->IsAnimating()) return true;
    if (CircleLandController::IsCircleAnimating()) return true;
    const LevelUpPanelController* levelUp = LevelUpPanelController::Instance();
    return levelUp != nullptr && levelUp->IsOpen();
}

// Filling and construction test this before setting out, so an open panel holds them back;
// collecting and harvesting test only IsHardStop.
bool PlayerIdleController::IsSoftStop() { return IsHardStop() || SceneCache::Instance().IsAnyPanelOpen(); }

// Drops dead references and returns raw pointers, good only until the caller next suspends.
std::vector<BuildingHarvestController*> PlayerIdleController::GetBuildings() {
    std::vector<BuildingHarvestController*> out;
    for (const auto& b : BuildingHarvestController::ActiveBuildings())
        if (b) out.push_back(b.Get());
    return out;
}

HarvestableController* PlayerIdleController::FindHarvestableController(bool forceResource,
                                                                       const std::string& resource) const {
    if (Player() == nullptr) return nullptr;
    const Vector3 from = PlayerPosition();
    HarvestableController* best = nullptr;
    float bestDistance = 0.0f;
    for (const auto& [id, list] : HarvestableController::InCircleHarvestableControllers()) {
        if (forceResource && id != resource) continue;
        for (const auto& ref : list) {
            HarvestableController* h = ref.Get();
            if (h == nullptr || !h->CanHarvest() || Skipped(h->GetInstanceID())) continue;
            // Both the list's key and the object's own Id must match the forced resource.
            if (forceResource && h->Id != resource) continue;
            const float d = SqrDistance(h->transform()->position(), from);
            if (best == nullptr || d < bestDistance) best = h, bestDistance = d;
        }
    }
    return best;
}

// Moves the player past an environment wall in its way. The 2 units ahead are probed from both
// ends, and nothing happens unless one probe hits.
void PlayerIdleController::CheckCanyonLineToward(const Vector3& to) const {
    PlayerController* player = Player();
    if (player == nullptr) return;
    engine::Transform* t = player->transform();
    const Vector3 position = t->position();
    const Vector3 forward = t->forward();
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(position, forward, hit, 2.0f, environmentLayer_) &&
        !engine::Physics::Raycast(position + forward * 2.0f, forward * -1.0f, hit, 2.0f, environmentLayer_))
        return;
    const Vector3 toPlayer = position - to;
    const float length = toPlayer.magnitude();
    const Vector3 d = length > 1e-5f ? toPlayer / length : Vector3::zero();
    // Casts from the destination back to the player, so the hit is the wall face nearest the
    // destination. With no wall between them the player stays put.
    if (!engine::Physics::Raycast(to, d, hit, length, environmentLayer_)) return;
    // Puts the player 2 units on the destination's side of that wall: a hit 6 units from the
    // destination places it 4 units away.
    t->SetPosition(to + d * (hit.distance - 2.0f));
}

void PlayerIdleController::WalkToward(const Vector3& to) const {
    CheckCanyonLineToward(to);
    PlayerController* player = Player();
    if (player == nullptr || player->NPCController() == nullptr) return;
    // The position is read after the wall check, which may have moved the player.
    player->NPCController()->SetMovementDir(to - PlayerPosition(), true);
}

void PlayerIdleController::HaltPlayer(bool resetCurrent) const {
    PlayerController* player = Player();
    if (player != nullptr && player->NPCController() != nullptr) player->NPCController()->Stop(resetCurrent);
}

void PlayerIdleController::Take(const char* stepName, engine::GameObject* object) {
    step = stepName;
    // Listeners hear of a target once, though a held step picks the same object again every frame.
    // The cycle clears target after each round, so the next round announces it anew.
    if (target.Get() == object) return;
    target = engine::Ref<engine::GameObject>(object);
    onTarget.Invoke(step, object);
}

bool PlayerIdleController::Skipped(uint64_t id) const {
    return std::find(skipped_.begin(), skipped_.end(), id) != skipped_.end();
}

// Both functions are taken by value so that they live in the coroutine's frame across suspensions.
// `stalled` is written only on a stall, so the caller sets it to false first. The walk's end does
// not halt the player; callers that need that call HaltPlayer.
Routine PlayerIdleController::WalkWhile(PlayerIdleController* self, std::function<bool()> going,
                                        std::function<Vector3()> where, bool* stalled) {
    Progress progress;
    while (going()) {
        // `going` has just confirmed that the target and the player exist, which `where` and
        // PlayerPosition rely on. Keep this order.
        const Vector3 at = where();
        if (progress.Stalled(-SqrDistance(at, PlayerPosition()))) {
            *stalled = true;
            co_return;
        }
        self->WalkToward(at);
        co_await Wait::NextFrame();
    }
}

Routine PlayerIdleController::CycleThroughStates(PlayerIdleController* self) {
    for (;;) {
        // The stop test is repeated before each step because a cinematic or the level-up panel may
        // have appeared during the one before.
        if (!IsHardStop()) co_await CollectStep(self);
        if (!IsHardStop()) co_await FillStep(self);
        if (!IsHardStop()) co_await ConstructionStep(self);
        if (!IsHardStop()) co_await HarvestStep(self);
        self->step.clear();
        self->target = {};
        // Without this wait a hard stop, which skips all four steps, would spin the loop without
        // ever giving the frame back.
        co_await Wait::NextFrame();
    }
}

Routine PlayerIdleController::CollectStep(PlayerIdleController* self) {
    // Forgets earlier stalls, so a target given up on gets another chance in this step.
    self->skipped_.clear();
    for (;;) {
        BuildingHarvestController* chosen = Nearest(
            [self](const BuildingHarvestController& b) {
                const StackBox* box = b.StackBox.Get();
                // Strictly more than 80 percent full: with a MaxSize of 50, 41 items qualify and
                // 40 do not.
                return box != nullptr && !self->Skipped(b.GetInstanceID()) &&
                       static_cast<float>(box->CurrentStack()) > 0.8f * static_cast<float>(box->MaxSize);
            },
            [](const BuildingHarvestController& b) { return b.StackBox->transform()->position(); });
        if (chosen == nullptr) break;
        self->Take("collect", chosen->gameObject());
        // Held as a Ref from here on, since the building may be destroyed during the waits below.
        engine::Ref<BuildingHarvestController> b(chosen);
        if (IsHardStop()) {
            self->HaltPlayer(true);
        } else {
            bool stalled = false;
            // There is no arrival test: the walk lasts until the stack falls to 80 percent or
            // below. Standing at a box that does not empty therefore ends as a stall.
            co_await WalkWhile(
                self,
                [b] {
                    return Exists(b) && b->StackBox && Player() != nullptr &&
                           static_cast<float>(b->StackBox->CurrentStack()) >
                               0.8f * static_cast<float>(b->StackBox->MaxSize);
                },
                [b] { return b->StackBox->transform()->position(); }, &stalled);
            // Without the skip, Nearest would choose the same building again on the next pass.
            if (stalled && Exists(b)) self->Skip(b->GetInstanceID());
        }
        co_await Wait::NextFrame();
    }
    co_await Wait::NextFrame();
}

Routine PlayerIdleController::FillStep(PlayerIdleController* self) {
    self->skipped_.clear();
    for (;;) {
        BuildingHarvestController* chosen = Nearest(
            [self](const BuildingHarvestController& b) {
                if (!b.OrderBox || self->Skipped(b.GetInstanceID())) return false;
                if (!b.IsUnlocked() || b.IsUnderConstruction() || !b.CachedCurrentOrder) return false;
                const InventoryController& inventory = InventoryController::Instance();
                // The inventory must cover every line's full targetAmount: for 10 of one item and
                // 5 of another, holding 10 and 4 disqualifies the building.
                for (const Order& line : *b.CachedCurrentOrder)
                    if (inventory.GetAmount(line.itemId) < line.targetAmount) return false;
                return true;
            },
            BoxPosition);
        if (chosen == nullptr) break;
        self->Take("fill", chosen->gameObject());
        engine::Ref<BuildingHarvestController> b(chosen);
        // The building is neither skipped nor dropped here, so the next frame picks afresh and the
        // step resumes once the stop is over.
        if (IsSoftStop()) {
            self->HaltPlayer(true);
        } else {
            bool stalled = false;
            co_await WalkWhile(self, [b] { return FarFromOrderBox(b); }, [b] { return BoxPosition(*b); }, &stalled);
            self->HaltPlayer(true);
            // A fresh clock for the delivery, separate from the walk's. Each delivered unit
            // restarts it, so a long order may take its time as long as it keeps moving.
            Progress filling;
            while (!stalled && Exists(b) && !b->IsOrderFull()) {
                float delivered = 0.0f;
                for (const Order& line : *b->CachedCurrentOrder) delivered += static_cast<float>(line.currentAmount);
                if (filling.Stalled(delivered)) {
                    stalled = true;
                    break;
                }
                co_await Wait::NextFrame();
            }
            if (stalled && Exists(b)) self->Skip(b->GetInstanceID());
        }
        co_await Wait::NextFrame();
    }
    co_await Wait::NextFrame();
}

Routine PlayerIdleController::ConstructionStep(PlayerIdleController* self) {
    self->skipped_.clear();
    for (;;) {
        BuildingHarvestController* chosen = Nearest(
            [self](const BuildingHarvestController& b) {
                return !self->Skipped(b.GetInstanceID()) && b.IsUnderConstruction() &&
                       b.GetRemainingUpgradeTime() <= 0.0f;
            },
            BoxPosition);
        if (chosen == nullptr) break;
        self->Take("construction", chosen->gameObject());
        engine::Ref<BuildingHarvestController> b(chosen);
        if (IsSoftStop()) {
            self->HaltPlayer(true);
        } else {
            bool stalled = false;
            co_await WalkWhile(self, [b] { return FarFromOrderBox(b); }, [b] { return BoxPosition(*b); }, &stalled);
            // The construction is tested again because it may have been completed, or the building
            // removed, during the walk.
            if (stalled && Exists(b)) {
                self->Skip(b->GetInstanceID());
            } else if (Exists(b) && b->IsUnderConstruction() && b->GetRemainingUpgradeTime() <= 0.0f) {
                b->CompleteConstruction();
            }
        }
        co_await Wait::NextFrame();
    }
    co_await Wait::NextFrame();
}

Routine PlayerIdleController::HarvestStep(PlayerIdleController* self) {
    self->skipped_.clear();
    // Caps the targets per round, so the cycle returns to collecting and filling even when
    // harvestables never run out.
    self->harvestTargetsLeft = HarvestTargetsTotal;
    while (self->harvestTargetsLeft > 0) {
        HarvestableController* chosen = nullptr;
        if (Player() != nullptr) {
            const InventoryController& inventory = InventoryController::Instance();
            const auto& resources = GameConfig::Current().ExchangeableResources;
            std::string wanted = "wood";
            int32_t least = 0;
            // Finds the resource held least; on a tie the earlier one stays, so holdings of 12, 5
            // and 5 choose the second. "wood" remains only when the list is empty.
            for (size_t i = 0; i < resources.size(); ++i) {
                const int32_t held = inventory.GetAmount(resources[i]);
                if (i == 0 || held < least) wanted = resources[i], least = held;
            }
            chosen = self->FindHarvestableController(true, wanted);
            // With none of the wanted resource to harvest, the nearest harvestable of any kind
            // will do.
            if (chosen == nullptr) chosen = self->FindHarvestableController(false, wanted);
        }
        if (chosen == nullptr) break;
        self->Take("harvest", chosen->gameObject());
        engine::Ref<HarvestableController> h(chosen);
        if (IsHardStop()) {
            self->HaltPlayer(true);
        } else {
            bool stalled = false;
            // Ends within a squared distance of 6, about 2.45 units, or when the harvestable or
            // player is gone.
            co_await WalkWhile(
                self,
                [h] { return h && Player() != nullptr && SqrDistance(h->transform()->position(), PlayerPosition()) > 6.0f; },
                [h] { return h->transform()->position(); }, &stalled);
            self->HaltPlayer(true);
            Progress working;
            while (!stalled && h && h->CanHarvest()) {
                // The harvester takes stacks off as it works: fewer left is progress.
                if (working.Stalled(-static_cast<float>(h->GetCurrentStacks()))) {
                    stalled = true;
                    break;
                }
                co_await Wait::NextFrame();
            }
            if (stalled && h) self->Skip(h->GetInstanceID());
            // Stalled and vanished targets count too, while passes held by a hard stop do not.
            --self->harvestTargetsLeft;
        }
        co_await Wait::NextFrame();
    }
    co_await Wait::NextFrame();
}

} // namespace game
