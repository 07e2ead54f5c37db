/*
 * Settles a raid when the camp starts. TryOpenPanel takes the raid handed over in SceneCache,
 * moves the player to the tribe's entrance, now or at the next player spawn, and then pays the win
 * or shows the panels. Afterwards it goes through all tribes for wins still marked unpaid. The
 * saved mark, which PayWonRaid reads and clears, keeps the two passes from paying the same raid
 * twice.
 */
#include "modes/tribes/EnemyTribeCampController.h"

#include <memory>
#include <vector>

#include "camp/tasks/TaskController.h"
#include "core/data/DataLoader.h"
#include "core/data/GameUtils.h"
#include "core/save/Database.h"
#include "core/scene/SceneCache.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/ComponentRegistry.h"
#include "modes/tribes/EnemyTribeEntranceController.h"
#include "modes/tribes/EnemyTribeSpawnerController.h"
#include "screens/perks/PerkOfferPanel.h"
#include "screens/raids/EnemyTribeScreens.h"
#include "screens/rewards/RewardPanelController.h"
#include "world/player/PlayerController.h"
#include "world/player/PlayerSpawnerController.h"

namespace game {

void EnemyTribeCampController::TryOpenPanel() {
    SceneCache& cache = SceneCache::Instance();
    const std::shared_ptr<ActiveEnemyTribeData> active = cache.ActiveEnemyTribe;
    if (active) {
        // Stored before the teleport, which may run later from the spawn event and finds the
        // entrance through this id.
        tribeId_ = active->Id;
        if (PlayerController* player = PlayerController::Instance()) {
            TeleportPlayerToTribe(*player);
        } else {
            PlayerSpawnerController::onPlayerSpawn().Add(this, &EnemyTribeCampController::TeleportPlayerToTribe);
            subscribed_ = true;
        }
        if (active->IsWon) {
            PayWonRaid(active->Id);
        } else {
            if (EnemyTribeEntrancePanel* panel = EnemyTribeEntrancePanel::Instance()) panel->Display(active->Id);
            if (PerkOfferPanel* offer = PerkOfferPanel::Instance()) offer->DisplayRandomUnboughtPerk();
        }
        // Cleared so that the next camp start doesn't replay this raid; the local shared pointer
        // kept the data alive until here.
        cache.ActiveEnemyTribe.reset();
    }
    // Raids won whose reward never reached the reward panel (the game stopped before).
    Database& db = Database::Instance();
    // A raid paid above has lost its mark by now and is skipped, while another tribe still marked
    // from earlier is paid here.
    for (const auto& tribe : DataLoader::Instance().EnemyTribeData)
        if (db.GetData(EnemyTribeSpawnerController::UnpaidKey(tribe.key), false)) PayWonRaid(tribe.key);
}

void EnemyTribeCampController::PayWonRaid(const std::string& tribeId) {
    const EnemyTribeData* tribe = DataLoader::Instance().GetEnemyTribeData(tribeId);
    Database& db = Database::Instance();
    const std::string unpaid = EnemyTribeSpawnerController::UnpaidKey(tribeId);
    // A hand-over whose mark is gone was paid already (a second camp start in one run).
    const bool marked = db.GetData(unpaid, false);
    // The old value was read first, since this overwrites it. The mark is also cleared for an id
    // the tribe data lacks, and then nothing is paid.
    db.SetData(unpaid, false, true);
    if (!marked || tribe == nullptr) return;
    TaskController::Instance().Track(TaskType::EnemyTribe, 1, std::nullopt);
    // The paid form saves the reward as pending in the same save that clears the won mark:
    // from here a stop shows the reward again at the next start, and never twice.
    RewardPanelController::RewardPaid(GameUtils::UnpackDinoRarityRewards(tribe->Reward), false, nullptr, 0.0f, true,
                                      "default");
}

void EnemyTribeCampController::TeleportPlayerToTribe(PlayerController& player) {
    // Makes the spawn handler work once: without this, each later spawn would send the player back
    // to the entrance.
    if (subscribed_) {
        PlayerSpawnerController::onPlayerSpawn().Remove(this, &EnemyTribeCampController::TeleportPlayerToTribe);
        subscribed_ = false;
    }
    EnemyTribeEntranceController* entrance = EnemyTribeEntranceController::Find(tribeId_);
    if (!entrance) return;
    // An entrance at (10, 0, 5) facing (0, 0, 1) puts the player at (10, 0, 7).
    const engine::Vector3 place = entrance->transform()->position() + entrance->transform()->forward() * 2.0f;
    player.transform()->SetPosition(place);
    // The physics body is moved along with the transform so that the two agree on the new place.
    if (auto* body = player.GetComponent<engine::Rigidbody>()) body->SetPosition(place);
}

// The spawn event isn't owned by this component, so a handler still waiting for the player has to
// be taken off before the component goes.
void EnemyTribeCampController::OnDestroy() {
    if (!subscribed_) return;
    PlayerSpawnerController::onPlayerSpawn().Remove(this, &EnemyTribeCampController::TeleportPlayerToTribe);
    subscribed_ = false;
}

STONECLAW_COMPONENT(EnemyTribeCampController);

} // namespace game
