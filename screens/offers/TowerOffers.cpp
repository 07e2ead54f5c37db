/*
 * Runs an offer whose floors are bought in order, with one saved counter, currentFloor_, deciding
 * which floor is open. InitPack restores the counter and sets up the floors; a press then goes to
 * OnPurchase, which takes the free, video or store route by the floor's currency. Free and video
 * floors show their reward first and advance in its callback, while store floors advance before
 * paying. Passing the last floor leads to CompleteTower, which the mount tower overrides to grant
 * its dinosaur before the offer ends. Floors read the counter when refreshed, so it must change
 * before they are.
 */
#include "screens/offers/TowerOffers.h"

#include <algorithm>

#include "camp/dinos/DinoInventoryController.h"
#include "core/StaticScriptable.h"
#include "core/config/ConfigAssets.h"
#include "core/config/GameConfig.h"
#include "core/data/DataLoader.h"
#include "core/data/GameUtils.h"
#include "core/save/Database.h"
#include "core/session/PlayerData.h"
#include "core/util/ConversionUtils.h"
#include "core/util/Utils.h"
#include "economy/ads/AdsUtils.h"
#include "economy/iap/IAPManager.h"
#include "economy/store/NoAdsRewards.h"
#include "engine/object/Lifetime.h"
#include "engine/render/Camera.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Prefabs.h"
#include "engine/tween/Tweens.h"
#include "engine/util/Debug.h"
#include "platform/Platform.h"
#include "screens/rewards/RewardPanelController.h"
#include "world/dinos/DinoController.h"
#include "world/stats/PlayerStatSingleton.h"

namespace game {
namespace {

// Tolerates an unset reference, so a floor may leave out containers it does not use, and skips
// SetActive when the state already matches.
void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object && object->activeSelf() != shown) object->SetActive(shown);
}

} // namespace

// ---- a floor ----

std::string TreasureTowerFloor::Placement() const { return "treasure_tower_" + std::to_string(floor_); }

// The floor number is the index in the panel's Floors, counted from 0. It must be set before
// RefreshState, which compares it with the panel's counter.
void TreasureTowerFloor::Setup(int32_t floor, TreasureTowerPanel* panel) {
    floor_ = floor;
    panel_ = engine::Ref<TreasureTowerPanel>(panel);
    SpecialOfferMap.SpecialOfferData = DataLoader::Instance().GetSpecialOfferData(SpecialOfferMap.SpecialOfferId);
    if (SpecialOfferMap.SpecialOfferData == nullptr)
        engine::Debug::LogError("TreasureTowerFloor \"" + gameObject()->name() + "\": the offer \"" +
                                SpecialOfferMap.SpecialOfferId + "\" is not in the special offers sheet");
    // The old widgets go before RewardResults is overwritten below, since that record is what
    // ClearRewards works from.
    SpecialOfferMap.ClearRewards();
    std::vector<RewardMap> rewards;
    if (SpecialOfferMap.SpecialOfferData != nullptr) {
        // The floor's meat follows the player's level: the loaded row takes the scaled amount,
        // so the widgets and the grant read the same number.
        auto* row = const_cast<SpecialOfferData*>(SpecialOfferMap.SpecialOfferData);
        for (RewardMap& reward : row->rewardsMap)
            if (reward.id == "meat") {
                // A store floor passes a factor of 2, a free or video floor 1. Just the first
                // "meat" entry is rescaled. The amount is assigned, not multiplied in place, so
                // running Setup again does not compound it.
                reward.amount = NoAdsMeatAmount(Currency == PurchaseCurrency::IAP ? 2.0f : 1.0f);
                break;
            }
        rewards = row->rewardsMap;
    }
    if (panel != nullptr && panel->RewardController && SpecialOfferMap.RewardContainer)
        SpecialOfferMap.RewardResults =
            panel->RewardController->BuildRewardList(rewards, SpecialOfferMap.RewardContainer.Get(), false, {}, {});
    // Removing before adding keeps one listener per button if Setup runs again; a second listener
    // would buy twice on one press. All three buttons share OnPurchase because Currency, not the
    // button, picks the route.
    for (const auto* button : {&SpecialOfferMap.PurchaseButton, &FreeButton, &RVButton})
        if (*button) {
            (*button)->onClick.Remove(this, &TreasureTowerFloor::OnPurchase);
            (*button)->onClick.Add(this, &TreasureTowerFloor::OnPurchase);
        }
    if (Currency == PurchaseCurrency::IAP && !IapId.empty()) {
        // A store floor paid after its caller went (approved late, restored, a kill) is
        // delivered here, as its purchase would have been.
        engine::Ref<TreasureTowerFloor> self(this);
        // The handler can outlive the floor, so it holds a Ref and returns false once the floor is
        // gone, leaving the order unreported as delivered.
        IAPManager::SetDeliveryHandler(IapId, [self](const std::string&, int quantity, const std::string&) {
            if (!self) return false;
            self->GivePaidReward(true, quantity);
            return true;
        });
    }
    RefreshState();
}

