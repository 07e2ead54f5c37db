/*
 * Carries a reward from request to grant. Reward and RewardPaid build a Request; Enqueue queues it
 * or passes it to Apply, which moves it into the panel's state and calls Display. RebuildRewards
 * turns Rewards into spawned components and unpackedRewards, the concrete amounts that doubling
 * changes and GiveRewards hands out. The first tap starts a timer in Update, whose end leads to
 * AnimateDropFromChest and then ShowButtons; a second tap goes to ShowButtons directly. OnContinue
 * grants, closes and applies the next queued request.
 */
#include "screens/rewards/RewardPanelController.h"

#include <algorithm>

#include "camp/buildings/BuildingHarvestController.h"
#include "camp/buildings/BuildingsSlotController.h"
#include "camp/dinos/DinoInventoryController.h"
#include "core/data/DataLoader.h"
#include "core/save/Database.h"
#include "core/session/PlayerData.h"
#include "core/util/Utils.h"
#include "economy/ads/AdsUtils.h"
#include "economy/chests/ChestBootSpawnController.h"
#include "engine/loop/Time.h"
#include "engine/object/Lifetime.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Prefabs.h"
#include "engine/scene/SceneManager.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "fx/audio/AudioController.h"
#include "platform/Platform.h"
#include "ui/hud/InventoryHUD.h"
#include "world/inventory/InventoryController.h"
#include "world/player/PlayerLevelXPController.h"

