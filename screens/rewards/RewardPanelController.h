#pragma once
// The one panel every reward passes through. A caller hands a reward list to
// Reward; the panel shows a chest, the player taps it open, the rewards drop
// out one by one (a second tap skips the drop), and nothing is granted until
// Continue, which grants, saves, lets the icons fly to the HUD, runs the
// caller's callback once and closes. Where the caller allows it the rewards
// can be doubled by a rewarded video, or for free while a VIP stage has a
// free double left.
//
//   RewardPanelController::Instance()->Reward({{"meat", 50}}, true, nullptr, 0, true, "default");
//   RewardPanelController::RewardPaid(packRewards, false, onDone, 0, true, "epic");  // a purchase
//
// A Reward while another reward is registered waits in a queue and shows after
// Continue. A paid reward is saved under "pending_paid_rewards" before it is
// shown and cleared by the grant's own save, so a reward bought and not yet
// continued is shown again at the next start of the camp.
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "core/data/RewardMap.h"
#include "core/save/SaveJson.h"
#include "economy/rewards/RewardController.h"
#include "economy/rewards/RewardTypes.h"
#include "engine/anim/Animator.h"
#include "engine/loop/Routine.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "engine/scene/ContentRef.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/panels/GamePanelController.h"

namespace game {

/// A paid reward waiting for its Continue, as saved.
struct PendingPaidReward {
    int64_t id = 0;
    RewardTable rewards;
    std::string chest3DId;
    bool canDouble = false;
    bool dooberRewards = false;
    /// The payload's "replace_max_gacha", or empty.
    std::string replaceMaxGacha;
};
SAVE_RECORD(PendingPaidReward, id, rewards, chest3DId, canDouble, dooberRewards, replaceMaxGacha)

class RewardPanelController : public GamePanelController<RewardPanelController> {
public:
    using Callback = std::function<void()>;
    static constexpr const char* kPendingPaidKey = "pending_paid_rewards";
    static constexpr int kMaxBurstComponents = 41;
    static constexpr int kMaxBurstIcons = 10;

    /// The chest model of a chest id.
    struct ChestMap {
        std::string Chest3DId;
        engine::PrefabRef Prefab;
    };

    /// Where the panel is in its display.
    enum class Phase { Closed, Waiting, ChestShown, Opening, Ready };

    // ---- authored ----
    engine::AssetRef<game::RewardController> RewardController;
    engine::Ref<engine::Transform> RewardComponentContainer;
    engine::Ref<engine::Transform> GachaRewardComponentContainer;
    /// Placeholders kept last in the reward list; shown only while rewards drop.
    std::vector<engine::Ref<engine::GameObject>> RewardComponentContainerLastObjects;
    std::vector<ChestMap> ChestMaps;
    engine::Ref<engine::Button> ContinueButton;
    engine::Ref<engine::Button> DoubleRVButton;
    engine::Ref<engine::Button> DoubleFreeButton;
    engine::Ref<engine::GameObject> DoubleFreeButtonContainer;
    /// Over the chest: the first tap opens it, the second skips the drop.
    engine::Ref<engine::Button> OpenOrSpeedupButton;
    engine::Ref<engine::Text> OpenOrSpeedupLabel;
    engine::Ref<engine::GameObject> ButtonsContainer;
    /// Seconds of each step of the drop.
    float DropFromSpawnAnimationTime = 0.15f;
    engine::Ref<engine::Transform> DropFromSpawnPivot;
    engine::Ref<engine::Transform> ScrollContentRefresh;
    /// Seconds into the reward animation (at speed 1) at which its event drops the rewards.
    float RewardAnimationEventTime = 0.6f;

    // ---- state ----
    RewardTable Rewards;
    RewardTable unpackedRewards;
    Callback OnContinueCallback;
    bool dooberRewards = false;
    std::string chest3DId;
    RewardPayload payload;
    engine::Ref<engine::Animator> animator;
    SpawnedRewardComponents spawnRewardComponents;
    engine::Ref<engine::GameObject> reward3dChestInstance;
    bool isChestOpen = false;
    bool isSpedUp = false;

    /// The list form: merges the list (rarity entries stay apart) and calls the map form.
    void Reward(const std::vector<RewardMap>& rewards, bool canDouble, Callback OnContinueCallback,
                float delay, bool dooberRewards, const std::string& chest3DId, RewardPayload payload = {});
    /// The map form. While another reward is registered this one waits for its Continue.
    void Reward(RewardTable rewards, bool canDouble, Callback OnContinueCallback, float delay,
                bool dooberRewards, const std::string& chest3DId, RewardPayload payload = {});
    /// The paid form, for purchase results: saves the rewards as pending (and forces the save)
    /// before showing them on the scene's panel; without a panel they wait for the next start.
    static void RewardPaid(const std::vector<RewardMap>& rewards, bool canDouble, Callback OnContinueCallback,
                           float delay, bool dooberRewards, const std::string& chest3DId,
                           RewardPayload payload = {});
    /// The paid rewards saved and not yet granted.
    static std::vector<PendingPaidReward> PendingPaidRewards();

    // ---- the buttons and the animation event ----
    void OnOpenOrSpeedup();
    void OnContinue();
    void OnDoubleRV();
    void GetDoubleReward();
    void AnimateDropFromChest();

    Phase phase() const;
    /// The rewards waiting for this one's Continue.
    size_t queuedCount() const { return queue_.size(); }
    /// Whether the panel is in the open-panel registry (waiting for its fade, or open).
    bool IsRegistered() const;

protected:
    void AwakeSingleton() override;
    void Start() override;
    void Update() override;
    void DisplayInternal() override;
    void CloseInternal() override;

private:
    struct Request {
        RewardTable rewards;
        bool canDouble = false;
        Callback callback;
        float delay = 0;
        bool dooberRewards = false;
        std::string chest3DId;
        RewardPayload payload;
        int64_t pendingId = 0;
    };

    void Enqueue(Request request);
    /// The map form's steps for a request shown now (or rebuilt in place when open).
    void Apply(Request request);
    void RebuildRewards();
    void GiveRewards();
    void GiveWorker();
    void BurstRewards();
    void RefreshLayout();
    /// Hides the placeholders and the chest button, shows the buttons (end of a drop or a skip).
    void ShowButtons();
    void SetShown(const engine::Ref<engine::GameObject>& object, bool shown);
    void SetShown(const engine::Ref<engine::Button>& button, bool shown);
    static void RemovePending(int64_t id);
    static engine::Routine RefreshLayoutRoutine(engine::Ref<RewardPanelController> self);

    std::deque<Request> queue_;
    /// The pending record of the reward shown (0: not a paid one).
    int64_t currentPendingId_ = 0;
    /// Counts displays, so a video that ends after its reward was continued changes nothing.
    int64_t displaySerial_ = 0;
    /// The reward animation plays (its event has not fired yet) and how far it got.
    bool rewardAnimationPlaying_ = false;
    float rewardAnimationTime_ = 0;
};

} // namespace game
