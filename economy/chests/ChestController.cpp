/*
 * Runs a chest from waiting to bursting open. Awake gathers the contents in SpawnItems, Start
 * keeps the chest dormant until the healed circle covers it, and a player standing in its trigger
 * leads to Reward. Reward records the opening first and schedules OpenBurst, which queues one
 * delayed spawn per item through SpawnProduce, with the player's harvester as receiver. The random
 * variant adds its contents just before the same Reward runs; whatever is to come out must be in
 * SpawnItems before the burst reads it.
 */
#include "economy/chests/ChestController.h"

#include "camp/CampFeedback.h"
#include "camp/harvest/HarvestableController.h"
#include "camp/harvest/HarvestableProduceController.h"
#include "camp/harvest/HarvesterController.h"
#include "camp/tasks/TaskController.h"
#include "core/config/ConfigAssets.h"
#include "core/data/DataLoader.h"
#include "core/lifetime/AutoDestroy.h"
#include "core/save/Database.h"
#include "core/session/PlayerData.h"
#include "engine/loop/Time.h"
#include "engine/math/Quaternion.h"
#include "engine/object/Lifetime.h"
#include "economy/chests/RewardMapFields.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Prefabs.h"
#include "engine/tween/Tweens.h"
#include "engine/util/Random.h"
#include "fx/audio/AudioController.h"
#include "ui/tutorial/TutorialObjectIndicatorController.h"
#include "world/camera/CameraHighlightController.h"
#include "world/land/CircleLandController.h"
#include "world/player/PlayerController.h"
#include "world/player/PlayerLevelXPController.h"

