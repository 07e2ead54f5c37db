/*
 * Draws the battle pass as a ladder of levels with a free and a premium reward each, lets the
 * player collect them, and sells the premium track on a second screen. Level, points, purchase and
 * collected marks live in BattlePassController; rows and header only mirror them and must be
 * refreshed after a change. The ladder builds its rows when it has none, highest level first, and
 * the scrolling relies on that order. Collecting marks the reward, grants it, then redraws the row
 * and scrolls; buying marks the track, closes the premium screen and refreshes the ladder.
 */
#include "screens/offers/BattlePassScreens.h"

#include <algorithm>
#include <cfloat>

#include "camp/dinos/DinoInventoryController.h"
#include "core/StaticScriptable.h"
#include "core/config/GameConfig.h"
#include "core/data/DataLoader.h"
#include "core/net/InternetConnectivityCheck.h"
#include "core/util/ConversionUtils.h"
#include "economy/iap/IAPManager.h"
#include "economy/offers/BattlePassController.h"
#include "engine/object/Lifetime.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Prefabs.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/util/Debug.h"
#include "engine/util/Format.h"
#include "screens/rewards/RewardPanelController.h"
#include "ui/dialogs/ConfirmationPanel.h"
#include "ui/panels/DialogPanelController.h"
#include "world/stats/PlayerStatSingleton.h"

namespace game {
namespace {

// Null when there is no offers manager, and possibly when it has no such panel, so callers test
// the result each time.
BattlePassPanel* ThePanel() {
    SpecialOffersController* offers = SpecialOffersController::Instance();
    return offers != nullptr ? offers->GetPanel<BattlePassPanel>() : nullptr;
}

// Calls SetActive only on a real change, so refreshing all the rows does not switch objects that
// are already right. An unset reference is skipped.
void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object && object->activeSelf() != shown) object->SetActive(shown);
}

/// A dinosaur reward the player can still receive is drawn as a dinosaur.
bool ShowsAsDino(const std::string& id) {
    // A dinosaur not owned yet counts as receivable; an owned one only while it is still allowed
    // to drop. Other rewards are never drawn this way.
    if (!RewardController::IsDino(id)) return false;
    DinoDataInstance* owned = DinoInventoryController::Instance().Get(id);
    return owned == nullptr || owned->IsAllowedToDrop();
}

} // namespace

// Gives the reward as shown and as granted; only meat is changed. Its amount in the table is a
// factor on the player's meat multiplier, with a lower limit. With a multiplier of 20 and a limit
// of 100, an amount of 3 gives 60 and is raised to 100, while 30 gives 600. SetupTrack and Grant
// both go through here, so they follow the same rule.
RewardMap BattlePassShownReward(const RewardMap& reward) {
    if (reward.id != "meat") return reward;
    auto config = StaticScriptable<game::GameConfig>::Instance();
    const int32_t minMeat = config ? config->NoAdsMinMeat : 100;
    const int32_t m = PlayerStatSingleton::Instance().GetMeatMultiplier(2.0f);
    return {reward.id, std::max(minMeat, ConversionUtils::MRound(m * reward.amount, 10))};
}

// ---- one row ----

void BattlePassComponent::Setup(int32_t level, const game::RewardController* rewardController) {
    // Levels count from 0 in the code and from 1 on the label, so level 0 reads "1".
    level_ = level;
    if (const BattlePassLevel* row = DataLoader::Instance().GetBattlePassLevel(level)) data_ = *row;
    if (LevelLabel) LevelLabel->SetText(std::to_string(level + 1));
    // The containers are switched here first, because Dim later tells a dinosaur from an item by
    // which container is active.
    SetupTrack(data_.FreeReward, FreeDinoContainer.Get(), FreeRewardContainer.Get(), FreeDinoAmountLabel.Get(),
               "bone_0", shownFree_, rewardController);
    SetupTrack(data_.PremiumReward, PremiumDinoContainer.Get(), PremiumRewardContainer.Get(),
               PremiumDinoAmountLabel.Get(), "bone_1", shownPremium_, rewardController);
    if (CollectFreeButton) {
        // Setup may run again on the same row. Removing the listener first keeps one press from
        // collecting twice.
        CollectFreeButton->onClick.Remove(this, &BattlePassComponent::CollectFree);
        CollectFreeButton->onClick.Add(this, &BattlePassComponent::CollectFree);
    }
    if (CollectPremiumButton) {
        CollectPremiumButton->onClick.Remove(this, &BattlePassComponent::CollectPremium);
        CollectPremiumButton->onClick.Add(this, &BattlePassComponent::CollectPremium);
    }
    Refresh();
    Dim();
}

