#pragma once
// The steps every chest mini-game panel takes its rewards by: the hand-over
// to the reward panel (which grants), the rewarded video, and the gem price.
// A take paid with gems goes through the reward panel's paid form, so the
// charge and the pending reward reach the device in the same forced save and
// a kill on the reward panel shows the reward again at the next start, never
// charging twice.
//
//   minigame_takes::Video("chest_wheel", [self] { if (self && self->IsOpen()) self->TakeAll(false); });
//   minigame_takes::Gems(hcPrice, "WheelChestTakeAll", *transform(), [self] { ... TakeAll(true); });
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/data/RewardMap.h"
#include "economy/rewards/RewardTypes.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "engine/ui/Button.h"

namespace game::minigame_takes {

/// Hands `rewards` to the reward panel (no callback, chest "default") to show after `delay`;
/// `paid` uses the paid form, which saves them as pending first.
void Grant(const std::vector<RewardMap>& rewards, bool canDouble, bool dooberRewards, RewardPayload payload,
           bool paid, float delay = 0);
/// A rewarded video under `placement` without confirmation; `take` runs when it completes.
void Video(const std::string& placement, std::function<void()> take);
/// With `price` gems held: takes them, reports `offerName` with the price and runs `take`
/// (which should grant with `paid`). Otherwise the store opens at its gem packs just above
/// `panel` and nothing is taken. False when the gems were short.
bool Gems(int32_t price, std::string_view offerName, const engine::Transform& panel,
          const std::function<void()>& take);

/// The payload of takes that turn a dinosaur the player cannot receive into "bone_1".
RewardPayload ReplaceMaxGacha();

/// Video with `take`, a member of `owner`, as the completion; nothing when the owner has gone.
template <class P> void VideoThen(P* owner, const std::string& placement, void (P::*take)()) {
    engine::Ref<P> self(owner);
    Video(placement, [self, take] {
        if (self) (self.Get()->*take)();
    });
}
/// Gems with `paidTake`, a member of `owner` that grants by the paid form, as the take.
template <class P>
bool GemsThen(P* owner, int32_t price, std::string_view offerName, void (P::*paidTake)()) {
    engine::Ref<P> self(owner);
    return Gems(price, offerName, *owner->transform(), [self, paidTake] {
        if (self) (self.Get()->*paidTake)();
    });
}

/// Shows or hides an object (or a button's object), touching it only on a change.
void Show(const engine::Ref<engine::GameObject>& object, bool shown);
void Show(const engine::Ref<engine::Button>& button, bool shown);

} // namespace game::minigame_takes
