/*
 * Hits harvestables in reach at a set rate, counts the produce that comes back and manages the
 * carried pile. Update gates the automatic pass, TryHarvest applies the rate and Harvest does the
 * hits; the produce returns later through AddStacks, which updates the wallet and may pile the
 * object. For a synced harvester the global inventory is the authority, so removals are made there
 * and TakeInventoryCopy then refreshes the wallet. The pile harvester replaces Update, Harvest and
 * Stack3D, picking its targets before the rate is checked.
 */
#include "camp/harvest/HarvesterController.h"

#include <algorithm>

#include "camp/CampFeedback.h"
#include "camp/CampWorld.h"
#include "camp/harvest/HarvestableController.h"
#include "camp/harvest/HarvestableProduceController.h"
#include "core/config/GameConfig.h"
#include "core/boot/GameLayers.h"
#include "core/util/Utils.h"
#include "economy/chests/ChestBootSpawnController.h"
#include "engine/loop/Time.h"
#include "engine/object/Lifetime.h"
#include "engine/physics/Physics.h"
#include "fx/audio/AudioController.h"
#include "engine/scene/ComponentRegistry.h"
#include "world/anchor/AnchorGameObject.h"
#include "world/characters/HPController.h"
#include "world/characters/NPCController.h"
#include "world/inventory/InventoryController.h"
#include "world/stack/StackBox.h"

