#pragma once
// The arena's match: the bots still standing (in the order they were placed,
// so a seeded match replays exactly), knock-outs that pass the victim's power
// to a killer that collects power, the player's placement in the scene cache,
// and the end: the win banner and the way back to the camp, or the placement
// left for the camp after a loss.
#include <cstdint>
#include <vector>

#include "core/MonoBehaviourSingleton.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/util/Event.h"

namespace game {

class HPController;
class MultiplayerBotStatController;

class LastManStandingObjectiveController final : public MonoBehaviourSingleton<LastManStandingObjectiveController> {
public:
    using OnParticipantEliminatedEvent = engine::Event<engine::GameObject*, engine::GameObject*>;

    /// Raised for every elimination (victim, killer or null), bot or player.
    OnParticipantEliminatedEvent OnParticipantEliminated;

    int32_t TotalEnemies() const { return totalEnemies_; }
    int32_t CurrentEnemies() const { return static_cast<int32_t>(enemies_.size()); }
    const std::vector<engine::Ref<MultiplayerBotStatController>>& Enemies() const { return enemies_; }
    bool IsActive() const { return isActive_; }
    /// The win started the way back to the camp.
    bool IsLeaving() const { return leaving_; }
    /// The safe circle has closed to its smallest: from now on every bot takes on the
    /// nearest opponent in the circle whatever its strength, so the match always ends.
    bool IsShowdown() const { return showdown_; }
    void BeginShowdown() { showdown_ = true; }

    /// Registers a bot (before Init) and listens to its death.
    void AddEnemy(MultiplayerBotStatController* enemy);
    /// The match is live: the player's death and revive are heard, the placement reset.
    void Init();

    void OnEnemyDeath(HPController& hpController, engine::GameObject* killer, bool fromDestroy);
    void OnPlayerDeath(HPController& hpController, engine::GameObject* killer, bool fromDestroy);
    void OnPlayerRevive(HPController& hpController);

    void WinMatch();
    void LoseMatch();
    /// Fades out, saves, and loads the camp (through an interstitial when one is due).
    void LoadMapScene();

protected:
    void OnDestroy() override;

private:
    std::vector<engine::Ref<MultiplayerBotStatController>> enemies_;
    engine::Ref<HPController> playerHP_;
    int32_t totalEnemies_ = 0;
    bool isActive_ = false;
    bool leaving_ = false;
    bool showdown_ = false;
};

} // namespace game
