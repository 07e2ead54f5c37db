/*
 * Rolls a reward for each socket of the ring, runs the trail over the sockets and grants either
 * the covered ones or the whole ring. DisplayInternal resolves the rewards and adds up the gem
 * price before it starts Animate, so both are fixed before the trail moves. Animate picks start_
 * and feeds a tweened run value to UpdateTrail, which rewrites SelectedSockets, the list that
 * Collect reads later. The free, video and gem routes all end in Grant, which does nothing once
 * the panel is closed and otherwise hands over the rewards and closes it.
 */
#include "screens/chests/ChestLuckyTrailPanel.h"

#include <algorithm>

#include "core/util/Utils.h"
#include "economy/ads/AdsUtils.h"
#include "engine/object/Lifetime.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/tween/TransformTweens.h"
#include "engine/util/Random.h"
#include "fx/audio/AudioController.h"
#include "platform/Platform.h"
#include "screens/chests/MinigameTakes.h"

namespace game {

namespace {
using minigame_takes::Show;
// Kills the container's running tweens before it starts a new one, because UpdateTrail calls this
// on every step and the old scales would otherwise compete with the new. SetTarget ties the tween
// to the container, which is how the next call finds it.
void ScaleTo(const engine::Ref<engine::Transform>& container, float scale, float seconds, float delay = 0) {
    if (!container) return;
    engine::Tweens::KillTweensOf(container.Get());
    engine::Tweens::Scale(*container, scale, seconds).SetEase(engine::Ease::OutBack).SetDelay(delay).SetTarget(
        container.Get());
}
} // namespace

void ChestLuckyTrailPanel::InitPanel() {
    if (CollectButton) CollectButton->onClick.Add(this, &ChestLuckyTrailPanel::Collect);
    if (CollectAllRVButton) CollectAllRVButton->onClick.Add(this, &ChestLuckyTrailPanel::CollectAllRV);
    if (CollectAllHCButton) CollectAllHCButton->onClick.Add(this, &ChestLuckyTrailPanel::OnHCCollect);
}

void ChestLuckyTrailPanel::DisplayInternal() {
    // The price is a running sum over the sockets, so without this reset a second display would
    // add its rolls to those of the first.
    HCValue = 0;
    settled_ = false;
    SelectedSockets.clear();
    for (ChestRewardSocket& socket : ChestRewardSockets) {
        // Takes away the reward widget that an earlier display built in this container before a
        // new one is built there.
        if (socket.RewardContainer && socket.RewardContainer->childCount() > 0)
            engine::Destroy(socket.RewardContainer->GetChild(0)->gameObject());
        Show(socket.Highlight, false);
        Show(socket.Tick, false);
        const ChestRollResult rolled =
            chest_rolls::Resolve(socket.RewardId, static_cast<int32_t>(socket.RewardAmount), 1);
        // The resolved reward is stored on the socket, so the widget, Collect and AllRewards use
        // one and the same roll.
        socket.FinalRewardId = rolled.reward.id;
        socket.FinalRewardAmount = rolled.reward.amount;
        HCValue += rolled.hcPrice;
        if (RewardController && socket.RewardContainer) {
            RewardPayload payload;
            payload.minimised = true;
            RewardController->BuildRewardList(std::vector<RewardMap>{rolled.reward}, socket.RewardContainer.Get(),
                                              false, {}, payload);
        }
    }
    if (CollectAllHCCost) CollectAllHCCost->SetText(std::to_string(HCValue));
    StartCoroutine(Animate(engine::Ref<ChestLuckyTrailPanel>(this)));
}

// Works out the trail purely from its arguments. With n = 8, start = 3 and v = 0.5 the offset is
// 16, two full laps, so the result is 3, 4, 5, 6. At v = 1 the offset is 4n, a multiple of n, so
// the trail ends on the sockets where it began and start alone decides the outcome. On a ring of
// three the fourth index wraps onto the first and is dropped, leaving three.
std::vector<int> ChestLuckyTrailPanel::Covered(float v, int start, int n) {
    std::vector<int> covered;
    if (n <= 0) return covered;
    const int offset = static_cast<int>(4.0f * v * static_cast<float>(n));
    for (int i = 0; i < kTrailLength; ++i) {
        const int index = (i + start + offset) % n;
        if (std::find(covered.begin(), covered.end(), index) == covered.end()) covered.push_back(index);
    }
    return covered;
}

void ChestLuckyTrailPanel::UpdateTrail(float v) {
    const int n = static_cast<int>(ChestRewardSockets.size());
    SelectedSockets = Covered(v, start_, n);
    for (int index : SelectedSockets) {
        ChestRewardSocket& socket = ChestRewardSockets[static_cast<size_t>(index)];
        Show(socket.Highlight, true);
        ScaleTo(socket.RewardContainer, 1.0f, 0.3f);
    }
    // The bell rings each time the head of the trail moves on.
    if (!SelectedSockets.empty() && SelectedSockets.front() != lastRinging_) {
        lastRinging_ = SelectedSockets.front();
        AudioController::TryPlay2D("bell_ring_short", true);
    }
    // The sockets outside the trail are dimmed and shrunk to 0.9 on every step, which also clears
    // those the trail has just left without having to remember them.
    for (int i = 0; i < n; ++i) {
        if (std::find(SelectedSockets.begin(), SelectedSockets.end(), i) != SelectedSockets.end()) continue;
        ChestRewardSocket& socket = ChestRewardSockets[static_cast<size_t>(i)];
        Show(socket.Highlight, false);
        ScaleTo(socket.RewardContainer, 0.9f, 0.3f);
    }
}

// Holds the panel through a Ref and tests it after each wait, since the panel may be destroyed
// while the routine is suspended.
engine::Routine ChestLuckyTrailPanel::Animate(engine::Ref<ChestLuckyTrailPanel> self) {
    if (!self) co_return;
    Show(self->CollectButton, false);
    Show(self->CollectAllRVButton, false);
    Show(self->CollectAllHCButton, false);
    co_await engine::Wait::EndOfFrame();
    if (!self) co_return;
    Utils::SetInputState(false);
    const int n = static_cast<int>(self->ChestRewardSockets.size());
    for (int i = 0; i < n; ++i) {
        const auto& container = self->ChestRewardSockets[static_cast<size_t>(i)].RewardContainer;
        if (!container) continue;
        // Containers start at zero so they can pop in one after another, 0.05 seconds apart, up to
        // the 0.9 resting size that UpdateTrail uses for uncovered sockets.
        container->SetLocalScale({0, 0, 0});
        engine::Tweens::Scale(*container, 0.9f, 0.3f)
            .SetEase(engine::Ease::OutBack)
            .SetDelay(0.05f * static_cast<float>(i))
            .SetTarget(container.Get())
            .OnStart([] { AudioController::TryPlay2D("pop", true); });
    }
    // Waits until the last pop has begun, not until it has ended: with eight sockets the wait is
    // 0.4 seconds and the last pop runs from 0.35 to 0.65. The trail's first step kills whatever
    // is left of the pops and scales on from there.
    co_await engine::Wait::Seconds(0.05f * static_cast<float>(n));
    if (!self) co_return;
    // The lower bound of one keeps the range valid for an empty ring.
    self->start_ = engine::Random::Range(0, std::max(1, n));
    // No socket has index -1, so the first step of the trail rings the bell even when it starts
    // where the last display stopped.
    self->lastRinging_ = -1;
    // The ease gives the slowdown: half way through the three seconds v is already 0.75, so three
    // of the four laps are done and the last one takes the other half.
    engine::Tweens::Value(0.0f, 1.0f, 3.0f,
                          [self](float v) {
                              if (self) self->UpdateTrail(v);
                          })
        .SetEase(engine::Ease::OutQuad)
        .SetTarget(self.Get());
    co_await engine::Wait::Seconds(3.0f);
    if (!self) co_return;
    // The tween's last step may land after this frame's wait: settle on the end for certain.
    self->UpdateTrail(1.0f);
    const std::vector<int> won = self->SelectedSockets;
    // The delay sets the order of the ticks, not the direction of this loop: the head comes first
    // at 0 seconds, and the fourth socket follows at 0.3.
    for (int k = static_cast<int>(won.size()) - 1; k >= 0; --k) {
        const engine::Ref<engine::GameObject> tick = self->ChestRewardSockets[static_cast<size_t>(won[k])].Tick;
        if (!tick) continue;
        engine::Transform* t = tick->transform();
        engine::Tweens::Scale(*t, 1.3f, 0.2f)
            .SetDelay(0.1f * static_cast<float>(k))
            .SetTarget(t)
            .OnStart([tick] {
                // This runs when the delay is over, so a tick stays hidden until its own turn
                // comes.
                AudioController::TryPlay2D("pop", true);
                Show(tick, true);
                platform::Services::Haptics().Tap(platform::HapticStrength::Medium);
            })
            .OnComplete([tick] {
                if (tick) engine::Tweens::Scale(*tick->transform(), 1.0f, 0.2f).SetEase(engine::Ease::InBack).SetTarget(tick->transform());
            });
    }
    // Covers the ticks with time to spare: four of them start by 0.3 seconds and take 0.4 to grow
    // and shrink, so they end at 0.7 of the 1.4 seconds waited.
    co_await engine::Wait::Seconds(1.0f + 0.1f * static_cast<float>(won.size()));
    // Comes before the check on self, so input returns even if the panel was destroyed during this
    // last wait.
    Utils::SetInputState(true);
    if (!self) co_return;
    Show(self->CollectButton, true);
    const bool vip = AdsUtils::IsVIPNoAdsActive();
    Show(self->CollectAllHCButton, vip);
    Show(self->CollectAllRVButton, !vip);
    self->settled_ = true;
}

std::vector<RewardMap> ChestLuckyTrailPanel::AllRewards() const {
    std::vector<RewardMap> rewards;
    for (const ChestRewardSocket& socket : ChestRewardSockets)
        rewards.emplace_back(socket.FinalRewardId, socket.FinalRewardAmount);
    return rewards;
}

// Both flags are set by the route taken: paid is true only for the gem route, and all picks the
// ReplaceMaxGacha payload for a take of the whole ring.
void ChestLuckyTrailPanel::Grant(const std::vector<RewardMap>& rewards, bool paid, bool all) {
    // A video that ends after the panel closed grants nothing.
    if (!IsOpen()) return;
    minigame_takes::Grant(rewards, true, true, all ? minigame_takes::ReplaceMaxGacha() : RewardPayload{}, paid);
    Close();
}

// Relies on SelectedSockets holding the final position, which is why Animate hides the buttons
// until the trail has stopped.
void ChestLuckyTrailPanel::Collect() {
    std::vector<RewardMap> rewards;
    for (int index : SelectedSockets) {
        const ChestRewardSocket& socket = ChestRewardSockets[static_cast<size_t>(index)];
        rewards.emplace_back(socket.FinalRewardId, socket.FinalRewardAmount);
    }
    Grant(rewards, false, false);
}

void ChestLuckyTrailPanel::CollectAll() { Grant(AllRewards(), false, true); }

void ChestLuckyTrailPanel::CollectAllPaid() { Grant(AllRewards(), true, true); }

void ChestLuckyTrailPanel::CollectAllRV() {
    minigame_takes::VideoThen(this, "lucky_trail", &ChestLuckyTrailPanel::CollectAll);
}

void ChestLuckyTrailPanel::OnHCCollect() {
    // The panel must be open before gems are asked for. The amount is the HCValue of this display,
    // the same number the cost label shows.
    if (IsOpen()) minigame_takes::GemsThen(this, HCValue, "LuckyTrailTakeAll", &ChestLuckyTrailPanel::CollectAllPaid);
}

STONECLAW_COMPONENT(ChestLuckyTrailPanel, FIELD(PanelHideBanner), FIELD(AnimationTime), FIELD(DisplayDelayTime),
                    FIELD(Container), FIELD(ChestRewardSockets), FIELD(RewardController), FIELD(CollectAllRVButton),
                    FIELD(CollectButton), FIELD(CollectAllHCButton), FIELD(CollectAllHCCost));

} // namespace game
