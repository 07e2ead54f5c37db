#pragma once
// The one way a world widget takes payment for an action: free, by a rewarded
// video, or with gems ("hc_item"). Each step runs the widget's grant step when
// the payment went through and nothing of the widget's otherwise.
//
//   pay_to_act::Video("attack_boost", [pickup] { if (pickup) ... });
//   pay_to_act::Gems(40, "AttackBoost", [pickup] { if (pickup) ... });
//
// Widgets register each button's handler once per widget object (a pooled
// widget is set up again), so a press runs its handler exactly once.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace game::pay_to_act {

using Grant = std::function<void()>;

/// A rewarded video under `placement` with no confirmation; `grant` runs when it completes
/// (at once for a basic-removal owner with daily skips left), nothing when it fails.
void Video(const std::string& placement, Grant grant);
/// With `cost` gems held: takes them, reports them under `analyticsName` and runs `grant`;
/// otherwise the store opens at its gem packs (order_lines::onGemsShort) and nothing is charged.
void Gems(int32_t cost, std::string_view analyticsName, const Grant& grant);
/// Runs `grant` at once.
void Free(const Grant& grant);
/// Whether most widgets offer the video (no VIP removal); otherwise they offer gems.
bool OffersVideo();

} // namespace game::pay_to_act
