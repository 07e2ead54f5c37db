/*
 * Drives the widget over a camp building from two directions: UpdateContextUI polls the building
 * every frame, and the building's events rebuild or refresh the order lines in between. Setup
 * finds the building and its order box, subscribes, and fills the widget for the first time. Each
 * update first settles whether the container shows at all, and only then sets the parts inside it
 * through virtual steps that variants can replace. Flags are compared before they are written, so
 * a layout rebuild follows a real change and not every frame. The tap handlers check the
 * building's state again before they charge or complete anything.
 */
#include "ui/widgets/BuildingInfoContextUI.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string_view>

#include "camp/buildings/BuildingController.h"
#include "camp/orders/OrderBox.h"
#include "camp/orders/OrderComponent.h"
#include "core/config/GameConfig.h"
#include "core/data/DataLoader.h"
#include "core/util/ConversionUtils.h"
#include "economy/ads/AdsUtils.h"
#include "economy/offers/BattlePassController.h"
#include "engine/math/Mathf.h"
#include "engine/object/Lifetime.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/LayoutRebuilder.h"
#include "ui/widgets/OrderLines.h"
#include "ui/widgets/PayToAct.h"
#include "world/player/PlayerController.h"
#include "world/player/PlayerLevelXPController.h"
#include "world/stack/ItemComponent.h"