void BattlePassComponent::SetupTrack(const RewardMap& reward, engine::Transform* dinoContainer,
                                     engine::Transform* itemContainer, engine::Text* amountLabel,
                                     const char* replacement, std::string& shown,
                                     const game::RewardController* rewardController) {
    // Judged once on the table's reward id and then used for the container, the icon's parent and
    // the label, so the three cannot disagree. BattlePassShownReward keeps the id, so using the
    // raw reward here is fine.
    const bool dino = ShowsAsDino(reward.id);
    if (dinoContainer != nullptr) dinoContainer->gameObject()->SetActive(dino);
    if (itemContainer != nullptr) itemContainer->gameObject()->SetActive(!dino);
    // A dinosaur that can no longer drop is recorded as its replacement, "bone_0" on the free
    // track and "bone_1" on the premium one; anything else keeps its own id.
    shown = RewardController::IsDino(reward.id) && !dino ? replacement : reward.id;
    const RewardMap display = BattlePassShownReward(reward);
    engine::Transform* parent = dino ? dinoContainer : itemContainer;
    if (rewardController != nullptr && parent != nullptr) {
        RewardPayload payload;
        payload.minimised = true;
        // Tells the icon builder the same replacement id that was recorded in shown.
        payload.replace_max_gacha = replacement;
        rewardController->BuildRewardList(std::vector<RewardMap>{display}, parent, false, {}, payload);
    }
    if (dino && amountLabel != nullptr) {
        amountLabel->SetText("x" + std::to_string(reward.amount));
        // Done after the icon is built, so the label ends up behind it in sibling order, which in
        // a UI tree normally means drawn on top.
        amountLabel->transform()->SetAsLastSibling();
    }
}

// Sets the bar and the state objects from the controller, and changes neither icons nor dimming.
// With current level 3, rows 0 to 2 are completed and full, row 3 shows its share (40 of 100
// points gives 0.4), and higher rows are empty.
void BattlePassComponent::Refresh() {
    const BattlePassController& pass = BattlePassController::Instance();
    const int32_t c = pass.CurrentLevel();
    const bool completed = level_ < c;
    if (Progress) {
        float value = 0.0f;
        // The check for positive points keeps a row without a points value from dividing by zero;
        // its bar stays at 0 until the level is passed.
        if (completed) value = 1.0f;
        else if (level_ == c && data_.Points > 0)
            value = static_cast<float>(pass.CurrentPoints()) / static_cast<float>(data_.Points);
        Progress->SetValue(value);
    }
    const bool premium = pass.IsPurchased();
    // The premium lock stays until the level is completed and the track is bought, whereas the
    // free lock needs only the level. That is why buying late can make several rows claimable at
    // once.
    Show(PremiumLockContainer, !(completed && premium));
    Show(PremiumClaimableState, completed && premium && !pass.IsCollectedPremium(level_));
    Show(PremiumClaimedState, pass.IsCollectedPremium(level_));
    Show(FreeLockContainer, !completed);
    Show(FreeClaimableState, completed && !pass.IsCollectedFree(level_));
    Show(FreeClaimedState, pass.IsCollectedFree(level_));
}