// Derives the whole look from the panel's counter. With a counter of 2, floor 1 shows as bought,
// floor 2 is open and floor 3 carries the lock. Without a panel the counter counts as 0.
void TreasureTowerFloor::RefreshState() {
    const int32_t c = panel_ ? panel_->CurrentFloor() : 0;
    const bool bought = floor_ < c;
    Show(NotPurchasedContainer, !bought);
    Show(PurchasedContainer, bought);
    if (!bought) {
        // This rewrites Currency itself, not just the view, so a later press takes the free route
        // in OnPurchase. Nothing here turns it back to RV.
        if (Currency == PurchaseCurrency::RV && AdsUtils::IsVIPNoAdsActive()) Currency = PurchaseCurrency::Free;
        Show(FreeContainer, Currency == PurchaseCurrency::Free);
        Show(RVContainer, Currency == PurchaseCurrency::RV);
        Show(IAPContainer, Currency == PurchaseCurrency::IAP);
    }
    // Strictly above the counter: the open floor and the bought ones below it have no lock.
    Show(LockContainer, c < floor_);
}

void TreasureTowerFloor::Refresh() {
    RefreshState();
    if (SpecialOfferMap.PurchasePriceText) SpecialOfferMap.PurchasePriceText->SetText(IAPManager::GetLocalizedPriceText(IapId));
}

void TreasureTowerFloor::OnPurchase() {
    if (!panel_) return;
    // Catches floors already bought as well as those still locked; both get the message and leave
    // the counter alone.
    if (floor_ != panel_->CurrentFloor()) {
        Wiggle();
        Utils::DisplayOverlayFloatingText(DataLoader::Instance().GetLocalized("UI.Label.InactiveOfferTower"),
                                          "floating_text_backing");
        return;
    }
    // The store and video answers arrive later, so their callbacks hold a Ref and do nothing if
    // the floor was destroyed meanwhile.
    engine::Ref<TreasureTowerFloor> self(this);
    switch (Currency) {
    case PurchaseCurrency::IAP:
        if (!SpecialOfferPanel::StoreReachable()) return;
        IAPManager::Purchase(IapId, [self](bool ok, int quantity) {
            if (self) self->GivePaidReward(ok, quantity);
        }, "", self);
        break;
    case PurchaseCurrency::RV:
        AdsUtils::ShowRewardedAd(Placement(), [self] {
            if (self) self->GiveReward();
        }, nullptr, true);
        break;
    case PurchaseCurrency::Free: GiveReward(true, 1); break;
    }
}

