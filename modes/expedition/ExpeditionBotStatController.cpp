/*
 * Feeds the shared player-stat code with the figures of a camp bot. LoadExpeditionPinData binds a
 * record and makes sure it names a mount, Start builds the stats and the mount, and the trigger
 * callbacks track whether the player stands at the bot.
 */
#include "modes/expedition/ExpeditionBotStatController.h"

#include "core/data/DataLoader.h"
#include "core/data/GameUtils.h"
#include "engine/physics/Collider.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/util/Random.h"
#include "ui/tutorial/TutorialObjectIndicatorController.h"
#include "world/dinos/DinoController.h"
#include "world/player/PlayerController.h"

namespace game {
void ExpeditionBotStatController::LoadExpeditionPinData(std::shared_ptr<game::ExpeditionPinData> data,
                                                        engine::GameObject* spawnPoint) {
    data_ = std::move(data);
    spawnPoint_ = engine::Ref<engine::GameObject>(spawnPoint);
    if (!data_ || !data_->DinoId.empty()) return;
    // Range leaves out its upper bound, so the roll lies zero, one or two rarities above the
    // player's average before ClampRarity bounds it.
    const Rarity rarity =
        GameUtils::ClampRarity(GameUtils::GetAverageRarityMount() + engine::Random::Range(0, 3));
    std::vector<const DinoData*> rows = DataLoader::Instance().GetDinoRarity(rarity);
    // A rarity without rows still needs a mount: any kind of a lower rarity, else the starter.
    for (int r = static_cast<int>(rarity) - 1; rows.empty() && r >= 0; --r)
        rows = DataLoader::Instance().GetDinoRarity(static_cast<Rarity>(r));
    data_->DinoId = rows.empty() ? std::string("dino_c_0")
                                 : rows[engine::Random::Range(0, static_cast<int>(rows.size()))]->id;
}

void ExpeditionBotStatController::Start() {
    // Awake is empty in this class, so the base set-up runs here, ahead of the stats and the
    // mount.
    PlayerStatController::Awake();
    RefreshStats(true);
    LoadMountVisuals();
    if (MountController) MountController->gameObject()->SetLayerRecursively(gameObject()->layer());
}

const PlayerUpgrade* ExpeditionBotStatController::GetPlayerUpgrade(PlayerStat playerStat) const {
    (void)playerStat;
    // Row 1 serves each stat, whatever level the player has reached.
    return DataLoader::Instance().GetPlayerUpgrade(1);
}

float ExpeditionBotStatController::GetMountStat(PlayerStat playerStat) const {
    return data_ ? GameUtils::GetBaseDinoStat(data_->DinoId, playerStat) : 0.0f;
}

void ExpeditionBotStatController::OnTriggerEnter(engine::Collider& other) {
    if (other.GetComponent<PlayerController>() == nullptr) return;
    isPlayerInside_ = true;
    TutorialObjectIndicatorController::Unpoint(gameObject());
}

void ExpeditionBotStatController::OnTriggerExit(engine::Collider& other) {
    if (other.GetComponent<PlayerController>() != nullptr) isPlayerInside_ = false;
}

STONECLAW_COMPONENT_BASE(ExpeditionBotStatController, PlayerStatController);

} // namespace game