// Fades a collected reward to half strength and hides the dinosaur count with it. It depends on
// the containers SetupTrack switched, so it must run after that.
void BattlePassComponent::Dim() {
    const BattlePassController& pass = BattlePassController::Instance();
    const auto dim = [](engine::Transform* dinoContainer, engine::Transform* itemContainer, engine::Text* amount,
                        bool collected) {
        const float alpha = collected ? 0.5f : 1.0f;
        const bool dino = dinoContainer != nullptr && dinoContainer->gameObject()->activeSelf();
        engine::Transform* container = dino ? dinoContainer : itemContainer;
        if (dino && amount != nullptr) amount->gameObject()->SetActive(!collected);
        if (container == nullptr) return;
        // Only the first image found under the container is tinted, and its colour is set to white
        // with the new alpha, replacing any earlier tint.
        if (auto* image = container->gameObject()->GetComponentInChildren<engine::Image>())
            image->SetColor(engine::Color(1, 1, 1, alpha));
    };
    dim(FreeDinoContainer.Get(), FreeRewardContainer.Get(), FreeDinoAmountLabel.Get(), pass.IsCollectedFree(level_));
    dim(PremiumDinoContainer.Get(), PremiumRewardContainer.Get(), PremiumDinoAmountLabel.Get(),
        pass.IsCollectedPremium(level_));
}

void BattlePassComponent::Grant(const RewardMap& reward) {
    RewardPayload payload;
    payload.replace_max_gacha = "bone_1";
    // Marked collected before the panel opens: the grant is kept as pending until the
    // player continues, so a kill in between shows it again instead of losing it.
    RewardPanelController::RewardPaid(std::vector<RewardMap>{BattlePassShownReward(reward)}, true, nullptr, 0.0f,
                                      true, "default", payload);
}

void BattlePassComponent::CollectFree() {
    // Taken before anything else because the grant opens other UI, and this row could be destroyed
    // meanwhile. After Grant the members may be used only if self still holds.
    engine::Ref<BattlePassComponent> self(this);
    // The controller decides whether the level can be collected and marks it in the same call. A
    // refusal, such as for a second press, returns before anything is granted.
    if (!BattlePassController::Instance().CollectFree(level_)) return;
    Grant(data_.FreeReward);
    if (!self) return;
    Refresh();
    Dim();
    // Scrolls on to the next row with something to claim, now that this one no longer counts.
    if (BattlePassPanel* panel = ThePanel()) panel->ResetScroll();
}

void BattlePassComponent::CollectPremium() {
    engine::Ref<BattlePassComponent> self(this);
    // Same order as the free track: mark, grant, check that the row survived, redraw. Keep the two
    // in step when changing either.
    if (!BattlePassController::Instance().CollectPremium(level_)) return;
    Grant(data_.PremiumReward);
    if (!self) return;
    Refresh();
    Dim();
    if (BattlePassPanel* panel = ThePanel()) panel->ResetScroll();
}

// ---- the ladder ----

void BattlePassPanel::AwakeSingleton() {
    SpecialOfferPanel::AwakeSingleton();
    if (PurchasePanelButton) {
        // Clears this panel's earlier listeners first, so waking again does not stack a second
        // one.
        PurchasePanelButton->onClick.Remove(this);
        PurchasePanelButton->onClick.Add(this, [] {
            if (BattlePassPremiumPanel* premium = BattlePassPremiumPanel::Instance()) premium->Display();
        });
    }
}

void BattlePassPanel::InitPack(game::SpecialOfferMap& map, RewardPurchaseCallback) {
    // The ladder sells nothing itself: the premium screen buys the track.
    map.SpecialOfferData = DataLoader::Instance().GetSpecialOfferData(map.SpecialOfferId);
    if (map.SpecialOfferData == nullptr)
        engine::Debug::LogError("BattlePassPanel: the offer \"" + map.SpecialOfferId +
                                "\" is not in the special offers sheet");
}

void BattlePassPanel::ResetOffer() { BattlePassController::Instance().Reset(); }

// Returns true when there is nothing left to collect, even if the manager or the offer data is
// absent and the end could not be reported.
bool BattlePassPanel::EndInsteadOfDisplay() {
    if (!BattlePassController::Instance().IsEverythingCollected()) return false;
    // Everything was collected (the last collect's end did not reach the offer): end it now
    // rather than open a ladder with nothing left on it.
    if (SpecialOffersController* offers = SpecialOffersController::Instance())
        if (SpecialOfferMap.SpecialOfferData != nullptr) offers->OnRewardSpecialOffer(this, *SpecialOfferMap.SpecialOfferData);
    return true;
}

