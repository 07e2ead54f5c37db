/*
 * Runs the detail screen of one owned dinosaur, with its 3D model, stage track, egg progress,
 * growth timer and the actions to grow, skip, mount or upgrade it. Display with an id chooses the
 * row; Refresh then sets the containers from the inventory's instance, and the growth actions
 * change the inventory before they redraw. A collected or bought growth plays a chain of tweens
 * with input locked, which may end in an offer to buy the last stage. A store approval can also
 * arrive when no panel waits for it, and then only the grant runs.
 */
#include "screens/dinos/DinoPanelController.h"

#include "camp/dinos/DinoInventoryController.h"
#include "core/config/ConfigAssets.h"
#include "core/data/DataLoader.h"
#include "core/data/GameUtils.h"
#include "core/session/PlayerData.h"
#include "core/util/ConversionUtils.h"
#include "core/util/Utils.h"
#include "economy/ads/AdsUtils.h"
#include "economy/iap/IAPManager.h"
#include "engine/anim/Animator.h"
#include "engine/loop/Routine.h"
#include "engine/math/Mathf.h"
#include "engine/object/LayerMask.h"
#include "engine/render/Camera.h"
#include "engine/object/Lifetime.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Prefabs.h"
#include "engine/tween/Tweens.h"
#include "fx/audio/AudioController.h"
#include "fx/render/Dino3DCameraRenderSize.h"
#include "modes/squad/PlayerSquadController.h"
#include "screens/squad/DinoSquadPanel.h"
#include "platform/Platform.h"
#include "screens/dinos/DinoListPanelController.h"
#include "screens/dinos/DinoUpgrades.h"
#include "screens/store/StorePanelController.h"
#include "ui/hud/NavBarController.h"
#include "ui/widgets/PayToAct.h"
#include "world/config/WorldConfig.h"
#include "world/dinos/DinoController.h"
#include "world/enemies/EnemyGroupEggDropper.h"
#include "world/inventory/InventoryController.h"
#include "world/player/PlayerMountSwapper.h"

namespace game {
namespace {

void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object && object->activeSelf() != shown) object->SetActive(shown);
}

void Show(const engine::Ref<engine::Button>& button, bool shown) {
    if (button && button->gameObject()->activeSelf() != shown) button->gameObject()->SetActive(shown);
}

// A button the scene leaves unset is skipped, so a layout may omit controls.
void Wire(const engine::Ref<engine::Button>& button, DinoPanelController* panel, void (DinoPanelController::*handler)()) {
    if (button) button->onClick.Add(panel, handler);
}

/// The paid adult growth of an owned dinosaur: its eggs go, it stands at its last stage.
bool GrantAdultGrowth(const std::string& dinoId) {
    DinoInventoryController& inventory = DinoInventoryController::Instance();
    DinoDataInstance* dino = inventory.Get(dinoId);
    if (dino == nullptr) return false;
    // The eggs are cleared ahead of the grant, so the dinosaur already holds none when GrantAdult
    // works on it.
    dino->stacks = 0;
    return inventory.GrantAdult(dinoId);
}

/// An approval that arrives after the panel stopped waiting (or after a restart) grows the
/// dinosaur saved with its order.
bool DeliverAdultGrowth(const std::string& productId, int quantity, const std::string& dinoId) {
    (void)productId;
    (void)quantity;
    // Product and quantity play no part: the id that came with the order decides which dinosaur
    // grows.
    return GrantAdultGrowth(dinoId);
}

} // namespace