// Swings the lock around its z angle in half a second. From 0 it goes to -30 by 0.1 s, to +30 by
// 0.3 s and back to 0 by 0.5 s. Each delay equals the end of the swing before it, so changing one
// duration means shifting the later delays.
void TreasureTowerFloor::Wiggle() {
    if (!LockContainer) return;
    engine::Transform* lock = LockContainer->transform();
    // Stops a swing still running from an earlier press; two sets of tweens would fight over the
    // same angle.
    engine::Tweens::KillTweensOf(lock);
    const float a = lock->localEulerAngles().z;
    engine::Ref<engine::Transform> target(lock);
    auto setZ = [target](float z) {
        if (!target) return;
        engine::Vector3 e = target->localEulerAngles();
        target->SetLocalEulerAngles({e.x, e.y, z});
    };
    engine::Tweens::Value(a, a - 30.0f, 0.1f, setZ).SetTarget(lock);
    engine::Tweens::Value(a - 30.0f, a + 30.0f, 0.2f, setZ).SetDelay(0.1f).SetTarget(lock);
    engine::Tweens::Value(a + 30.0f, a, 0.2f, setZ).SetDelay(0.3f).SetTarget(lock);
}

void TreasureTowerFloor::GiveReward() { GiveReward(true, 1); }

// The free and video route: the floor advances in the reward panel's callback, not here, so until
// then the counter still points at this floor.
void TreasureTowerFloor::GiveReward(bool success, int32_t quantity) {
    if (!success || !panel_) return;
    platform::Services::Haptics().Tap(platform::HapticStrength::Heavy);
    const SpecialOfferData* row = SpecialOfferMap.SpecialOfferData;
    if (row == nullptr || row->rewardsMap.empty()) {
        // With nothing to show there is no callback to wait for, so the floor counts as bought at
        // once.
        panel_->OnFloorPurchased();
        return;
    }
    engine::Ref<TreasureTowerPanel> panel = panel_;
    if (RewardPanelController* rewards = RewardPanelController::Instance())
        rewards->Reward(MultiplyRewards(row->rewardsMap, quantity), false,
                        [panel] {
                            if (panel) panel->OnFloorPurchased();
                        },
                        0.0f, true, "default");
}

// The store route, shared by a direct purchase and a late delivery. Quantity multiplies the goods
// but not the climb: 2 units of a floor giving 50 pay 100 and advance one floor.
void TreasureTowerFloor::GivePaidReward(bool success, int32_t quantity) {
    if (!success || !panel_) return;
    platform::Services::Haptics().Tap(platform::HapticStrength::Heavy);
    // Paid: the advance is saved with the pending reward now, not at Continue, so a kill on
    // the reward panel neither loses the goods nor sells the floor a second time.
    engine::Ref<TreasureTowerPanel> panel = panel_;
    // A late order of a floor the tower has moved past (or started over from) still pays its
    // goods, but climbs only from this very floor.
    if (panel->CurrentFloor() == floor_) panel->AdvanceFloor();
    const SpecialOfferData* row = SpecialOfferMap.SpecialOfferData;
    if (row == nullptr || row->rewardsMap.empty()) {
        // No pending reward is created on this path, so the advance is saved explicitly.
        PlayerData::Save();
        panel->CompleteIfTop();
        return;
    }
    // The callback is CompleteIfTop rather than OnFloorPurchased because the counter has already
    // moved; advancing again would skip a floor.
    RewardPanelController::RewardPaid(MultiplyRewards(row->rewardsMap, quantity), false,
                                      [panel] {
                                          if (panel) panel->CompleteIfTop();
                                      },
                                      0.0f, true, "default");
}

// ---- the tower ----

void TreasureTowerPanel::InitPack(game::SpecialOfferMap& map, RewardPurchaseCallback) {
    // Every purchase goes through a floor: the tower wires no button of its own.
    map.SpecialOfferData = DataLoader::Instance().GetSpecialOfferData(map.SpecialOfferId);
    if (map.SpecialOfferData == nullptr)
        engine::Debug::LogError("TreasureTowerPanel \"" + gameObject()->name() + "\": the offer \"" +
                                map.SpecialOfferId + "\" is not in the special offers sheet");
    // Keeps a saved counter usable if the number of floors has shrunk: 7 saved with 5 floors
    // becomes 5, meaning all bought. It runs before the loop because each Setup reads the counter
    // through RefreshState.
    currentFloor_ = std::clamp(Database::Instance().GetData(FloorKey(), int32_t{0}), 0,
                               static_cast<int32_t>(Floors.size()));
    // An empty slot is skipped but keeps its index, so the floors after it are not renumbered.
    for (size_t i = 0; i < Floors.size(); ++i)
        if (Floors[i]) Floors[i]->Setup(static_cast<int32_t>(i), this);
}