void BattlePassPanel::DisplayInternal() {
    SpecialOfferPanel::DisplayInternal();
    // The number of levels comes from the data table, so adding a row there lengthens the ladder
    // without a change here.
    const int32_t count = static_cast<int32_t>(DataLoader::Instance().BattlePassData.size());
    if (components_.empty() && LayoutContainer) {
        // The template is looked up once for all the rows.
        std::string error;
        engine::GameObject* original = engine::Prefabs::Get(ComponentPrefab.id, &error);
        if (original == nullptr)
            engine::Debug::LogError("BattlePassPanel: the row template \"" + ComponentPrefab.id + "\" did not load: " + error);
        // Goes from the top level down, so the element at index i belongs to level count - 1 - i.
        // With 10 levels, index 0 is level 9 and index 9 is level 0.
        // GetOffsetOfFirstUnlockableUpgrade computes with this.
        for (int32_t level = count - 1; original != nullptr && level >= 0; --level) {
            engine::GameObject* row = engine::Instantiate(original, LayoutContainer.Get(), false);
            BattlePassComponent* component = row != nullptr ? row->GetComponent<BattlePassComponent>() : nullptr;
            if (component == nullptr) {
                engine::Debug::LogError("BattlePassPanel: the row template \"" + ComponentPrefab.id +
                                        "\" has no BattlePassComponent");
                // The useless copy is removed and the loop stopped, since the same template would
                // fail for the other levels too. With no rows stored, the next display tries
                // again.
                if (row != nullptr) engine::Destroy(row);
                break;
            }
            row->SetName("Level" + std::to_string(level));
            component->Setup(level, RewardController.Get());
            components_.emplace_back(component);
        }
    } else {
        // Rows that already exist keep their icons and listeners; only their state is brought up
        // to date.
        for (const auto& row : components_)
            if (row) row->Refresh();
    }
    RefreshHeader();
    if (PurchasePanelButton) PurchasePanelButton->gameObject()->SetActive(!BattlePassController::Instance().IsPurchased());
    // Comes after the rows are built or refreshed, because the scroll target depends on which rows
    // are claimable.
    ResetScroll();
    if (DialogPanelController* dialog = DialogPanelController::Instance()) dialog->PlayDialog(kDialogId);
}

void BattlePassPanel::RefreshHeader() {
    const BattlePassController& pass = BattlePassController::Instance();
    const int32_t n = static_cast<int32_t>(DataLoader::Instance().BattlePassData.size());
    const int32_t c = pass.CurrentLevel();
    const int32_t p = pass.CurrentPoints();
    // Once all levels are passed the current level equals n, and the clamp then reads the last
    // row. The inner max keeps the upper bound at 0 for an empty table, since std::clamp needs
    // bounds in order.
    const BattlePassLevel* row = DataLoader::Instance().GetBattlePassLevel(std::clamp(c, 0, std::max(0, n - 1)));
    const int32_t need = row != nullptr ? row->Points : 0;
    // With 30 levels, current level 4 reads "5", and a finished pass reads "30" rather than "31".
    if (LevelLabel) LevelLabel->SetText(std::to_string(std::min(c + 1, n)));
    if (ProgressLabel)
        ProgressLabel->SetText(c < n ? engine::Format("{0} / {1}", std::min(p, need), need)
                                     : DataLoader::Instance().GetLocalized("UI.Label.Max"));
    // With no points needed, or no row found, the bar is drawn full, which also avoids a division
    // by zero.
    if (Progress) Progress->SetValue(need > 0 ? static_cast<float>(p) / static_cast<float>(need) : 1.0f);
}

// Keeps the notification dot on the offer's HUD label in step with whether anything can be
// collected. It runs every frame, so it leaves early when the manager, the offer or the label is
// missing.
void BattlePassPanel::Update() {
    SpecialOffersController* offers = SpecialOffersController::HasInstance() ? SpecialOffersController::Instance() : nullptr;
    if (offers == nullptr) return;
    const BattlePassController& pass = BattlePassController::Instance();
    // What pass.IsOngoing() reads, without looking the manager up a second time.
    if (!offers->IsOfferActive(BattlePassController::kOfferId)) return;
    SpecialOfferHUDLabel* label = offers->GetHudLabel(BattlePassController::kOfferId);
    if (label == nullptr || !label->Notification) return;
    const bool dot = pass.IsAnythingCollectable();
    // Written only when it differs, so most frames make no change to the object.
    if (label->Notification->activeSelf() != dot) label->Notification->SetActive(dot);
}