// Spreads the stages evenly over the bars of the scene and lights the inner bar of the current
// one. With 4 stages and 7 inner bars, stage x lands on x / 3 * 6, so bars 0, 2, 4 and 6 show and
// stage 1 lights inner bar 2. With more stages than bars, some stages share a bar.
void ShowStageTrack(const std::vector<engine::Ref<engine::GameObject>>& bars,
                    const std::vector<engine::Ref<engine::GameObject>>& innerBars, int stageCount, int stage) {
    const int m = static_cast<int>(innerBars.size());
    for (size_t k = 0; k < bars.size(); ++k) {
        // Bars are switched off first, because an earlier dinosaur with another stage count may
        // have left different ones on.
        Show(bars[k], false);
        if (k < innerBars.size()) Show(innerBars[k], false);
    }
    // A single stage would make the divisor below zero, so the track stays hidden.
    if (stageCount < 2 || m == 0) return;
    const auto position = [&](int x) {
        return engine::Mathf::RoundToInt(static_cast<float>(x) / static_cast<float>(stageCount - 1) *
                                         static_cast<float>(m - 1));
    };
    for (int i = 0; i < stageCount; ++i) {
        const int p = position(i);
        // Positions are scaled by the number of inner bars, so the outer list needs a range check
        // of its own in case it is shorter.
        if (p >= 0 && p < static_cast<int>(bars.size())) Show(bars[static_cast<size_t>(p)], true);
    }
    const int p = position(stage);
    if (p >= 0 && p < m) Show(innerBars[static_cast<size_t>(p)], true);
}

// The instance is looked up at each use and not stored, so a change in the inventory leaves no
// stale pointer here. Null means that no row is chosen or that the dinosaur is not owned.
DinoDataInstance* DinoPanelController::Instance_() const {
    return dinoData_ != nullptr ? DinoInventoryController::Instance().Get(dinoData_->id) : nullptr;
}

void DinoPanelController::InitPanel() {
    if (CloseButton) CloseButton->onClick.Add(this, [this] { Close(); });
    Wire(MoreEggsButton, this, &DinoPanelController::GoToStore);
    Wire(MoreDinosButton, this, &DinoPanelController::GoToStore);
    Wire(GrowStartButton, this, &DinoPanelController::GrowStart);
    Wire(GrowCompleteButton, this, &DinoPanelController::GrowEnd);
    Wire(MountButton, this, &DinoPanelController::Mount);
    // Both buttons share one handler; Mount reads perspectiveIndex_ to tell the rider's mount from
    // a squad slot.
    Wire(AddToSquadButton, this, &DinoPanelController::Mount);
    Wire(SkipRVButton, this, &DinoPanelController::SkipRV);
    Wire(SkipHCButton, this, &DinoPanelController::SkipHC);
    Wire(UpgradeButton, this, &DinoPanelController::OpenUpgradePanel);
    Wire(TryHighlightDinoButton, this, &DinoPanelController::TryHighlightDino);
    Wire(IapProgressButton, this, &DinoPanelController::OnIapGrowth);
    Wire(IapDeclineButton, this, &DinoPanelController::OnIapDecline);
    layer_ = engine::LayerMask::NameToLayer("RenderTexture");
    // The handlers are set when the panel is initialised and not at purchase time, so an approval
    // left over from an earlier session finds one too.
    for (const auto& entry : DataLoader::Instance().DinoData)
        if (!entry.value.adultGrowthIap.empty())
            IAPManager::SetDeliveryHandler(entry.value.adultGrowthIap, &DeliverAdultGrowth);
}

// Opens only for a kind that has a row and is owned; for others the panel stays as it is.
void DinoPanelController::Display(int perspectiveIndex, const std::string& dinoId) {
    const DinoData* data = DataLoader::Instance().GetDinoData(dinoId);
    if (data == nullptr || !DinoInventoryController::Instance().Has(dinoId)) return;
    // Refresh builds a model only when render_ is empty. Closing first destroys the old one;
    // without it the new dinosaur would appear with the previous one's body.
    if (IsOpen()) Close();
    perspectiveIndex_ = perspectiveIndex;
    dinoData_ = data;
    DinoInventoryController::Instance().UnmarkNew(dinoId);
    Display();
}

void DinoPanelController::DisplayInternal() {
    Refresh();
    RefreshStats();
}

void DinoPanelController::RefreshStats() {
    if (DinoStatLayout && dinoData_ != nullptr) DinoStatLayout->DisplayDinoStats(dinoData_->id);
}