void TreasureTowerPanel::BuildRewardList(game::SpecialOfferMap& map) {
    (void)map;
    // The reward widgets were built in Setup, so only the floors' states and prices are brought up
    // to date.
    for (const auto& floor : Floors)
        if (floor) floor->Refresh();
}

bool TreasureTowerPanel::EndInsteadOfDisplay() {
    // With 5 floors, a counter of 4 still displays the tower and a counter of 5 completes it.
    if (currentFloor_ < static_cast<int32_t>(Floors.size())) return false;
    // Every floor was bought before (a store floor's advance saved, then a kill before its
    // Continue): complete the tower instead of showing it empty.
    CompleteTower();
    return true;
}

// Moves the counter up by one, stopping at the number of floors. Completion is left to
// CompleteIfTop so that a paid floor can show its reward first.
void TreasureTowerPanel::AdvanceFloor() {
    const int32_t prev = currentFloor_;
    currentFloor_ = std::min(prev + 1, static_cast<int32_t>(Floors.size()));
    // Both floors are refreshed after the counter moved: the old one turns to bought, the new one
    // loses its lock. At the top there is no next floor, hence the range checks before indexing.
    if (prev >= 0 && prev < static_cast<int32_t>(Floors.size()) && Floors[static_cast<size_t>(prev)])
        Floors[static_cast<size_t>(prev)]->Refresh();
    if (currentFloor_ < static_cast<int32_t>(Floors.size()) && Floors[static_cast<size_t>(currentFloor_)])
        Floors[static_cast<size_t>(currentFloor_)]->Refresh();
    Database::Instance().SetData(FloorKey(), currentFloor_, true);
}

void TreasureTowerPanel::CompleteIfTop() {
    if (currentFloor_ >= static_cast<int32_t>(Floors.size())) CompleteTower();
}

// The order matters: CompleteIfTop tests the counter AdvanceFloor has just raised.
void TreasureTowerPanel::OnFloorPurchased() {
    AdvanceFloor();
    CompleteIfTop();
}

void TreasureTowerPanel::CompleteTower() { BaseCompleteTower(); }

// Kept apart from the virtual CompleteTower so that an override can delay the ending and still
// reach it. The panel closes even when the controller or the sheet row is absent.
void TreasureTowerPanel::BaseCompleteTower() {
    if (SpecialOffersController* offers = SpecialOffersController::Instance())
        if (SpecialOfferMap.SpecialOfferData != nullptr) offers->OnRewardSpecialOffer(this, *SpecialOfferMap.SpecialOfferData);
    Close();
}

// Resets the counter and its saved copy together; otherwise the next InitPack would restore the
// old height. The floors are not redrawn here and pick up the 0 at their next refresh.
void TreasureTowerPanel::ResetOffer() {
    currentFloor_ = 0;
    Database::Instance().SetData(FloorKey(), int32_t{0}, true);
}

// ---- the mount tower ----

bool MountTowerPanel::CanShow() {
    DinoDataInstance* owned = DinoInventoryController::Instance().Get(DinoId);
    return owned == nullptr || owned->IsAllowedToDrop();
}

