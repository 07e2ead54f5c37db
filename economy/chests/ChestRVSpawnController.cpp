/*
 * Decides when a chest drops near the player, which one it is and how it lands. Two triggers, the
 * frame timer in Update and a harvest by the player, meet in TrySpawnRVChest, which starts a
 * coroutine that picks the prefab and drops it. The saved spawnCount drives the choice of prefab
 * and the free and gem turns, and it rises once per drop, after those choices are made. A chest
 * becomes Interactable in Land, which also makes it the one standing chest.
 */
#include "economy/chests/ChestRVSpawnController.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "camp/CampFeedback.h"
#include "camp/CampWorld.h"
#include "camp/harvest/HarvesterController.h"
#include "core/config/ConfigAssets.h"
#include "core/config/GameConfig.h"
#include "core/data/DataLoader.h"
#include "core/save/Database.h"
#include "core/session/PlayerData.h"
#include "core/scene/SceneAttachment.h"
#include "economy/ads/AdsUtils.h"
#include "economy/chests/ChestMinigameController.h"
#include "economy/chests/ChestRVController.h"
#include "engine/loop/Time.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/object/Find.h"
#include "engine/object/Lifetime.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Prefabs.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/TransformTweens.h"
#include "engine/util/Random.h"
#include "fx/audio/AudioController.h"
#include "world/inventory/InventoryController.h"
#include "world/player/PlayerController.h"
#include "world/player/PlayerLevelXPController.h"

