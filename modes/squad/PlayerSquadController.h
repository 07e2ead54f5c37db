#pragma once
// The player's squad: a fixed row of slots, each empty or holding an owned
// dinosaur, each unlocking at a player level of its own
// (GameConfig.SquadSlotUnlockLevels). The slot list is saved under
// "squad_slots"; every filled slot is embodied in the scene by a member made
// from the "squad_member" template.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/Singleton.h"
#include "core/config/TemplateIds.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/util/Event.h"
#include "modes/squad/SquadMemberAIController.h"

namespace game {

class HPController;

class PlayerSquadController : public Singleton<PlayerSquadController> {
public:
    /// Slots beyond the configured list unlock at this level (that is, never).
    static constexpr int32_t kLockedSlotLevel = 100;
    static constexpr const char* kSlotsKey = "squad_slots";
    static constexpr std::string_view kMemberTemplate = TemplateIds::SquadMember;

    using OnSquadChanged = engine::Event<int32_t>;
    /// Raised after a slot's content changed (the slot index).
    OnSquadChanged onSquadChanged;

    /// The configured unlock level of the slot, or 100 beyond the list.
    static int32_t GetSlotUnlockLevel(int32_t index);
    /// The player's level has reached the slot's unlock level.
    static bool IsSlotUnlocked(int32_t index);

    /// One entry per slot: a dinosaur id, or empty for an empty slot.
    const std::vector<std::string>& SquadMembers() const { return *squadMemberDinos_; }
    /// The slot's entry; empty beyond the list.
    std::string GetSquadMember(int32_t index) const;
    /// Puts a dinosaur (or "" to clear) into the slot, stores the list, respawns the slot
    /// and raises onSquadChanged. Refused (false, logged) for a negative index, one past the
    /// list, or an id the dinosaur sheet lacks.
    bool ChangeDino(int32_t index, const std::string& dinoId);
    /// The squad feature is unlocked: its first slot is.
    static bool IsUnlocked() { return IsSlotUnlocked(0); }
    bool IsDinoInSquad(std::string_view dinoId) const;
    /// The lowest slot holding the dinosaur; -1 and false when none does.
    bool TryGetSquadMember(std::string_view dinoId, int32_t& index) const;
    /// Slots that are unlocked and empty.
    int32_t GetSquadMembersWithoutMountCount() const;
    /// At least `amount` owned adults outside the squad (true for amount <= 0 with any dinosaur).
    bool IsAdultMountCountGreaterThan(int32_t amount) const;
    /// Some owned adult is not the current mount.
    bool CanAssignAnyMount() const;
    /// Some owned adult is neither the current mount nor in a slot.
    bool CanAssignUnusedMount() const;
    /// Runs the spawn step for every slot, in order (the spawner calls it after spawning the player).
    void SpawnSquad();
    /// Every live member follows the player again; a dead one comes back at full health.
    void ReviveSquad();
    /// The member spawned for each slot in this scene (none for an empty slot or a member gone).
    const std::vector<engine::Ref<SquadMemberAIController>>& GetSpawnedSquadMembers() const {
        return spawnedSquadMembers_;
    }

protected:
    void Initialize() override;

private:
    void SpawnSlot(size_t index);
    void RemoveMember(size_t index);
    /// In the camp a killed member comes back at the order box; elsewhere it stays down.
    void OnSquadMemberDeath(HPController& hpController, engine::GameObject* killer, bool fromDestroy);

    std::shared_ptr<std::vector<std::string>> squadMemberDinos_ =
        std::make_shared<std::vector<std::string>>();
    std::vector<engine::Ref<SquadMemberAIController>> spawnedSquadMembers_;
};

} // namespace game
