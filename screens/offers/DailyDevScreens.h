#pragma once
// Daily development rewards: from a set player level a HUD button opens a
// ladder of rewards, each claimed by one rewarded video, in order. A rung gives
// meat and a dinosaur of a rarity set relative to the player's mounts (drawn at
// the claim). The ladder starts again on a new day of the month; a dot on the
// button tells a new day's ladder waits.
#include <cstdint>
#include <string>
#include <vector>

#include "core/MonoBehaviourSingleton.h"
#include "core/data/GameEnums.h"
#include "core/data/RewardMap.h"
#include "economy/rewards/RewardController.h"
#include "engine/loop/Routine.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/util/Event.h"
#include "ui/panels/GamePanelController.h"

namespace game {

class DailyDevPanelController : public GamePanelController<DailyDevPanelController> {
public:
    static constexpr const char* kRewardKeyPrefix = "daily_dev_reward_ ";
    static constexpr const char* kDayKey = "daily_dev_day";
    static constexpr const char* kPlacement = "daily_dev";

    /// One rung of the ladder.
    struct Reward {
        Rarity MinRarity = Rarity::Common;
        /// Rarities above the average mount rarity.
        int32_t RarityOffset = 0;
        engine::Ref<engine::Transform> RewardParent;
        std::vector<engine::Ref<engine::Image>> EggImages;
        engine::Ref<engine::Image> Backing;
        engine::Ref<engine::Image> HeaderBacking;
        engine::Ref<engine::Button> RVButton;
        engine::Ref<engine::GameObject> ActiveContainer;
        engine::Ref<engine::GameObject> CompleteContainer;
        engine::Ref<engine::GameObject> Lock;
        engine::Ref<engine::GameObject> Notif;
        RewardControllerResults RewardResults;

        Rarity GetRarity(int32_t averageDinoRarity) const;
    };

    engine::Ref<engine::Button> CloseButton;
    std::vector<Reward> Rewards;
    engine::AssetRef<game::RewardController> RewardController;
    engine::Ref<engine::GameObject> CompletedState;
    engine::Ref<engine::Text> RVCounter;
    /// Raised after each claim.
    engine::Event<> onRewardComplete;

    static std::string RewardKey(size_t index) { return kRewardKeyPrefix + std::to_string(index); }
    /// Every rung of the day is claimed.
    bool AreAllCompleted() const;
    /// "daily_dev_day" differs from today's day of the month.
    static bool IsDailyReset();
    /// The rung's button: asks for the video when the rung is available, else says the one
    /// before comes first.
    void WatchRV(size_t index);
    /// The claim after the video; nothing unless the rung is available and unclaimed.
    void OnRVComplete(size_t index);
    /// The rung may be claimed now: unclaimed, and the one before it claimed.
    bool IsAvailable(size_t index) const;
    static bool IsClaimed(size_t index);
    /// The meat of a rung: max(NoAdsMinMeat, the level's meat multiplier).
    static int32_t MeatAmount();
    /// Meat, then (unless ignoreDino) one dinosaur of the rarity that can still take eggs.
    static std::vector<RewardMap> GetReward(Rarity rarity, bool ignoreDino);
    void RefreshDailyRewards();

protected:
    void InitPanel() override;
    void DisplayInternal() override;
};

class DailyDevHUD : public engine::ComponentT<DailyDevHUD> {
public:
    engine::Ref<engine::Button> Button;
    engine::Ref<engine::GameObject> Notif;

    void Refresh();
    void RefreshNotif();
    void OnButtonPress();
    void OnLevelUp();
    bool started() const { return started_; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    static engine::Routine StartRoutine(engine::Ref<DailyDevHUD> self);
    void OnPause(bool pause);
    static int32_t UnlockLevel();

    bool started_ = false;
    bool levelSubscribed_ = false;
    bool panelSubscribed_ = false;
    bool pauseSubscribed_ = false;
};

} // namespace game
