#include "modes/perks/PerkController.h"

#include "core/config/GameConfig.h"
#include "engine/util/Debug.h"
#include "world/player/PlayerController.h"
#include "world/player/PlayerMountSwapper.h"
#include "world/player/PlayerSpawnerController.h"
#include "world/stats/PlayerStatSingleton.h"

namespace game {

namespace {
// The subscriptions' identity. The handlers reach the controller through its
// instance, never a pointer, so a dropped controller leaves nothing dangling.
constexpr char kListenerKey = 0;

void SpawnHandler(PlayerController& player) {
    if (PerkController::HasInstance()) PerkController::Instance().OnPlayerSpawn(player);
}
} // namespace

PerkController::~PerkController() {
    PlayerSpawnerController::onPlayerSpawn().RemoveAll(&kListenerKey);
    PlayerMountSwapper::onMountSwap().RemoveAll(&kListenerKey);
    if (PlayerStatSingleton::HasInstance()) PlayerStatSingleton::Instance().onStatUpgrade.RemoveAll(&kListenerKey);
}

void PerkController::Initialize() {
    for (const auto& perk : GameConfig::Current().Perks)
        if (perk) perkDict[std::string(perk->TypeName())] = perk;
    PlayerSpawnerController::onPlayerSpawn().RemoveAll(&kListenerKey);
    PlayerSpawnerController::onPlayerSpawn().Add(&kListenerKey, &SpawnHandler);
    ListenToStats();
    if (PlayerController* player = PlayerController::Instance()) OnPlayerSpawn(*player);
}

void PerkController::ListenToStats() {
    auto& stats = PlayerStatSingleton::Instance().onStatUpgrade;
    stats.RemoveAll(&kListenerKey);
    stats.Add(&kListenerKey, [](PlayerStat stat) {
        if (PerkController::HasInstance()) PerkController::Instance().OnStatUpgrade(stat);
    });
    auto& mounts = PlayerMountSwapper::onMountSwap();
    mounts.RemoveAll(&kListenerKey);
    mounts.Add(&kListenerKey, [](const std::string&) {
        if (PerkController::HasInstance()) PerkController::Instance().OnMountSwap();
    });
}

void PerkController::OnPlayerSpawn(PlayerController& playerController) {
    // The new character's stat component subscribed when it was made: go behind it.
    ListenToStats();
    for (const auto& perk : GameConfig::Current().Perks)
        if (perk && perk->IsActive()) perk->Apply(playerController);
}

void PerkController::OnStatUpgrade(PlayerStat stat) {
    PlayerController* player = PlayerController::Instance();
    if (player == nullptr) return;
    for (const auto& [type, perk] : perkDict)
        if (perk && perk->IsReappliedOn(stat) && perk->IsActive()) perk->Reapply(*player);
}

void PerkController::OnMountSwap() {
    PlayerController* player = PlayerController::Instance();
    if (player == nullptr) return;
    for (const auto& [type, perk] : perkDict)
        if (perk && perk->IsReappliedOnMountSwap() && perk->IsActive()) perk->Reapply(*player);
}

std::shared_ptr<PerkData> PerkController::GetPerkById(std::string_view id) const {
    for (const auto& [type, perk] : perkDict)
        if (perk && perk->id == id) return perk;
    return nullptr;
}

void PerkController::ReportMissing(std::string_view kind) const {
    if (!reported_.insert(std::string(kind)).second) return;
    engine::Debug::LogWarning("PerkController: the configuration has no perk of kind " + std::string(kind) +
                              "; its effects play nothing");
}

} // namespace game
