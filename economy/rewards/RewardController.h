#pragma once
// Turns a reward list into a row of reward widgets under a container and the
// table of concrete rewards the list stands for (the unpacked rewards). With
// rolling on, random entries are resolved while the row is built: a resource
// bundle becomes items of the land, a dinosaur-rarity entry a dinosaur or
// nothing. A configuration asset holding the four widget templates; it keeps
// no state between calls.
//
//   RewardControllerResults r = controller->BuildRewardList(list, row, true, {}, {});
//   for (auto& [id, amount] : r.UnpackedRewards) ...
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "economy/rewards/RewardTypes.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "engine/scene/ContentRef.h"
#include "engine/util/OrderedMap.h"

namespace game {

/// Every widget a build made and the reward id it shows, in build order (each widget once).
using SpawnedRewardComponents = std::vector<std::pair<engine::Ref<engine::GameObject>, std::string>>;

/// What one build made: every widget and the id it shows, and the concrete rewards.
struct RewardControllerResults {
    SpawnedRewardComponents SpawnRewardComponents;
    RewardTable UnpackedRewards;
};

class RewardController {
public:
    /// A built widget and the entry it stands for (no widget when the build made none).
    using Spawned = std::vector<std::pair<engine::Ref<engine::GameObject>, RewardMap>>;

    std::string id;
    /// Icon and amount (an OrderComponent): items, experience, workers, bundles, ad removal, eggs.
    engine::PrefabRef ItemRewardComponentPrefab;
    /// The full dinosaur card (RewardDinoHolder).
    engine::PrefabRef DinoRewardComponentPrefab;
    /// The small dinosaur card (RewardDinoComponent).
    engine::PrefabRef RewardDinoComponentPrefab;
    /// The boost widget (BoostRewardComponent).
    engine::PrefabRef BoostRewardComponent;

    /// Merges the list (MergeRewardList), then builds it as the table form does.
    RewardControllerResults
    BuildRewardList(const std::vector<RewardMap>& rewards, engine::Transform* parent, bool rollRewardDrop,
                    const std::vector<engine::Ref<engine::GameObject>>& lastSiblingAnchors,
                    const RewardPayload& payload) const;
    /// Builds a widget row for each entry in order; the anchors close the row after each id.
    RewardControllerResults
    BuildRewardList(const RewardTable& rewards, engine::Transform* parent, bool rollRewardDrop,
                    const std::vector<engine::Ref<engine::GameObject>>& lastSiblingAnchors,
                    const RewardPayload& payload) const;

    // ---- the kinds of reward id, tested in this order ----
    static bool IsRewardItem(std::string_view id);
    static bool IsXp(std::string_view id);
    static bool IsGenericWorker(std::string_view id);
    static bool IsResourceBundle(std::string_view id);
    static bool IsNoAds(std::string_view id);
    static bool IsDinoRarity(std::string_view id);
    static bool IsDino(std::string_view id);
    static bool IsBoost(std::string_view id);
    /// Public like the others; the builder does not consult it.
    static bool IsBlueprint(std::string_view id);

    // ---- widget builders ----
    Spawned SpawnItemRewardComponent(const std::string& id, int32_t amount, engine::Transform* Parent) const;
    Spawned SpawnRewardXP(const std::string& id, int32_t amount, engine::Transform* Parent) const;
    Spawned SpawnGenericWorker(const std::string& id, int32_t amount, engine::Transform* Parent) const;
    Spawned SpawnResourceBundle(int32_t amount, engine::Transform* Parent) const;
    Spawned SpawnAvailableResources(int32_t amount, engine::Transform* Parent) const;
    Spawned SpawnNoAds(int32_t amount, engine::Transform* Parent) const;
    Spawned SpawnEgg(const std::string& id, int32_t amount, engine::Transform* parent,
                     const RewardPayload& payload) const;
    /// `chance` is the percentage of drawing a dinosaur of the rarity.
    Spawned SpawnDinoOfRarity(const std::string& id, int32_t chance, engine::Transform* Parent,
                              const RewardPayload& payload) const;
    Spawned SpawnDinosaur(const std::string& id, int32_t amount, engine::Transform* parent,
                          const RewardPayload& payload) const;
    Spawned SpawnBoost(const std::string& id, int32_t amount, engine::Transform* parent) const;

private:
    /// An icon widget (OrderComponent) with `icon` (an item's when itemId is set) and the amount.
    engine::GameObject* MakeIconWidget(engine::Transform* parent, const std::string& itemId,
                                       std::string_view icon, int32_t amount) const;
};

} // namespace game
