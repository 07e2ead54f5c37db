/*
 * Builds the reward lists of the advert-removal offers from their sheet rows and manages the icons
 * that display them. VIPDailyRewards joins several NoAdsOfferRewards lists, each with its own
 * scaled meat entry, and RewardIconList owns the widgets of its latest build.
 */
#include "economy/store/NoAdsRewards.h"

#include "core/StaticScriptable.h"
#include "core/config/GameConfig.h"
#include "core/data/DataLoader.h"
#include "core/util/ConversionUtils.h"
#include "economy/ads/AdsUtils.h"
#include "engine/object/Lifetime.h"
#include "engine/util/Format.h"
#include "world/stats/PlayerStatSingleton.h"

namespace game {

int32_t NoAdsMeatAmount(float mult) {
    auto config = StaticScriptable<GameConfig>::Instance();
    const int32_t minMeat = config ? config->NoAdsMinMeat : 100;
    const int32_t meatMult = config ? config->NoAdsMeatMult : 5;
    const int32_t m = PlayerStatSingleton::Instance().GetMeatMultiplier(mult);
    // The minimum applies after rounding. With the fallback values, a stat of 12 gives 60 and is
    // raised to 100, while 42 gives 210.
    return std::max(minMeat, ConversionUtils::MRound(m * meatMult, 10));
}

std::vector<RewardMap> NoAdsOfferRewards(std::string_view offerId) {
    const SpecialOfferData* row = DataLoader::Instance().GetSpecialOfferData(offerId);
    if (row == nullptr) return {};
    // A copy, so that scaling the meat leaves the sheet row as it was.
    std::vector<RewardMap> rewards = row->rewardsMap;
    for (RewardMap& reward : rewards) {
        if (reward.id != "meat") continue;
        reward.amount = NoAdsMeatAmount();
        break;
    }
    return rewards;
}

std::vector<RewardMap> VIPDailyRewards(const std::string& vipId) {
    std::vector<RewardMap> rewards = NoAdsOfferRewards(vipId);
    const int32_t stage = AdsUtils::GetActiveVIPStage();
    for (int32_t i = 0; i < stage; ++i) {
        // Stage 2 adds the rows for 0 and 1, and stage 0 adds none. Entries are appended without
        // merging equal ids, and a missing row adds nothing.
        std::vector<RewardMap> added = NoAdsOfferRewards(engine::Format("vip_no_ads_stage_{0}", i));
        rewards.insert(rewards.end(), added.begin(), added.end());
    }
    return rewards;
}

void RewardIconList::Clear() {
    for (auto& [widget, id] : results.SpawnRewardComponents)
        if (widget) engine::Destroy(widget.Get());
    results = {};
}

void RewardIconList::Rebuild(const engine::AssetRef<RewardController>& controller,
                             const std::vector<RewardMap>& rewards, engine::Transform* container) {
    // Clearing comes before the checks, so a missing controller or container leaves an empty list,
    // not old icons.
    Clear();
    if (!controller || container == nullptr) return;
    results = controller->BuildRewardList(rewards, container, false, {}, {});
}

size_t RewardIconList::Count() const {
    size_t live = 0;
    for (const auto& [widget, id] : results.SpawnRewardComponents)
        if (widget) ++live;
    return live;
}

} // namespace game