// Expects the purchase to be recorded already: the rows and the button read it from the
// controller. The scroll position is left where the player had it.
void BattlePassPanel::RefreshContentAfterPurchase() {
    for (const auto& row : components_)
        if (row) row->Refresh();
    RefreshHeader();
    if (PurchasePanelButton) PurchasePanelButton->gameObject()->SetActive(!BattlePassController::Instance().IsPurchased());
}

void BattlePassPanel::ResetScroll() { StartCoroutine(ScrollRoutine(engine::Ref<BattlePassPanel>(this))); }

// ApplyScroll reads sizes and positions of rows that may have just been created, so two frames
// pass first to let the layout place them. The panel can go away in that time, hence the test.
engine::Routine BattlePassPanel::ScrollRoutine(engine::Ref<BattlePassPanel> self) {
    co_await engine::Wait::NextFrame();
    co_await engine::Wait::NextFrame();
    if (self) self->ApplyScroll();
}

void BattlePassPanel::ApplyScroll() {
    if (components_.empty() || !LayoutContainer) return;
    auto* content = LayoutContainer->gameObject()->GetComponent<engine::RectTransform>();
    engine::Transform* viewport = LayoutContainer->parent();
    auto* view = viewport != nullptr ? viewport->gameObject()->GetComponent<engine::RectTransform>() : nullptr;
    if (content == nullptr) return;
    const float hc = content->rect().height;
    const float hv = view != nullptr ? view->rect().height : 0.0f;
    // The offset is capped at the part of the content that does not fit. With content 3000 high in
    // a view of 1000, an offset of 2500 is cut to 2000 and y becomes -2000, while 400 gives -400.
    // The minus sign moves the content down to reveal higher rows.
    content->SetAnchoredPosition({content->anchoredPosition().x, -std::min(GetOffsetOfFirstUnlockableUpgrade(), hc - hv)});
}

// Finds how far to scroll so that the lowest claimable row comes into view, or the current level's
// row if there is none. The result is measured from the lowest row, less one row height: with rows
// 100 high, low at -950 and the target at -650, it is 200.
float BattlePassPanel::GetOffsetOfFirstUnlockableUpgrade() const {
    float low = FLT_MAX;
    float target = FLT_MAX;
    for (const auto& row : components_) {
        if (!row) continue;
        auto* rect = row->gameObject()->GetComponent<engine::RectTransform>();
        const float y = rect != nullptr ? rect->anchoredPosition().y : 0.0f;
        low = std::min(low, y);
        // Both branches keep the smallest y, so a row counts once whichever of its tracks is
        // claimable. It reads the state objects, so Refresh must have run before.
        if (row->PremiumClaimableState && row->PremiumClaimableState->activeSelf()) target = std::min(target, y);
        else if (row->FreeClaimableState && row->FreeClaimableState->activeSelf() && y < target) target = y;
    }
    if (components_.empty() || !components_.front()) return 0.0f;
    const int32_t count = static_cast<int32_t>(components_.size());
    // No claimable row was found, as target still has its huge starting value.
    if (target > 1.7014117e38f) {
        const int32_t index =
            std::clamp(count - 1 - BattlePassController::Instance().CurrentLevel(), 0, count - 1);
        const auto& current = components_[static_cast<size_t>(index)];
        auto* rect = current ? current->gameObject()->GetComponent<engine::RectTransform>() : nullptr;
        target = rect != nullptr ? rect->anchoredPosition().y : 0.0f;
    }
    auto* first = components_.front()->gameObject()->GetComponent<engine::RectTransform>();
    return target - low - (first != nullptr ? first->rect().height : 0.0f);
}

void BattlePassPanel::CloseInternal() {
    SpecialOfferPanel::CloseInternal();
    // While the pass runs the rows are kept for the next display. After it ends they are dropped,
    // so a later pass builds its ladder afresh.
    if (!BattlePassController::Instance().IsOngoing()) DestroyRows();
}