// Can be called at any time and as often as needed: it reads the state afresh, and without an
// owned dinosaur it leaves the screen untouched.
void DinoPanelController::Refresh() {
    DinoDataInstance* dino = Instance_();
    if (dinoData_ == nullptr || dino == nullptr) return;
    const int stageCount = static_cast<int>(dinoData_->stages.size());
    // The rig is built once per opening and reused, since a growth changes only the stage set on
    // it. It stands at (1000, 1000, 0), far from the origin.
    if (!render_ && RenderPrefab) {
        render_ = engine::Prefabs::Instantiate(RenderPrefab.id, engine::Vector3(1000, 1000, 0),
                                               engine::Quaternion::identity());
        // A prefab name that the config does not know leaves the rig without a model and visual_
        // null, which is why the uses of visual_ test it.
        const std::string* prefab = render_ ? PrefabConfig::FindPrefab(dinoData_->prefab) : nullptr;
        if (prefab != nullptr) {
            if (engine::GameObject* model = engine::Prefabs::Instantiate(*prefab, render_->transform())) {
                visual_ = model->GetComponentInChildren<DinoController>();
                model->SetLayerRecursively(layer_);
                if (auto* size = model->GetComponent<Dino3DCameraRenderSize>())
                    if (auto* camera = render_->GetComponentInChildren<engine::Camera>()) size->OffsetCamera(*camera, 1.0f);
            }
        }
    }
    if (visual_) visual_->SetStage(dino->stage, stageCount, true);
    ShowStageTrack(StageBars, StageInnerProgressBars, stageCount, dino->stage);

    const RarityInfo& rarity = WorldConfig()->GetRarityInfo(dinoData_->rarity);
    if (DinoName) DinoName->SetText(DataLoader::Instance().GetLocalized(dinoData_->name()));
    if (RarityBacking) RarityBacking->SetColor(rarity.BackingColor);
    if (DinoRarity) DinoRarity->SetText(GameUtils::GetRarityText(dinoData_->rarity));
    if (DinoPower) DinoPower->SetText(std::to_string(dino->GetPower()));
    for (const auto& icon : EggIconsToReplace)
        if (icon) icon->sprite = rarity.EggSprite;

    // The previous countdown ends before the state is judged again; only the branch for a running
    // growth starts another.
    StopTicking();
    const bool last = dino->IsMaxStage();
    const bool started = dino->IsGrowingStarted();
    const bool done = dino->IsGrowingComplete();
    const DinoStageData* stageData = dinoData_->GetStage(dino->stage);
    const int32_t cost = stageData != nullptr ? stageData->stackCost : 0;
    const bool enough = dino->stacks >= cost;
    // Below the last stage exactly one of the next four containers shows. With a cost of 10, 8
    // eggs show the progress and 10 the start button; once started, the timer shows until the
    // growth is done, then its complete form. At the last stage all four are hidden.
    Show(ProgressContainer, !last && !started && !enough);
    Show(ProgressCompleteContainer, !last && !started && enough);
    Show(TimerContainer, !last && started && !done);
    Show(TimerCompleteContainer, !last && started && done);
    Show(MaxStageContainer, last);
    Show(HideWhenMaxStage, !last);
    if (last && visual_)
        if (auto* animator = visual_->gameObject()->GetComponentInChildren<engine::Animator>())
            animator->SetBool("Prancing", true);

    const std::string progress = std::to_string(dino->stacks) + " / " + std::to_string(cost);
    if (!last && !started && !enough) {
        if (GrowthProgressLabel) GrowthProgressLabel->SetText(progress);
        if (GrowthStacksProgress)
            GrowthStacksProgress->SetValue(cost > 0 ? static_cast<float>(dino->stacks) / static_cast<float>(cost) : 1.0f);
    } else if (!last && !started) {
        if (GrowthProgressCompleteLabel) GrowthProgressCompleteLabel->SetText(progress);
        Show(GrowStartButton, true);
    } else if (!last && !done) {
        // Only a started growth gets here, because the branches above took the cases that have not
        // started. Tick fills the timer's texts and skip buttons.
        ticking_ = StartCoroutine(Tick());
    } else if (last) {
        RefreshMaxStateContainer();
    }
    // The answer depends on the egg sources and not on the growth, so it is asked in every state.
    Show(TryHighlightDinoButton, EnemyGroupEggDropper::CanHighlightEggDropper(dinoData_->id, true));
}