namespace game {
namespace {

constexpr const char* kDropEvent = "AnimateDropFromChest";

void HeavyTap() {
    platform::Services::Haptics().Tap(platform::HapticStrength::Heavy);
}

// The returned reference points into the list that holder owns, so holder must stay alive while
// the reference is used. Callers that edit the list pass the same holder to StorePending
// afterwards.
std::vector<PendingPaidReward>& PendingList(std::shared_ptr<std::vector<PendingPaidReward>>& holder) {
    holder = Database::Instance().GetData(RewardPanelController::kPendingPaidKey,
                                          std::make_shared<std::vector<PendingPaidReward>>());
    if (!holder) holder = std::make_shared<std::vector<PendingPaidReward>>();
    return *holder;
}

void StorePending(const std::shared_ptr<std::vector<PendingPaidReward>>& list) {
    Database::Instance().SetData(RewardPanelController::kPendingPaidKey, list, true);
}

void RebuildNow(engine::Transform* transform) {
    if (transform == nullptr) return;
    if (auto* rect = transform->gameObject()->GetComponent<engine::RectTransform>())
        engine::LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
}

} // namespace

// ---- entry points ----

void RewardPanelController::Reward(const std::vector<RewardMap>& rewards, bool canDouble, Callback callback,
                                   float delay, bool doober, const std::string& chestId,
                                   RewardPayload options) {
    Reward(MergeRewardList(rewards), canDouble, std::move(callback), delay, doober, chestId,
           std::move(options));
}

void RewardPanelController::Reward(RewardTable rewards, bool canDouble, Callback callback, float delay,
                                   bool doober, const std::string& chestId, RewardPayload options) {
    Enqueue(
        {std::move(rewards), canDouble, std::move(callback), delay, doober, chestId, std::move(options), 0});
}

void RewardPanelController::RewardPaid(const std::vector<RewardMap>& rewards, bool canDouble,
                                       Callback callback, float delay, bool doober,
                                       const std::string& chestId, RewardPayload options) {
    std::shared_ptr<std::vector<PendingPaidReward>> holder;
    std::vector<PendingPaidReward>& list = PendingList(holder);
    // Ids start at 1 because 0 marks a reward that is not paid. The new id is one above the
    // highest still pending: 3 and 5 give 6, and an empty list gives 1.
    int64_t id = 1;
    for (const PendingPaidReward& pending : list)
        id = std::max(id, pending.id + 1);
    PendingPaidReward record;
    record.id = id;
    record.rewards = MergeRewardList(rewards);
    record.chest3DId = chestId;
    record.canDouble = canDouble;
    record.dooberRewards = doober;
    // Has to be read before options is moved into the request below. It is the one payload entry
    // the record keeps, and empty stands for not set.
    record.replaceMaxGacha = options.replace_max_gacha.value_or("");
    list.push_back(record);
    StorePending(holder);
    // On the device before anything shows: a kill from here on shows it again.
    PlayerData::Save();
    // With no panel the callback is dropped, and the saved record alone brings the reward back
    // through Start.
    if (RewardPanelController* panel = Instance())
        panel->Enqueue(
            {record.rewards, canDouble, std::move(callback), delay, doober, chestId, std::move(options), id});
}

std::vector<PendingPaidReward> RewardPanelController::PendingPaidRewards() {
    std::shared_ptr<std::vector<PendingPaidReward>> holder;
    return PendingList(holder);
}

void RewardPanelController::RemovePending(int64_t id) {
    std::shared_ptr<std::vector<PendingPaidReward>> holder;
    std::vector<PendingPaidReward>& list = PendingList(holder);
    // An id without a record leaves the list unchanged. Nothing here calls PlayerData::Save;
    // GiveRewards does so right after.
    std::erase_if(list, [id](const PendingPaidReward& p) { return p.id == id; });
    StorePending(holder);
}

void RewardPanelController::Enqueue(Request request) {
    // One reward at a time: a second one waits for the first one's Continue, so neither the
    // rewards nor the callback of the first are lost.
    if (IsRegistered()) {
        queue_.push_back(std::move(request));
        return;
    }
    Apply(std::move(request));
}

bool RewardPanelController::IsRegistered() const {
    for (const IGamePanelController* panel : SceneCache::Instance().ActivePanels()) {
        if (panel == this) return true;
    }
    return false;
}

// Runs in two situations: on a panel not yet registered, where it starts a new display, and on an
// open one, where GetDoubleReward swaps the rewards in place.
void RewardPanelController::Apply(Request request) {
    Rewards = std::move(request.rewards);
    DisplayDelayTime = request.delay;
    chest3DId = request.chest3DId;
    dooberRewards = request.dooberRewards;
    payload = std::move(request.payload);
    unpackedRewards.clear();
    // One of three layouts results. A free double shows only its own container; a reward that can
    // be doubled without one shows the video button beside Continue, unless the VIP no-ads state
    // is active; otherwise Continue stands alone.
    const bool freeDouble =
        request.canDouble && AdsUtils::IsVIPFreeRVAvailable(AdsUtils::VIPGroupDoubleRewards);
    SetShown(DoubleRVButton, request.canDouble && !freeDouble && !AdsUtils::IsVIPNoAdsActive());
    SetShown(DoubleFreeButtonContainer, freeDouble);
    // While a free double is offered, taking it is the only way on.
    SetShown(ContinueButton, !freeDouble);
    OnContinueCallback = std::move(request.callback);
    SetShown(ButtonsContainer, false);
    // The payload was just replaced by the request's, so the scene's container has to be set again
    // each time, after that move and before RebuildRewards uses it.
    payload.gacha_parent = GachaRewardComponentContainer;
    // The in-place path leaves currentPendingId_ and displaySerial_ alone. A doubled paid reward
    // therefore still clears its own record on Continue, and the request's pendingId is not read.
    if (IsOpen()) {
        RebuildRewards();
        return;
    }
    currentPendingId_ = request.pendingId;
    ++displaySerial_;
    Display();
}

// ---- life cycle ----

void RewardPanelController::AwakeSingleton() {
    GamePanelController<RewardPanelController>::AwakeSingleton();
    if (ContinueButton) ContinueButton->onClick.Add(this, &RewardPanelController::OnContinue);
    if (DoubleRVButton) DoubleRVButton->onClick.Add(this, &RewardPanelController::OnDoubleRV);
    if (OpenOrSpeedupButton) OpenOrSpeedupButton->onClick.Add(this, &RewardPanelController::OnOpenOrSpeedup);
    if (DoubleFreeButton) DoubleFreeButton->onClick.Add(this, &RewardPanelController::GetDoubleReward);
    animator = gameObject()->GetComponent<engine::Animator>();
    // Update fires this event itself through FireEvent, so the handler and the direct call there
    // lead to the same method.
    if (animator)
        animator->AddEventHandler(
            kDropEvent, [this](const engine::AnimationEvent&) { AnimateDropFromChest(); }, this);
}

void RewardPanelController::Start() {
    // Paid rewards bought and not continued before the last stop come back first.
    for (const PendingPaidReward& pending : PendingPaidRewards()) {
        // RewardPaid may have run on this panel before Start, in which case its record is already
        // in the saved list. Without this test that reward would be shown and granted a second
        // time.
        const bool shown = currentPendingId_ == pending.id ||
                           std::any_of(queue_.begin(), queue_.end(),
                                       [&](const Request& r) { return r.pendingId == pending.id; });
        if (shown) continue;
        RewardPayload options;
        if (!pending.replaceMaxGacha.empty()) options.replace_max_gacha = pending.replaceMaxGacha;
        // Callbacks are not part of the saved record, so a restored reward continues with none.
        Enqueue({pending.rewards, pending.canDouble, nullptr, 0.0f, pending.dooberRewards, pending.chest3DId,
                 std::move(options), pending.id});
    }
}

void RewardPanelController::Update() {
    // The reward animation's timeline: its event drops the rewards, sooner at a higher speed.
    if (!rewardAnimationPlaying_) return;
    // At speed 1 and an event time of 0.6 the drop starts after 0.6 seconds; at the skip speed of
    // 10 it takes 0.06. A negative speed counts as 0, so the timer cannot run backwards.
    const float speed = animator ? animator->GetFloat("Speed") : 1.0f;
    rewardAnimationTime_ += engine::Time::deltaTime() * std::max(speed, 0.0f);
    if (rewardAnimationTime_ < RewardAnimationEventTime) return;
    // Cleared before the event goes out, so that one opening fires it once.
    rewardAnimationPlaying_ = false;
    // Without an animator, or when FireEvent returns false, the drop is started directly;
    // otherwise the panel would never reach its buttons.
    if (!animator || !animator->FireEvent(kDropEvent)) AnimateDropFromChest();
}

void RewardPanelController::DisplayInternal() {
    GamePanelController<RewardPanelController>::DisplayInternal();
    RebuildRewards();
    if (reward3dChestInstance) engine::Destroy(reward3dChestInstance.Get());
    reward3dChestInstance = {};
    // The first entry with a matching id wins. An unknown id leaves the instance empty, and the
    // code that uses the chest model tests for that.
    for (const ChestMap& map : ChestMaps) {
        if (map.Chest3DId != chest3DId) continue;
        reward3dChestInstance = engine::Prefabs::Instantiate(map.Prefab, engine::Vector3{1000, 1000, 1000},
                                                             engine::Quaternion::identity());
        break;
    }
    if (animator) {
        animator->SetTrigger("Reset");
        animator->SetFloat("Speed", 1.0f);
    }
    isChestOpen = false;
    isSpedUp = false;
    rewardAnimationPlaying_ = false;
    SetShown(ButtonsContainer, false);
    // The reward components already exist at this point but stay hidden until the first tap shows
    // their container.
    if (RewardComponentContainer)
        SetShown(engine::Ref<engine::GameObject>(RewardComponentContainer->gameObject()), false);
    SetShown(OpenOrSpeedupButton, true);
    if (OpenOrSpeedupLabel)
        OpenOrSpeedupLabel->SetText(DataLoader::Instance().GetLocalized("Buttons.TapToOpen"));
}

void RewardPanelController::CloseInternal() {
    // Continue has already moved the callback out by now, so this drops it only when the panel
    // closes some other way.
    OnContinueCallback = nullptr;
    if (reward3dChestInstance) engine::Destroy(reward3dChestInstance.Get());
    reward3dChestInstance = {};
    rewardAnimationPlaying_ = false;
}

void RewardPanelController::RebuildRewards() {
    // Components of the previous list are destroyed first, as this also runs on an open panel
    // after doubling. An entry may already be gone, hence the test.
    for (const auto& [component, rewardId] : spawnRewardComponents) {
        if (component) engine::Destroy(component.Get());
    }
    spawnRewardComponents.clear();
    // Without a RewardController nothing is unpacked, and unpackedRewards stays empty as Apply
    // left it.
    if (!RewardController) return;
    RewardControllerResults results = RewardController->BuildRewardList(
        Rewards, RewardComponentContainer.Get(), true, RewardComponentContainerLastObjects, payload);
    spawnRewardComponents = std::move(results.SpawnRewardComponents);
    unpackedRewards = std::move(results.UnpackedRewards);
}

// ---- the chest ----

RewardPanelController::Phase RewardPanelController::phase() const {
    // The order of the tests matters. isChestOpen stays true once the buttons are up, so the
    // visible buttons have to be tested before it for Ready to be reported.
    if (!IsRegistered()) return Phase::Closed;
    if (!IsOpen()) return Phase::Waiting;
    if (ButtonsContainer && ButtonsContainer->activeSelf()) return Phase::Ready;
    return isChestOpen ? Phase::Opening : Phase::ChestShown;
}

void RewardPanelController::OnOpenOrSpeedup() {
    if (!isChestOpen) {
        isChestOpen = true;
        if (reward3dChestInstance) {
            if (auto* chest = reward3dChestInstance->GetComponentInChildren<engine::Animator>())
                chest->SetTrigger("Select");
        }
        if (RewardComponentContainer)
            SetShown(engine::Ref<engine::GameObject>(RewardComponentContainer->gameObject()), true);
        if (animator) animator->SetTrigger("Reward");
        // Starts the timer in Update; the drop itself waits for RewardAnimationEventTime.
        rewardAnimationPlaying_ = true;
        rewardAnimationTime_ = 0.0f;
        if (OpenOrSpeedupLabel)
            OpenOrSpeedupLabel->SetText(DataLoader::Instance().GetLocalized("Buttons.TapToSkip"));
        if (OpenOrSpeedupButton) {
            engine::GameObject* button = OpenOrSpeedupButton->gameObject();
            // The label now offers the skip, so the button is made invisible and fades back in:
            // 1.5 seconds of delay and 0.5 of fade, fully visible after 2 seconds. The group is
            // added if the button has none.
            engine::Ref<engine::CanvasGroup> fade(button->GetComponent<engine::CanvasGroup>());
            if (!fade) fade = button->AddComponent<engine::CanvasGroup>();
            fade->SetAlpha(0.0f);
            engine::Tweens::Value(0.0f, 1.0f, 0.5f,
                                  [fade](float v) {
                                      if (fade) fade->SetAlpha(v);
                                  })
                .SetDelay(1.5f)
                .SetTarget(fade);
        }
        return;
    }
    // Taps after the second change nothing.
    if (isSpedUp) return;
    isSpedUp = true;
    for (const auto& [component, rewardId] : spawnRewardComponents) {
        if (!component) continue;
        // The delayed calls of the drop use the item's transform as their target, so this reaches
        // those not yet started too. The scale is then set to one because a tween may have been
        // stopped partway.
        engine::Tweens::KillTweensOf(component->transform(), true);
        if (component) component->transform()->SetLocalScale(engine::Vector3::one());
    }
    // The call that ends the drop has this container as its target, so it is stopped here and
    // ShowButtons is called directly below.
    if (RewardComponentContainer) engine::Tweens::KillTweensOf(RewardComponentContainer, true);
    if (reward3dChestInstance) {
        if (auto* chest = reward3dChestInstance->GetComponentInChildren<engine::Animator>())
            chest->SetFloat("Speed", 10.0f);
    }
    if (animator) animator->SetFloat("Speed", 10.0f);
    ShowButtons();
}

void RewardPanelController::ShowButtons() {
    // May run twice for one reward: at the skipping tap, and again when the timer of a chest
    // skipped early runs out. SetShown ignores a state already reached, so the repeat only
    // refreshes the layout.
    for (const auto& placeholder : RewardComponentContainerLastObjects)
        SetShown(placeholder, false);
    SetShown(OpenOrSpeedupButton, false);
    SetShown(ButtonsContainer, true);
    RefreshLayout();
}

void RewardPanelController::AnimateDropFromChest() {
    // The skip came before the timer ran out, so the items were never moved to the pivot and need
    // no drop.
    if (isSpedUp) {
        ShowButtons();
        return;
    }
    const float d = DropFromSpawnAnimationTime;
    SetShown(ButtonsContainer, false);
    for (const auto& placeholder : RewardComponentContainerLastObjects)
        SetShown(placeholder, true);
    // The tweens below can outlive the panel, an item or its parent. They hold Refs and test them
    // at each step instead of using raw pointers.
    engine::Ref<RewardPanelController> self(this);
    int n = 0;
    for (const auto& [component, rewardId] : spawnRewardComponents) {
        if (!component) continue;
        engine::Transform* item = component->transform();
        // The list parent is remembered before the item moves under the pivot, since the item has
        // to return there at the end.
        engine::Ref<engine::Transform> parent(item->parent());
        engine::Ref<engine::Transform> itemRef(item);
        component->SetActive(false);
        if (DropFromSpawnPivot) {
            item->SetParent(DropFromSpawnPivot.Get(), true);
            item->SetPosition(DropFromSpawnPivot->position());
        }
        // Each item takes one step to grow and one to move, hence the factor 2. With d at 0.15 and
        // a frame of 0.02 the items start at 0, 0.34 and 0.68 seconds, so each begins as the one
        // before it has landed.
        const float wait = (d + engine::Time::deltaTime()) * static_cast<float>(n) * 2.0f;
        engine::Tweens::DelayedCall(wait, [self, itemRef, parent, d] {
            if (!self || !itemRef) return;
            itemRef->gameObject()->SetActive(true);
            itemRef->SetLocalScale(engine::Vector3::zero());
            engine::Tweens::Scale(*itemRef, 1.0f, d)
                .SetEase(engine::Ease::OutBack)
                .OnComplete([self, itemRef, parent, d] {
                    if (!self || !itemRef || !parent || parent->childCount() == 0) return;
                    // The item flies to the last child, which marks the next free place in the
                    // list. The position is read only now because earlier items have joined the
                    // list meanwhile.
                    engine::Transform* last = parent->GetChild(parent->childCount() - 1);
                    engine::Ref<engine::Transform> lastRef(last);
                    engine::Tweens::Move(*itemRef, last->position(), d)
                        .SetEase(engine::Ease::InOutExpo)
                        .OnComplete([self, itemRef, parent, lastRef, d] {
                            if (!self || !itemRef || !parent) return;
                            itemRef->SetParent(parent.Get(), true);
                            // SetParent appends the item, so the former last child is put behind
                            // it again. After A and B the order is A, B, placeholder, and the next
                            // item aims at the placeholder.
                            if (lastRef) lastRef->SetAsLastSibling();
                            itemRef->SetLocalScale(engine::Vector3{0.75f, 0.75f, 0.75f});
                            engine::Tweens::Scale(*itemRef, 1.0f, 3.0f * d).SetEase(engine::Ease::OutBack);
                            AudioController::TryPlay2D("pop", true);
                        });
                });
        }).SetTarget(itemRef);
        ++n;
    }
    // Three items at d = 0.15 bring the buttons after 0.9 seconds. With no items the wait is 0.
    engine::Tweens::DelayedCall(d * static_cast<float>(n) * 2.0f, [self] {
        if (self) self->ShowButtons();
    }).SetTarget(RewardComponentContainer);
}

void RewardPanelController::RefreshLayout() {
    StartCoroutine(RefreshLayoutRoutine(engine::Ref<RewardPanelController>(this)));
}

// Rebuilds one layout per frame, from the gacha container through the reward container to the
// scroll content. Being static, it reaches the panel only through self, which is tested after
// every wait because the panel may be destroyed between frames.
engine::Routine RewardPanelController::RefreshLayoutRoutine(engine::Ref<RewardPanelController> self) {
    co_await engine::Wait::NextFrame();
    if (!self) co_return;
    RebuildNow(self->GachaRewardComponentContainer.Get());
    co_await engine::Wait::NextFrame();
    if (!self) co_return;
    RebuildNow(self->RewardComponentContainer.Get());
    co_await engine::Wait::NextFrame();
    if (!self) co_return;
    RebuildNow(self->ScrollContentRefresh.Get());
}

// ---- doubling ----

void RewardPanelController::OnDoubleRV() {
    const std::string placement = "reward_double_" + engine::SceneManager::GetActiveScene().name();
    engine::Ref<RewardPanelController> self(this);
    // Both Apply and OnContinue raise the counter. If the video starts at 4 and the player
    // continues, it stands at 5 or more when the video ends, and the late result is ignored.
    const int64_t serial = displaySerial_;
    AdsUtils::ShowRewardedAd(
        placement,
        [self, serial] {
            // A video that ends after its reward was continued (or another one shows) does nothing.
            if (self && self->displaySerial_ == serial && self->IsOpen()) self->GetDoubleReward();
        },
        nullptr, true);
}

void RewardPanelController::GetDoubleReward() {
    if (!IsOpen()) return;
    // Built from unpackedRewards before Apply clears it. XP is not doubled: 50 meat and 20 XP
    // become 100 meat and 20 XP.
    RewardTable doubled;
    for (const auto& [rewardId, amount] : unpackedRewards) {
        doubled[rewardId] = RewardController::IsXp(rewardId) ? amount : amount * 2;
    }
    // Replaces the rewards in place: the panel is open, so the list is rebuilt from the
    // concrete rewards and the double buttons go.
    Apply({std::move(doubled), false, std::move(OnContinueCallback), 0.0f, dooberRewards, chest3DId, {}, 0});
    // Apply hid the buttons, and no drop follows that would show them again. As canDouble was
    // false, Continue is now the way on.
    SetShown(ButtonsContainer, true);
    AdsUtils::ConsumeVIPFreeRV(AdsUtils::VIPGroupDoubleRewards);
    HeavyTap();
}

// ---- Continue ----

void RewardPanelController::OnContinue() {
    if (!IsOpen()) return;
    GiveRewards();
    // Makes a rewarded video still running for this reward out of date.
    ++displaySerial_;
    // Moved out first, so the callback runs once and may safely replace the member. If it calls
    // Reward, the panel is still registered, so that request is queued and can be shown below
    // after Close.
    Callback callback = std::move(OnContinueCallback);
    OnContinueCallback = nullptr;
    if (callback) callback();
    HeavyTap();
    Close();
    // The next request is applied only if Close has taken the panel out of the active panels;
    // Apply on an open panel would merely swap the rewards in place.
    if (!queue_.empty() && !IsRegistered()) {
        Request next = std::move(queue_.front());
        queue_.pop_front();
        Apply(std::move(next));
    }
}

void RewardPanelController::GiveRewards() {
    InventoryController& inventory = InventoryController::Instance();
    for (const auto& [rewardId, amount] : unpackedRewards) {
        if (RewardController::IsRewardItem(rewardId)) {
            inventory.AddItem(rewardId, amount);
        } else if (RewardController::IsXp(rewardId)) {
            PlayerLevelXPController::Instance().AddXP(amount);
        } else if (RewardController::IsDino(rewardId)) {
            DinoInventoryController::Instance().Add(rewardId, amount);
        } else if (RewardController::IsBoost(rewardId)) {
            // The amount is passed to the boost as a float. An id containing both words counts as
            // attack, and one with neither activates nothing.
            if (rewardId.find("attack") != std::string::npos)
                ChestBootSpawnController::ActivateAttack(static_cast<float>(amount));
            else if (rewardId.find("harvest") != std::string::npos)
                ChestBootSpawnController::ActivateHarvest(static_cast<float>(amount));
        } else if (RewardController::IsGenericWorker(rewardId)) {
            GiveWorker();
        }
    }
    // The grant's own save also clears a paid reward's pending record.
    if (currentPendingId_ != 0) RemovePending(currentPendingId_);
    currentPendingId_ = 0;
    PlayerData::Save();
    // Has to follow the grant, because it sets amounts in unpackedRewards to 0, and has to precede
    // the resets below, because it reads dooberRewards.
    BurstRewards();
    isChestOpen = false;
    isSpedUp = false;
    dooberRewards = false;
    // Emptied so that another pass through here would find nothing to grant.
    unpackedRewards.clear();
}

void RewardPanelController::GiveWorker() {
    const WorkerData* kind = DataLoader::Instance().GetRandomWorkerData();
    if (kind == nullptr) return;
    BuildingsSlotController& slots = BuildingsSlotController::Instance();
    const WorkerInstance worker = BuildingsSlotController::CreateWorkerInstance(kind->id);
    // Pooled first: the keep takes it out of the pool when it has a free slot, and a full
    // keep (or none) leaves it in the pool instead of dropping it.
    slots.AddWorkerToPool(worker);
    const auto& buildings = BuildingHarvestController::ActiveBuildings();
    // Searches from the end of the list and tries only the first keep it meets; empty entries are
    // skipped.
    for (auto it = buildings.rbegin(); it != buildings.rend(); ++it) {
        if (!*it || (*it)->Id != "keep") continue;
        slots.AssignWorkerInstance((*it)->Id, (*it)->SavedId(), worker, false, std::nullopt);
        break;
    }
}

void RewardPanelController::BurstRewards() {
    if (!IsAlive() || !RewardController) return;
    engine::Transform* parent = transform()->parent();
    InventoryHUD* hud = InventoryHUD::Instance();
    // Null when the caller did not ask for icons flying to the HUD, or when no HUD exists.
    engine::Transform* target = dooberRewards && hud != nullptr ? hud->transform() : nullptr;
    int handled = 0;
    for (const auto& [component, rewardId] : spawnRewardComponents) {
        // Only components that still exist count towards the limit.
        if (handled >= kMaxBurstComponents) break;
        if (!component) continue;
        ++handled;
        const engine::Vector3 from = component->transform()->position();
        if (RewardController::IsRewardItem(rewardId)) {
            int count = kMaxBurstIcons;
            if (auto it = unpackedRewards.find(rewardId); it != unpackedRewards.end()) {
                // An amount of 50 bursts 10 icons and an amount of 3 bursts 3. A second component
                // with the same id finds 0 and bursts none.
                count = std::min(kMaxBurstIcons, it->second);
                it->second = 0; // each item bursts once
            }
            const ItemData* item = DataLoader::Instance().GetItemData(rewardId);
            Utils::BurstIcons(item->image, from, parent, target, count, 0.75f, 1.0f, "");
        } else if (RewardController::IsXp(rewardId)) {
            PlayerLevelXPController::Instance().BurstXPIcons(from, 0.5f);
        }
    }
}

void RewardPanelController::SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    // Skips objects already in the wanted state, so callers can repeat a call without another
    // SetActive.
    if (object && object->activeSelf() != shown) object->SetActive(shown);
}

