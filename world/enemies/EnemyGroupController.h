#pragma once
// A herd of enemy dinosaurs standing together in the world. It wakes the herd
// when the camera comes near and puts it to sleep when it leaves, makes the
// whole herd attack or flee when one member is hit, pays kill and clear
// rewards (produce, items, experience, power), counts hunt tasks, respawns the
// herd after a cooldown, remembers a cleared one-off group and locks the herd
// until the player reaches a level.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/loop/Routine.h"
#include "engine/math/Vector3.h"
#include "engine/object/GameObject.h"
#include "engine/object/KeptRef.h"
#include "engine/object/Ref.h"
#include "engine/util/Event.h"
#include "world/camera/HighlightableObject.h"

namespace game {

class ContextUIAttacher;
class EnemyGroupEggDropper;
class HarvesterController;
class HPController;
class NPCEnemyController;
class UniqueID;
struct ItemData;

class EnemyGroupController : public engine::ComponentT<EnemyGroupController, HighlightableObject> {
public:
    using Members = std::vector<engine::Ref<NPCEnemyController>>;
    using OnEnemyAggro = engine::Event<const Members&>;
    using OnGroupCleared = engine::Event<const engine::Vector3&>;
    using OnEnemyKilled = engine::Event<NPCEnemyController&>;
    /// Produce items fly one by one up to this many; the rest go straight to the inventory.
    static constexpr int32_t kMostFlyingProduce = 20;
    static constexpr const char* kClearedKeyPrefix = "cleared_enemy_group_";

    // ---- authored (the spawn point overwrites most of them) ----
    int32_t UnlockAtLevel = -1;
    int32_t HighlightAtLevel = -1;
    bool ShowDirectionArrowOnHighlight = false;
    bool PersistWhenCleared = false;
    Members NPCEnemyControllers;
    float CooldownTimer = 0.0f;
    float ForceRespawnAfter = 0.0f;
    float AggroDistance = 10.0f;
    float ActivationDistance = 40.0f;
    bool DestroyEnemyIfKilled = false;
    float DisableKilledEnemyDelay = 0.0f;
    bool AnimateEnemySpawn = true;
    float ChanceToAttack = 1.0f;
    std::vector<std::string> OnKillRewardItemId;
    int32_t OnKillItemCount = 0;
    std::string OnGroupClearedItemId;
    int32_t OnGroupClearedItemCount = 0;
    int32_t OnKillXpReward = 0;

    // ---- callbacks ----
    /// A herd was provoked / went to sleep (shared by every group).
    static OnEnemyAggro& onEnemyAggro();
    static OnEnemyAggro& onEnemyDeaggro();
    OnGroupCleared onGroupCleared;
    OnEnemyKilled onEnemyKilled;

    // ---- run-time ----
    bool active = false;
    bool allKilled = false;
    float cooldownTimer = 0.0f;
    float forceRespawnTimer = 0.0f;
    float targetCooldown = 0.0f;
    engine::Vector3 contextUIOffset;
    engine::Vector3 currentPosition;

    /// Stores the members and puts them under the group's control (asleep, leashed).
    void SetEnemies(const Members& enemies);
    /// The id whose decimal text ends the cleared save key.
    void SetUniqueId(UniqueID* uniqueId);
    /// Re-reads the level lock and shows the widget.
    void Refresh();
    void Lock();
    void Unlock();
    bool AreAllDead() const;
    engine::Vector3 GetLocalCenterGroup() const;
    void SetCollisionIgnore(bool ignore);
    void EnableEnemy(int i, NPCEnemyController* enemy);
    void DisableEnemy(int i, NPCEnemyController* enemy);
    void CheckDisableEnemies();
    void SpawnProduce(HarvesterController* harvesterController, bool isVisible, const ItemData* itemData,
                      const engine::Vector3& spawnPos, int32_t count);
    /// The save key of a cleared one-off group ("cleared_enemy_group_" + id), empty without id.
    std::string ClearedKey() const;
    /// The egg dropper on the same object, or null.
    EnemyGroupEggDropper* GetEggDropper() const;
    ContextUIAttacher* GetContextUIAttacher() const;
    /// Members that are present.
    int LivingCount() const;
    bool IsLocked() const;
    bool HasStarted() const { return started_; }

    void OnBeingHit(HPController& controller, int32_t Damage, engine::GameObject* source);
    void OnDeath(HPController& controller, engine::GameObject* killer, bool fromDestroy);
    void OnLevelUp();

protected:
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void RewardKill(const engine::Vector3& spawnPos, HarvesterController* harvesterController);
    void RewardPowerPoints(engine::GameObject* source);
    void TryRewardGroupClear(const engine::Vector3& spawnPos, HarvesterController* harvesterController);
    void Subscribe(NPCEnemyController* member);
    void Unsubscribe(NPCEnemyController* member);
    bool IsAwake() const;
    float LevelCooldown() const;
    bool InList(const std::vector<engine::Ref<NPCEnemyController>>& list, const NPCEnemyController* e) const;
    static engine::Routine SpawnProduceEnum(engine::Ref<EnemyGroupController> self,
                                            engine::Ref<HarvesterController> harvester, bool isVisible,
                                            std::string itemId, engine::Vector3 spawnPos, int32_t count);

    // Read every frame: kept while no handle has turned to none.
    engine::KeptRef<ContextUIAttacher> attacher_;
    engine::Ref<UniqueID> uniqueId_;
    engine::KeptRef<engine::GameObject> camera_;
    // The camera object's transform, set with camera_ and read only while camera_ reads as
    // alive: an object keeps its transform for life, and the wake test then reaches the
    // camera's position without a load of its object first.
    engine::Transform* cameraTransform_ = nullptr;
    std::vector<engine::Ref<NPCEnemyController>> disableEnemies_;
    std::vector<engine::Ref<NPCEnemyController>> disableWhenStopping_;
    std::vector<engine::Ref<HPController>> subscribed_;
    bool levelSubscribed_ = false;
    bool started_ = false;
};

} // namespace game