// Relies on Refresh having found the dinosaur, and so uses the row and the instance without a
// check. The role the panel was opened for decides the comparison: the current mount for
// PlayerPerspective, otherwise the squad member in the slot perspectiveIndex_. If this dinosaur
// already holds that role, both buttons give way to the equipped mark.
void DinoPanelController::RefreshMaxStateContainer() {
    DinoDataInstance* dino = Instance_();
    const bool mount = perspectiveIndex_ == PlayerPerspective;
    const std::string holder = mount ? PlayerMountSwapper::Instance().CurrentMount()
                                     : PlayerSquadController::Instance().GetSquadMember(perspectiveIndex_);
    const bool chosen = holder == dinoData_->id;
    Show(MountButton, mount && !chosen);
    Show(AddToSquadButton, !mount && !chosen);
    Show(EquippedContainer, chosen);
    Show(FullyUpgradedContainer, dino->IsFullyUpgraded());
    Show(NotFullyUpgradedContainer, !dino->IsFullyUpgraded());
    if (EggCounter) EggCounter->SetText(std::to_string(dino->stacks));
    Show(UpgradeNotification, GameUtils::CanSpendStacksOnUpgrades(dino, dinoData_));
}

// Updates the timer twice a second and looks the instance up on each pass, as it may change during
// the wait. With a stage of 600 seconds and 150 left, the bar reads 1 - 150 / 600 = 0.75.
engine::Routine DinoPanelController::Tick() {
    while (true) {
        DinoDataInstance* dino = Instance_();
        if (dino == nullptr) co_return;
        const float remaining = static_cast<float>(dino->GetRemainingDuration());
        const DinoStageData* stage = dinoData_->GetStage(dino->stage);
        const float duration = stage != nullptr && stage->duration > 0 ? static_cast<float>(stage->duration) : 1.0f;
        if (TimerProgress) TimerProgress->SetValue(1.0f - remaining / duration);
        if (TimerCountdownLabel) TimerCountdownLabel->SetText(ConversionUtils::ToDynamicTimer(remaining));
        // A short rest can be skipped with a video, a longer one with gems, and the two buttons
        // are never shown together. If the limit were 300 seconds, 299 would offer the video and
        // 300 the gems. With the VIP no-ads state active, gems are offered down to the end.
        const bool video = remaining < (GameConfig ? *GameConfig : GameConfig::Current()).ConstructionRVSkipSeconds && !AdsUtils::IsVIPNoAdsActive();
        Show(SkipRVButton, video);
        Show(SkipHCButton, !video);
        if (!video && SkipHCLabel) SkipHCLabel->SetText(std::to_string(GetSkipCost(remaining)));
        if (remaining < 0) {
            // The handle is emptied before Refresh, whose StopTicking would otherwise stop the
            // coroutine that is making the call.
            ticking_ = {};
            Refresh();
            co_return;
        }
        co_await engine::Wait::Seconds(0.5f);
    }
}

void DinoPanelController::StopTicking() {
    if (ticking_) StopCoroutine(ticking_);
    ticking_ = {};
}

// The label and the charge share this formula. The panel's own config is used when it is set, the
// current one otherwise.
int DinoPanelController::GetSkipCost(float remainingTime) const {
    return (GameConfig ? *GameConfig : GameConfig::Current()).GetHCSkipCost(remainingTime);
}

// Both skips ask this before they take payment, because the buttons can be up to one tick behind
// the real state.
bool DinoPanelController::GrowthRunning() const {
    const DinoDataInstance* dino = Instance_();
    return dino != nullptr && !dino->IsMaxStage() && dino->IsGrowingStarted() && !dino->IsGrowingComplete();
}

void DinoPanelController::SkipRV() {
    // The timer may have run out since the last tick: nothing left to pay for.
    if (!GrowthRunning()) {
        Refresh();
        return;
    }
    // The video ends long after this call returns, so the callback holds a Ref and does nothing if
    // the panel has been destroyed.
    engine::Ref<DinoPanelController> self(this);
    pay_to_act::Video("dino_growth", [self] {
        if (self) self->SpeedUp();
    });
}