void RewardPanelController::SetShown(const engine::Ref<engine::Button>& button, bool shown) {
    if (button) SetShown(engine::Ref<engine::GameObject>(button->gameObject()), shown);
}

STONECLAW_RECORD(RewardPanelController::ChestMap, FIELD(Chest3DId), FIELD(Prefab));
// Lists the authored fields; run-time state such as Rewards, payload and spawnRewardComponents is
// left out. DisplayDelayTime is listed, but Apply overwrites it with each request's delay.
STONECLAW_COMPONENT(RewardPanelController, FIELD(PanelHideBanner), FIELD(AnimationTime),
                    FIELD(DisplayDelayTime), FIELD(Container), FIELD(RewardController),
                    FIELD(RewardComponentContainer), FIELD(GachaRewardComponentContainer),
                    FIELD(RewardComponentContainerLastObjects), FIELD(ChestMaps), FIELD(ContinueButton),
                    FIELD(DoubleRVButton), FIELD(DoubleFreeButton), FIELD(DoubleFreeButtonContainer),
                    FIELD(OpenOrSpeedupButton), FIELD(OpenOrSpeedupLabel), FIELD(ButtonsContainer),
                    FIELD(DropFromSpawnAnimationTime), FIELD(DropFromSpawnPivot), FIELD(ScrollContentRefresh),
                    FIELD(RewardAnimationEventTime));

} // namespace game
