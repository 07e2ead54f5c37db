/*
 * Keeps a world widget in step with the order of the box it is attached to. Setup binds the box,
 * subscribes to the order's events and builds the lines; after that, events rebuild or refresh the
 * lines, while UpdateContextUI handles what changes between events: nearness, the gem skip offer
 * and the activation bar. The order is reached through Controller(), which is null without a box,
 * so most steps test it first. Both skip buttons go through pay_to_act and end in
 * ForceCompleteOrder on the controller.
 */
#include "ui/widgets/OrderContextUI.h"

#include <limits>

#include "camp/orders/OrderBox.h"
#include "camp/orders/OrderComponent.h"
#include "camp/orders/OrderController.h"
#include "core/config/GameConfig.h"
#include "core/data/DataLoader.h"
#include "economy/ads/AdsUtils.h"
#include "engine/scene/ComponentRegistry.h"
#include "ui/widgets/OrderLines.h"
#include "ui/widgets/PayToAct.h"
#include "world/player/PlayerController.h"

namespace game {

STONECLAW_COMPONENT_BASE(OrderContextUI, ContextUI, FIELD(UnlockedContainer), FIELD(OrderComponentParent),
                         FIELD(OrderComponentPrefab), FIELD(OrderName), FIELD(OrderLevel), FIELD(OrderLevelContainer),
                         FIELD(ActivationBar), FIELD(HCSkipContainer), FIELD(HighlightContainer), FIELD(RVSkip),
                         FIELD(HCSkip), FIELD(HCSkipText));

namespace {
// The smallest positive float, so the bar test in UpdateContextUI amounts to "above zero": 0 hides
// the bar, 0.01 shows it.
constexpr float kTiny = std::numeric_limits<float>::denorm_min();
constexpr const char* kRVPlacementPrefix = "order_skip_";
constexpr const char* kHCPlacement = "OrderSkip";
} // namespace

game::OrderController* OrderContextUI::Controller() const {
    return OrderBox ? OrderBox->OrderController.Get() : nullptr;
}

bool OrderContextUI::BoxValid() const { return Controller() != nullptr; }

void OrderContextUI::Setup(engine::GameObject* attachedObject, engine::GameObject* pivotObject,
                           const ContextUIMap& entry) {
    ContextUI::Setup(attachedObject, pivotObject, entry);
    GameConfig = &GameConfig::Current();
    OrderBox = attachedObject != nullptr ? attachedObject->GetComponent<game::OrderBox>() : nullptr;
    if (game::OrderController* controller = Controller()) {
        controller->onOrderOverride.Add(this, &OrderContextUI::OnOrderOverride);
        controller->onOrderUpdate.Add(this, &OrderContextUI::OnOrderUpdate);
        controller->onHighlightStateChange.Add(this, &OrderContextUI::OnHighlightStateChange);
        // The subscription only brings later changes, so the present highlight state is applied
        // once by hand.
        OnHighlightStateChange(*controller);
        BuildOrder();
        RefreshOrder(nullptr);
        // The button handlers belong to the widget, not to the box, so they are added on the first
        // Setup with a valid controller and kept when the widget is set up again; adding them
        // twice would run a skip twice per tap.
        if (!buttonsBound_) {
            buttonsBound_ = true;
            if (RVSkip) RVSkip->onClick.Add(this, &OrderContextUI::OnRVSkip);
            if (HCSkip) HCSkip->onClick.Add(this, &OrderContextUI::OnHCSkip);
        }
        order_lines::SetShown(HCSkipContainer, false);
    }
    // Starting hidden makes the first update with the player nearby a change of state, which is
    // what triggers the refresh there.
    order_lines::SetShown(Container, false);
}

bool OrderContextUI::IsLevelUnlocked() const { return Controller() && Controller()->IsUnlocked(); }

// No controller counts as hidden here and as locked in IsLevelUnlocked, so a widget without an
// order shows neither part.
bool OrderContextUI::IsHidden() const { return !Controller() || Controller()->IsHidden(); }

bool OrderContextUI::CanHCSkip() const { return order_lines::IsOrderSkipOffered(Controller()); }

void OrderContextUI::UpdateContextUI() {
    const ContainerRead read = UpdateVisible();
    // An inactive box hides the container and ends the update here, so the code below can use
    // OrderBox and the controller without testing them again.
    if (!BoxValid() || !OrderBox->gameObject()->activeSelf()) {
        order_lines::SetShown(Container, false);
        return;
    }
    const bool hidden = IsHidden();
    const bool show = !hidden && PlayerController::IsNearby(GetAttached()->transform(), 1.0f);
    // Acts only when the flag differs from the wanted one. The line refresh and the check for
    // video availability therefore run once each time the widget appears, not on every update.
    if (engine::GameObject* container = read.Of(Container); container != nullptr && container->activeSelf() != show) {
        container->SetActive(show);
        if (show) {
            RefreshOrder(nullptr);
            if (RVSkip) {
                // The button's parent is switched, so whatever surrounds the button goes with it.
                if (engine::Transform* parent = RVSkip->transform()->parent()) {
                    parent->gameObject()->SetActive(AdsUtils::IsRVFeatureAvailable());
                }
            }
        }
    }
    // Tested after the switch above, so a container shown in this update gets the right skip state
    // at once. It is tested on every shown update because the order can fill or start construction
    // while the player stands there.
    if (Showing(Container)) order_lines::SetShown(HCSkipContainer, CanHCSkip());
    order_lines::SetShown(UnlockedContainer, IsLevelUnlocked());
    const float activation = OrderBox->GetActivationPerc();
    // The bar depends on the order not being hidden, not on nearness, so it is switched separately
    // from the container.
    const bool bar = !hidden && activation > kTiny;
    if (ActivationBar) {
        ActivationBar->gameObject()->SetActive(bar); // a no-op when unchanged
        if (bar) ActivationBar->SetValue(activation);
    }
    OrderBox->UpdateFillContainer();
}

void OrderContextUI::BuildOrder() {
    game::OrderController* controller = Controller();
    if (controller == nullptr) return;
    order_lines::Build(OrderComponents, controller->CachedCurrentOrder, OrderComponentParent.Get(),
                       OrderComponentPrefab.Get());
    if (OrderLevel) OrderLevel->SetText(std::to_string(controller->OrderLevel));
    // Level 0 hides the level label; level 1 and up show it.
    order_lines::SetShown(OrderLevelContainer, controller->OrderLevel > 0);
    if (HCSkipText) HCSkipText->SetText(std::to_string(OrderBox->GetHCSkipPrice()));
}

// Null for animateOrder updates the lines without a pop, as Setup and the widget's appearance do;
// OnOrderUpdate passes the line that changed.
void OrderContextUI::RefreshOrder(const game::Order* animateOrder) {
    game::OrderController* controller = Controller();
    if (controller == nullptr) return;
    order_lines::Refresh(OrderComponents, animateOrder);
    if (OrderLevel) OrderLevel->SetText(std::to_string(controller->OrderLevel));
    if (OrderName) OrderName->SetText(DataLoader::Instance().GetLocalized(controller->OrderName));
    order_lines::SetShown(OrderLevelContainer, controller->OrderLevel > 0);
    if (HCSkipText) HCSkipText->SetText(std::to_string(OrderBox->GetHCSkipPrice()));
}

void OrderContextUI::OnOrderOverride(game::OrderController& controller) {
    (void)controller;
    BuildOrder();
}

void OrderContextUI::OnOrderUpdate(game::OrderController& controller, const game::Order& order) {
    (void)controller;
    RefreshOrder(&order);
}

void OrderContextUI::OnHighlightStateChange(game::OrderController& controller) {
    order_lines::SetShown(HighlightContainer, controller.IsHighlight);
}

void OrderContextUI::OnRVSkip() {
    game::OrderController* controller = Controller();
    if (controller == nullptr) return;
    // The video may complete after this widget is destroyed, so the callback holds a handle and
    // tests it instead of capturing a raw this. The controller is looked up again at completion.
    engine::Ref<OrderContextUI> self(this);
    pay_to_act::Video(kRVPlacementPrefix + controller->OrderName, [self] {
        if (self) self->OnSkipComplete();
    });
}

void OrderContextUI::OnSkipComplete() {
    if (game::OrderController* controller = Controller()) controller->ForceCompleteOrder();
}

void OrderContextUI::OnHCSkip() {
    // A tap after the order filled (the button stands until the next update) buys nothing.
    if (!BoxValid() || !Controller()->CanTakeItems()) return;
    // The grant holds the controller rather than the widget, so gems already taken still complete
    // the order if the widget goes away during the payment.
    engine::Ref<game::OrderController> controller(Controller());
    pay_to_act::Gems(OrderBox->GetHCSkipPrice(), kHCPlacement, [controller] {
        if (controller) controller->ForceCompleteOrder();
    });
}

} // namespace game
