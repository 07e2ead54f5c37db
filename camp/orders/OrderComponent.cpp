/*
 * Fills an order line's widget from either a shared Order or a bare item id. Both paths set the
 * icon, but only a line supplies the missing amount and can turn the tick on through Refresh.
 * PunchScale works apart from these, animating the icon alone.
 */
#include "camp/orders/OrderComponent.h"

#include <algorithm>

#include "core/data/DataLoader.h"
#include "core/util/ConversionUtils.h"
#include "core/util/Utils.h"
#include "engine/loop/Time.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "world/inventory/InventoryController.h"

namespace game {

STONECLAW_COMPONENT(OrderComponent, FIELD(Icon), FIELD(AmountText), FIELD(CompletionTick));

void OrderComponent::Init(std::shared_ptr<const game::Order> order) {
    Order = std::move(order);
    // Must come before Refresh: the item overload switches the tick off, and Refresh then sets it
    // from the inventory.
    if (Order) Init(Order->itemId);
    Refresh();
}

void OrderComponent::Init(std::string_view itemId) {
    ItemId = std::string(itemId);
    ItemData = DataLoader::Instance().GetItemData(ItemId);
    // An unknown item leaves the previous icon in place.
    if (ItemData != nullptr) InitIcon(ItemData->image);
    SetCompletionTick(false);
}

void OrderComponent::InitIcon(std::string_view iconId) {
    if (Icon) Icon->sprite = Utils::GetIcon(iconId);
}

void OrderComponent::Refresh() {
    if (!Order) return;
    Refresh(Order->currentAmount, Order->targetAmount);
    // Only the remainder has to be carried: 30 of 120 delivered asks the inventory for 90. An
    // overfilled line asks for 0 rather than a negative amount.
    const int32_t missing = std::max(0, Order->targetAmount - Order->currentAmount);
    SetCompletionTick(InventoryController::Instance().HasAmount(Order->itemId, missing));
}

void OrderComponent::Refresh(int32_t currentAmount, int32_t targetAmount) {
    if (AmountText) AmountText->SetText(ConversionUtils::ToAA(std::max(0, targetAmount - currentAmount), 2));
}

void OrderComponent::SetCompletionTick(bool active) {
    if (CompletionTick) CompletionTick->SetActive(active);
}

void OrderComponent::PunchScale() {
    if (!Icon) return;
    const float now = engine::Time::timeSinceLevelLoad();
    if (now - lastAnimationTime <= kPunchInterval) return;
    lastAnimationTime = now;
    engine::Transform& icon = *Icon->transform();
    // A punch may start before the last one has ended, so the old tween is stopped and the scale
    // put back to 1; otherwise the two would compete and the icon could grow from an enlarged
    // size.
    engine::Tweens::KillTweensOf(&icon);
    icon.SetLocalScale(engine::Vector3::one());
    // The icon may be destroyed before the growing half ends, so the second half tests this
    // reference first.
    engine::Ref<engine::Transform> iconRef(&icon);
    engine::Tweens::Scale(icon, 1.2f, kPunchSeconds).OnComplete([iconRef] {
        if (iconRef) engine::Tweens::Scale(*iconRef, 1.0f, kPunchSeconds).SetEase(engine::Ease::OutBack);
    });
}

} // namespace game
