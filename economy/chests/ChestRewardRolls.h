#pragma once
// What a wheel slot or a trail socket gives, worked out each time its panel
// opens from the id and amount authored on it: "dino" draws a dinosaur some
// rarity steps above the player's usual one (its egg price adds to the
// panel's take-all price), "meat" scales with the player's level, a resource
// bundle is a percentage of the level's chest budget, anything else stays.
//
//   ChestRollResult r = chest_rolls::Resolve("dino", 1, 1);   // r.reward.id = "dino_c_2", r.hcPrice = 20
#include <cstdint>
#include <string>

#include "core/data/RewardMap.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"

namespace game {

struct DinoData;

/// One slot of the wheel chest, as authored on its panel.
struct WheelSlot {
    /// An item id, "meat", a resource bundle id, or "dino" for a rolled dinosaur.
    std::string RewardId;
    int32_t RewardAmount = 0;
    /// Rarity steps above the player's average mount rarity for a "dino" slot.
    int32_t RarityOffset = 0;
    engine::Ref<engine::Text> AmountLabel;
    engine::Ref<engine::Image> Backing;
    engine::Ref<engine::GameObject> SelectedImage;
    engine::Ref<engine::RawImage> Render;
    /// The reward worked out for this display.
    RewardMap CalculatedReward;
};
STONECLAW_RECORD(WheelSlot, FIELD(RewardId), FIELD(RewardAmount), FIELD(RarityOffset), FIELD(AmountLabel),
                 FIELD(Backing), FIELD(SelectedImage), FIELD(Render));

/// One socket of the lucky trail, as authored on its panel.
struct ChestRewardSocket {
    /// An item id, "meat", a resource bundle id, or "dino" for a rolled dinosaur.
    std::string RewardId;
    float RewardAmount = 0;
    engine::Ref<engine::Transform> RewardContainer;
    engine::Ref<engine::GameObject> Highlight;
    engine::Ref<engine::GameObject> Tick;
    /// The reward worked out for this display.
    std::string FinalRewardId;
    int32_t FinalRewardAmount = 0;
};
STONECLAW_RECORD(ChestRewardSocket, FIELD(RewardId), FIELD(RewardAmount), FIELD(RewardContainer), FIELD(Highlight),
                 FIELD(Tick));

/// A worked-out reward and what it adds to the take-all gem price.
struct ChestRollResult {
    RewardMap reward;
    int32_t hcPrice = 0;
    /// The dinosaur drawn for a "dino" entry; null otherwise.
    const DinoData* dino = nullptr;
};

namespace chest_rolls {

/// The configured percentage of the player level's chest budget: budget x percent / 100
/// rounded (halves to even), then to a multiple of 10 (halves up).
int32_t BudgetShare(float percent);
/// The reward of an entry (id, amount) by the rules above; a "dino" entry draws a dinosaur
/// `raritiesAbove` steps above the average mount rarity.
ChestRollResult Resolve(const std::string& id, int32_t amount, int raritiesAbove);

} // namespace chest_rolls
} // namespace game
