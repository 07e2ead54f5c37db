#pragma once
// What the advert-removal offers show and grant: a special-offer row's rewards
// with its first meat entry scaled to the player's level, and the reward-icon
// list the cards and screens rebuild at each display.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/data/RewardMap.h"
#include "economy/rewards/RewardController.h"
#include "engine/scene/ContentRef.h"

namespace game {

/// max(NoAdsMinMeat, MRound(meat multiplier x mult x NoAdsMeatMult, 10)).
int32_t NoAdsMeatAmount(float mult = 2.0f);
/// The row's rewards with the meat rule applied; empty for a missing row.
std::vector<RewardMap> NoAdsOfferRewards(std::string_view offerId);
/// The VIP daily pack: the VIP row, then the rows "vip_no_ads_stage_{i}" for i below the active stage.
std::vector<RewardMap> VIPDailyRewards(const std::string& vipId);

/// A list of reward icons rebuilt in place: the last build's widgets go first.
struct RewardIconList {
    RewardControllerResults results;
    void Rebuild(const engine::AssetRef<RewardController>& controller, const std::vector<RewardMap>& rewards,
                 engine::Transform* container);
    void Clear();
    size_t Count() const;
};

} // namespace game
