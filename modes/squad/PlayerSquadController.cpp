/*
 * Keeps the list of dino ids assigned to squad slots and the spawned member that stands for each
 * filled slot. Initialize loads and pads the list and has to run before the other members use it.
 * ChangeDino validates and saves an assignment, then SpawnSlot brings the scene into line with it;
 * SpawnSquad does the same for the whole list. The two vectors share their indexes, and the death
 * handler puts fallen members back into play.
 */
#include "modes/squad/PlayerSquadController.h"

#include <algorithm>
#include <stdexcept>

#include "world/config/WorldConfig.h"

#include "camp/dinos/DinoInventoryController.h"
#include "camp/orders/OrderBox.h"
#include "core/config/ConfigAssets.h"
#include "core/config/GameConfig.h"
#include "core/data/DataLoader.h"
#include "core/save/Database.h"
#include "engine/object/Lifetime.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Prefabs.h"
#include "engine/util/Debug.h"
#include "modes/squad/SquadMemberAIController.h"
#include "modes/squad/SquadMemberBotStatController.h"
#include "world/characters/HPController.h"
#include "world/player/PlayerController.h"
#include "world/player/PlayerLevelXPController.h"
#include "world/player/PlayerMountSwapper.h"

namespace game {

// An index outside the configured levels answers kLockedSlotLevel: with levels {3, 7, 12}, index 1
// gives 7 and index 3 gives the locked level. The local shared pointer keeps the configuration
// alive while `levels` refers into it.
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
    // The stored value itself can be null despite the default, and the rest of the class
    // dereferences this pointer unchecked.
    if (!squadMemberDinos_) squadMemberDinos_ = std::make_shared<std::vector<std::string>>();
    // With three configured slots and one saved id, two empty ids are appended, so each configured
    // slot has an entry.
    const size_t slots = WorldConfig()->SquadSlotUnlockLevels.size();
    // A longer saved list stays as it is; the padding is stored at the first change only.
    while (squadMemberDinos_->size() < slots)
        squadMemberDinos_->emplace_back();
    spawnedSquadMembers_.assign(slots, {});
}

// An index out of range gives the same empty string as a slot with nobody in it.
std::string PlayerSquadController::GetSquadMember(int32_t index) const {
    if (index < 0 || static_cast<size_t>(index) >= squadMemberDinos_->size()) return {};
    return (*squadMemberDinos_)[static_cast<size_t>(index)];
}

// An empty id is valid and clears the slot. Both checks come before the first write, so a refused
// change leaves list, save and scene as they were.
bool PlayerSquadController::ChangeDino(int32_t index, const std::string& dinoId) {
    if (index < 0 || static_cast<size_t>(index) >= squadMemberDinos_->size()) {
        engine::Debug::LogError("PlayerSquadController: no squad slot " + std::to_string(index) +
                                " (there are " + std::to_string(squadMemberDinos_->size()) + ")");
        return false;
    }
    if (!dinoId.empty() && DataLoader::Instance().GetDinoData(dinoId) == nullptr) {
        engine::Debug::LogError("PlayerSquadController: no dinosaur \"" + dinoId +
                                "\" in the sheets for slot " + std::to_string(index));
        return false;
    }
    (*squadMemberDinos_)[static_cast<size_t>(index)] = dinoId;
    Database::Instance().SetData(kSlotsKey, squadMemberDinos_, true);
    // The scene is updated before listeners are told, so they find the slot's member already
    // spawned or removed.
    SpawnSlot(static_cast<size_t>(index));
    onSquadChanged.Invoke(index);
    return true;
}

bool PlayerSquadController::IsDinoInSquad(std::string_view dinoId) const {
    int32_t index = -1;
    return TryGetSquadMember(dinoId, index);
}

// Gives the first slot holding the id, or -1 on a miss. An empty id matches the first empty slot.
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
        // A slot that is empty but still locked by the player's level does not count.
        if (IsSlotUnlocked(static_cast<int32_t>(i)) && (*squadMemberDinos_)[i].empty()) ++count;
    }
    return count;
}

// Counts `amount` down for each max-stage dino outside the squad and stops once it falls below 1:
// with amount 2, the second such dino brings it to 0 and the answer is true.
bool PlayerSquadController::IsAdultMountCountGreaterThan(int32_t amount) const {
    for (const auto& [id, dino] : DinoInventoryController::Instance().GetAllDinos()) {
        if (dino->IsMaxStage() && !IsDinoInSquad(id)) --amount;
        if (amount < 1) return true;
    }
    return false;
}

// Dinos already in the squad count here; only the player's current mount is left out.
bool PlayerSquadController::CanAssignAnyMount() const {
    const std::string mount = PlayerMountSwapper::Instance().CurrentMount();
    for (const auto& [id, dino] : DinoInventoryController::Instance().GetAllDinos()) {
        if (dino->IsMaxStage() && id != mount) return true;
    }
    return false;
}

// Stricter than CanAssignAnyMount: a dino that already fills a squad slot does not count either.
bool PlayerSquadController::CanAssignUnusedMount() const {
    const std::string mount = PlayerMountSwapper::Instance().CurrentMount();
    for (const auto& [id, dino] : DinoInventoryController::Instance().GetAllDinos()) {
        if (dino->IsMaxStage() && id != mount && !IsDinoInSquad(id)) return true;
    }
    return false;
}

