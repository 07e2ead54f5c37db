#include "modes/squad/PlayerSquadController.h"

#include <stdexcept>

#include "world/config/WorldConfig.h"

#include "camp/dinos/DinoInventoryController.h"
#include "core/config/ConfigAssets.h"
#include "core/config/GameConfig.h"
#include "core/save/Database.h"
#include "engine/object/Lifetime.h"
#include "engine/scene/Prefabs.h"
#include "world/player/PlayerController.h"
#include "world/player/PlayerLevelXPController.h"
#include "world/player/PlayerMountSwapper.h"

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

void PlayerSquadController::ChangeDino(int32_t index, const std::string& dinoId) {
    if (index < 0 || static_cast<size_t>(index) >= squadMemberDinos_->size()) return;
    (*squadMemberDinos_)[static_cast<size_t>(index)] = dinoId;
    Database::Instance().SetData(kSlotsKey, squadMemberDinos_, true);
    SpawnSlot(static_cast<size_t>(index));
    onSquadChanged.Invoke(index);
}

bool PlayerSquadController::IsDinoInSquad(std::string_view dinoId) const {
    int32_t index = -1;
    return TryGetSquadMember(dinoId, index);
}

bool PlayerSquadController::TryGetSquadMember(std::string_view dinoId, int32_t& index) const {
    for (size_t i = 0; i < squadMemberDinos_->size(); ++i) {
        if ((*squadMemberDinos_)[i] == dinoId) {
            index = static_cast<int32_t>(i);
            return true;
        }
    }
    index = -1;
    return false;
}

int32_t PlayerSquadController::GetSquadMembersWithoutMountCount() const {
    int32_t count = 0;
    for (size_t i = 0; i < squadMemberDinos_->size(); ++i) {
        if (IsSlotUnlocked(static_cast<int32_t>(i)) && (*squadMemberDinos_)[i].empty()) ++count;
    }
    return count;
}

bool PlayerSquadController::IsAdultMountCountGreaterThan(int32_t amount) const {
    for (const auto& [id, dino] : DinoInventoryController::Instance().GetAllDinos()) {
        if (dino->IsMaxStage() && !IsDinoInSquad(id)) --amount;
        if (amount < 1) return true;
    }
    return false;
}

bool PlayerSquadController::CanAssignAnyMount() const {
    const std::string mount = PlayerMountSwapper::Instance().CurrentMount();
    for (const auto& [id, dino] : DinoInventoryController::Instance().GetAllDinos()) {
        if (dino->IsMaxStage() && id != mount) return true;
    }
    return false;
}

bool PlayerSquadController::CanAssignUnusedMount() const {
    const std::string mount = PlayerMountSwapper::Instance().CurrentMount();
    for (const auto& [id, dino] : DinoInventoryController::Instance().GetAllDinos()) {
        if (dino->IsMaxStage() && id != mount && !IsDinoInSquad(id)) return true;
    }
    return false;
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
