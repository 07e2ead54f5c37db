/*
 * Builds the player from a mounted or walking template, places it, hooks its death and announces
 * it. SpawnPlayer is the common path: scene start, respawn and the forced mount all end in it. A
 * death leads through OnPlayerDeath and Respawn to ReplacePlayer, which runs once the cover has
 * faded in. The old player always gives up its control and instance cache before the new one is
 * created.
 */
#include "world/player/PlayerSpawnerController.h"

#include "core/ProcessLocal.h"
#include "world/config/WorldConfig.h"
#include "engine/scene/ComponentRegistry.h"

#include "core/config/ConfigAssets.h"
#include "core/config/GameConfig.h"
#include "core/save/Database.h"
#include "core/scene/LoadingScreen.h"
#include "core/util/Utils.h"
#include "engine/object/Lifetime.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Prefabs.h"
#include "engine/scene/SceneManager.h"
#include "engine/tween/Tweens.h"
#include "engine/util/Debug.h"
#include "engine/util/Random.h"
#include "modes/perks/PerkController.h"
#include "modes/squad/PlayerSquadController.h"
#include "ui/panels/DialogPanelController.h"
#include "world/camera/CameraController.h"
#include "world/characters/NPCController.h"
#include "world/player/PlayerController.h"

namespace game {

namespace {
// The key carries the active scene's name, so a forced mount holds for that scene alone.
std::string ForceMountKey() {
    return std::string(PlayerSpawnerController::kForceMountPrefix) + engine::SceneManager::GetActiveScene().name();
}

/// The template document of a template id: one of its configured variants, or the id itself.
std::string TemplateFor(const std::string& id) {
    // Asking the cache first keeps plain template ids away from FindPrefab, which logs an id
    // without variants.
    if (!PrefabConfig::cache().contains(id)) return id;
    const std::string* chosen = PrefabConfig::FindPrefab(id); // an id without variants is logged
    return chosen ? *chosen : id;
}

// The rigidbody gets the same pose as the transform, so the two do not disagree after the move.
// The transform is turned first because the body copies its resulting rotation.
void Place(engine::GameObject* player, const engine::Vector3& position, const engine::Vector3& angles) {
    player->transform()->SetPosition(position);
    player->transform()->SetLocalEulerAngles(angles);
    if (auto* body = player->GetComponent<engine::Rigidbody>()) {
        body->SetPosition(position);
        body->SetRotation(player->transform()->rotation());
    }
}

// Without a loading screen the callback runs at once, so a respawn still goes through in scenes
// that have no cover.
void Fade(bool fadeIn, LoadingScreen::Callback done) {
    if (LoadingScreen* cover = LoadingScreen::Instance()) {
        cover->Fade(fadeIn, std::move(done), PlayerSpawnerController::kFadeSeconds, PlayerSpawnerController::kFadeDelay);
    } else if (done) {
        done();
    }
}
} // namespace

PlayerSpawnerController::OnPlayerSpawn& PlayerSpawnerController::onPlayerSpawn() {
    static ProcessLocal<OnPlayerSpawn> event{"PlayerSpawnerController::onPlayerSpawn"};
    return *event;
}

void PlayerSpawnerController::AwakeSingleton() {
    if (AutoSpawn) {
        if (engine::GameObject* player = SpawnPlayer()) {
            if (CameraController* rig = CameraController::Instance()) {
                rig->transform()->SetPosition(player->transform()->position());
            }
        }
    }
    if (DialogPanelController* dialog = DialogPanelController::Instance()) dialog->PlayDialog(StartDialog);
}

bool PlayerSpawnerController::IsForcedMount() const {
    return StartMounted || Database::Instance().GetData(ForceMountKey(), false);
}

engine::GameObject* PlayerSpawnerController::SpawnPlayer() {
    // The saved flag is latched into StartMounted, so later spawns by this spawner stay mounted
    // without another database read.
    if (!StartMounted) StartMounted = IsForcedMount();
    const std::shared_ptr<const GameConfig> configHolder = WorldConfig();
    const GameConfig& config = *configHolder;
    const std::string& id = StartMounted ? config.PlayerMountedPrefab : config.PlayerNotMountedPrefab;
    engine::GameObject* player = engine::Prefabs::Instantiate(TemplateFor(id));
    if (player == nullptr) return nullptr;

    engine::Vector3 position;
    engine::Vector3 angles;
    // With no spawn points, or when the picked one is gone, the player is placed with the default
    // vectors.
    if (!PlayerSpawnPoints.empty()) {
        if (engine::Transform* point = engine::Random::Pick(PlayerSpawnPoints).Get()) {
            position = point->position();
            angles = point->localEulerAngles();
        }
    }
    position.y = 0.0f; // a spawn point's height is ignored
    Place(player, position, angles);

    PlayerController* controller = player->GetComponent<PlayerController>();
    if (controller == nullptr) {
        engine::Debug::LogError("PlayerSpawnerController: template \"" + id + "\" has no PlayerController");
        return player;
    }
    controller->onDeathDelegate.Add(this, &PlayerSpawnerController::OnPlayerDeath);
    // The scene can only switch this flag on; a template that already ignores the boundaries keeps
    // doing so.
    if (!controller->IgnoreCircleBoundaries) controller->IgnoreCircleBoundaries = IgnoreCircleBoundaries;
    onPlayerSpawn().Invoke(*controller);
    if (SpawnSquad) PlayerSquadController::Instance().SpawnSquad();
    PerkController::ForceInitialize(); // the perks exist from the first spawn on
    return player;
}

void PlayerSpawnerController::OnPlayerDeath(PlayerController& playerController) {
    if (RespawnPlayerIfDead) Respawn(playerController, kRespawnDelay);
}

void PlayerSpawnerController::Respawn(PlayerController& playerController, float delay) {
    // Unhooked first, so another death event from the same player cannot start a second respawn
    // while this one waits.
    playerController.onDeathDelegate.Remove(this, &PlayerSpawnerController::OnPlayerDeath);
    Utils::SetInputState(false);
    // Both objects may be destroyed during the delay or the fade, so the callbacks hold references
    // and test them instead of keeping raw pointers.
    engine::Ref<PlayerController> old(&playerController);
    engine::Ref<PlayerSpawnerController> self(this);
    engine::Tweens::DelayedCall(delay, [self, old] {
        if (!self) return;
        Fade(true, [self, old] {
            if (self) self->ReplacePlayer(old);
        });
    }).SetTarget(this);
}

void PlayerSpawnerController::ReplacePlayer(engine::Ref<PlayerController> old) {
    // The old player may already be gone by now; input, cover and the new player are still needed,
    // so only its teardown is conditional.
    if (old) {
        old->SetControl(false);
        old->CleanupInstanceCache();
        engine::Destroy(old->gameObject());
    }
    Utils::SetInputState(true);
    Fade(false, nullptr);
    SpawnPlayer();
}

engine::GameObject* PlayerSpawnerController::ForceSetMountInLevel() {
    // Must precede SpawnPlayer, which reads this flag through IsForcedMount to choose the mounted
    // template.
    Database::Instance().SetData(ForceMountKey(), true, true);
    engine::Vector3 position;
    engine::Vector3 angles;
    engine::Vector3 offset;
    if (PlayerController* old = PlayerController::Instance()) {
        position = old->transform()->position();
        angles = old->transform()->localEulerAngles();
        offset = old->CameraForwardOffset;
        old->SetControl(false);
        // This player is replaced on purpose, so its death must no longer lead to a respawn.
        old->onDeathDelegate.Remove(this, &PlayerSpawnerController::OnPlayerDeath);
        old->CleanupInstanceCache();
        engine::Destroy(old->gameObject());
    }
    engine::GameObject* player = SpawnPlayer();
    if (player == nullptr) return nullptr;
    // SpawnPlayer has put the new player at a spawn point, so it is moved to the old one's pose
    // here. Listeners of onPlayerSpawn have already run by then and saw the spawn point's pose.
    Place(player, position, angles);
    if (auto* controller = player->GetComponent<PlayerController>()) controller->CameraForwardOffset = offset;
    return player;
}

STONECLAW_COMPONENT(PlayerSpawnerController, FIELD(AutoSpawn), FIELD(StartMounted), FIELD(RespawnPlayerIfDead),
                   FIELD(IgnoreCircleBoundaries), FIELD(SpawnSquad), FIELD(StartDialog), FIELD(PlayerSpawnPoints));

} // namespace game