void DinoPanelController::SkipHC() {
    DinoDataInstance* dino = Instance_();
    if (!GrowthRunning()) {
        Refresh();
        return;
    }
    // GrowthRunning has just found the instance, so it is not null here. The price comes from the
    // time left at the tap and can differ from the label, which was written at the last tick.
    const int price = GetSkipCost(static_cast<float>(dino->GetRemainingDuration()));
    // Short gems lead to the store's gem packs before any payment is tried.
    if (!InventoryController::Instance().HasAmount(GameConfig::HCItemId, price)) {
        GoToStoreScrollToGems();
        return;
    }
    engine::Ref<DinoPanelController> self(this);
    pay_to_act::Gems(price, "DinoSkipWait", [self] {
        if (self) self->SpeedUp();
    });
}

// Closing keeps dinoData_, so the speed-up is applied even if the panel closed in the meantime;
// only the redraw needs it open.
void DinoPanelController::SpeedUp() {
    if (dinoData_ == nullptr) return;
    DinoInventoryController::Instance().SpeedUp(dinoData_->id);
    if (IsOpen()) Refresh();
}

void DinoPanelController::GrowStart() {
    if (dinoData_ != nullptr && DinoInventoryController::Instance().StartGrowth(dinoData_->id)) Refresh();
}

void DinoPanelController::GrowEnd() {
    // The stage has already risen in the inventory when the animation starts. The model keeps its
    // old look through the spin, until the Refresh at its end sets the new stage.
    if (dinoData_ != nullptr && DinoInventoryController::Instance().GrowUp(dinoData_->id)) AnimateGrowth();
}

void DinoPanelController::AnimateGrowth() {
    // The matching unlock lies at the far end of the chain, in EndGrowthAnimation, or in the
    // callbacks that find the panel gone.
    Utils::SetInputState(false);
    AudioController::TryPlay2D("success", true);
    platform::Services::Haptics().Tap(platform::HapticStrength::Medium);
    Show(PanelInfo, false);
    Show(IapProgress, false);
    Show(GrowthAnimationContainer, true);
    engine::Ref<DinoPanelController> self(this);
    // The value drives 1440 degrees, four full turns, so the model ends facing the way it began.
    // InExpo keeps the turning slow at first: halfway through the 5 seconds the value is about
    // 0.03, some 45 degrees.
    engine::Tweens::Value(0.0f, 1.0f, 5.0f,
                          [self](float value) {
                              if (self && self->visual_)
                                  self->visual_->transform()->SetLocalRotation(
                                      engine::Quaternion::Euler(0.0f, 1440.0f * value, 0.0f));
                          })
        .SetEase(engine::Ease::InExpo)
        .SetTarget(gameObject())
        .OnComplete([self] {
            // With the panel destroyed nothing later in the chain would run, so input has to be
            // released here.
            if (!self) {
                Utils::SetInputState(true);
                return;
            }
            AudioController::TryPlay2D("trumpet", true);
            platform::Services::Haptics().Tap(platform::HapticStrength::Heavy);
            // The new stage appears at the moment the spin stops, and the attack follows 0.75
            // seconds later.
            self->Refresh();
            engine::Tweens::DelayedCall(0.75f, [self] {
                if (self) self->EndGrowthAnimation();
                else Utils::SetInputState(true);
            }).SetTarget(self->gameObject());
        });
}

void DinoPanelController::EndGrowthAnimation() {
    if (visual_)
        if (auto* animator = visual_->gameObject()->GetComponentInChildren<engine::Animator>())
            animator->SetTrigger("Attack");
    AudioController::TryPlay2D("dino_death", true);
    platform::Services::Haptics().Tap(platform::HapticStrength::Medium);
    Show(GrowthAnimationContainer, false);
    const DinoDataInstance* dino = Instance_();
    // The offer comes only when one growth is left before the last stage. Stages count from 0, so
    // with 4 stages the test 4 == stage + 2 holds at stage 2, and stage 3 is the last. The null
    // test on dino also covers dinoData_, because Instance_ returns null without a row.
    const bool offer = dino != nullptr && !dinoData_->adultGrowthIap.empty() &&
                       static_cast<int>(dinoData_->stages.size()) == dino->stage + 2 && IAPManager::IAPInitialized() &&
                       !dino->IsMaxStageUpgradable();
    if (!offer) {
        Utils::SetInputState(true);
        Show(PanelInfo, true);
        return;
    }
    engine::Ref<DinoPanelController> self(this);
    // Input stays locked for one more second while the attack plays, and the offer appears after
    // it.
    engine::Tweens::DelayedCall(1.0f, [self] {
        Utils::SetInputState(true);
        if (!self) return;
        // AnimateGrowth hid PanelInfo, so one of the two views has to come back; without an offer
        // object in the scene it is the info view.
        if (self->IapProgress) {
            Show(self->IapProgress, true);
            self->RefreshIapProgress();
        } else {
            Show(self->PanelInfo, true);
        }
    }).SetTarget(gameObject());
}

