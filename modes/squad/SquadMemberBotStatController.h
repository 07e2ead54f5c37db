#pragma once
// The stats of a squad member: its dinosaur's, in place of the player's
// progress. The dinosaur comes from the squad slot the member shows (or is set
// from outside for the arena's bots); its model is the member's body, and half
// that model's depth is the reach of its hits.
#include <cstdint>
#include <string>

#include "core/data/CampRecords.h"
#include "world/stats/PlayerStatController.h"

namespace game {

class SquadMemberBotStatController
    : public engine::ComponentT<SquadMemberBotStatController, PlayerStatController> {
public:
    /// The slot of the player's squad this member shows (-1: none).
    int32_t SquadMemberIndex = -1;
    std::string dinoId;
    PlayerUpgrade cachedStats;
    float attackRange = 0.0f;

    SquadMemberBotStatController() { IsMounted = true; }

    /// Sets slot and dinosaur, then stats (full health) and the model.
    void OverrideSquadMemberData(int32_t index, const std::string& id);
    /// The dinosaur's upgraded stats in the shape of a player upgrade record.
    void CacheStats();

    const PlayerUpgrade* GetPlayerUpgrade(PlayerStat playerStat) const override;
    float GetUpgradeTreeStat(UpgradeTreeStat stat) const override;
    std::string GetMountId() const override { return dinoId; }
    float GetAttackRange() const override { return attackRange; }
    /// The dinosaur's model; then the reach is half the model's depth, also the sphere's radius.
    void LoadMountVisuals() override;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void SetupCallback() override {}

private:
    void OnSquadChanged(int32_t index);
};

} // namespace game
