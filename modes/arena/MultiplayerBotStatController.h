#pragma once
// An arena bot's stats: its generated record (name, mount of about the
// player's rarity, stat levels a little below the player's) in place of the
// player's progress. It collects the power of its knock-outs like the player.
#include <string>

#include "core/data/AdventureRecords.h"
#include "world/stats/PlayerStatController.h"

namespace game {

class MultiplayerBotStatController
    : public engine::ComponentT<MultiplayerBotStatController, PlayerStatController> {
public:
    const game::MultiplayerBotData& MultiplayerBotData() const { return data_; }

    const PlayerUpgrade* GetPlayerUpgrade(PlayerStat playerStat) const override;
    float GetMountStat(PlayerStat playerStat) const override;
    std::string GetMountId() const override { return data_.DinoData.id; }

protected:
    void Awake() override;
    /// The bot follows none of the player's upgrades or swaps.
    void SetupCallback() override {}

private:
    game::MultiplayerBotData data_;
};

} // namespace game