void MountTowerPanel::DisplayInternal() {
    // The base display runs first, so an unknown dinosaur still gets the tower, just without
    // portrait and labels.
    TreasureTowerPanel::DisplayInternal();
    const DinoData* dino = DataLoader::Instance().GetDinoData(DinoId);
    if (dino == nullptr) return;
    // One stage at a time: a stage still alive from an earlier display is reused. It stands far
    // from the origin, away from anything placed around it.
    if (!render_ && RenderPrefab) {
        engine::GameObject* stage = engine::Prefabs::Instantiate(RenderPrefab.id, engine::Vector3(1000, -1000, 0),
                                                                 engine::Quaternion::identity());
        render_ = engine::Ref<engine::GameObject>(stage);
        if (stage != nullptr) {
            if (auto* camera = stage->GetComponentInChildren<engine::Camera>()) {
                const float s0 = camera->orthographicSize();
                const float s = dino->cameraSize;
                camera->SetOrthographicSize(s);
                engine::Vector3 at = camera->transform()->localPosition();
                // Raises the camera by an eighth of the change in size. Going from 5 to 9 adds 0.5
                // to y; a smaller size lowers it.
                at.y += (s - s0) * 0.125f;
                camera->transform()->SetLocalPosition(at);
            }
            if (const std::string* prefab = PrefabConfig::FindPrefab(dino->prefab))
                if (engine::GameObject* model = engine::Prefabs::Instantiate(*prefab, stage->transform())) {
                    model->SetLayerRecursively(engine::LayerMask::NameToLayer("RenderTexture"));
                    // The portrait shows the growth stage the player's own dinosaur has reached,
                    // or stage 0 when none is owned.
                    DinoDataInstance* owned = DinoInventoryController::Instance().Get(DinoId);
                    if (auto* visual = model->GetComponentInChildren<DinoController>())
                        visual->SetStage(owned != nullptr ? owned->stage : 0, static_cast<int>(dino->stages.size()),
                                         false);
                }
        }
    }
    const RarityInfo& rarity = GameConfig::Current().GetRarityInfo(dino->rarity);
    if (DinoNameLabel) DinoNameLabel->SetText(DataLoader::Instance().GetLocalized(dino->name()));
    if (RarityBacking) RarityBacking->SetColor(rarity.BackingColor);
    if (DinoRarityLabel) DinoRarityLabel->SetText(GameUtils::GetRarityText(dino->rarity));
    if (DinoStackLabel) DinoStackLabel->SetText(std::to_string(StackAmount));
}

void MountTowerPanel::CloseInternal() {
    TreasureTowerPanel::CloseInternal();
    if (render_) engine::Destroy(render_.Get());
    // An empty reference makes the next DisplayInternal build a new stage, which then shows the
    // dinosaur's current growth.
    render_ = {};
}

void MountTowerPanel::OnDestroy() {
    TreasureTowerPanel::OnDestroy();
    // The stage was instantiated without the panel as parent, so it has to be destroyed explicitly
    // if the panel goes while open.
    if (render_) engine::Destroy(render_.Get());
    render_ = {};
}

// Grants StackAmount of the dinosaur, then ends the offer from the reward callback. Without a
// reward panel or a DinoId the offer ends straight away.
void MountTowerPanel::CompleteTower() {
    engine::Ref<MountTowerPanel> self(this);
    RewardPanelController* rewards = RewardPanelController::Instance();
    if (rewards == nullptr || DinoId.empty()) {
        BaseCompleteTower();
        return;
    }
    rewards->Reward(std::vector<RewardMap>{{DinoId, StackAmount}}, false,
                    [self] {
                        if (self) self->BaseCompleteTower();
                    },
                    0.0f, false, "egg_0");
}

STONECLAW_ENUM(TreasureTowerFloor::PurchaseCurrency, Free, RV, IAP);
// floor_ and panel_ are not listed because Setup fills them at run time.
STONECLAW_COMPONENT(TreasureTowerFloor, FIELD(Currency), FIELD(IapId), FIELD(SpecialOfferMap), FIELD(FreeContainer),
                    FIELD(RVContainer), FIELD(IAPContainer), FIELD(NotPurchasedContainer), FIELD(PurchasedContainer),
                    FIELD(LockContainer), FIELD(FreeButton), FIELD(RVButton));
STONECLAW_COMPONENT_BASE(TreasureTowerPanel, SpecialOfferPanel, FIELD(Floors), FIELD(RenderPrefab));
STONECLAW_COMPONENT_BASE(MountTowerPanel, TreasureTowerPanel, FIELD(DinoNameLabel), FIELD(DinoRarityLabel),
                         FIELD(DinoStackLabel), FIELD(RarityBacking), FIELD(DinoId), FIELD(StackAmount));

} // namespace game