void DinoPanelController::RefreshIapProgress() {
    const DinoDataInstance* dino = Instance_();
    if (dino == nullptr) return;
    ShowStageTrack(IapStageBars, IapStageInnerProgressBars, static_cast<int>(dinoData_->stages.size()), dino->stage);
    if (IapPriceText) IapPriceText->SetText(IAPManager::GetLocalizedPriceText(dinoData_->adultGrowthIap));
}

// The stage is tested again at the tap, since the dinosaur may have moved on after the offer was
// drawn.
void DinoPanelController::OnIapGrowth() {
    const DinoDataInstance* dino = Instance_();
    if (dino == nullptr || dinoData_->adultGrowthIap.empty() ||
        static_cast<int>(dinoData_->stages.size()) != dino->stage + 2)
        return;
    BuyAdultGrowth();
}

void DinoPanelController::BuyAdultGrowth() {
    engine::Ref<DinoPanelController> self(this);
    // The id is copied because the panel may show another dinosaur, or be gone, when the store
    // answers. It is also handed to Purchase, to be saved with the order for DeliverAdultGrowth.
    const std::string dinoId = dinoData_->id;
    IAPManager::Purchase(dinoData_->adultGrowthIap, [self, dinoId](bool successful, int quantity) {
        // If the panel still has this dinosaur, its own handler grants and animates; otherwise a
        // successful purchase only grants. Either way just one of the two grants runs.
        if (self && self->dinoData_ != nullptr && self->dinoData_->id == dinoId) {
            self->OnIapGrowthPurchase(successful, quantity);
        } else if (successful) {
            GrantAdultGrowth(dinoId);
        }
    }, dinoId);
}

void DinoPanelController::OnIapGrowthPurchase(bool successful, int quantity) {
    (void)quantity;
    if (!successful || dinoData_ == nullptr) return;
    // The grant does not depend on the panel being open; only the animation does. A grant that
    // fails plays nothing.
    if (!GrantAdultGrowth(dinoData_->id)) return;
    if (IsOpen()) AnimateGrowth();
}

void DinoPanelController::OnIapDecline() {
    Show(IapProgress, false);
    Show(PanelInfo, true);
}

void DinoPanelController::Mount() {
    if (dinoData_ == nullptr) return;
    // The id and role are copied before Close, so the assignment below does not depend on the
    // state of a closed panel.
    const std::string id = dinoData_->id;
    const int perspective = perspectiveIndex_;
    Close();
    PlayerSquadController& squad = PlayerSquadController::Instance();
    // The slot the dinosaur holds now has to be read before the roles change. If A sits in slot 2
    // and becomes the mount in place of B, k is 2 and previous is B, so B ends up in slot 2. With
    // k at -1 the dinosaur had no slot and nothing is swapped back.
    int32_t k = -1;
    if (!squad.TryGetSquadMember(id, k)) k = -1;
    std::string previous;
    if (perspective == PlayerPerspective) {
        // Read before SetMount, which replaces the very value that the swap needs.
        previous = PlayerMountSwapper::Instance().CurrentMount();
        PlayerMountSwapper::Instance().SetMount(id, true);
        if (DinoListPanelController* list = DinoListPanelController::Instance()) list->Close();
    } else {
        previous = squad.GetSquadMember(perspective);
        squad.ChangeDino(perspective, id);
        if (SquadDinoListPanelController* list = SquadDinoListPanelController::Instance()) list->Close();
    }
    // The slot that held the chosen dinosaur takes what the role held: no dinosaur holds two roles.
    if (k >= 0 && k != perspective) squad.ChangeDino(k, previous);
    if (NavBarController* bar = NavBarController::Instance()) bar->SetSelection(NavBarButtonType::Camp, false);
}