namespace game {

namespace {
// While the boost is active, HarvestSpeed 2 becomes 3 passes a second and a radius of 4 becomes 5.
constexpr float kBoostSpeedFactor = 1.5f;
constexpr float kBoostReachFactor = 1.25f;
constexpr float kRingHeight = 0.2f;
constexpr float kRingFollowRate = 20.0f;

float ReachFactor() { return ChestBootSpawnController::IsHarvestBoostActive() ? kBoostReachFactor : 1.0f; }
} // namespace

// ---- set-up and the automatic pass ----

void HarvesterController::Start() {
    // Both are optional: a harvester without HPController never counts as dead, and one without
    // NPCController gets no hit animation.
    npc_ = GetComponent<NPCController>();
    hp_ = GetComponent<HPController>();
    if (SyncWithGlobalInventory) TakeInventoryCopy();
}

void HarvesterController::TakeInventoryCopy() {
    // The mirror is taken again after every spend, and its ids nearly always already stand in
    // the inventory's slots (ids are never removed): then only the amounts are written, instead
    // of copying every id and rebuilding its index. Both without freed slots means neither has
    // a free list, so equal ids slot by slot make the maps the same but for the amounts.
    const InventoryController::ItemMap& items = InventoryController::Instance().items();
    Wallet& wallet = collectedHarvestProduce;
    bool sameIds = wallet.size() == items.size() && wallet.end().SlotIndex() == wallet.size() &&
                   items.end().SlotIndex() == items.size();
    // cbegin() is needed because one auto must give both iterators the same type and items is
    // const. Equal sizes keep w in range, and the first differing id ends the walk.
    for (auto w = wallet.cbegin(), i = items.begin(); sameIds && i != items.end(); ++w, ++i) sameIds = w->first == i->first;
    if (!sameIds) {
        wallet = items;
        return;
    }
    auto w = wallet.begin();
    for (const auto& [id, amount] : items) (w++)->second = amount;
}

bool HarvesterController::IsWorldAnimating() const { return camp::IsWorldAnimating(); }

NPCController* HarvesterController::GetNPCController() const { return npc_.Get(); }

bool HarvesterController::IsDead() const { return hp_ && hp_->IsDead(); }

void HarvesterController::Update() {
    if (DisableAutoHarvest || IsWorldAnimating() || IsDead()) return;
    TryHarvest(OwnPosition());
}

bool HarvesterController::TryHarvest(const engine::Vector3& position) {
    const float boost = ChestBootSpawnController::IsHarvestBoostActive() ? kBoostSpeedFactor : 1.0f;
    // At HarvestSpeed 2 a pass is due after 0.5 s, or 0.33 s when boosted. Harvest restarts the
    // clock only when it found something, so with nothing in reach the search runs on every call.
    if (engine::Time::timeSinceLevelLoad() - currentHarvestTime > 1.0f / (HarvestSpeed * boost)) {
        return Harvest(position);
    }
    return false;
}

bool HarvesterController::Harvest(const engine::Vector3& position) {
    const float reach = ReachFactor();
    engine::Physics::OverlapSphere(position, HarvestRadius * reach, overlapBuffer_,
                                   harvestableMask_.Of(GameConfig::Current().HarvestableLayer));
    if (overlapBuffer_.empty()) return false;
    const bool animate = Utils::IsVisible(position);
    bool found = false;
    bool taken = false;
    // Hits can destroy one-shot harvestables and run listeners; walk a copy kept in a
    // buffer of our own so that a pass allocates nothing once the buffers have grown.
    hitBuffer_.assign(overlapBuffer_.begin(), overlapBuffer_.end());
    for (engine::Collider* collider : hitBuffer_) {
        if (!engine::Object::IsValid(collider)) continue;
        auto* harvestable = collider->GetComponent<HarvestableController>();
        if (harvestable == nullptr) continue;
        // An empty harvestable counts as found too, which is enough to restart the rate clock
        // below.
        found = true;
        if (harvestable->TryHarvest(this, animate, 1, nullptr)) taken = true;
    }
    if (animate && found && taken && !camp::IsAnyPanelOpen()) {
        SpawnHitEffect(reach);
        // False because SpawnHitEffect already gives the haptic tap.
        PlayHitFeedback(false);
    }
    if (!found) return false;
    currentHarvestTime = engine::Time::timeSinceLevelLoad();
    if (!taken) return false;
    // Raised last, when the clock is already set, so a listener that calls TryHarvest meets the
    // rate limit.
    onPositiveHit->Invoke(*this);
    return true;
}

void HarvesterController::SpawnHitEffect(float reachFactor) {
    if (HarvestVFX.empty()) return;
    const engine::Transform* pivot = Pivot ? Pivot->transform() : transform();
    const engine::Vector3 offset(0.0f, pivot->position().y + 2.0f, 0.0f);
    if (engine::GameObject* effect = camp::SpawnEffect(HarvestVFX, pivot->position() + offset)) {
        const float scale = HarvestRadius * reachFactor;
        effect->transform()->SetLocalScale({scale, scale, scale});
        AnchorGameObject* anchor = effect->GetComponent<AnchorGameObject>();
        if (anchor == nullptr) anchor = effect->AddComponent<AnchorGameObject>();
        anchor->AnchorTo(gameObject(), offset, false, true);
    }
    if (IsPlayer) camp::Haptic(platform::HapticStrength::Light);
}

void HarvesterController::PlayHitFeedback(bool withHaptic) {
    if (withHaptic && IsPlayer) camp::Haptic(platform::HapticStrength::Light);
    if (npc_ && npc_->Animator) npc_->Animator->SetTrigger(HarvestAnimationTrigger);
    AudioController::TryPlay2D(HarvestSFX, true);
}

// ---- the wallet ----

void HarvesterController::AddStacks(const std::string& produceId, int32_t amount) {
    // An unknown id starts at 0. The same amount goes to the wallet and the inventory, so the
    // mirror holds without a full copy, and listeners run after both are updated.
    collectedHarvestProduce[produceId] += amount;
    if (SyncWithGlobalInventory) InventoryController::Instance().AddItem(produceId, amount);
    onStackAdded.Invoke(produceId, amount);
}

void HarvesterController::AddStacks(HarvestableProduceController& produce, int32_t amount) {
    AddStacks(produce.id(), amount);
    if (!Display3dStack || produce.ForceDestroyOnCollection) {
        engine::Destroy(produce.gameObject());
        return;
    }
    // Taken before Cleanup, which destroys the produce component but leaves its object for the
    // pile.
    engine::GameObject& object = *produce.gameObject();
    produce.Cleanup();
    Stack3D(object);
}

bool HarvesterController::Has(std::string_view produceId, int32_t amount) const {
    if (SyncWithGlobalInventory) return InventoryController::Instance().HasAmount(produceId, amount);
    auto it = collectedHarvestProduce.find(std::string(produceId));
    return it != collectedHarvestProduce.end() && it->second >= amount;
}

// The pile must not be empty. stackX is the next free cell, so with 3 per row and 4 objects
// (stackX 1, stackY 1) the first pop leaves 0, 1 and the second steps back to 2, 0.
void HarvesterController::PopTopPileObject() {
    engine::Destroy(stackedObjects.back());
    stackedObjects.pop_back();
    --stackX;
    if (stackX < 0 && stackY > 0) {
        --stackY;
        stackX = stackColumn - 1;
    }
}

int32_t HarvesterController::RemoveStacks(const std::string& produceId, int32_t amount) {
    for (int32_t i = 0; i < amount && !stackedObjects.empty(); ++i) PopTopPileObject();
    if (SyncWithGlobalInventory) {
        const int32_t removed = InventoryController::Instance().RemoveItems(produceId, amount);
        // The inventory decides how much could go; the copy then brings the wallet back in line.
        TakeInventoryCopy();
        return removed;
    }
    auto it = collectedHarvestProduce.find(produceId);
    if (it == collectedHarvestProduce.end()) return 0;
    // Asked for 8 with 5 held, the code empties the entry and returns 5; the id stays in the
    // wallet at 0.
    if (amount < it->second) {
        it->second -= amount;
        return amount;
    }
    const int32_t all = it->second;
    it->second = 0;
    return all;
}

void HarvesterController::DropHarvestsToBox(StackBox& stackBox) {
    if (collectedHarvestProduce.empty()) return;
    const bool animate = Utils::IsVisible(OwnPosition());
    // Hand items over one at a time while the box has room.
    std::vector<std::pair<std::string, int32_t>> handed;
    for (const auto& [id, count] : collectedHarvestProduce) {
        if (stackBox.IsMax()) break;
        int32_t given = 0;
        for (int32_t i = 0; i < count && !stackBox.IsMax(); ++i) {
            engine::GameObject* object = nullptr;
            if (!stackedObjects.empty()) {
                // Objects leave from the bottom of the pile; once it has run out, items are still
                // handed over with a null object.
                object = stackedObjects.front().Get();
                stackedObjects.erase(stackedObjects.begin());
            }
            stackBox.Add3DStack(object, id, animate);
            ++given;
        }
        // Removals are noted here and made after the loop, because TakeInventoryCopy rewrites the
        // wallet being walked.
        if (given > 0) handed.emplace_back(id, given);
    }
    if (animate && !camp::IsAnyPanelOpen()) AudioController::TryPlay2D("pop", true);
    if (SyncWithGlobalInventory) {
        // The wallet mirrors the saved inventory: what did not fit stays the player's.
        for (const auto& [id, given] : handed) InventoryController::Instance().RemoveItems(id, given);
        // With 5 held and room for 3, the inventory loses 3 and the wallet comes back with 2.
        TakeInventoryCopy();
    } else {
        collectedHarvestProduce.clear();  // a worker's surplus is discarded
    }
    // Also resets the cells, which the removals from the front did not update.
    Cleanup3DStack();
}

// ---- the pile ----

void HarvesterController::Stack3D(engine::GameObject& object) {
    object.transform()->SetParent(GetStackPivot(), false);
    // Cells are 1 unit apart and rows run towards negative x. With 3 per row the first three
    // objects lie at x 0, -1 and -2, and the fourth starts the next row at y 1.
    object.transform()->SetLocalPosition({-static_cast<float>(stackX), static_cast<float>(stackY), 0.0f});
    object.transform()->SetLocalRotation(engine::Quaternion::identity());
    ++stackX;
    if (stackX >= stackColumn) {
        stackX = 0;
        ++stackY;
    }
    stackedObjects.emplace_back(&object);
}

void HarvesterController::Cleanup3DStack() {
    for (const auto& object : stackedObjects) engine::Destroy(object);
    stackedObjects.clear();
    stackX = 0;
    stackY = 0;
}

engine::Transform* HarvesterController::GetCollectPivot() const {
    return CollectPivot ? CollectPivot.Get() : transform();
}

engine::Transform* HarvesterController::GetStackPivot() const { return StackPivot ? StackPivot.Get() : transform(); }

// ---- the pile harvester ----

void HarvesterPileController::Update() {
    const engine::Vector3 collectPoint = GetCollectPivot()->position();
    if (!DisableAutoHarvest && !IsWorldAnimating()) {
        // Must run before TryHarvest: Harvest here makes no search of its own and hits only what
        // this list holds.
        BuildHarvestableList(collectPoint);
        TryHarvest(collectPoint);
    }
    if (HarvestVFX.empty()) return;
    if (!VFXInstance) VFXInstance = camp::SpawnEffect(HarvestVFX, collectPoint);
    if (!VFXInstance) return;
    engine::Transform* ring = VFXInstance->transform();
    const engine::Vector3 target(collectPoint.x, kRingHeight, collectPoint.z);
    // At 60 frames a second t is 20 / 60, so the ring closes a third of the gap each frame. When a
    // frame takes longer than 0.05 s, the clamp to 1 puts it on the target instead of past it.
    const float t = std::clamp(kRingFollowRate * engine::Time::deltaTime(), 0.0f, 1.0f);
    ring->SetPosition(ring->position() + (target - ring->position()) * t);
    ring->SetLocalScale({HarvestRadius, 1.0f, HarvestRadius});
}

void HarvesterPileController::BuildHarvestableList(const engine::Vector3& position) {
    selectedHarvestables.clear();
    engine::Physics::OverlapSphere(position, HarvestRadius, overlapBuffer_,
                                   harvestableMask_.Of(GameConfig::Current().HarvestableLayer));
    for (engine::Collider* collider : overlapBuffer_) {
        auto* harvestable = collider->GetComponent<HarvestableController>();
        // Empty ones are left out, so unlike in the base pass they do not restart the rate clock.
        if (harvestable != nullptr && harvestable->CanHarvest()) selectedHarvestables.emplace_back(harvestable);
    }
}

bool HarvesterPileController::Harvest(const engine::Vector3& position) {
    if (selectedHarvestables.empty()) return false;
    const bool animate = Utils::IsVisible(position);
    bool hit = false;
    bool taken = false;
    hitList_.assign(selectedHarvestables.begin(), selectedHarvestables.end());
    for (const auto& harvestable : hitList_) {
        // The list holds references, so a harvestable destroyed by an earlier hit reads as null
        // and is skipped.
        if (!harvestable) continue;
        hit = true;
        if (harvestable->TryHarvest(this, animate, 1, nullptr)) taken = true;
    }
    // This pass spawns no hit effect, so the haptic tap has to come from here.
    if (hit && animate && taken) PlayHitFeedback(true);
    if (hit) currentHarvestTime = engine::Time::timeSinceLevelLoad();
    return taken;
}

void HarvesterPileController::Stack3D(engine::GameObject& object) {
    // No cell is assigned, so stackX and stackY do not advance; the growing object count still
    // widens the stop distance of pile produce.
    object.transform()->SetParent(GetStackPivot(), true);
    stackedObjects.emplace_back(&object);
}

STONECLAW_COMPONENT(HarvesterController, FIELD(HarvestRadius), FIELD(HarvestSpeed), FIELD(DisableAutoHarvest),
                    FIELD(Display3dStack), FIELD(SyncWithGlobalInventory), FIELD(IsPlayer), FIELD(CollectPivot),
                    FIELD(StackPivot), FIELD(stackColumn), FIELD(HarvestVFX), FIELD(HarvestSFX),
                    FIELD(HarvestAnimationTrigger), FIELD(Pivot));

STONECLAW_COMPONENT_BASE(HarvesterPileController, HarvesterController);

} // namespace game