namespace game {

// Only the authored references are registered. The run-time handles, the line and item lists and
// the timer cache stay out, and are filled by Setup, BuildOrder and the updates.
STONECLAW_COMPONENT_BASE(BuildingInfoContextUI, ContextUI, FIELD(ActivationBar), FIELD(HighlightContainer),
                         FIELD(ArrowContainer), FIELD(XPUpgradeContainer), FIELD(XPUpgradeText),
                         FIELD(HCSkipContainer), FIELD(HCSkipButton), FIELD(HCSkipText), FIELD(ConstructionContainer),
                         FIELD(ConstructionProgressContainer), FIELD(ConstructionButtonContainer),
                         FIELD(ConstructionProgress), FIELD(ConstructionSkipButtonHC),
                         FIELD(ConstructionCompleteButton), FIELD(ConstructionSkipButtonRV),
                         FIELD(ConstructionSkipButtonFree), FIELD(ConstructionTimerText),
                         FIELD(ConstructionSkipCostText), FIELD(ConstructionDescriptionText), FIELD(UnlockedContainer),
                         FIELD(OrderComponentParent), FIELD(OrderComponentPrefab), FIELD(ItemComponentPrefab),
                         FIELD(OrderName), FIELD(OrderLevel), FIELD(OrderLevelContainer), FIELD(BattlePassContainer));
STONECLAW_COMPONENT_BASE(BuildingInfoHarvestContextUI, BuildingInfoContextUI);

namespace {
// The smallest positive float. With the strict test in UpdateContextUI an activation of 0 hides
// the bar, while 0.01 already shows it.
constexpr float kTiny = std::numeric_limits<float>::denorm_min();
constexpr const char* kOrderSkipPlacement = "BuildingSkipOrder";
constexpr const char* kWaitSkipPlacement = "BuildingSkipWait";
// Joined with the building's OrderName to form the video placement, so an OrderName of "Mill"
// would give "construction_skip_Mill".
constexpr const char* kRVPlacementPrefix = "construction_skip_";
// Views of known length: the widget compares its last key with one of them every frame of a
// construction, and a comparison at a constant length is made in place, with no call.
constexpr std::string_view kUnderConstructionKey = "UI.Label.UnderConstruction";
constexpr std::string_view kConstructionCompleteKey = "UI.Label.ConstructionComplete";

using order_lines::SetShown;

/// Sets the object's flag when it differs; true when it changed. Each read of a handle
/// checks its target again, so each is read once.
bool Change(engine::GameObject* object, bool shown) {
    // Validity is tested first because the flag is read through the pointer. A missing object
    // reports no change, just like one already in the wanted state, so neither can trigger a
    // layout rebuild.
    if (!engine::Object::IsValid(object) || object->activeSelf() == shown) return false;
    object->SetActive(shown);
    return true;
}

bool Change(const engine::Ref<engine::GameObject>& object, bool shown) { return Change(object.Get(), shown); }

// Switches the whole object that carries the component, not the component itself. An empty handle
// counts as unchanged, which lets optional parts go through the same code.
template <class T>
bool ChangeOf(const engine::Ref<T>& component, bool shown) {
    T* part = component.Get();
    return part != nullptr && Change(part->gameObject(), shown);
}
} // namespace

// Folds two possible gaps, no order box and a box without a controller, into one null, so that
// callers need a single test.
game::OrderController* BuildingInfoContextUI::BoxController() const {
    return OrderBox ? OrderBox->OrderController.Get() : nullptr;
}

bool BuildingInfoContextUI::IsOrderBoxValid() const { return BoxController() != nullptr; }

// The order of steps matters. The config and the base come first, then the two handles, then the
// subscriptions. BuildOrder must run before RefreshOrder, which works on the lines it creates, and
// before RefreshUI, which reads the reward items to decide on the arrow.
void BuildingInfoContextUI::Setup(engine::GameObject* attachedObject, engine::GameObject* pivotObject,
                                  const ContextUIMap& entry) {
    GameConfig = &GameConfig::Current();
    ContextUI::Setup(attachedObject, pivotObject, entry);
    if (attachedObject != nullptr) {
        // The widget may be attached to the order box or to the building itself. Whichever it is,
        // the other one is looked up from it, so the rest of the class can use both handles.
        if (auto* box = attachedObject->GetComponent<game::OrderBox>()) {
            OrderBox = box;
            BuildingController = box->OrderController ? box->OrderController.As<game::BuildingController>() : nullptr;
        } else {
            BuildingController = attachedObject->GetComponent<game::BuildingController>();
            OrderBox = BuildingController ? BuildingController->OrderBox : nullptr;
        }
    }
    if (game::BuildingController* building = BuildingController.Get()) {
        building->onUpgrade.Add(this, &BuildingInfoContextUI::OnUpgrade);
        building->onOrderOverride.Add(this, &BuildingInfoContextUI::OnOrderOverride);
        building->onOrderUpdate.Add(this, &BuildingInfoContextUI::OnOrderUpdate);
        building->onHighlightStateChange.Add(this, &BuildingInfoContextUI::OnHighlightStateChange);
        // The event reports later changes only, so the present highlight is pulled in by hand
        // once.
        OnHighlightStateChange(*building);
        BuildOrder();
        RefreshOrder(nullptr);
    }
    // The buttons belong to the widget and not to the building, so one binding serves every later
    // Setup. Binding again could run a handler twice for one tap, and two of these handlers charge
    // gems.
    if (!buttonsBound_) {
        buttonsBound_ = true;
        if (HCSkipButton) HCSkipButton->onClick.Add(this, &BuildingInfoContextUI::OnHCSkip);
        if (ConstructionCompleteButton) {
            ConstructionCompleteButton->onClick.Add(this, &BuildingInfoContextUI::OnConstructionComplete);
        }
        if (ConstructionSkipButtonRV) ConstructionSkipButtonRV->onClick.Add(this, &BuildingInfoContextUI::OnConstructionSkipRV);
        if (ConstructionSkipButtonHC) ConstructionSkipButtonHC->onClick.Add(this, &BuildingInfoContextUI::OnConstructionSkipHC);
        if (ConstructionSkipButtonFree) {
            ConstructionSkipButtonFree->onClick.Add(this, &BuildingInfoContextUI::OnConstructionSkipRVComplete);
        }
    }
    // Starts hidden. UpdateContextUI turns it on once IsOrderSkipOffered agrees.
    SetShown(HCSkipContainer, false);
    RefreshUI();
}

// The controller is read once: each read of the two handles behind it checks both targets again.
bool BuildingInfoContextUI::IsHidden() const {
    const game::OrderController* controller = BoxController();
    return controller == nullptr || controller->IsHidden();
}

// The level test comes before the base rule, so at the last level the controller's own IsHidden no
// longer counts. UpdateContextUI still hides the widget when the order box has no controller.
bool BuildingInfoHarvestContextUI::IsHidden() const {
    if (BuildingController && BuildingController->isMaxLevel) return false;
    return BuildingInfoContextUI::IsHidden();
}

// A missing controller counts as locked, which keeps the unlocked parts off.
bool BuildingInfoContextUI::IsLevelUnlocked() const {
    const game::OrderController* controller = BoxController();
    return controller != nullptr && controller->IsUnlocked();
}

bool BuildingInfoContextUI::IsHCSkipOn() const {
    return BuildingController && order_lines::IsHCSkipOn(BuildingController->CachedCurrentOrder);
}

bool BuildingInfoContextUI::IsOrderSkipOffered() const {
    return BuildingController && order_lines::IsOrderSkipOffered(BoxController());
}

// Runs in three stages: leave if the building or its controller is gone, switch the container when
// the wanted state differs from the current one, then update the contents if it shows. The
// contents are not touched while the widget is hidden, so they may be out of date until it appears
// again.
void BuildingInfoContextUI::UpdateContextUI() {
    const ContainerRead read = UpdateVisible();
    // Everything below, including the virtual steps, dereferences OrderBox and BuildingController
    // without testing them. This return is what makes that valid.
    if (!IsOrderBoxValid() || !BuildingController) {
        SetShown(Container, false);
        return;
    }
    // The distance is measured from the pivot, and from the attached object when there is no
    // pivot.
    engine::GameObject* followed = Pivot();
    if (followed == nullptr) followed = GetAttached();
    // Both tests only read, so their order is free: most buildings stand far from the player,
    // and the distance, which turns most of them away, goes first. Past the switch below the
    // widget shows, so the building is not hidden there.
    const bool show =
        followed != nullptr && PlayerController::IsNearby(followed->transform(), 1.0f) && !IsHidden();
    engine::GameObject* container = read.Of(Container);
    const bool shown = container != nullptr && container->activeSelf();
    // Entered only when the state flips. On appearing, the widget moves in front of its siblings
    // and is refreshed in full, because events and updates may have passed it by. The null passed
    // to RefreshOrder means that no line is singled out for animation.
    if (container != nullptr && show != shown) {
        container->SetActive(show);
        if (!show) {
            SubUpdateContextUI();
            return;
        }
        transform()->SetAsLastSibling();
        RefreshUI();
        RefreshOrder(nullptr);
    } else if (!show) {
        SubUpdateContextUI();
        return;
    }
    // The order can fill while the player stands here: the skip leaves with the last item.
    SetShown(HCSkipContainer, IsOrderSkipOffered());
    // A running upgrade suppresses the activation bar whatever the activation is, and the slider
    // gets a value only while it shows.
    const bool building = BuildingController->isUpgradeOngoing();
    const float activation = OrderBox->GetActivationPerc();
    const bool bar = !building && activation > kTiny;
    if (ActivationBar) {
        ChangeOf(ActivationBar, bar);
        if (bar) ActivationBar->SetValue(activation);
    }
    OrderBox->UpdateFillContainer();
    // The unlocked container is set before the construction step, because that step may rebuild
    // the layout of both containers and should measure this one in its new state.
    UpdateUnlockedContainer();
    UpdateOrderUnlockedContainer();
    UpdateConstructionContainer();
    SubUpdateContextUI();
}

void BuildingInfoContextUI::UpdateUnlockedContainer() {
    Change(UnlockedContainer, IsLevelUnlocked() && !BuildingController->isMaxLevel);
}

// Adds one condition to the unlocked container's rule: the order lines also go away during an
// upgrade, while the unlocked container stays.
void BuildingInfoContextUI::UpdateOrderUnlockedContainer() {
    Change(OrderComponentParent,
           IsLevelUnlocked() && !BuildingController->isMaxLevel && !BuildingController->isUpgradeOngoing());
}

// Picks the parts for the time left, t. Taking a limit of 300 seconds for rvSeconds: at t = 400
// the gem button is on, at 200 the video or free button, at 45 the button container is off, and at
// 0 the complete button is on and the progress off.
void BuildingInfoContextUI::UpdateConstructionContainer() {
    game::BuildingController& building = *BuildingController;
    if (building.isUpgradeOngoing()) {
        const float t = building.GetRemainingUpgradeTime();
        const float rvSeconds = GameConfig->ConstructionRVSkipSeconds;
        const bool done = t <= 0.0f;
        // The upper bound is exclusive and gemZone includes it, so a t exactly at the limit offers
        // gems, and the two zones never overlap.
        const bool videoZone = t > 0.0f && t < rvSeconds;
        const bool gemZone = t >= rvSeconds;
        // The container has its own rule, separate from its buttons. At t = 45 a video button may
        // still be flagged on, but the container is off. The second condition brings it back at
        // zero for the complete button.
        bool changed = Change(ConstructionButtonContainer, t > kNoButtonSeconds || done);
        if (ChangeOf(ConstructionSkipButtonHC, gemZone)) {
            changed = true;
            if (ConstructionSkipCostText) {
                ConstructionSkipCostText->SetText(std::to_string(GetConstructionSkipHCCost(t)));
            }
        }
        // The |= operator evaluates its right side even when changed is already true. Written with
        // || instead, the later switches would be skipped after the first change. The ads queries,
        // by contrast, are made only inside the video zone.
        changed |= ChangeOf(ConstructionSkipButtonRV, videoZone && AdsUtils::IsRVFeatureAvailable());
        changed |= ChangeOf(ConstructionSkipButtonFree, videoZone && AdsUtils::IsVIPNoAdsActive());
        changed |= ChangeOf(ConstructionCompleteButton, done);
        changed |= Change(ConstructionProgressContainer, t > 0.0f);
        if (t > 0.0f) {
            const int32_t total = building.GetTotalUpgradeTime();
            // The bar shows the elapsed share: with 150 of 600 seconds left it stands at 1 - 0.25
            // = 0.75. The test on total prevents a division by zero.
            if (ConstructionProgress && total > 0) ConstructionProgress->SetValue(1.0f - t / static_cast<float>(total));
            if (engine::Text* timer = ConstructionTimerText.Get()) {
                // Rounding lets many frames share one label, since 89.4 and 89.1 both give 89.
                // Near the end 0.3 gives 0, yet the complete button waits until t itself reaches
                // zero.
                const int seconds = engine::Mathf::RoundToInt(t);
                if (seconds != timerSeconds_ || timer->text() != timerText_) {
                    timerText_ = ConversionUtils::ToDynamicTimer(seconds);
                    timerSeconds_ = seconds;
                    timer->SetText(timerText_);
                }
            }
        }
        // Each key is compared at its own length, not through a view of either.
        const bool under = t > 0.0f;
        const std::string_view key = under ? kUnderConstructionKey : kConstructionCompleteKey;
        // The localised text is looked up only when the key changes, that is, when the description
        // passes between running and complete.
        if (under ? constructionDescriptionLoca != kUnderConstructionKey
                  : constructionDescriptionLoca != kConstructionCompleteKey) {
            constructionDescriptionLoca = key;
            if (ConstructionDescriptionText) ConstructionDescriptionText->SetText(DataLoader::Instance().GetLocalized(key));
        }
        // The immediate rebuild is done on the spot, so it is kept to frames in which a part was
        // switched.
        if (changed) ForceRebuildContructionContainer();
    }
    // Stands outside the branch so that the container is also switched off once the upgrade is
    // over.
    Change(ConstructionContainer, building.isUpgradeOngoing());
}

// GameConfig is null until Setup has run, and the current config is used in that case.
int32_t BuildingInfoContextUI::GetConstructionSkipHCCost(float remainingTime) const {
    return (GameConfig ? *GameConfig : GameConfig::Current()).GetHCSkipCost(remainingTime);
}

// Rebuilds both containers at once instead of waiting for the engine's layout pass. A container
// that is unset or has no RectTransform is passed over.
void BuildingInfoContextUI::ForceRebuildContructionContainer() {
    for (const auto* container : {&ConstructionContainer, &UnlockedContainer}) {
        if (*container) {
            if (auto* rect = (*container)->GetComponent<engine::RectTransform>()) {
                engine::LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
            }
        }
    }
}

// Refreshes what depends on the level and not on the time. It runs at the end of Setup, after an
// upgrade and whenever the widget appears.
void BuildingInfoContextUI::RefreshUI() {
    // Switching these off resets them for the next construction step, which turns the right one on
    // again. For the gem button that change is also what gets its price written afresh.
    ChangeOf(ConstructionSkipButtonHC, false);
    ChangeOf(ConstructionSkipButtonRV, false);
    ChangeOf(ConstructionSkipButtonFree, false);
    if (!BuildingController) return;
    const game::BuildingController& building = *BuildingController;
    if (building.isMaxLevel) {
        SetShown(OrderComponentParent, false);
        return;
    }
    const BuildingUpgradeData* row = building.CurrentBuildingUpgradeData;
    // Without an upgrade row the experience counts as 0, which hides its container.
    const int32_t xp = row ? row->xp : 0;
    SetShown(XPUpgradeContainer, xp > 0 && !PlayerLevelXPController::Instance().isMax());
    if (XPUpgradeText) XPUpgradeText->SetText("+" + std::to_string(xp));
    const BattlePassController& pass = BattlePassController::Instance();
    if (BattlePassContainer) SetShown(BattlePassContainer, pass.IsOngoing() && !pass.IsMaxLevel());
    // The arrow is shown only if at least one reward follows it: experience, an item or battle
    // pass progress. It reads the flags set just above, so it has to come after them.
    const bool xpShown = XPUpgradeContainer && XPUpgradeContainer->activeSelf();
    if (xpShown || !RewardItemComponents.empty()) {
        SetShown(ArrowContainer, true);
    } else {
        SetShown(ArrowContainer, BattlePassContainer && BattlePassContainer->activeSelf());
    }
    SetShown(ConstructionContainer, building.isUpgradeOngoing());
    ForceRebuildContructionContainer();
}

// Replaces the reward items and has the order lines built again. The old items go before the
// checks, so a building that lost its controller does not keep rewards from an earlier order.
void BuildingInfoContextUI::BuildOrder() {
    for (const auto& item : RewardItemComponents) {
        if (item) engine::Destroy(item->gameObject());
    }
    RewardItemComponents.clear();
    game::OrderController* controller = BoxController();
    if (controller == nullptr || !BuildingController) return;
    order_lines::Build(OrderComponents, controller->CachedCurrentOrder, OrderComponentParent.Get(),
                       OrderComponentPrefab.Get());
    // Sibling order sets the place in the row. The arrow, experience and battle pass move to the
    // end here, and each reward item then goes behind them, so the items come last.
    for (const auto* tail : {&ArrowContainer, &XPUpgradeContainer, &BattlePassContainer}) {
        if (*tail) (*tail)->transform()->SetAsLastSibling();
    }
    if (const BuildingUpgradeData* row = BuildingController->CurrentBuildingUpgradeData) {
        for (const RewardMap& reward : row->rewards) {
            if (!ItemComponentPrefab) break;
            engine::GameObject* copy = engine::Instantiate(
                ItemComponentPrefab.Get(), OrderComponentParent ? OrderComponentParent->transform() : nullptr, false);
            if (copy == nullptr) continue;
            // An instantiated copy takes over the prefab's active flag, so a prefab stored
            // inactive would otherwise give an invisible item.
            if (!copy->activeSelf()) copy->SetActive(true);
            copy->transform()->SetAsLastSibling();
            if (auto* item = copy->GetComponent<ItemComponent>()) {
                item->Init(reward.id, reward.amount);
                RewardItemComponents.emplace_back(item);
            }
        }
    }
    if (OrderLevel) OrderLevel->SetText(std::to_string(BuildingController->OrderLevel));
    SetShown(OrderLevelContainer, BuildingController->OrderLevel > 0);
    // OrderBox needs no test here, because the controller found above was reached through it.
    if (HCSkipText) HCSkipText->SetText(std::to_string(OrderBox->GetHCSkipPrice()));
}

// Updates the existing lines without creating any, and hides their parent when none remains. A
// locked building is left as it is. Only OnOrderUpdate passes an order, the one that changed.
void BuildingInfoContextUI::RefreshOrder(const game::Order* animateOrder) {
    if (!BuildingController || !BuildingController->IsUnlocked()) return;
    const size_t remaining = order_lines::Refresh(OrderComponents, animateOrder);
    SetShown(OrderComponentParent, BuildingController->IsUnlocked() && remaining > 0);
    if (OrderLevel) OrderLevel->SetText(std::to_string(BuildingController->OrderLevel));
    SetShown(OrderLevelContainer, BuildingController->OrderLevel > 0);
    if (OrderName) OrderName->SetText(DataLoader::Instance().GetLocalized(BuildingController->OrderName));
    if (HCSkipText) HCSkipText->SetText(std::to_string(OrderBox->GetHCSkipPrice()));
}

// Refreshes the rewards and buttons only. The order lines are rebuilt when the building reports an
// order override.
void BuildingInfoContextUI::OnUpgrade(game::BuildingController& building) {
    (void)building;
    RefreshUI();
}

void BuildingInfoContextUI::OnOrderOverride(game::OrderController& controller) {
    (void)controller;
    BuildOrder();
}

void BuildingInfoContextUI::OnOrderUpdate(game::OrderController& controller, const game::Order& order) {
    (void)controller;
    RefreshOrder(&order);
}

void BuildingInfoContextUI::OnHighlightStateChange(game::OrderController& controller) {
    SetShown(HighlightContainer, controller.IsHighlight);
}

void BuildingInfoContextUI::OnHCSkip() {
    // A tap that lands after the order filled (the button stands until the next update)
    // would pay for an order that takes nothing more.
    if (!IsOrderBoxValid() || !BoxController()->CanTakeItems()) return;
    // The callback holds a checked handle to the controller and not the widget, so it works
    // without the widget and does nothing if the controller is gone by then.
    engine::Ref<game::OrderController> controller(BoxController());
    pay_to_act::Gems(OrderBox->GetHCSkipPrice(), kOrderSkipPlacement, [controller] {
        if (controller) controller->ForceCompleteOrder();
    });
}

bool BuildingInfoContextUI::IsConstructionUnderWay() const {
    return BuildingController && BuildingController->isUpgradeOngoing();
}

void BuildingInfoContextUI::OnConstructionSkipHC() {
    // The buttons outlive the construction by a frame: charge only for one still running.
    if (!IsConstructionUnderWay()) return;
    engine::Ref<game::BuildingController> building = BuildingController;
    // The price is worked out from the time left at the moment of the tap, not read back from the
    // label.
    pay_to_act::Gems(GetConstructionSkipHCCost(building->GetRemainingUpgradeTime()), kWaitSkipPlacement,
                     [building] {
                         if (building) building->CompleteConstruction();
                     });
}

void BuildingInfoContextUI::OnConstructionSkipRV() {
    if (!IsConstructionUnderWay()) return;
    // Unlike the gem skip, this callback returns through the widget, so that the reward passes the
    // construction check in OnConstructionSkipRVComplete.
    engine::Ref<BuildingInfoContextUI> self(this);
    pay_to_act::Video(kRVPlacementPrefix + BuildingController->OrderName, [self] {
        if (self) self->OnConstructionSkipRVComplete();
    });
}

// The common end of the video, the free button and the complete button. It asks only whether a
// construction is under way, not how much time is left, so it can finish one early.
void BuildingInfoContextUI::OnConstructionSkipRVComplete() {
    // A second tap in the same frame, or a video reward arriving after the construction was
    // collected another way, must not gain a level the order never paid for.
    if (IsConstructionUnderWay()) BuildingController->CompleteConstruction();
}

void BuildingInfoContextUI::OnConstructionComplete() { OnConstructionSkipRVComplete(); }

} // namespace game
