#pragma once
// One card of the choice chest panel: it rolls an offer (a reward with its
// payment: free, a rewarded video or gems), shows it, and takes it through its
// own button. The first choice chest rolls from GameConfig::FirstChestDrops,
// later ones from PossibleChestDrops.
//
//   card->Setup(false, used);          // rolls, shows one button; used: reward ids on other cards
//   card->ChooseHC();                  // gems short: the store opens above the panel
#include <cstdint>
#include <memory>
#include <set>
#include <string>

#include "core/config/GameConfig.h"
#include "core/data/AdventureRecords.h"
#include "engine/loop/Routine.h"
#include "engine/object/ComponentT.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

class ChestChoiceComponent : public engine::ComponentT<ChestChoiceComponent> {
public:
    /// Saved: the number of choice chests displayed so far.
    static constexpr const char* kDropCountKey = "choice_drop_count";

    engine::Ref<engine::Transform> Container;
    engine::Ref<engine::GameObject> Selected;
    engine::Ref<engine::GameObject> SelectionAnimation;
    engine::Ref<engine::Button> FreeButton, RVButton, HCButton;
    engine::Ref<engine::Text> HCPriceLabel;
    engine::Ref<engine::Text> TitleLabel, DescriptionLabel;
    engine::Ref<engine::Image> HeaderBackground;
    /// The offer rolled for this card.
    ChestChoiceReward Reward;
    engine::Ref<engine::Transform> RewardLayout;
    /// Scales the offer's amount.
    float RewardMultiplier = 1.0f;

    /// Rolls and shows one offer; `ignoreRewardIds` holds the reward ids of the other cards.
    void Setup(bool isForcedFree, const std::set<std::string>& ignoreRewardIds);
    /// A new offer: any payment unless `isFree` (the very first chest always allows any).
    ChestChoiceReward GenerateReward(bool isFree, const std::set<std::string>& ignoreRewardIds);
    /// The resource budget of a chest at the player's level.
    static int32_t GetTotalChestResourceRVAmount();

    /// The three buttons: take for free, after a rewarded video, for the offer's gem price.
    void Choose();
    void ChooseRV();
    void ChooseHC();

    /// The card grows in after index x 0.1 s.
    static engine::Routine AnimateSpawn(engine::Ref<ChestChoiceComponent> self, int index);
    /// The card hops once after index x 0.15 s.
    static engine::Routine AnimateSelection(engine::Ref<ChestChoiceComponent> self, int index);

protected:
    void Awake() override;

private:
    /// Grants the offer through the reward panel (the paid form after gems) and closes the panel.
    void Take(bool paid);
    void ChoosePaid();
    /// The candidates of one roll, without the final draw.
    std::vector<ChestChoiceReward> Pool(bool isFree, const std::set<std::string>& ignoreRewardIds, int32_t n);
    void ApplyAmount(ChestChoiceReward& reward, int32_t n);

    std::shared_ptr<game::GameConfig> gameConfig;
    std::set<std::string> simpleResources;
    bool simpleResourcesBuilt_ = false;
};

} // namespace game