void DinoPanelController::GoToStore() {
    Close();
    if (DinoListPanelController* list = DinoListPanelController::Instance()) list->Close();
    if (StorePanelController* store = StorePanelController::Instance()) store->Display();
    if (NavBarController* bar = NavBarController::Instance()) bar->SetSelection(NavBarButtonType::Store, false);
}

void DinoPanelController::GoToStoreScrollToGems() {
    Close();
    if (DinoListPanelController* list = DinoListPanelController::Instance()) list->Close();
    // No panel is passed to sit above, hence -1 for the sibling index; this panel and the list are
    // already closed.
    if (StorePanelController* store = StorePanelController::Instance())
        store->ScrollToCategory(StorePanelController::StoreCategory::GemPack, false, -1);
}

void DinoPanelController::OpenUpgradePanel() {
    if (DinoUpgradePanelController* upgrades = DinoUpgradePanelController::Instance(); upgrades && dinoData_)
        upgrades->Display(dinoData_->id);
}

void DinoPanelController::TryHighlightDino() {
    // The camera's egg-source tour is not part of this screen's scene yet: the button
    // shows only while a source exists, and the tour comes with its controller.
}

// The upgrade panel opens over this one without closing it, so the model is switched off for as
// long as that panel is open.
void DinoPanelController::Update() {
    if (!IsOpen() || !render_) return;
    const DinoUpgradePanelController* upgrades = DinoUpgradePanelController::Instance();
    const bool hidden = upgrades != nullptr && upgrades->IsOpen();
    // Active being equal to hidden means the rig is in the wrong state, so SetActive is called
    // only on a change.
    if (render_->activeSelf() == hidden) render_->SetActive(!hidden);
}

// Brings back the plain info view, so the next opening does not begin with an offer or the growth
// animation.
void DinoPanelController::CloseInternal() {
    Show(IapProgress, false);
    Show(PanelInfo, true);
    Show(GrowthAnimationContainer, false);
    // The spin and the delayed calls carry this object as their target. Left alive, they would
    // call Refresh on a closed panel and build the model again.
    engine::Tweens::KillTweensOf(gameObject(), false);
    // The model is a child of the rig and goes with it, so visual_ is cleared too. An empty
    // render_ is what tells the next Refresh to build again.
    if (render_) engine::Destroy(render_.Get());
    render_ = nullptr;
    visual_ = nullptr;
    StopTicking();
}

STONECLAW_COMPONENT(DinoPanelController, FIELD(PanelHideBanner), FIELD(AnimationTime), FIELD(DisplayDelayTime),
                    FIELD(Container), FIELD(CloseButton), FIELD(RenderPrefab), FIELD(DinoStatLayout),
                    FIELD(RarityBacking), FIELD(DinoName), FIELD(DinoRarity), FIELD(DinoPower), FIELD(EggCounter),
                    FIELD(EggIconsToReplace), FIELD(HideWhenMaxStage), FIELD(ProgressContainer),
                    FIELD(ProgressCompleteContainer), FIELD(TimerContainer), FIELD(TimerCompleteContainer),
                    FIELD(MaxStageContainer), FIELD(GrowthProgressLabel), FIELD(GrowthStacksProgress),
                    FIELD(MoreEggsButton), FIELD(TryHighlightDinoButton), FIELD(IapProgress), FIELD(IapStageBars),
                    FIELD(IapStageInnerProgressBars), FIELD(IapProgressButton), FIELD(IapDeclineButton),
                    FIELD(IapPriceText), FIELD(GrowthProgressCompleteLabel), FIELD(GrowStartButton),
                    FIELD(TimerProgress), FIELD(TimerCountdownLabel), FIELD(SkipRVButton), FIELD(SkipHCButton),
                    FIELD(SkipHCLabel), FIELD(GrowCompleteButton), FIELD(MoreDinosButton), FIELD(AddToSquadButton),
                    FIELD(MountButton), FIELD(UpgradeButton), FIELD(EquippedContainer), FIELD(UpgradeNotification),
                    FIELD(FullyUpgradedContainer), FIELD(NotFullyUpgradedContainer), FIELD(StageBars),
                    FIELD(StageInnerProgressBars), FIELD(PanelInfo), FIELD(GrowthAnimationContainer));

} // namespace game
