#pragma once
// One expedition bot of the camp: a rider whose stats are those of the first
// player upgrade and its dinosaur's last stage, with the player's own tree bonuses;
// it carries its expedition's record and knows whether the player stands at it.
#include <memory>
#include <string>

#include "core/data/AdventureRecords.h"
#include "engine/object/Ref.h"
#include "world/stats/PlayerStatController.h"

namespace game {

class ExpeditionBotStatController
    : public engine::ComponentT<ExpeditionBotStatController, PlayerStatController> {
public:
    /// Binds the record (the very object the bot list saves) and the spawn point; a
    /// record without a mount gets a random one of about the player's rarity.
    void LoadExpeditionPinData(std::shared_ptr<game::ExpeditionPinData> data, engine::GameObject* spawnPoint);

    bool IsPlayerInside() const { return isPlayerInside_; }
    const std::shared_ptr<game::ExpeditionPinData>& ExpeditionPinData() const { return data_; }
    engine::GameObject* SpawnPoint() const { return spawnPoint_.Get(); }

    const PlayerUpgrade* GetPlayerUpgrade(PlayerStat playerStat) const override;
    float GetMountStat(PlayerStat playerStat) const override;
    std::string GetMountId() const override { return data_ ? data_->DinoId : std::string(); }

protected:
    void Awake() override {}
    void Start() override;
    void SetupCallback() override {}
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    std::shared_ptr<game::ExpeditionPinData> data_;
    engine::Ref<engine::GameObject> spawnPoint_;
    bool isPlayerInside_ = false;
};

} // namespace game
