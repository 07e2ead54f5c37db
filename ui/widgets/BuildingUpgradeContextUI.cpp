/*
 * Decides when a marker over a camp building shows and whether it may point from the screen edge.
 * Setup caches whether the order is full and an event keeps that current, while the order box's
 * widget and the building's state are read whenever IsActive runs. UpdateMarker runs the base
 * update and then measures the player's distance once. The camp variant reuses that measure to
 * switch into and out of its far look. Distances are compared squared, so the limits must be
 * squared too.
 */
#include "ui/widgets/BuildingUpgradeContextUI.h"

#include "camp/buildings/BuildingController.h"
#include "camp/orders/OrderBox.h"
#include "engine/scene/ComponentRegistry.h"
#include "ui/widgets/ContextUIController.h"
#include "world/player/PlayerController.h"

namespace game {

STONECLAW_COMPONENT_BASE(BuildingUpgradeContextUI, OutOfViewContextUI, FIELD(DisableDistance));
// CampDistance is not registered, so it keeps its default unless code sets it.
STONECLAW_COMPONENT_BASE(CampContextUI, BuildingUpgradeContextUI, FIELD(DisableObject), FIELD(EnableObjects),
                         FIELD(ShowCampDistance));

// ---- the upgrade marker ----

void BuildingUpgradeContextUI::Setup(engine::GameObject* attachedObject, engine::GameObject* pivotObject,
                                     const ContextUIMap& entry) {
    OutOfViewContextUI::Setup(attachedObject, pivotObject, entry);
    // Must come before the new building is stored and subscribed to. Otherwise a repeated Setup
    // would leave the marker listening to the earlier building.
    Unsubscribe();
    BuildingController = attachedObject != nullptr ? attachedObject->GetComponent<game::BuildingController>() : nullptr;
    OrderContextUI.Reset();
    if (!BuildingController) return;
    // Taken once by hand, since the event reports only later updates.
    IsOrderFullCache = BuildingController->IsOrderFull();
    BuildingController->onOrderUpdate.Add(this, &BuildingUpgradeContextUI::UpdateOrderFullCheck);
    subscribedTo_ = BuildingController;
    // The widget is looked up once. If the order box has none at this point the handle stays
    // empty, and the marker does not stand back for it.
    if (BuildingController->OrderBox) {
        if (ContextUIController* widgets = ContextUIController::Instance())
            OrderContextUI = widgets->GetContext<ContextUI>(BuildingController->OrderBox->gameObject());
    }
}

void BuildingUpgradeContextUI::UpdateOrderFullCheck(OrderController&, const Order&) {
    if (BuildingController) IsOrderFullCache = BuildingController->IsOrderFull();
}

// Uses its own handle, so the right building is left even if BuildingController has changed. The
// reset makes a second call harmless, as when Cleanup is followed by OnDestroy.
void BuildingUpgradeContextUI::Unsubscribe() {
    if (subscribedTo_) subscribedTo_->onOrderUpdate.Remove(this, &BuildingUpgradeContextUI::UpdateOrderFullCheck);
    subscribedTo_.Reset();
}

void BuildingUpgradeContextUI::Cleanup() {
    OutOfViewContextUI::Cleanup();
    Unsubscribe();
}

void BuildingUpgradeContextUI::OnDestroy() { Unsubscribe(); }

bool BuildingUpgradeContextUI::IsActive() {
    // Cleared first, so that each early return leaves it false.
    OrderActive = false;
    // Only reads follow, so each handle is read once.
    if (const ContextUI* order = OrderContextUI.Get(); order != nullptr && Showing(order->Container)) return false;
    // A hidden building covers the world animating.
    const game::BuildingController* building = BuildingController.Get();
    if (building == nullptr || building->IsHidden()) return false;
    // A full order calls the player only when its construction is ready: with 30 seconds left the
    // marker stays off, at 0 it comes on. An order not yet full needs only an unlocked building.
    if (IsOrderFullCache) {
        OrderActive = building->isUpgradeOngoing() && building->GetRemainingUpgradeTime() <= 0.0f && building->IsUnlocked();
    } else {
        OrderActive = building->IsUnlocked();
    }
    return OrderActive;
}

// IsActive runs last, and only if the other tests pass. Otherwise OrderActive keeps its earlier
// value.
bool BuildingUpgradeContextUI::ShowContainer() {
    return OutOfViewContextUI::ShowContainer() && !WorldAnimating() && IsActive();
}

// The caller's fade flag is ignored and false passed on, so these markers never ask the base to
// fade with distance.
void BuildingUpgradeContextUI::UpdateOutOfViewIndicator(bool showContainer, bool, float magnitude) {
    OutOfViewContextUI::UpdateOutOfViewIndicator(showContainer && !IsOutOfEnableDistance, false, magnitude);
}

// An offset of 3 and 4 units gives 25, not 5. When it returns false, the output is left untouched.
bool BuildingUpgradeContextUI::PlayerDistanceSqr(float& distance) const {
    PlayerController* player = PlayerController::Instance();
    const engine::GameObject* target = Attached();
    if (player == nullptr || target == nullptr) return false;
    distance = (player->transform()->position() - target->transform()->position()).sqrMagnitude();
    return true;
}

bool BuildingUpgradeContextUI::UpdateMarker(bool& measured, float& distance) {
    // The building's transform is read for the distance after the marker's own update, and by
    // then it has mostly left the cache: its position is fetched now, while that update runs.
    if (const engine::GameObject* target = Attached()) {
        const engine::Transform* at = target->transform();
        __builtin_prefetch(at);
        __builtin_prefetch(reinterpret_cast<const char*>(at) + 64);
    }
    OutOfViewContextUI::UpdateContextUI();
    // The widget may be gone after the base update, so no member may be used before this test.
    if (!IsAlive()) return false;
    measured = PlayerDistanceSqr(distance);
    // A failed measure counts as within range, so the edge pointer is not blocked.
    IsOutOfEnableDistance = measured && distance > DisableDistance;
    return true;
}

void BuildingUpgradeContextUI::UpdateContextUI() {
    bool measured = false;
    float distance = 0.0f;
    UpdateMarker(measured, distance);
}

// ---- the camp marker ----

void CampContextUI::Setup(engine::GameObject* attachedObject, engine::GameObject* pivotObject,
                          const ContextUIMap& entry) {
    BuildingUpgradeContextUI::Setup(attachedObject, pivotObject, entry);
    IsOutOfMinShowDistance = false;
    // Calls SetEnable directly, because SetCache would return early on an unchanged flag and leave
    // the objects as they were authored.
    SetEnable(false);
}

void CampContextUI::SetEnable(bool enabled) {
    for (const auto& object : DisableObject)
        if (object) object->SetActive(!enabled);
    for (const auto& object : EnableObjects)
        if (object) object->SetActive(enabled);
}

// Touches the objects only when the limit is crossed, not on every frame.
void CampContextUI::SetCache(bool test) {
    if (test == IsOutOfMinShowDistance) return;
    SetEnable(test);
    IsOutOfMinShowDistance = test;
}

// Camp mode skips the base checks, so neither the order nor its widget can hide the marker.
// ShowContainer still applies its other tests.
bool CampContextUI::IsActive() {
    if (IsOutOfMinShowDistance) return true;
    return BuildingUpgradeContextUI::IsActive();
}

void CampContextUI::UpdateOutOfViewIndicator(bool showContainer, bool fadeOutCanvas, float magnitude) {
    BuildingUpgradeContextUI::UpdateOutOfViewIndicator(showContainer, fadeOutCanvas,
                                                       IsOutOfMinShowDistance ? CampDistance : magnitude);
}

void CampContextUI::UpdateContextUI() {
    // Nothing moves the player or the camp between the marker's measure and this one.
    bool measured = false;
    float distance = 0.0f;
    if (!UpdateMarker(measured, distance)) return;
    // Cancels the limit UpdateMarker has just applied: the camp's pointer has to work from far
    // away, where DisableDistance would switch it off.
    IsOutOfEnableDistance = false;
    if (measured) {
        // With ShowCampDistance at 900, camp mode starts beyond 30 units.
        SetCache(distance > ShowCampDistance);
        // Undoes a fade left from before, since the camp look should be fully opaque.
        if (IsOutOfMinShowDistance && FadeOutCanvas && alpha() < 0.9f) FadeOutCanvas->SetAlpha(1.0f);
    } else if (IsOutOfMinShowDistance) {
        // With no player or target to measure from, the marker falls back to its near look.
        SetCache(false);
    }
}

} // namespace game
