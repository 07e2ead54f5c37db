/*
 * Runs the choice chest from rolling its cards to handing out the whole row. DisplayInternal picks
 * the normal or golden row by the stored drop count, sets up the cards, and lets RefreshTakeAll
 * choose the take-all button and price before ShowOffer and the animation start. The take-all
 * buttons reach Grant directly, after a video, or after a gem payment; Grant collects the rewards
 * of activeComponents and closes the panel. The gem pack offer runs beside this and leaves the
 * panel open.
 */
#include "screens/chests/ChestChoicePanel.h"

#include "core/data/DataLoader.h"
#include "core/net/InternetConnectivityCheck.h"
#include "core/save/Database.h"
#include "core/session/PlayerData.h"
#include "core/util/Utils.h"
#include "economy/ads/AdsUtils.h"
#include "economy/iap/IAPManager.h"
#include "engine/render/Screen.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/tween/TransformTweens.h"
#include "fx/audio/AudioController.h"
#include "platform/Platform.h"
#include "screens/chests/MinigameTakes.h"
#include "screens/rewards/RewardPanelController.h"
#include "ui/dialogs/ConfirmationPanel.h"

namespace game {

namespace {
using minigame_takes::Show;
void ShowCard(const engine::Ref<ChestChoiceComponent>& card, bool shown) {
    if (card && card->gameObject()->activeSelf() != shown) card->gameObject()->SetActive(shown);
}
} // namespace

void ChestChoicePanel::InitPanel() {
    if (TakeAllRVButton) TakeAllRVButton->onClick.Add(this, &ChestChoicePanel::TakeAllRV);
    if (TakeAllHCButton) TakeAllHCButton->onClick.Add(this, &ChestChoicePanel::TakeAllHC);
    if (TakeAllFreeButton) TakeAllFreeButton->onClick.Add(this, &ChestChoicePanel::TakeAll);
    if (OfferButton) OfferButton->onClick.Add(this, &ChestChoicePanel::OnOfferPurchase);
}

// The flag has to be set before the panel displays, because RefreshTakeAll reads it while choosing
// the button.
void ChestChoicePanel::Display(bool forceRVTakeAll) {
    takeAllShouldBeRV = forceRVTakeAll;
    Display();
}

void ChestChoicePanel::DisplayInternal() {
    // The resting position is recorded once, before ShowOffer first moves the box; reading it
    // again during a slide would take a point on the way as the new home.
    if (!offerPositionTaken_ && OfferContainer) {
        offerContainerLocalPos = OfferContainer->localPosition();
        offerPositionTaken_ = true;
    }
    Database& db = Database::Instance();
    const int32_t n = db.GetData(ChestChoiceComponent::kDropCountKey, int32_t{0});
    // The count starts at 0, so the remainder is 6 at counts 6 and 13: the seventh and fourteenth
    // chests are golden.
    const bool golden = n % GoldenFrequency == GoldenFrequency - 1;
    activeComponents = golden ? GoldenComponents : Components;
    // Holds the ids rolled so far in this row. Each card's Setup receives it before its own id is
    // added, so the cards must be set up one after another.
    std::set<std::string> used;
    for (size_t i = 0; i < activeComponents.size(); ++i) {
        const auto& card = activeComponents[i];
        if (!card) continue;
        ShowCard(card, true);
        card->Setup(n == 0 || i + 1 == activeComponents.size(), used);
        used.insert(card->Reward.ChoiceReward.id);
        // A rolled dinosaur carries its kind's id: the "dino" row is spent too, or two cards could
        // show a dinosaur (even the same one).
        if (RewardController::IsDino(card->Reward.ChoiceReward.id)) used.insert("dino");
    }
    for (const auto& card : golden ? Components : GoldenComponents) ShowCard(card, false);
    // Must follow the card setup, whose prices it sums, and come before ShowOffer, which reads the
    // showHCTopUpOffer it decides.
    RefreshTakeAll(n == 0);
    ShowOffer();
    platform::Services::Haptics().Tap(platform::HapticStrength::Heavy);
    StartCoroutine(Animate(engine::Ref<ChestChoicePanel>(this)));
    // Counted per opening, whether or not a card is taken; the steps above all used the old count.
    db.SetData(ChestChoiceComponent::kDropCountKey, n + 1, true);
}

// Adds up a gem value for each card: a free one is worth 5, a video one 20 and a gem one its own
// price, so a free card, a video card and a 50 gem card make 75.
void ChestChoicePanel::RefreshTakeAll(bool first) {
    takeAllPrice = 0;
    showHCTopUpOffer = false;
    bool hasGems = false;
    bool hasWorker = false;
    for (const auto& card : activeComponents) {
        if (!card) continue;
        switch (card->Reward.PurchaseMethod) {
        case PurchaseMethod::RV: takeAllPrice += RVToHCConversion; break;
        case PurchaseMethod::HC:
            takeAllPrice += card->Reward.Price;
            hasGems = true;
            if (!first) showHCTopUpOffer = true;
            break;
        default: takeAllPrice += FreeToHCConversion; break;
        }
        hasWorker = hasWorker || RewardController::IsGenericWorker(card->Reward.ChoiceReward.id);
    }
    const bool vip = AdsUtils::IsVIPNoAdsActive();
    const bool freeChest = AdsUtils::IsVIPFreeRVAvailable(AdsUtils::VIPGroupChest);
    Show(TakeAllFreeButton, first || freeChest);
    // One video may take the row if this is not the first chest, no VIP or free chest applies and
    // no card is a generic worker; a gem card also blocks it unless takeAllShouldBeRV is set.
    const bool rv = !((hasGems && !takeAllShouldBeRV) || first || vip || freeChest || hasWorker);
    Show(TakeAllRVButton, rv);
    // Whatever neither the free nor the video button covers falls to gems, so exactly one of the
    // three cases holds.
    const bool hc = !(first || freeChest) && !rv;
    Show(TakeAllHCButton, hc);
    if (hc) {
        if (TakeAllHCLabel) TakeAllHCLabel->SetText(std::to_string(takeAllPrice));
        // Also raises the offer when no card costs gems, for example when a worker card rules out
        // the video.
        showHCTopUpOffer = true;
    }
}

void ChestChoicePanel::ShowOffer() {
    if (!OfferContainer) return;
    OfferContainer->gameObject()->SetActive(showHCTopUpOffer);
    if (!showHCTopUpOffer) return;
    const StoreData* row = DataLoader::Instance().GetStoreData(IapId);
    if (OfferAmount) OfferAmount->SetText("+" + std::to_string(row != nullptr ? row->rewardAmount : 0));
    if (OfferPrice) OfferPrice->SetText(IAPManager::GetLocalizedPriceText(IapId));
    engine::Transform& box = *OfferContainer;
    // A slide left from an earlier opening would go on moving the box, so it is stopped before the
    // box is placed half a screen height below its resting place.
    engine::Tweens::KillTweensOf(&box);
    box.SetLocalPosition(offerContainerLocalPos - engine::Vector3{0.0f, engine::Screen::height() * 0.5f, 0.0f});
    engine::Tweens::LocalMove(box, offerContainerLocalPos, 0.5f)
        .SetDelay(1.5f)
        .SetEase(engine::Ease::OutBack)
        .SetTarget(&box);
}

// Plays the spawn and selection of the cards with input switched off. Selections of all but the
// last card run side by side, and the last one is awaited, so input returns when that one has
// finished. An empty last slot leaves nothing to wait for, and input returns at once.
engine::Routine ChestChoicePanel::Animate(engine::Ref<ChestChoicePanel> self) {
    if (!self) co_return;
    self->animating_ = true;
    Utils::SetInputState(false);
    // The cards' routines run on the panel: the cards' container shows only when the fade starts.
    const auto cards = self->activeComponents;
    for (size_t i = 0; i < cards.size(); ++i)
        if (cards[i]) self->StartCoroutine(ChestChoiceComponent::AnimateSpawn(cards[i], static_cast<int>(i)));
    co_await engine::Wait::Seconds(0.2f);
    AudioController::TryPlay2D("slot_spin", true);
    co_await engine::Wait::Seconds(0.6f);
    for (size_t i = 0; i < cards.size(); ++i) {
        if (!cards[i]) continue;
        if (i + 1 == cards.size())
            co_await ChestChoiceComponent::AnimateSelection(cards[i], static_cast<int>(i));
        else
            self->StartCoroutine(ChestChoiceComponent::AnimateSelection(cards[i], static_cast<int>(i)));
    }
    Utils::SetInputState(true);
    if (self) self->animating_ = false;
}

// Hands out the active row as one list; a single generic worker in it turns off doubling for the
// whole list. The paid flag tells whether gems were spent.
void ChestChoicePanel::Grant(bool paid) {
    // A video that ends after the panel closed grants nothing.
    if (!IsOpen()) return;
    std::vector<RewardMap> rewards;
    bool canDouble = true;
    for (const auto& card : activeComponents) {
        if (!card) continue;
        rewards.push_back(card->Reward.ChoiceReward);
        if (RewardController::IsGenericWorker(card->Reward.ChoiceReward.id)) canDouble = false;
    }
    minigame_takes::Grant(rewards, canDouble, true, {}, paid);
    AdsUtils::ConsumeVIPFreeRV(AdsUtils::VIPGroupChest);
    Close();
}

void ChestChoicePanel::TakeAll() { Grant(false); }

// Exists because GemsThen takes a member function without arguments, so the paid flag has to be
// fixed here.
void ChestChoicePanel::TakeAllPaid() { Grant(true); }

void ChestChoicePanel::TakeAllRV() { minigame_takes::VideoThen(this, "chest_choice", &ChestChoicePanel::TakeAll); }

void ChestChoicePanel::TakeAllHC() {
    // Charges the sum worked out when the panel opened, the same one the button's label shows.
    if (IsOpen()) minigame_takes::GemsThen(this, takeAllPrice, "ChoiceChestTakeAll", &ChestChoicePanel::TakeAllPaid);
}

void ChestChoicePanel::OnOfferPurchase() {
    // Buying needs both a ready store and a connection; if either is missing, the player gets an
    // error dialog instead.
    if (IAPManager::IAPInitialized() && InternetConnectivityCheck::IsAvailableNow()) {
        engine::Ref<ChestChoicePanel> self(this);
        IAPManager::Purchase(IapId, [self](bool purchased, int quantity) {
            if (self) self->OnPurchaseResult(purchased, quantity);
        });
        return;
    }
    if (ConfirmationPanel* dialog = ConfirmationPanel::Instance()) {
        const DataLoader& data = DataLoader::Instance();
        dialog->Show(data.GetLocalized("UI.Confirm.ErrorTitle"), data.GetLocalized("UI.Confirm.ErrorConnect"), nullptr);
    }
}

void ChestChoicePanel::OnPurchaseResult(bool purchased, int quantity) {
    if (purchased) {
        showHCTopUpOffer = false;
        if (OfferContainer) OfferContainer->gameObject()->SetActive(false);
        const StoreData* row = DataLoader::Instance().GetStoreData(IapId);
        // Two packs of 100 give 200 gems; without a store row the amount is 0.
        const int32_t amount = quantity * (row != nullptr ? row->rewardAmount : 0);
        // The paid form: the bought gems are on the device before the reward panel shows.
        RewardPanelController::RewardPaid({RewardMap(std::string(game::GameConfig::HCItemId), amount)}, false, nullptr, 0,
                                          false, "default");
        platform::Services::Haptics().Tap(platform::HapticStrength::Heavy);
    }
    // Runs after a failed purchase as well as a successful one.
    PlayerData::Save();
}

STONECLAW_COMPONENT(ChestChoicePanel, FIELD(PanelHideBanner), FIELD(AnimationTime), FIELD(DisplayDelayTime),
                    FIELD(Container), FIELD(Components), FIELD(GoldenComponents), FIELD(TakeAllFreeButton),
                    FIELD(TakeAllRVButton), FIELD(TakeAllHCButton), FIELD(TakeAllHCLabel), FIELD(RewardController),
                    FIELD(IapId), FIELD(OfferContainer), FIELD(OfferAmount), FIELD(OfferPrice), FIELD(OfferButton));

} // namespace game
