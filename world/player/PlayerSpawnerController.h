#pragma once
// Creates the player character from its template at one of the scene's spawn
// points, respawns it after death when the scene asks for it, and replaces a
// walking player by a mounted one for good when the scene's mount trigger
// fires. Every new player is announced through onPlayerSpawn.
#include <string>
#include <vector>

#include "core/MonoBehaviourSingleton.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "engine/util/Event.h"

namespace game {

class PlayerController;

class PlayerSpawnerController : public MonoBehaviourSingleton<PlayerSpawnerController> {
public:
    using OnPlayerSpawn = engine::Event<PlayerController&>;
    static constexpr const char* kForceMountPrefix = "force_mount_";
    /// Seconds between a death and the automatic respawn.
    static constexpr float kRespawnDelay = 3.0f;
    static constexpr float kFadeSeconds = 0.4f;
    static constexpr float kFadeDelay = 2.0f;

    // ---- authored ----
    bool AutoSpawn = true;
    bool StartMounted = false;
    bool RespawnPlayerIfDead = false;
    /// Passed on to the spawned player when its own flag is off.
    bool IgnoreCircleBoundaries = false;
    bool SpawnSquad = false;
    /// Dialogue played at creation.
    std::string StartDialog;
    std::vector<engine::Ref<engine::Transform>> PlayerSpawnPoints;

    /// Raised for every new player.
    static OnPlayerSpawn& onPlayerSpawn();

    /// Creates the player at a random spawn point; returns its object (null when it failed).
    engine::GameObject* SpawnPlayer();
    /// Respawns that player after `delay` seconds when the scene asks for it.
    void OnPlayerDeath(PlayerController& playerController);
    /// Replaces the player by a new one after `delay` seconds, behind the loading cover.
    void Respawn(PlayerController& playerController, float delay);
    /// The scene spawns mounted players.
    bool IsForcedMount() const;
    /// Saves the forced mount of the scene and swaps in a mounted player at the same spot.
    engine::GameObject* ForceSetMountInLevel();

protected:
    void AwakeSingleton() override;

private:
    void ReplacePlayer(engine::Ref<PlayerController> old);
};

} // namespace game
