#pragma once
// The records a reward passes around: the table of reward ids and amounts
// (kept in the order ids first appear), and the options a caller hands to the
// reward builder.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/data/RewardMap.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "engine/util/OrderedMap.h"

namespace game {

/// Reward id to amount, walked in insertion order.
using RewardTable = engine::OrderedMap<std::string, int32_t>;

/// Options of a reward build; each member stands for one payload key.
struct RewardPayload {
    /// "replace_max_gacha": an item given instead of a dinosaur the player cannot receive any more.
    std::optional<std::string> replace_max_gacha;
    /// "gacha_parent": where dinosaur and egg widgets go instead of the given container;
    /// present but null leaves them without a parent.
    std::optional<engine::Ref<engine::Transform>> gacha_parent;
    /// "minimised": dinosaurs are shown as small cards.
    bool minimised = false;
};

/// Merges a list the way every reward list is merged: a dinosaur-rarity entry becomes a
/// key of its own ("Epic?1", "Rare?2", one counter for all rarities); any other id sums
/// into its first appearance.
RewardTable MergeRewardList(const std::vector<RewardMap>& rewards);

} // namespace game
