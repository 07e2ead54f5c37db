/*
 * Handles the return to the camp by way of SceneCache's ActiveBoss, which is read at Start and
 * then cleared. The boss's id is copied to bossId_, because the player may spawn only later and
 * the teleport then runs from the spawn event.
 */
#include "modes/boss/BossCampController.h"

#include "core/scene/SceneCache.h"
#include "engine/object/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/ComponentRegistry.h"
#include "modes/boss/BossController.h"
#include "modes/boss/BossEntranceController.h"
#include "screens/boss/BossEntrancePanelController.h"
#include "screens/perks/PerkOfferPanel.h"
#include "world/player/PlayerController.h"
#include "world/player/PlayerSpawnerController.h"

namespace game {

void BossCampController::TryOpenPanel() {
    BossController& bosses = BossController::Instance();
    SceneCache& cache = SceneCache::Instance();
    if (!cache.ActiveBoss) {
        // A win whose reward a run ended before granting.
        for (const std::string& id : bosses.PendingRewards()) bosses.CollectBossReward(id);
        return;
    }
    bossId_ = cache.ActiveBoss->Id;
    if (PlayerController* player = PlayerController::Instance()) {
        TeleportPlayerToCave(*player);
    } else {
        PlayerSpawnerController::onPlayerSpawn().Add(this, &BossCampController::TeleportPlayerToCave);
        spawnSubscribed_ = true;
    }
    // Progress decides the branch: a boss already beaten shows no entrance panel, even if its
    // reward has been handed over before.
    if (bosses.CanCollectBossReward(bossId_)) {
        bosses.CollectBossReward(bossId_);
    } else {
        if (BossEntrancePanelController* panel = BossEntrancePanelController::Instance()) panel->Display(bossId_);
        if (PerkOfferPanel* perks = PerkOfferPanel::Instance()) perks->DisplayRandomUnboughtPerk();
    }
    // Cleared so that the next camp start does not treat the same fight as a fresh return.
    cache.ActiveBoss.reset();
}

void BossCampController::TeleportPlayerToCave(PlayerController& player) {
    // Unsubscribing first makes this a single move; later spawns leave the player where they are.
    if (spawnSubscribed_) PlayerSpawnerController::onPlayerSpawn().Remove(this, &BossCampController::TeleportPlayerToCave);
    spawnSubscribed_ = false;
    for (BossEntranceController* entrance : engine::FindObjectsOfType<BossEntranceController>()) {
        if (entrance->Id != bossId_) continue;
        const engine::Transform* cave = entrance->transform();
        const engine::Vector3 place = cave->position() + cave->forward() * 4.0f;
        player.transform()->SetPosition(place);
        // The body is moved along with the transform so that physics does not go on from the old
        // place.
        if (auto* body = player.GetComponent<engine::Rigidbody>()) body->SetPosition(place);
        return;
    }
}

void BossCampController::OnDestroy() {
    // If the camp closes before the player spawns, the event would otherwise still call this
    // destroyed object.
    if (spawnSubscribed_) PlayerSpawnerController::onPlayerSpawn().Remove(this, &BossCampController::TeleportPlayerToCave);
    spawnSubscribed_ = false;
}

STONECLAW_COMPONENT(BossCampController);

} // namespace game
