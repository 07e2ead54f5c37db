/*
 * Turns a list of rewards into widgets under a parent and returns those widgets with the total
 * granted per id. A plain list is first merged by id; then each id is matched to one kind and
 * handed to that kind's spawner, which returns widgets paired with what they stand for. With
 * rolling on, rarity and resource entries are resolved into concrete rewards; with it off, they
 * are shown as an egg or a bundle icon. The payload can redirect or replace dinosaur widgets.
 * Nothing is added to the player's inventory here: the caller receives the totals.
 */
#include "economy/rewards/RewardController.h"

#include <cmath>

#include "camp/dinos/DinoInventoryController.h"
#include "camp/harvest/HarvestableController.h"
#include "camp/orders/OrderComponent.h"
#include "core/config/GameConfig.h"
#include "core/data/DataLoader.h"
#include "core/data/EnumNames.h"
#include "core/data/GameEnums.h"
#include "economy/rewards/BoostRewardComponent.h"
#include "engine/scene/AssetType.h"
#include "engine/scene/Prefabs.h"
#include "engine/util/Random.h"
#include "screens/rewards/RewardDinoCards.h"
#include "world/player/PlayerLevelXPController.h"

namespace game {
namespace {

/// The rarity an id names: the whole id, or with `beforeFirstMark` its part before the first "?".
std::optional<Rarity> RarityOf(std::string_view id, bool beforeFirstMark) {
    // A bare rarity name matches at once. Otherwise the part before the mark is tried, so for a
    // rarity X the id "X?2" gives X; the number is the counter that MergeRewardList appends.
    if (auto rarity = ParseEnum<Rarity>(id)) return rarity;
    if (!beforeFirstMark) return std::nullopt;
    const size_t mark = id.find('?');
    if (mark == std::string_view::npos) return std::nullopt;
    return ParseEnum<Rarity>(id.substr(0, mark));
}

/// The id split at "?": its first part when there are exactly two parts, else the whole id.
std::string_view RarityPart(std::string_view id) {
    const size_t mark = id.find('?');
    // "X?3" gives X, while an id with no mark or with two of them comes back whole.
    if (mark == std::string_view::npos || id.find('?', mark + 1) != std::string_view::npos) return id;
    return id.substr(0, mark);
}

/// Where dinosaur and egg widgets go: the payload's "gacha_parent" when present.
engine::Transform* GachaParent(engine::Transform* parent, const RewardPayload& payload) {
    if (!payload.gacha_parent) return parent;
    return payload.gacha_parent->Get();
}

engine::GameObject* Copy(const engine::PrefabRef& prefab, engine::Transform* parent) {
    // An unset prefab gives null rather than stopping the build. The spawners then return an empty
    // widget together with its amount, so the reward is still counted.
    if (!prefab) return nullptr;
    engine::GameObject* copy = engine::Prefabs::Instantiate(prefab, parent);
    // A template may be stored inactive; its copy has to be switched on to be seen.
    if (copy != nullptr && !copy->activeSelf()) copy->SetActive(true);
    return copy;
}

} // namespace

RewardTable MergeRewardList(const std::vector<RewardMap>& rewards) {
    RewardTable merged;
    int counter = 0;
    for (const RewardMap& entry : rewards) {
        // Rarity entries are kept apart because each amount can be a chance of its own: two
        // entries of X at 50 become "X?1" and "X?2", two rolls at 50 rather than one at 100. The
        // counter runs across all rarities, so X, Y, X gives "X?1", "Y?2", "X?3".
        if (RewardController::IsDinoRarity(entry.id)) {
            ++counter;
            merged[entry.id + "?" + std::to_string(counter)] += entry.amount;
            continue;
        }
        // Other ids are summed: 5 and 3 of the same item become one entry, and so one widget, of
        // 8.
        merged[entry.id] += entry.amount;
    }
    return merged;
}

bool RewardController::IsRewardItem(std::string_view id) {
    return DataLoader::Instance().GetItemData(id) != nullptr;
}
bool RewardController::IsXp(std::string_view id) {
    return id == "xp";
}
bool RewardController::IsGenericWorker(std::string_view id) {
    return id == "worker";
}
bool RewardController::IsResourceBundle(std::string_view id) {
    // Matches the word anywhere in the id, so it is a loose test. BuildRewardList asks for items
    // first, and an item whose id contains the word is still treated as an item.
    return id.find("resources") != std::string_view::npos;
}
bool RewardController::IsNoAds(std::string_view id) {
    return id == GameConfig::BasicNoAdsId;
}
bool RewardController::IsDinoRarity(std::string_view id) {
    // Accepts both a bare rarity and one with the counter, since it is asked before the merge and
    // again after it.
    return RarityOf(id, true).has_value();
}
bool RewardController::IsDino(std::string_view id) {
    return DataLoader::Instance().GetDinoData(id) != nullptr;
}
bool RewardController::IsBoost(std::string_view id) {
    // Another loose match, asked last in BuildRewardList, so that an id naming an item or a
    // dinosaur is not taken for a boost.
    return id.find("boost") != std::string_view::npos;
}
bool RewardController::IsBlueprint(std::string_view id) {
    return id == "blueprint";
}

RewardControllerResults
RewardController::BuildRewardList(const std::vector<RewardMap>& rewards, engine::Transform* parent,
                                  bool rollRewardDrop,
                                  const std::vector<engine::Ref<engine::GameObject>>& lastSiblingAnchors,
                                  const RewardPayload& payload) const {
    return BuildRewardList(MergeRewardList(rewards), parent, rollRewardDrop, lastSiblingAnchors, payload);
}

RewardControllerResults
RewardController::BuildRewardList(const RewardTable& rewards, engine::Transform* parent, bool rollRewardDrop,
                                  const std::vector<engine::Ref<engine::GameObject>>& lastSiblingAnchors,
                                  const RewardPayload& payload) const {
    RewardControllerResults results;
    for (const auto& [rewardId, amount] : rewards) {
        // The first matching kind wins, so the order of the tests below is part of the rule. An id
        // that matches none leaves this empty and adds nothing to the results.
        Spawned spawned;
        if (IsRewardItem(rewardId))
            spawned = SpawnItemRewardComponent(rewardId, amount, parent);
        else if (IsXp(rewardId))
            spawned = SpawnRewardXP(rewardId, amount, parent);
        else if (IsGenericWorker(rewardId))
            spawned = SpawnGenericWorker(rewardId, amount, parent);
        else if (IsResourceBundle(rewardId))
            spawned = rollRewardDrop ? SpawnAvailableResources(amount, parent)
                                     : SpawnResourceBundle(amount, parent);
        else if (IsNoAds(rewardId))
            spawned = SpawnNoAds(amount, parent);
        else if (IsDinoRarity(rewardId))
            spawned = rollRewardDrop ? SpawnDinoOfRarity(rewardId, amount, parent, payload)
                                     : SpawnEgg(rewardId, amount, parent, payload);
        else if (IsDino(rewardId))
            spawned = SpawnDinosaur(rewardId, amount, parent, payload);
        else if (IsBoost(rewardId))
            spawned = SpawnBoost(rewardId, amount, parent);

        for (auto& [widget, entry] : spawned) {
            if (entry.amount <= 0) continue; // the widget stays where it was placed, unrecorded
            // The widget and the total are recorded separately: a reward whose widget could not be
            // made is missing from the widget list but still counts in UnpackedRewards.
            if (widget) results.SpawnRewardComponents.emplace_back(widget, entry.id);
            if (entry.id.empty()) continue;
            // Added up because several entries can lead to one id. If an item is listed with 10
            // and a resource bundle also hands out 25 of it, the total is 35.
            results.UnpackedRewards[entry.id] += entry.amount;
        }
        // The caller's trailing objects (a label, a spacer) always close the row.
        for (const auto& anchor : lastSiblingAnchors) {
            // Moving them one after another keeps the caller's order: with anchors A and B the row
            // ends in A, B.
            if (anchor) anchor->transform()->SetAsLastSibling();
        }
    }
    return results;
}

engine::GameObject* RewardController::MakeIconWidget(engine::Transform* parent, const std::string& itemId,
                                                     std::string_view icon, int32_t amount) const {
    engine::GameObject* widget = Copy(ItemRewardComponentPrefab, parent);
    if (widget == nullptr) return nullptr;
    // A template without this component is still returned, only with no icon or amount filled in.
    if (auto* line = widget->GetComponent<OrderComponent>()) {
        // An item id takes precedence over the icon name. Rewards that are not items pass an empty
        // id and a fixed icon instead.
        if (!itemId.empty())
            line->Init(itemId);
        else
            line->InitIcon(icon);
        line->Refresh(0, amount);
    }
    return widget;
}

RewardController::Spawned RewardController::SpawnItemRewardComponent(const std::string& rewardId,
                                                                     int32_t amount,
                                                                     engine::Transform* Parent) const {
    return {
        {engine::Ref<engine::GameObject>(MakeIconWidget(Parent, rewardId, {}, amount)), {rewardId, amount}}};
}

RewardController::Spawned RewardController::SpawnRewardXP(const std::string& rewardId, int32_t amount,
                                                          engine::Transform* Parent) const {
    // The fixed icon is only for show; the total is kept under the reward's own id.
    return {
        {engine::Ref<engine::GameObject>(MakeIconWidget(Parent, {}, "xp_icon", amount)), {rewardId, amount}}};
}

RewardController::Spawned RewardController::SpawnGenericWorker(const std::string& rewardId, int32_t amount,
                                                               engine::Transform* Parent) const {
    return {{engine::Ref<engine::GameObject>(MakeIconWidget(Parent, {}, "pop_icon", amount)),
             {rewardId, amount}}};
}

RewardController::Spawned RewardController::SpawnResourceBundle(int32_t amount,
                                                                engine::Transform* Parent) const {
    // Recorded under "resources" whatever the exact id was, so differently named bundles add up to
    // one total.
    return {{engine::Ref<engine::GameObject>(MakeIconWidget(Parent, {}, "resource_reward", amount)),
             {"resources", amount}}};
}

// Splits the amount evenly over the resources currently within reach and shows one item widget for
// each.
RewardController::Spawned RewardController::SpawnAvailableResources(int32_t amount,
                                                                    engine::Transform* Parent) const {
    std::vector<std::string> candidates;
    for (const auto& [resourceId, harvestables] : HarvestableController::InCircleHarvestableControllers()) {
        if (harvestables.empty()) continue;
        // Only the first harvestable decides for its resource: when its SetReadyAwake is set, the
        // resource is left out.
        const auto& first = harvestables.front();
        if (first && first->SetReadyAwake) continue;
        candidates.push_back(resourceId);
    }
    // With no resource in the circle, the list comes from the sheet row for the player's level,
    // leaving out GameConfig::HCItemId. If that has no candidates either, nothing is spawned.
    if (candidates.empty()) {
        const int32_t level = PlayerLevelXPController::Instance().level();
        const DynamicRVData* row = DataLoader::Instance().GetDynamicRVData(level);
        if (row == nullptr) return {};
        for (const RewardMap& entry : row->dynamicHUDResourceMap) {
            if (entry.id != GameConfig::HCItemId) candidates.push_back(entry.id);
        }
        if (candidates.empty()) return {};
    }
    // Rounded down, and the remainder is dropped: 100 over 3 resources gives 33 each, 99 in all.
    // With fewer units than resources, such as 2 over 3, the share is zero and nothing is spawned.
    // The candidates are known not to be empty here, so the division holds.
    const double share = std::trunc(static_cast<double>(amount) / static_cast<double>(candidates.size()));
    if (share <= 0) return {};
    Spawned spawned;
    for (const std::string& resourceId : candidates) {
        auto one = SpawnItemRewardComponent(resourceId, static_cast<int32_t>(share), Parent);
        spawned.insert(spawned.end(), one.begin(), one.end());
    }
    return spawned;
}

RewardController::Spawned RewardController::SpawnNoAds(int32_t amount, engine::Transform* Parent) const {
    return {{engine::Ref<engine::GameObject>(MakeIconWidget(Parent, {}, "no_ads", amount)),
             {std::string(GameConfig::BasicNoAdsId), amount}}};
}

RewardController::Spawned RewardController::SpawnEgg(const std::string& rewardId, int32_t amount,
                                                     engine::Transform* parent,
                                                     const RewardPayload& payload) const {
    const std::optional<Rarity> rarity = ParseEnum<Rarity>(RarityPart(rewardId));
    // An id that yields no rarity is shown as the payload's replacement item with the same amount,
    // or not at all when there is none.
    if (!rarity) {
        if (!payload.replace_max_gacha) return {};
        return SpawnItemRewardComponent(*payload.replace_max_gacha, amount, parent);
    }
    engine::GameObject* widget = Copy(ItemRewardComponentPrefab, GachaParent(parent, payload));
    if (widget != nullptr) {
        if (auto* line = widget->GetComponent<OrderComponent>()) {
            line->InitIcon(GameConfig::Current().GetRarityInfo(*rarity).EggSprite);
            // Written straight into the text as a count, so 3 shows as x3.
            if (line->AmountText) line->AmountText->SetText("x" + std::to_string(amount));
        }
    }
    // Reported under the rarity's plain name, without the counter, so "X?1" and "X?2" with one egg
    // each give two widgets but a single total of 2.
    return {{engine::Ref<engine::GameObject>(widget), {std::string(EnumName(*rarity)), amount}}};
}

RewardController::Spawned RewardController::SpawnDinoOfRarity(const std::string& rewardId, int32_t chance,
                                                              engine::Transform* Parent,
                                                              const RewardPayload& payload) const {
    const std::optional<Rarity> rarity = ParseEnum<Rarity>(RarityPart(rewardId));
    if (!rarity) return {};
    // The entry's amount is a chance in percent here, not a count. The roll runs from 0 to 99, so
    // a chance of 30 succeeds on 0 to 29, 100 succeeds on any roll and 0 on none. A miss returns
    // nothing, with no widget and no total.
    const int roll = engine::Random::Range(0, 100);
    if (roll >= chance) return {};
    const auto dinos = DataLoader::Instance().GetDinoRarity(*rarity);
    if (dinos.empty()) return {};
    // Each dinosaur of the rarity is equally likely. The list must not be empty, which the check
    // above ensures, as the index is drawn below its size.
    const DinoData* dino =
        dinos[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(dinos.size())))];
    // One dinosaur is granted; passing the chance on would turn a 30 percent entry into 30 of
    // them.
    return SpawnDinosaur(dino->id, 1, Parent, payload);
}

