/*
 * Offers one random dinosaur and multiplies its amount by the segment under a needle that swings
 * to and fro. DisplayInternal rolls the reward, then Animate moves the needle frame by frame and
 * keeps currentIndex and the button labels in step with it until isStopped is set. The free, video
 * and gem routes meet in Grant, which scales reward.amount and pays out either at once or around a
 * two second stand. Delayed calls carry the displaySerial_ they were made under, so that one left
 * over from an earlier display does not act on the current one.
 */
#include "screens/chests/ChestMultiplierPanel.h"

#include <algorithm>

#include "core/config/GameConfig.h"
#include "core/data/DataLoader.h"
#include "core/data/GameUtils.h"
#include "core/util/Utils.h"
#include "economy/ads/AdsUtils.h"
#include "engine/loop/Time.h"
#include "engine/math/Mathf.h"
#include "engine/object/Lifetime.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/tween/TransformTweens.h"
#include "platform/Platform.h"
#include "screens/chests/MinigameTakes.h"

namespace game {

namespace {
using minigame_takes::Show;
} // namespace

void ChestMultiplierPanel::InitPanel() {
    if (MultiplyRVButton) MultiplyRVButton->onClick.Add(this, &ChestMultiplierPanel::MultiplyRV);
    if (MultiplyHCButton) MultiplyHCButton->onClick.Add(this, &ChestMultiplierPanel::MultiplyHC);
    if (MultiplyFreeButton) MultiplyFreeButton->onClick.Add(this, &ChestMultiplierPanel::TakeOne);
}

void ChestMultiplierPanel::DisplayInternal() {
    // Raised before anything else, so callbacks still pending from the last display no longer
    // match.
    ++displaySerial_;
    // Must run before RefreshRVState, which prints hcPrice, and before Animate, whose labels are
    // computed from reward.amount.
    RegenerateReward();
    RefreshRVState();
    platform::Services::Haptics().Tap(platform::HapticStrength::Heavy);
    StartCoroutine(Animate(engine::Ref<ChestMultiplierPanel>(this)));
}

// The needle loop tests this flag each frame, so closing the panel also ends the routine.
void ChestMultiplierPanel::CloseInternal() { isStopped = true; }

void ChestMultiplierPanel::RegenerateReward() {
    // Widgets of the last roll are destroyed and the record of them emptied, so the layout holds
    // just the new reward.
    for (const auto& [widget, id] : generatedReward.SpawnRewardComponents)
        if (widget) engine::Destroy(widget.Get());
    generatedReward = {};
    const DinoData* dino = GameUtils::GetRandomDinoOfRelativeRarity(1);
    if (dino == nullptr) return;
    // Sets the amount back to 1, which matters because Grant multiplies reward.amount in place.
    reward = RewardMap(dino->id, 1);
    if (RewardController && RewardLayout) {
        RewardPayload payload;
        payload.minimised = true;
        generatedReward = RewardController->BuildRewardList(std::vector<RewardMap>{reward}, RewardLayout.Get(), false,
                                                            {}, payload);
    }
    if (RewardNameLabel) RewardNameLabel->SetText(DataLoader::Instance().GetLocalized(dino->name()));
    hcPrice = game::GameConfig::Current().GetRarityInfo(dino->rarity).HCEggCost;
}

void ChestMultiplierPanel::RefreshRVState() {
    const bool video = !AdsUtils::IsVIPNoAdsActive();
    Show(MultiplyRVButton, video);
    Show(MultiplyHCButton, !video);
    if (!video && HCPriceLabel) HCPriceLabel->SetText(std::to_string(hcPrice));
}

// An index with no entry in Multipliers counts as 1, so a short or empty list gives the plain
// reward instead of reading out of bounds.
float ChestMultiplierPanel::CurrentMultiplier() const {
    if (currentIndex < 0 || static_cast<size_t>(currentIndex) >= Multipliers.size()) return 1.0f;
    return Multipliers[static_cast<size_t>(currentIndex)];
}

void ChestMultiplierPanel::RefreshMultipliers() {
    // Uses the same product and rounding as Grant, so the number on the button is the amount
    // handed out: one dinosaur at a multiplier of 3 shows 3.
    const int32_t amount = engine::Mathf::RoundToInt(CurrentMultiplier() * static_cast<float>(reward.amount));
    const std::string text = DataLoader::Instance().GetLocalized("UI.Label.TakeAmount", MakeLocArgs(amount));
    if (RVButtonMultiplierLabel) RVButtonMultiplierLabel->SetText(text);
    if (HCButtonMultiplierLabel) HCButtonMultiplierLabel->SetText(text);
}

int ChestMultiplierPanel::SegmentAt(float x) const {
    // Starts at the second last threshold, because the last one marks the end of the bar and opens
    // no segment: five points give segments 0 to 3. The size is cast to int before the
    // subtraction, so an empty list gives -2 and skips the loop. A needle left of every point
    // falls through to segment 0.
    for (int i = static_cast<int>(NeedleThresholds.size()) - 2; i >= 0; --i) {
        const auto& point = NeedleThresholds[static_cast<size_t>(i)];
        if (point && point->position().x <= x) return i;
    }
    return 0;
}

engine::Routine ChestMultiplierPanel::Animate(engine::Ref<ChestMultiplierPanel> self) {
    // Needs two thresholds for a bar to have a start and an end. Without them or the needle the
    // routine ends before it touches any state.
    if (!self || self->NeedleThresholds.size() < 2 || !self->NeedleThresholds.front() ||
        !self->NeedleThresholds.back() || !self->MovingNeedle)
        co_return;
    const float start = self->NeedleThresholds.front()->position().x;
    const float end = self->NeedleThresholds.back()->position().x;
    float t = 0;
    float speed = kNeedleSpeed;
    self->currentIndex = 0;
    self->isStopped = false;
    self->RefreshMultipliers();
    while (self && !self->isStopped && self->MovingNeedle) {
        engine::Transform& needle = *self->MovingNeedle;
        engine::Vector3 p = needle.position();
        // Smoothstep eases the needle at both ends of the bar: t = 0.25 puts it about 16 percent
        // along, t = 0.5 exactly half way.
        p.x = start + (end - start) * std::clamp(t * t * (3.0f - 2.0f * t), 0.0f, 1.0f);
        needle.SetPosition(p);
        t += speed * engine::Time::deltaTime();
        if (t > 1.0f || t < 0.0f) {
            speed = -speed;
            // Pulls t back onto the end it overshot. Left at 1.03, a shorter next frame might not
            // bring it below 1, and the direction would flip again and hold the needle at the
            // edge.
            t = std::clamp(t, 0.0f, 1.0f);
        }
        const int index = self->SegmentAt(p.x);
        // Labels are rebuilt and rescaled only when the needle enters another segment, not every
        // frame.
        if (index != self->currentIndex) {
            self->currentIndex = index;
            self->RefreshMultipliers();
            for (size_t i = 0; i < self->MultiplierLabels.size(); ++i)
                if (const auto& label = self->MultiplierLabels[i])
                    label->transform()->SetLocalScale(engine::Vector3::one() *
                                                      (static_cast<int>(i) == index ? 1.5f : 1.0f));
        }
        co_await engine::Wait::NextFrame();
    }
}

void ChestMultiplierPanel::MultiplyRV() {
    if (!IsOpen()) return;
    // Halting the needle freezes currentIndex, so the segment seen during the stand is still the
    // one TakeCurrentMultiplier reads after the video.
    isStopped = true;
    Utils::SetInputState(false);
    engine::Ref<ChestMultiplierPanel> self(this);
    const int64_t serial = displaySerial_;
    engine::Tweens::DelayedCall(kHaltSeconds, [self, serial] {
        // Input comes back before the checks, so an early return does not leave it blocked.
        Utils::SetInputState(true);
        if (!self || self->displaySerial_ != serial || !self->IsOpen()) return;
        minigame_takes::Video("chest_multiplier", [self, serial] {
            // The serial is compared again because the panel may have been closed and displayed
            // anew while the video played.
            if (self && self->displaySerial_ == serial) self->TakeCurrentMultiplier();
        });
    }).SetTarget(this);
}

void ChestMultiplierPanel::MultiplyHC() {
    if (!IsOpen()) return;
    // The needle is not halted first: the segment under it at the press counts.
    const float multiplier = CurrentMultiplier();
    engine::Ref<ChestMultiplierPanel> self(this);
    minigame_takes::Gems(hcPrice, "MultChestTakeAll", *transform(), [self, multiplier] {
        if (!self) return;
        platform::Services::Haptics().Tap(platform::HapticStrength::Heavy);
        self->Grant(multiplier, true);
    });
}

void ChestMultiplierPanel::TakeCurrentMultiplier() {
    platform::Services::Haptics().Tap(platform::HapticStrength::Heavy);
    Take(CurrentMultiplier());
}

void ChestMultiplierPanel::TakeOne() { Take(1.0f); }

void ChestMultiplierPanel::Take(float multiplier) { Grant(multiplier, false); }

// Scales the reward and chooses when to give it. A multiplier of 1 or less is granted at once and
// closes the panel; a larger one first lets the needle stand for kHaltSeconds. On the video route
// this is a second stand, after the one in MultiplyRV.
void ChestMultiplierPanel::Grant(float multiplier, bool paid) {
    if (!IsOpen() || reward.id.empty()) return;
    reward.amount = engine::Mathf::RoundToInt(static_cast<float>(reward.amount) * multiplier);
    const RewardPayload payload = minigame_takes::ReplaceMaxGacha();
    if (multiplier <= 1.0f) {
        minigame_takes::Grant({reward}, true, false, payload, paid);
        Close();
        return;
    }
    // Also keeps the needle loop from calling RefreshMultipliers again, which would multiply the
    // already scaled amount once more.
    isStopped = true;
    Utils::SetInputState(false);
    engine::Ref<ChestMultiplierPanel> self(this);
    const int64_t serial = displaySerial_;
    if (paid) {
        // Charged already: the reward goes on the device now and shows when the needle has stood.
        minigame_takes::Grant({reward}, true, false, payload, true, kHaltSeconds);
        engine::Tweens::DelayedCall(kHaltSeconds, [self, serial] {
            Utils::SetInputState(true);
            if (self && self->displaySerial_ == serial) self->Close();
        }).SetTarget(this);
        return;
    }
    engine::Tweens::DelayedCall(kHaltSeconds, [self, serial, payload] {
        Utils::SetInputState(true);
        // Nothing has been granted yet on this unpaid path, so a panel closed during the stand
        // gives no reward.
        if (!self || self->displaySerial_ != serial || !self->IsOpen()) return;
        minigame_takes::Grant({self->reward}, true, false, payload, false);
        self->Close();
    }).SetTarget(this);
}

STONECLAW_COMPONENT(ChestMultiplierPanel, FIELD(PanelHideBanner), FIELD(AnimationTime), FIELD(DisplayDelayTime),
                    FIELD(Container), FIELD(MultiplyFreeButton), FIELD(MultiplyRVButton), FIELD(MultiplyHCButton),
                    FIELD(HCPriceLabel), FIELD(RVButtonMultiplierLabel), FIELD(HCButtonMultiplierLabel),
                    FIELD(MovingNeedle), FIELD(NeedleThresholds), FIELD(MultiplierLabels), FIELD(Multipliers),
                    FIELD(RewardNameLabel), FIELD(RewardLayout), FIELD(RewardController));

} // namespace game
