#pragma once
// The camp-side half of the bosses: one progress record per boss (the damage
// dealt over every fight against its total health), the boss tickets an
// attempt costs and their regeneration, the power number shown, the loading
// of the boss scene and the boss reward.
//
// A won boss's reward is kept under "pending_boss_rewards" from the killing
// blow until the reward panel takes it over (as a saved pending reward), so a
// run ended between the kill and the grant pays it at the next camp start.
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/Singleton.h"
#include "core/data/AdventureRecords.h"
#include "core/save/SaveJson.h"
#include "engine/object/GameObject.h"

namespace game {

SAVE_RECORD(OngoingBossData, Id, Progress)

class BossController : public Singleton<BossController> {
public:
    static constexpr const char* kTicketItem = "boss_ticket";
    static constexpr const char* kFirstTimeTicketKey = "first_time_ticket";
    static constexpr const char* kTicketTimeKey = "boss_ticket_time";
    static constexpr const char* kOngoingPrefix = "ongoing_";
    static constexpr const char* kPendingRewardsKey = "pending_boss_rewards";
    static constexpr const char* kBossScene = "Boss_Scene";
    static constexpr const char* kCompleteDialog = "Dialog.CorruptedNestComplete0";
    static constexpr int32_t kNoRegen = std::numeric_limits<int32_t>::max();

    /// The boss's total health (the last entry of its last wave); -1 for an unknown boss.
    int32_t GetBossTotalProgress(std::string_view id) const;
    /// The power number shown for the boss; -1 for an unknown boss.
    int32_t GetBossPowerValue(std::string_view id) const;
    /// The progress record; none for an unknown boss.
    std::shared_ptr<OngoingBossData> GetOngoingBossData(std::string_view id) const;
    /// Adds damage to an unfinished boss and stores the record; the completing call reports
    /// one boss task and keeps the boss's reward as pending.
    void ProgressOngoingBoss(const std::string& id, int32_t progress);
    bool IsCompleted(std::string_view id) const;
    bool CanCollectBossReward(std::string_view id) const { return IsCompleted(id); }
    /// The won reward is kept and not yet handed to the reward panel.
    bool IsRewardPending(std::string_view id) const;
    /// The bosses won whose reward is not yet handed to the reward panel.
    std::vector<std::string> PendingRewards() const;
    /// Opens the reward panel with the boss's final reward, once: the pending record is
    /// handed to the panel's own saved pending rewards in the same save.
    void CollectBossReward(const std::string& id);
    /// Covers the screen, records the boss as the active one and loads the boss scene.
    void LoadBossScene(const std::string& id);

    bool HasTicket() const { return GetTicketAmounts() > 0; }
    int32_t GetTicketAmounts() const;
    bool IsMaxTicket() const;
    /// Seconds until the next ticket; the largest int at the maximum.
    int32_t GetNextTicketRegenTime() const;
    /// Credits the tickets regenerated since the stamp and moves it on.
    void RefreshTicketRegenTime();
    /// Spends one ticket (from a full stock the stamp becomes now + one period).
    void ConsumeTicket();

    /// The boss's sheet row's last wave, or null.
    static const BossWaveData* BossWave(std::string_view id);
    /// The boss itself: the last entry of the last wave, or null.
    static const BossWaveDinoSpawnData* BossEntry(std::string_view id);
    /// Gives every skinned mesh of the object and its children the corrupted material.
    static void ApplyCorruptedMaterial(engine::GameObject& object);

protected:
    void Initialize() override;

private:
    std::map<std::string, std::shared_ptr<OngoingBossData>, std::less<>> ongoingBossData;
};

} // namespace game