RewardController::Spawned RewardController::SpawnDinosaur(const std::string& rewardId, int32_t amount,
                                                          engine::Transform* parent,
                                                          const RewardPayload& payload) const {
    DinoDataInstance* owned = DinoInventoryController::Instance().Get(rewardId);
    // An owned dinosaur that may not drop again is swapped for the replacement item, which goes
    // under the plain parent instead of the gacha parent. If the payload names no replacement, the
    // dinosaur is shown after all.
    if (owned != nullptr && !owned->IsAllowedToDrop() && payload.replace_max_gacha)
        return SpawnItemRewardComponent(*payload.replace_max_gacha, amount, parent);
    const DinoData* data = DataLoader::Instance().GetDinoData(rewardId);
    if (data == nullptr) return {};
    engine::Transform* under = GachaParent(parent, payload);
    engine::GameObject* widget = nullptr;
    // The small card takes no amount, unlike the full one, but the amount is reported in both
    // cases.
    if (payload.minimised) {
        widget = Copy(RewardDinoComponentPrefab, under);
        if (widget != nullptr) {
            if (auto* card = widget->GetComponent<RewardDinoComponent>()) card->Init(*data);
        }
    } else {
        widget = Copy(DinoRewardComponentPrefab, under);
        if (widget != nullptr) {
            if (auto* card = widget->GetComponent<RewardDinoHolder>()) card->Init(*data, amount);
        }
    }
    return {{engine::Ref<engine::GameObject>(widget), {rewardId, amount}}};
}

RewardController::Spawned RewardController::SpawnBoost(const std::string& rewardId, int32_t amount,
                                                       engine::Transform* parent) const {
    // The prefab member has the same name as the component class, which is why the class needs its
    // namespace in front below.
    engine::GameObject* widget = Copy(BoostRewardComponent, parent);
    if (widget != nullptr) {
        // For a boost the amount is its duration in seconds, so the totals add up seconds: two
        // boosts of 60 under one id are merged into a single widget showing 120s.
        if (auto* boost = widget->GetComponent<game::BoostRewardComponent>()) boost->Init(rewardId, amount);
    }
    return {{engine::Ref<engine::GameObject>(widget), {rewardId, amount}}};
}

STONECLAW_ASSET(RewardController, FIELD(ItemRewardComponentPrefab), FIELD(DinoRewardComponentPrefab),
                FIELD(RewardDinoComponentPrefab), FIELD(BoostRewardComponent));

} // namespace game
