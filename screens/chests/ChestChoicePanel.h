#pragma once
// The choice chest's panel: a row of offer cards (every seventh chest the
// golden row), each taken by its own button, or all taken at once: free on the
// very first chest or with a VIP free chest video, else by one rewarded video
// or for the sum of the cards' gem values. When gems are asked for, a gem pack
// offer slides in from below.
//
//   ChestChoicePanel::Instance()->Display(chest.IsRV);
#include <cstdint>
#include <string>
#include <vector>

#include "economy/chests/ChestChoiceComponent.h"
#include "economy/rewards/RewardController.h"
#include "engine/loop/Routine.h"
#include "engine/math/Vector3.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/scene/ContentRef.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/panels/GamePanelController.h"

namespace game {

class ChestChoicePanel : public GamePanelController<ChestChoicePanel> {
public:
    static constexpr int32_t RVToHCConversion = 20;
    static constexpr int32_t FreeToHCConversion = 5;
    static constexpr int32_t GoldenFrequency = 7;

    std::vector<engine::Ref<ChestChoiceComponent>> Components;
    std::vector<engine::Ref<ChestChoiceComponent>> GoldenComponents;
    engine::Ref<engine::Button> TakeAllFreeButton, TakeAllRVButton, TakeAllHCButton;
    engine::Ref<engine::Text> TakeAllHCLabel;
    engine::AssetRef<game::RewardController> RewardController;
    /// The store product (and store sheet row) of the gem pack offered.
    std::string IapId;
    engine::Ref<engine::Transform> OfferContainer;
    engine::Ref<engine::Text> OfferAmount, OfferPrice;
    engine::Ref<engine::Button> OfferButton;

    int32_t takeAllPrice = 0;
    /// Set by the chest before display: the chest was a video chest.
    bool takeAllShouldBeRV = false;
    bool showHCTopUpOffer = false;
    engine::Vector3 offerContainerLocalPos;
    std::vector<engine::Ref<ChestChoiceComponent>> activeComponents;

    using GamePanelController::Display;
    /// Displays the panel; `forceRVTakeAll` lets the take-all go by video although a card costs gems.
    void Display(bool forceRVTakeAll);

    void TakeAll();
    void TakeAllRV();
    void TakeAllHC();
    void OnOfferPurchase();
    virtual void OnPurchaseResult(bool purchased, int quantity);

    /// Which take-all button shows and its price; `first`: the very first choice chest.
    void RefreshTakeAll(bool first);
    /// The card animation runs (input is off meanwhile).
    bool IsAnimating() const { return animating_; }

protected:
    void InitPanel() override;
    void DisplayInternal() override;

private:
    void Grant(bool paid);
    void TakeAllPaid();
    void ShowOffer();
    static engine::Routine Animate(engine::Ref<ChestChoicePanel> self);
    bool offerPositionTaken_ = false;
    bool animating_ = false;
};

} // namespace game
