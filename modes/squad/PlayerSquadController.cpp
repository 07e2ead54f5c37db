#include "modes/squad/PlayerSquadController.h"

#include <stdexcept>

#include "world/config/WorldConfig.h"

#include "core/config/ConfigAssets.h"
#include "core/config/GameConfig.h"
#include "core/save/Database.h"
#include "engine/object/Lifetime.h"
#include "engine/scene/Prefabs.h"
#include "world/player/PlayerController.h"
#include "world/player/PlayerLevelXPController.h"

namespace game {

int32_t PlayerSquadController::GetSlotUnlockLevel(int32_t index) {
    const std::shared_ptr<const GameConfig> config = WorldConfig();
    const auto& levels = config->SquadSlotUnlockLevels;
    if (index < 0 || index >= static_cast<int32_t>(levels.size())) return kLockedSlotLevel;
    return levels[static_cast<size_t>(index)];
}

bool PlayerSquadController::IsSlotUnlocked(int32_t index) {
    return PlayerLevelXPController::Instance().level() >= GetSlotUnlockLevel(index);
}

void PlayerSquadController::Initialize() {
    squadMemberDinos_ = Database::Instance().GetData(kSlotsKey, std::make_shared<std::vector<std::string>>());
    if (!squadMemberDinos_) squadMemberDinos_ = std::make_shared<std::vector<std::string>>();
    const size_t slots = WorldConfig()->SquadSlotUnlockLevels.size();
    // A longer saved list stays as it is; the padding is stored at the first change only.
    while (squadMemberDinos_->size() < slots) squadMemberDinos_->emplace_back();
    spawnedSquadMembers_.assign(slots, {});
}

std::string PlayerSquadController::GetSquadMember(int32_t index) const {
    if (index < 0 || static_cast<size_t>(index) >= squadMemberDinos_->size()) return {};
    return (*squadMemberDinos_)[static_cast<size_t>(index)];
}

void PlayerSquadController::SpawnSquad() {
    for (size_t i = 0; i < squadMemberDinos_->size(); ++i) SpawnSlot(i);
}

void PlayerSquadController::SpawnSlot(size_t index) {
    if (spawnedSquadMembers_.size() <= index) spawnedSquadMembers_.resize(index + 1);
    engine::Ref<engine::GameObject>& member = spawnedSquadMembers_[index];
    if ((*squadMemberDinos_)[index].empty()) {
        if (member) engine::Destroy(member.Get());
        member = {};
        return;
    }
    PlayerController* player = PlayerController::Instance();
    if (member || player == nullptr) return;
    const std::string* memberTemplate = PrefabConfig::FindPrefab(kMemberTemplate);
    if (memberTemplate == nullptr) return; // logged by the lookup
    engine::GameObject* spawned = engine::Prefabs::Instantiate(*memberTemplate);
    if (spawned == nullptr) return;
    spawned->transform()->SetPosition(player->transform()->position());
    member = spawned;
}

} // namespace game