namespace game {

// A chest without a UniqueID gets id 0 and shares that key with others like it, so a RewardOneTime
// chest needs an id of its own.
std::string ChestController::RewardedKey() const {
    return kRewardedKeyPrefix + std::to_string(UniqueID ? UniqueID->ID() : 0u);
}

void ChestController::Awake() {
    if (!UniqueID) UniqueID = GetComponent<game::UniqueID>();
    if (RewardOneTime && Database::Instance().GetData(RewardedKey(), false)) {
        engine::Destroy(gameObject());
        return;
    }
    for (const auto& object : ActiveWhenRewarded)
        if (object) object->SetActive(false);
    AutoDestroy = GetComponent<game::AutoDestroy>();
    timer = engine::Time::timeSinceLevelLoad();
    rewarded_ = false;
    for (const RewardMap& r : GuaranteedResources) AddReward(r.id, r.amount);
}

void ChestController::Start() {
    CircleLandController* circle = CircleLandController::Instance();
    // Without a circle controller the chest counts as covered and is live at once.
    if (circle != nullptr && !circle->IsInsideHealed(transform()->position(), 0.0f)) {
        SetInCircle(false);
        subscribed_ = true;
        engine::Ref<ChestController> self(this);
        circle->onCircleChange.Add(this, [self](float radius) {
            if (self) self->OnCircleChange(radius);
        });
        return;
    }
    SetInCircle(true);
}

void ChestController::OnDestroy() {
    if (!subscribed_) return;
    if (CircleLandController* circle = CircleLandController::Instance()) circle->onCircleChange.Remove(this);
}

void ChestController::OnCircleChange(float /*radius*/) {
    CircleLandController* circle = CircleLandController::Instance();
    // Waking is one-way: after the first change that covers the chest it stops listening, and a
    // later shrink leaves its look alone. CanOpenByTrigger tests the circle itself, so opening
    // still follows the present state.
    if (circle == nullptr || !circle->IsInsideHealed(transform()->position(), 0.0f)) return;
    circle->onCircleChange.Remove(this);
    subscribed_ = false;
    SetInCircle(true);
}

void ChestController::SetInCircle(bool active) {
    inCircle_ = active;
    if (Animator) Animator->SetEnabled(active);
    for (const auto& object : ActiveWhenInCircle)
        if (object) object->SetActive(active);
}

bool ChestController::CanOpenByTrigger() const {
    // A chest is closed to triggers for its first second: awake at 12.0, it can open after 13.0.
    if (rewarded_ || engine::Time::timeSinceLevelLoad() - timer <= 1.0f) return false;
    const CameraHighlightController* highlight = CameraHighlightController::Instance();
    if (highlight != nullptr && highlight->IsAnimating()) return false;
    const CircleLandController* circle = CircleLandController::Instance();
    return circle == nullptr || circle->IsInsideHealed(transform()->position(), 0.0f);
}

void ChestController::OnTriggerStay(engine::Collider& other) {
    // Called again while the player stays inside, so a player who was there too early opens the
    // chest as soon as the conditions hold.
    if (players_.Of(other) == nullptr || !CanOpenByTrigger()) return;
    camp::Haptic(platform::HapticStrength::Medium);
    Reward(HighlightOnTrigger);
}

void ChestController::AddReward(const std::string& itemId, int32_t count) {
    if (count <= 0) return;
    SpawnItems[itemId] += count;
}

int32_t ChestController::GetTotalRewardAmount() const {
    int32_t total = 0;
    for (const auto& entry : SpawnItems) total += entry.second;
    return total;
}

float ChestController::Reward(bool highlight) {
    if (rewarded_) return 0.0f;
    // Saved before any item comes out, so quitting during the burst does not let a RewardOneTime
    // chest be opened again.
    Database::Instance().SetData(RewardedKey(), true, true);
    PlayerData::Save();
    const int32_t total = GetTotalRewardAmount();
    rewarded_ = true;
    TutorialObjectIndicatorController::Unpoint(gameObject());
    TaskController::Instance().Track(TaskType::OpenChest, 1, std::nullopt);
    if (Animator) Animator->SetTrigger(SelectAnimTrigger);
    AudioController::TryPlay2D("success", true);
    for (const auto& object : ActiveWhenRewarded)
        if (object) object->SetActive(true);
    if (total <= 0) {
        engine::Destroy(gameObject());
        return static_cast<float>(total) * kProduceInterval;
    }
    PlayerController* player = PlayerController::Instance();
    // Held as a reference because the burst and its items come later, when the player may be gone.
    engine::Ref<HarvesterController> harvester(player != nullptr ? player->GetComponent<HarvesterController>()
                                                                 : nullptr);
    engine::Ref<ChestController> self(this);
    engine::Tweens::DelayedCall(OpenAnimDelay, [self, harvester] {
        if (self) self->OpenBurst(harvester);
    }).SetTarget(this);
    if (highlight)
        if (CameraHighlightController* camera = CameraHighlightController::Instance())
            camera->Highlight(gameObject(), 1.0f);
    // Seconds the items take to come out, without OpenAnimDelay: 12 items at an interval of 0.1
    // give 1.2.
    return static_cast<float>(total) * kProduceInterval;
}

void ChestController::OpenBurst(engine::Ref<HarvesterController> harvester) {
    if (Animator) Animator->SetTrigger(OpenAnimTrigger);
    AudioController::TryPlay2D("success", true);
    const engine::Vector3 from = SpawnPivot ? SpawnPivot->transform()->position() : transform()->position();
    int32_t index = 0;
    for (const auto& entry : SpawnItems) {
        if (entry.second <= 0) continue;
        const ItemData* item = DataLoader::Instance().GetItemData(entry.first);
        for (int32_t i = 0; i < entry.second; ++i) {
            if (item != nullptr) SpawnProduce(harvester, index, *item, from);
            // Counted on for unknown items too, so they leave a gap and the burst keeps the length
            // Reward returned. The index runs across all entries: after 2 of one item, the next
            // item starts at 2 intervals.
            ++index;
        }
    }
    for (const auto& object : DestroyWhenRewarded)
        if (object) engine::Destroy(object.Get());
    if (AutoDestroy) AutoDestroy->ResetAutoDestroy();
}

void ChestController::SpawnProduce(engine::Ref<HarvesterController> harvesterController, int32_t index,
                                   const ItemData& itemData, engine::Vector3 position) {
    const std::string id = itemData.id;
    const std::string producePrefab = itemData.producePrefab;
    // Not bound to the chest: its self-destruct may come before the last item of a long burst.
    engine::Tweens::DelayedCall(static_cast<float>(index) * kProduceInterval, [harvesterController, id,
                                                                               producePrefab, position] {
        // The receiver is tested when the item is due; once it is gone, the remaining items are
        // not spawned.
        if (!harvesterController || producePrefab.empty()) return;
        const std::string* templateId = PrefabConfig::FindPrefab(producePrefab);
        if (templateId == nullptr) return;
        auto* produce = engine::Prefabs::Instantiate<HarvestableProduceController>(*templateId, position,
                                                                                   engine::Quaternion::identity());
        if (produce == nullptr) return;
        const engine::Vector3 start = position + engine::Vector3::up() * engine::Random::Range(1.0f, 6.0f);
        produce->Spawn(id, start, harvesterController.Get(), true);
    });
}

// ---- random contents ----

void ChestRandomProduceController::RollContents() {
    // Shares the level's item count among the kinds found in the circle, on top of the guaranteed
    // contents.
    const int32_t count = PlayerLevelXPController::Instance().LevelXPData().chestProduceSpawnCount;
    const HarvestableController::Registry& inCircle = HarvestableController::InCircleHarvestableControllers();
    if (count <= 0 || inCircle.empty()) return;
    std::vector<std::string> ids;
    for (const auto& entry : inCircle) {
        if (entry.second.empty()) continue;
        const HarvestableController* first = entry.second.front().Get();
        if (first != nullptr && first->SetReadyAwake) continue;
        ids.push_back(entry.first);
    }
    if (ids.empty()) return;
    // Whole division drops the remainder: 20 over 3 kinds gives 6 each, 18 in all. With fewer
    // items than kinds each share is 0, which AddReward ignores.
    const int32_t each = count / static_cast<int32_t>(ids.size());
    for (const std::string& id : ids) AddReward(id, each);
}

float ChestRandomProduceController::Reward(bool highlight) {
    // Rolling adds to SpawnItems, which the delayed burst has yet to read, so without this check a
    // second call within OpenAnimDelay would enlarge the contents. Rolling here rather than in
    // Awake uses the level and circle of the moment of opening.
    if (!rewarded_) RollContents();
    return ChestController::Reward(highlight);
}

STONECLAW_COMPONENT(ChestController, FIELD(SpawnPivot), FIELD(GuaranteedResources), FIELD(RewardOneTime),
                    FIELD(HighlightOnTrigger), FIELD(DestroyWhenRewarded), FIELD(ActiveWhenRewarded),
                    FIELD(Animator), FIELD(OpenAnimDelay), FIELD(SelectAnimTrigger), FIELD(OpenAnimTrigger),
                    FIELD(ActiveWhenInCircle), FIELD(UniqueID));
STONECLAW_COMPONENT_BASE(ChestRandomProduceController, ChestController);

} // namespace game