void PlayerSquadController::SpawnSquad() {
    for (size_t i = 0; i < squadMemberDinos_->size(); ++i)
        SpawnSlot(i);
}

// The index must lie within spawnedSquadMembers_; SpawnSlot grows the vector before calling this.
void PlayerSquadController::RemoveMember(size_t index) {
    engine::Ref<SquadMemberAIController>& member = spawnedSquadMembers_[index];
    if (member) {
        // Unsubscribed before the object is destroyed, so its destruction cannot reach
        // OnSquadMemberDeath.
        if (HPController* health = member->GetHPController())
            health->onDeathDelegate.Remove(this, &PlayerSquadController::OnSquadMemberDeath);
        engine::Destroy(member->gameObject());
    }
    member = {};
}

// Brings one slot's member into line with the saved id and can be called repeatedly. A living
// handle is reused, so changing from one dino to another keeps the same object; an empty or
// unknown id removes it.
void PlayerSquadController::SpawnSlot(size_t index) {
    // A saved list longer than the configured slots spawns for every entry it holds.
    if (spawnedSquadMembers_.size() <= index) spawnedSquadMembers_.resize(index + 1);
    const std::string& dinoId = (*squadMemberDinos_)[index];
    // An id the sheet lacks (content that lost a kind) stays saved but is shown by nobody.
    if (dinoId.empty() || DataLoader::Instance().GetDinoData(dinoId) == nullptr) {
        RemoveMember(index);
        return;
    }
    PlayerController* player = PlayerController::Instance();
    // Without a player there is nobody to follow: the saved id stays, and the slot is filled by a
    // later call.
    if (player == nullptr) return;
    engine::Ref<SquadMemberAIController>& member = spawnedSquadMembers_[index];
    if (!member) {
        const std::string* memberTemplate = PrefabConfig::FindPrefab(kMemberTemplate);
        if (memberTemplate == nullptr) return; // logged by the lookup
        engine::GameObject* spawned = engine::Prefabs::Instantiate(*memberTemplate);
        if (spawned == nullptr) return;
        SquadMemberAIController* ai = spawned->GetComponent<SquadMemberAIController>();
        if (ai == nullptr) {
            engine::Debug::LogError("PlayerSquadController: template \"" + std::string(kMemberTemplate) +
                                    "\" has no SquadMemberAIController");
            engine::Destroy(spawned);
            return;
        }
        const engine::Vector3 at = player->transform()->position();
        spawned->transform()->SetPosition(at);
        // Transform and body are given the same position so that the two agree from the start.
        if (auto* body = spawned->GetComponent<engine::Rigidbody>()) body->SetPosition(at);
        if (auto* stats = spawned->GetComponent<SquadMemberBotStatController>())
            stats->SquadMemberIndex = static_cast<int32_t>(index);
        // Stored only after the template has proved to carry the AI, so a failed spawn leaves the
        // slot empty and the next call tries again.
        member = ai;
    }
    member->SetFollowFallback(player->gameObject());
    member->SetFollow(player->gameObject(), SquadMemberAIController::kOffsetDistance);
    if (HPController* health = member->GetHPController()) {
        // Removing first keeps a single subscription when the slot is refreshed; otherwise a
        // reused member would call the handler twice for one death.
        health->onDeathDelegate.Remove(this, &PlayerSquadController::OnSquadMemberDeath);
        health->onDeathDelegate.Add(this, &PlayerSquadController::OnSquadMemberDeath);
    }
}

// Every spawned member is set to follow the player again, or nobody when there is no player, but
// only the dead ones are revived.
void PlayerSquadController::ReviveSquad() {
    PlayerController* player = PlayerController::Instance();
    for (const auto& member : spawnedSquadMembers_) {
        if (!member) continue;
        member->SetFollow(player != nullptr ? player->gameObject() : nullptr,
                          SquadMemberAIController::kOffsetDistance);
        if (HPController* health = member->GetHPController(); health != nullptr && health->IsDead())
            health->Revive();
    }
}

void PlayerSquadController::OnSquadMemberDeath(HPController& hpController, engine::GameObject* killer,
                                               bool fromDestroy) {
    (void)killer;
    CampBuildingOrderBox* box = CampBuildingOrderBox::Instance();
    // A member being destroyed must not be revived. Without an order box there is no place to
    // return to, so the member stays dead until ReviveSquad.
    if (fromDestroy || box == nullptr) return;
    engine::GameObject* member = hpController.gameObject();
    const engine::Vector3 at = box->transform()->position();
    member->transform()->SetPosition(at);
    if (auto* body = member->GetComponent<engine::Rigidbody>()) body->SetPosition(at);
    PlayerController* player = PlayerController::Instance();
    if (auto* ai = member->GetComponent<SquadMemberAIController>())
        ai->SetFollow(player != nullptr ? player->gameObject() : nullptr,
                      SquadMemberAIController::kOffsetDistance);
    // Comes last, so the member is already at the box with its follow target set when it lives
    // again.
    hpController.Revive();
}

} // namespace game
