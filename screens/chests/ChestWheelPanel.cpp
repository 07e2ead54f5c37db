/*
 * Fills the wheel's slots with rolled rewards, spins it and grants the slot that ends on top or
 * all of them. DisplayInternal resolves the slots and sums the gem price, then starts Animate,
 * which turns the wheel and keeps CurrentlyHighestSlot up to date from the positions of the
 * labels. That index is the result of the spin: the final turn is aimed at it and TakeOne pays it
 * out. Taking everything goes through Grant, after a video or a gem payment.
 */
#include "screens/chests/ChestWheelPanel.h"

#include <cmath>

#include "core/config/GameConfig.h"
#include "core/data/DinoRecords.h"
#include "core/util/ConversionUtils.h"
#include "economy/ads/AdsUtils.h"
#include "engine/loop/Time.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/tween/TransformTweens.h"
#include "engine/util/Random.h"
#include "fx/audio/AudioController.h"
#include "fx/render/TextureCameraRenderer.h"
#include "platform/Platform.h"
#include "screens/chests/MinigameTakes.h"

namespace game {

namespace {
using minigame_takes::Show;
float WheelAngle(const engine::Transform& wheel) { return wheel.localEulerAngles().z; }
void SetWheelAngle(engine::Transform& wheel, float degrees) { wheel.SetLocalEulerAngles({0.0f, 0.0f, degrees}); }
} // namespace

void ChestWheelPanel::InitPanel() {
    if (TakeButton) TakeButton->onClick.Add(this, &ChestWheelPanel::TakeOne);
    if (TakeAllRVButton) TakeAllRVButton->onClick.Add(this, &ChestWheelPanel::TakeAllRV);
    if (TakeAllHCButton) TakeAllHCButton->onClick.Add(this, &ChestWheelPanel::TakeAllHC);
}

// The portrait textures are owned by the panel, so they are released with it.
void ChestWheelPanel::OnDestroy() {
    GamePanelController::OnDestroy();
    for (PortraitTexture& portrait : portraits_) portrait.Release();
}

void ChestWheelPanel::DisplayInternal() {
    hcPrice = 0;
    settled_ = false;
    pinClicks_ = 0;
    const game::GameConfig& config = game::GameConfig::Current();
    // The list only grows, and portraits_[i] belongs to Slots[i], so each slot finds its earlier
    // texture again on the next display.
    if (portraits_.size() < Slots.size()) portraits_.resize(Slots.size());
    for (size_t i = 0; i < Slots.size(); ++i) {
        WheelSlot& slot = Slots[i];
        const ChestRollResult rolled = chest_rolls::Resolve(slot.RewardId, slot.RewardAmount, slot.RarityOffset);
        slot.CalculatedReward = rolled.reward;
        hcPrice += rolled.hcPrice;
        // A roll without a dinosaur has no rarity colour or portrait to draw, so those parts of
        // the slot are left alone.
        if (rolled.dino != nullptr) {
            if (slot.Backing) slot.Backing->SetColor(config.GetRarityInfo(rolled.dino->rarity).BackingColor);
            // Each slot draws its own portrait; the texture of the last display is given back first.
            RenderPrefabPortrait(portraits_[i], slot.Render.Get(), rolled.dino->prefab, rolled.dino->cameraSize);
        }
        if (slot.AmountLabel) slot.AmountLabel->SetText(ConversionUtils::ToAA(slot.CalculatedReward.amount, 2));
        Show(slot.SelectedImage, false);
    }
    if (TakeAllHCLabel) TakeAllHCLabel->SetText(std::to_string(hcPrice));
    const bool vip = AdsUtils::IsVIPNoAdsActive();
    // Animate hides these buttons again for the spin. With no WheelTransform it returns at once,
    // and the choice made here is what stays on screen.
    Show(TakeAllHCButton, vip);
    Show(TakeAllRVButton, !vip);
    StartCoroutine(Animate(engine::Ref<ChestWheelPanel>(this)));
}

// Reads the winner from where the labels stand in the world, so it needs no knowledge of the
// wheel's angle. The found flag lets the first label win whatever its height; comparing against
// the initial 0 would ignore labels that all lie below zero. With no labels the answer is slot 0.
int ChestWheelPanel::GetCurrentlyHighestSlot() const {
    int best = 0;
    float bestY = 0;
    bool found = false;
    for (size_t i = 0; i < Slots.size(); ++i) {
        if (!Slots[i].AmountLabel) continue;
        const float y = Slots[i].AmountLabel->transform()->position().y;
        if (!found || y > bestY) {
            best = static_cast<int>(i);
            bestY = y;
            found = true;
        }
    }
    return best;
}

void ChestWheelPanel::ShowButtons(bool shown) {
    const bool vip = AdsUtils::IsVIPNoAdsActive();
    Show(TakeButton, shown);
    Show(TakeAllHCButton, shown && vip);
    Show(TakeAllRVButton, shown && !vip);
}

engine::Routine ChestWheelPanel::Animate(engine::Ref<ChestWheelPanel> self) {
    if (!self || !self->WheelTransform) co_return;
    self->ShowButtons(false);
    // The random turn is added to the angle the wheel already has, so the spin does not begin from
    // a fixed position.
    SetWheelAngle(*self->WheelTransform,
                  WheelAngle(*self->WheelTransform) + static_cast<float>(engine::Random::Range(0, 360)));
    float elapsed = 0;
    self->CurrentlyHighestSlot = 0;
    const float speed = engine::Random::Range(720.0f, 1080.0f);
    while (elapsed < kSpinSeconds) {
        if (!self || !self->WheelTransform) co_return;
        const float dt = engine::Time::deltaTime();
        // Cubic falloff over the spin: after two of the four seconds f is 0.125, so a start of 720
        // degrees a second is down to 90. Over the whole spin the wheel turns by about as many
        // degrees as speed names, which makes two to three rounds. The frame's own time is counted
        // in, so f reaches 0 on the last frame.
        const float f = std::pow(1.0f - std::min(1.0f, (elapsed + dt) / kSpinSeconds), 3.0f);
        elapsed += dt;
        SetWheelAngle(*self->WheelTransform, WheelAngle(*self->WheelTransform) - speed * f * dt);
        const int top = self->GetCurrentlyHighestSlot();
        // Compares with the slot of the frame before, so highlight, click and haptics fire once
        // per change. CurrentlyHighestSlot starts at 0, so the first frame counts as a click
        // unless slot 0 is on top.
        if (top != self->CurrentlyHighestSlot) {
            if (static_cast<size_t>(self->CurrentlyHighestSlot) < self->Slots.size())
                Show(self->Slots[static_cast<size_t>(self->CurrentlyHighestSlot)].SelectedImage, false);
            if (static_cast<size_t>(top) < self->Slots.size())
                Show(self->Slots[static_cast<size_t>(top)].SelectedImage, true);
            self->CurrentlyHighestSlot = top;
            ++self->pinClicks_;
            if (engine::Transform* pin = self->WheelPin.Get()) {
                // Slots can pass faster than the 0.2 seconds the pin needs to fall back, so the
                // old tween is killed and the pin starts again from 30 degrees.
                engine::Tweens::KillTweensOf(pin);
                pin->SetLocalEulerAngles({0.0f, 0.0f, 30.0f});
                engine::Tweens::Value(30.0f, 0.0f, 0.2f,
                                      [pinRef = self->WheelPin](float a) {
                                          if (pinRef) pinRef->SetLocalEulerAngles({0.0f, 0.0f, a});
                                      })
                    .SetTarget(pin);
            }
            AudioController::TryPlay2D("hit", true);
            platform::Services::Haptics().Tap(platform::HapticStrength::Light);
        }
        co_await engine::Wait::NextFrame();
    }
    if (!self || !self->WheelTransform) co_return;
    // Settle the won slot at the top by the shorter way round.
    const float target = static_cast<float>(self->CurrentlyHighestSlot) * kSlotDegrees + kSlotDegrees;
    const float from = WheelAngle(*self->WheelTransform);
    // The remainder lies between -180 and 180, which gives the shorter way. From 350 to a target
    // of 45 the plain difference is -305, but the remainder is 55, and the wheel ends at 405, the
    // same as 45.
    const float delta = std::remainder(target - from, 360.0f);
    engine::Transform* wheel = self->WheelTransform.Get();
    engine::Tweens::Value(from, from + delta, 0.25f,
                          [wheelRef = self->WheelTransform](float a) {
                              if (wheelRef) SetWheelAngle(*wheelRef, a);
                          })
        .SetDelay(0.25f)
        .SetEase(engine::Ease::InOutBack)
        .SetTarget(wheel);
    AudioController::TryPlay2D("success", true);
    platform::Services::Haptics().Tap(platform::HapticStrength::Medium);
    // The buttons appear while the wheel is still settling. The result does not change with it,
    // because CurrentlyHighestSlot is no longer updated after the loop.
    self->ShowButtons(true);
    self->settled_ = true;
}

void ChestWheelPanel::TakeOne() {
    // The bounds test also covers a wheel without slots, where the index is still 0.
    if (!IsOpen() || static_cast<size_t>(CurrentlyHighestSlot) >= Slots.size()) return;
    minigame_takes::Grant({Slots[static_cast<size_t>(CurrentlyHighestSlot)].CalculatedReward}, true, true,
                          minigame_takes::ReplaceMaxGacha(), false);
    Close();
}

// Pays out every slot, the one on top included, from the rewards stored by DisplayInternal. The
// paid flag is what tells the gem route from the video route.
void ChestWheelPanel::Grant(bool paid) {
    // A video that ends after the panel closed grants nothing.
    if (!IsOpen()) return;
    std::vector<RewardMap> rewards;
    for (const WheelSlot& slot : Slots) rewards.push_back(slot.CalculatedReward);
    minigame_takes::Grant(rewards, true, false, {}, paid);
    Close();
}

void ChestWheelPanel::TakeAll() { Grant(false); }

void ChestWheelPanel::TakeAllPaid() { Grant(true); }

void ChestWheelPanel::TakeAllRV() { minigame_takes::VideoThen(this, "chest_wheel", &ChestWheelPanel::TakeAll); }

void ChestWheelPanel::TakeAllHC() {
    // Gems are asked for only while the panel is open, at the price summed for this display;
    // TakeAllPaid is passed on as the step that follows the payment.
    if (IsOpen()) minigame_takes::GemsThen(this, hcPrice, "WheelChestTakeAll", &ChestWheelPanel::TakeAllPaid);
}

STONECLAW_COMPONENT(ChestWheelPanel, FIELD(PanelHideBanner), FIELD(AnimationTime), FIELD(DisplayDelayTime),
                    FIELD(Container), FIELD(Slots), FIELD(WheelTransform), FIELD(WheelPin), FIELD(TakeButton),
                    FIELD(TakeAllRVButton), FIELD(TakeAllHCButton), FIELD(TakeAllHCLabel), FIELD(RewardController));

} // namespace game