namespace game {
namespace {

/// `count` is a multiple of `every`; a period of 0 or less matches nothing.
bool EveryNth(int32_t count, int32_t every) { return every > 0 && count % every == 0; }

bool WorldBusy() { return camp::IsWorldAnimating(); }

} // namespace

ChestRVSpawnController* ChestRVSpawnController::Instance() {
    return engine::FindObjectOfType<ChestRVSpawnController>();
}

void ChestRVSpawnController::Awake() {
    spawnCount = std::max(0, Database::Instance().GetData(kSpawnCountKey, int32_t{0}));
    RefreshParameters("");
    // Needs the period set by RefreshParameters just above. A timer still at 0 starts half way, so
    // with a period of 60 the first chest is due after 30 seconds.
    if (*frameSpawnTime == 0.0f && !AdsUtils::IsVIPNoAdsActive()) *frameSpawnTime = frameChestSpawnPeriod / 2.0f;
    HarvesterController::onPositiveHit->Add(this, &ChestRVSpawnController::OnPositiveHarvest);
}

void ChestRVSpawnController::OnDestroy() {
    HarvesterController::onPositiveHit->Remove(this, &ChestRVSpawnController::OnPositiveHarvest);
    if (subscribedNoAds_) AdsUtils::onNoAdsPurchased->Remove(this, &ChestRVSpawnController::RefreshParameters);
}

// Also runs as the handler of onNoAdsPurchased, so a purchase switches the periods at once. The
// VIP branch returns before subscribing; the other removes the handler before adding it, so
// repeated calls leave a single subscription.
void ChestRVSpawnController::RefreshParameters(const std::string& /*id*/) {
    const GameConfig& config = GameConfig::Current();
    if (AdsUtils::IsVIPNoAdsActive()) {
        hcSpawnInterval = config.HCChestEveryVIPSpawn;
        frameChestSpawnPeriod = config.ChestRVVIPSpawnTimer;
        harvestChestSpawnPeriod = config.ChestRVVIPSpawnTimer;
        return;
    }
    hcSpawnInterval = config.HCChestEverySpawn;
    frameChestSpawnPeriod = config.ChestRVSpawnTimer;
    harvestChestSpawnPeriod = config.ChestHarvestRVSpawnTimer;
    AdsUtils::onNoAdsPurchased->Remove(this, &ChestRVSpawnController::RefreshParameters);
    AdsUtils::onNoAdsPurchased->Add(this, &ChestRVSpawnController::RefreshParameters);
    subscribedNoAds_ = true;
}

// The timer keeps running while a drop is blocked, so an overdue chest comes on the first free
// frame. A refused spawn sets it back to 85 percent of the period: with 60 seconds it restarts at
// 51 and tries again about 9 seconds later.
void ChestRVSpawnController::Update() {
    *frameSpawnTime += engine::Time::deltaTime();
    if (*frameSpawnTime <= frameChestSpawnPeriod || PlayerController::Instance() == nullptr || WorldBusy() ||
        camp::IsAnyPanelOpen() || spawnedChestInstance)
        return;
    *frameSpawnTime = TrySpawnRVChest(false, 0.0f) ? 0.0f : 0.85f * frameChestSpawnPeriod;
}

void ChestRVSpawnController::OnPositiveHarvest(HarvesterController& harvesterController) {
    if (!harvesterController.IsPlayer) return;
    const float now = engine::Time::realtimeSinceStartup();
    // The period is tested first, so no spawn is started before it has passed. A harvest drop also
    // restarts the frame timer, which keeps the two triggers from dropping chests back to back.
    if (now - *harvestSpawnTime <= harvestChestSpawnPeriod || !TrySpawnRVChest(true, 0.0f)) return;
    *frameSpawnTime = 0.0f;
    *harvestSpawnTime = now;
}

// True means that the coroutine was started, not that a chest will appear: ChooseChest may still
// find no row. The level must have a video-chest row with a positive count, even when a game chest
// is chosen later.
bool ChestRVSpawnController::TrySpawnRVChest(bool animate, float delay) {
    const DynamicRVData* row = DataLoader::Instance().GetDynamicRVData(PlayerLevelXPController::Instance().level());
    if (row == nullptr || row->chestRVRewardCount <= 0) return false;
    SceneAttachment::AttachCoroutine(SpawnRVChest(engine::Ref<ChestRVSpawnController>(this), delay, animate));
    return true;
}

std::string ChestRVSpawnController::ChooseChest() const {
    const int32_t level = PlayerLevelXPController::Instance().level();
    std::string chosen;
    // The last matching row wins, so later rows take precedence. With frequencies 1, 3 and 5, all
    // spawnable, a count of 6 gives the second row and 15 the third; a count of 0 matches every
    // positive frequency.
    for (const ChestSpawnParameters& row : GameConfig::Current().ChestSpawnParameters)
        if (row.IsSpawnable(level) && EveryNth(spawnCount, row.DropFrequency)) chosen = row.Prefab;
    return chosen;
}

engine::Routine ChestRVSpawnController::SpawnRVChest(engine::Ref<ChestRVSpawnController> self, float delay,
                                                     bool animate) {
    while (delay > 0.0f) {
        // The delay stands still while the world is animating. A delay of 0 skips the loop and
        // drops without waiting a frame.
        if (!WorldBusy()) delay -= engine::Time::deltaTime();
        co_await engine::Wait::NextFrame();
    }
    if (!self) co_return;
    const std::string prefabId = self->ChooseChest();
    if (prefabId.empty()) co_return;
    self->DropNow(prefabId, animate);
}

// Null can also mean that a chest was created but holds nothing; that one removes itself in its
// Start.
engine::GameObject* ChestRVSpawnController::DropNow(const std::string& prefabId, bool animate) {
    PlayerController* player = PlayerController::Instance();
    const std::string* templateId = PrefabConfig::FindPrefab(prefabId);
    if (player == nullptr || templateId == nullptr) return nullptr;
    engine::GameObject* chest =
        engine::Prefabs::Instantiate(*templateId, player->transform()->position(), engine::Quaternion::identity());
    if (chest == nullptr) return nullptr;
    if (auto* rv = chest->GetComponent<ChestRVController>()) {
        SpawnChestRV(*rv, animate);
        if (rv->GetRewardItems().empty()) return nullptr;
    } else if (auto* game = chest->GetComponent<ChestMinigameController>()) {
        SpawnChestMinigame(*game, animate);
    }
    return chest;
}

void ChestRVSpawnController::SpawnChestRV(ChestRVController& chest, bool animate) {
    const GameConfig& config = GameConfig::Current();
    // Nobody may take the chest in flight; the landing callback turns this back on.
    chest.Interactable = false;
    const bool shortOfGems =
        InventoryController::Instance().GetAmount(std::string(GameConfig::HCItemId)) < config.HCChestCost;
    // Both flags have to be set before the reroll, since IsPaidHC reads them together. A free
    // chest keeps the plain amounts even on a gem turn.
    chest.IsFree = AdsUtils::IsVIPNoAdsActive() || (shortOfGems && EveryNth(spawnCount, config.FreeRVChestEverySpawn));
    chest.IsHC = EveryNth(spawnCount, hcSpawnInterval) || AdsUtils::IsRVSkipAvailable();
    // Awake has already drawn with the prefab's own flags, so a gem chest draws again under the
    // new ones.
    if (chest.IsHC) chest.RerollDynamicResources();
    if (chest.GetRewardItems().empty()) return; // it goes on its first frame, neither dropped nor counted
    // The chest can be destroyed before it lands, so the callback holds a Ref and checks it.
    engine::Ref<ChestRVController> ref(&chest);
    AnimateSpawn(*chest.gameObject(), animate, [ref] {
        if (ref) ref->Interactable = true;
    });
}

void ChestRVSpawnController::SpawnChestMinigame(ChestMinigameController& chest, bool animate) {
    chest.Interactable = false;
    chest.IsRV = !EveryNth(spawnCount, hcSpawnInterval) && !AdsUtils::IsRVSkipAvailable();
    engine::Ref<ChestMinigameController> ref(&chest);
    AnimateSpawn(*chest.gameObject(), animate, [ref] {
        if (ref) ref->Interactable = true;
    });
}

void ChestRVSpawnController::AnimateSpawn(engine::GameObject& chest, bool animate, std::function<void()> onComplete) {
    PlayerController* player = PlayerController::Instance();
    const engine::Vector3 from = player != nullptr ? player->transform()->position() : chest.transform()->position();
    engine::Vector3 direction;
    const NPCController* npc = player != nullptr ? player->NPCController() : nullptr;
    // A moving player gets the chest ahead of them; otherwise it goes in a random direction on the
    // ground.
    if (npc != nullptr && npc->IsAccelerating() && npc->GetMovementDirection().sqrMagnitude() > 0.0f) {
        direction = npc->GetMovementDirection();
    } else {
        direction = engine::Vector3(engine::Random::Range(-1.0f, 1.0f), 0.0f, engine::Random::Range(-1.0f, 1.0f));
        // A zero vector has no direction to normalize, so it is replaced by forward.
        if (direction.sqrMagnitude() <= 0.0f) direction = engine::Vector3::forward();
    }
    direction.y = 0.0f;
    direction = direction.normalized();
    const GameConfig& config = GameConfig::Current();
    engine::Vector3 target = from + direction * config.RVBoostDistanceFromPlayer;
    target.y = 0.0f;
    engine::Transform& t = *chest.transform();
    t.SetPosition(target);
    t.SetRotation(engine::Quaternion::Euler(0.0f, -60.0f, 0.0f));
    camp::SpawnEffect(config.HighlightVFX, target);
    AudioController::TryPlay2D("pop", true);
    // Counted and saved as the drop begins, not on landing, so the turns carry on from here after
    // a restart.
    ++spawnCount;
    Database::Instance().SetData(kSpawnCountKey, spawnCount, true);
    PlayerData::Save();

    engine::Ref<ChestRVSpawnController> self(this);
    engine::Ref<engine::GameObject> chestRef(&chest);
    if (animate) {
        // The chest was put on its target above; the arc takes it back to the player to start from
        // there.
        t.SetPosition(from);
        engine::Ref<engine::Transform> tRef(&t);
        const std::string vfx = config.HighlightVFX;
        engine::Tweens::Value(0.0f, 1.0f, kArcSeconds,
                              [tRef, from, target](float step) {
                                  if (!tRef) return;
                                  engine::Vector3 at = engine::Vector3::Lerp(from, target, step);
                                  // The height replaces the interpolated one: 1 at step 0, 11 at
                                  // step 0.5 and 1 again at step 1. The completion handler then
                                  // sets the chest down on the target at height 0.
                                  at.y = 1.0f + 10.0f * std::sin(std::numbers::pi_v<float> * step);
                                  tRef->SetPosition(at);
                                  tRef->SetRotation(engine::Quaternion::Euler(
                                      0.0f, -60.0f + kSpinDegreesPerSecond * kArcSeconds * step, 0.0f));
                              })
            .SetEase(engine::Ease::Linear)
            .SetTarget(&chest)
            .OnComplete([self, chestRef, tRef, target, vfx, onComplete] {
                if (!tRef) return;
                camp::SpawnEffect(vfx, target);
                tRef->SetPosition(target);
                if (self) self->Land(chestRef, onComplete);
            });
        return;
    }
    // Read before the scale is zeroed, as the tween grows the chest back to its authored size.
    const engine::Vector3 scale = t.localScale();
    t.SetLocalScale(engine::Vector3::zero());
    engine::Tweens::Scale(t, scale, 0.3f)
        .SetEase(engine::Ease::OutBack)
        .SetTarget(&chest)
        .OnComplete([self, chestRef, onComplete] {
            if (self) self->Land(chestRef, onComplete);
        });
}

void ChestRVSpawnController::Land(engine::Ref<engine::GameObject> chest, const std::function<void()>& onComplete) {
    if (!chest) return;
    // The harvest trigger does not look for a standing chest, so a new one can land while an older
    // one is there; the older one goes and one chest remains.
    if (spawnedChestInstance && spawnedChestInstance != chest) engine::Destroy(spawnedChestInstance.Get());
    spawnedChestInstance = chest;
    if (onComplete) onComplete();
}

STONECLAW_COMPONENT(ChestRVSpawnController);

} // namespace game