void BattlePassPanel::DestroyRows() {
    for (const auto& row : components_)
        if (row) {
            // Hidden first, so the row is out of sight whenever the destruction itself takes
            // place.
            row->gameObject()->SetActive(false);
            engine::Destroy(row->gameObject());
        }
    // DisplayInternal builds rows only when this list is empty, so it must be cleared along with
    // the objects.
    components_.clear();
}

// ---- the premium screen ----

void BattlePassPremiumPanel::AwakeSingleton() {
    GamePanelController::AwakeSingleton();
    if (CloseButton) {
        CloseButton->onClick.Remove(this);
        CloseButton->onClick.Add(this, [this] { Close(); });
    }
    if (PurchaseButton) {
        // As in the rows, the remove before the add keeps one press from placing two orders.
        PurchaseButton->onClick.Remove(this, &BattlePassPremiumPanel::Purchase);
        PurchaseButton->onClick.Add(this, &BattlePassPremiumPanel::Purchase);
    }
    // A premium order paid after its caller went (late approval, restore, a kill) still
    // gives the track.
    IAPManager::SetDeliveryHandler(BattlePassController::kOfferId, [](const std::string&, int quantity,
                                                                     const std::string&) {
        // OnPurchase is static and looks the panels up itself, so the handler keeps working after
        // this panel is gone.
        OnPurchase(true, quantity);
        return true;
    });
}

void BattlePassPremiumPanel::DisplayInternal() {
    if (PriceText) PriceText->SetText(IAPManager::GetLocalizedPriceText(BattlePassController::kOfferId));
}

// Without a reachable store no order is started and the screen stays open. The callback captures
// nothing, so it does not matter if the panel closes before the answer.
void BattlePassPremiumPanel::Purchase() {
    if (!SpecialOfferPanel::StoreReachable()) return;
    IAPManager::Purchase(BattlePassController::kOfferId, [](bool ok, int quantity) { OnPurchase(ok, quantity); });
}

// Both the direct purchase and the late delivery end here. The quantity is ignored, since the
// track is either owned or not. A failed order changes nothing and leaves the screen open for
// another try.
void BattlePassPremiumPanel::OnPurchase(bool isSuccess, int32_t) {
    if (!isSuccess) return;
    // Must come before the refresh, which reads the purchased flag to open the premium rewards and
    // hide the purchase button.
    BattlePassController::Instance().Purchase();
    if (BattlePassPremiumPanel* premium = BattlePassPremiumPanel::Instance()) premium->Close();
    if (BattlePassPanel* panel = ThePanel()) panel->RefreshContentAfterPurchase();
}

// Values worked out in Setup, such as the level, its data and the shown ids, are not listed; a row
// is unusable until Setup has run.
STONECLAW_COMPONENT(BattlePassComponent, FIELD(LevelLabel), FIELD(Progress), FIELD(PremiumLockContainer),
                    FIELD(PremiumClaimableState), FIELD(PremiumClaimedState), FIELD(PremiumRewardContainer),
                    FIELD(PremiumDinoContainer), FIELD(PremiumDinoAmountLabel), FIELD(CollectPremiumButton),
                    FIELD(FreeLockContainer), FIELD(FreeClaimableState), FIELD(FreeClaimedState),
                    FIELD(FreeRewardContainer), FIELD(FreeDinoContainer), FIELD(FreeDinoAmountLabel),
                    FIELD(CollectFreeButton));
// Names SpecialOfferPanel as its base, matching the overrides above that call it first. The row
// list is built at run time and is not a registered field.
STONECLAW_COMPONENT_BASE(BattlePassPanel, SpecialOfferPanel, FIELD(ComponentPrefab), FIELD(LayoutContainer),
                         FIELD(Progress), FIELD(LevelLabel), FIELD(ProgressLabel), FIELD(PurchasePanelButton));
STONECLAW_COMPONENT(BattlePassPremiumPanel, FIELD(PanelHideBanner), FIELD(AnimationTime), FIELD(DisplayDelayTime),
                    FIELD(Container), FIELD(PurchaseButton), FIELD(CloseButton), FIELD(PriceText));

} // namespace game
