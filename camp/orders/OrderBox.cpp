/*
 * Turns a player's stay in a trigger zone into item deliveries for one OrderController. Entering
 * restarts the timers and reads the builder perk; each later step of the stay advances both
 * timers, and once both waits are over Sink picks a line order and SinkLines moves one batch from
 * the harvester to the order. A delivery rewinds the stack timer, while the activation timer runs
 * on until the stay is reset, and that same timer drives the gauge. Init has to come first:
 * without a controller, Refresh, the gauge and the deliveries do nothing.
 */
#include "camp/orders/OrderBox.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "camp/CampFeedback.h"
#include "camp/CampWorld.h"
#include "camp/harvest/HarvestableProduceController.h"
#include "camp/harvest/HarvesterController.h"
#include "core/config/ConfigAssets.h"
#include "core/config/GameConfig.h"
#include "core/data/DataLoader.h"
#include "core/util/ConversionUtils.h"
#include "engine/loop/Time.h"
#include "engine/math/Mathf.h"
#include "engine/math/Saturating.h"
#include "engine/object/Lifetime.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Prefabs.h"
#include "engine/tween/Tweens.h"
#include "fx/audio/AudioController.h"
#include "modes/perks/PerkController.h"
#include "ui/widgets/ContextUIAttacher.h"
#include "world/characters/NPCController.h"
#include "world/player/PlayerController.h"

namespace game {

namespace {
// The gauge counts as filling only above this smallest positive float, so a fraction of exactly 0
// stays hidden.
constexpr float kTiny = std::numeric_limits<float>::denorm_min();

bool BuilderPerkActive() {
    auto perk = PerkController::Instance().GetPerk<BuilderBossPerkData>();
    return perk && perk->IsActive();
}
} // namespace

// Compares with the current state first, so repeated refreshes do not call SetActive on an object
// that already has the wanted state.
void OrderBox::SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object && object->activeSelf() != shown) object->SetActive(shown);
}

void OrderBox::Init(game::OrderController& controller) {
    gameConfig_ = &GameConfig::Current();
    if (FillContainer) FillContainer->transform()->SetLocalScale({0.0f, 1.0f, 1.0f});
    OrderController = &controller;
    // The event reports later changes only, so the highlight state the controller already has is
    // applied by hand here.
    OnHighlightStateChange(controller);
    controller.onHighlightStateChange.Add(this, &OrderBox::OnHighlightStateChange);
    // Needs OrderController, set above; Refresh returns early without it.
    Refresh();
}

void OrderBox::OnHighlightStateChange(game::OrderController& controller) {
    if (HighlightContainer) HighlightContainer->SetActive(controller.IsHighlight);
}

void OrderBox::Refresh() {
    if (!OrderController) return;
    const game::OrderController& c = *OrderController;
    // An empty name leaves the label's present text in place.
    if (OrderName && !c.OrderName.empty()) OrderName->SetText(DataLoader::Instance().GetLocalized(c.OrderName));
    // The unlock level is stored counting from 0 and shown counting from 1: a stored 4 reads as 5.
    // OrderLevel below is shown as stored.
    if (OrderUnlockLevel) OrderUnlockLevel->SetText(std::to_string(c.OrderUnlockLevel + 1));
    if (OrderLevel) OrderLevel->SetText(std::to_string(c.OrderLevel));
    const bool unlocked = c.IsUnlocked();
    const bool building = c.IsUnderConstruction();
    SetShown(OrderLevelContainer, c.OrderLevel > 0);
    // Construction wins over the lock state, so exactly one of the locked, unlocked and
    // construction conditions holds at a time.
    SetShown(LockedContainer, !unlocked && !building);
    SetShown(UnlockedContainer, unlocked && !building);
    SetShown(ConstructionContainer, building);
}

void OrderBox::ShowContextUI() {
    if (!ContextUIAttacher) ContextUIAttacher = GetComponent<game::ContextUIAttacher>();
    if (ContextUIAttacher) ContextUIAttacher->AttachContextUI();
}

float OrderBox::GetActivationPerc() const {
    const float delay = GameConfig::Current().SinkResourcesActivationDelay;
    // With no delay configured there is nothing to divide by: the gauge jumps from empty to full
    // as soon as some time has been counted.
    if (delay <= 0.0f) return currentSinkResourceActivationDelay > 0.0f ? 1.0f : 0.0f;
    return std::clamp(currentSinkResourceActivationDelay / delay, 0.0f, 1.0f);
}

void OrderBox::UpdateFillContainer() {
    // Read once up to the show: the asks between destroy nothing.
    engine::GameObject* fill = FillContainer.Get();
    if (fill == nullptr || !OrderController) return;
    const float fraction = GetActivationPerc();
    // An empty fill stays hidden whatever the controller answers, so it is asked only when
    // its answer decides, or when asking has an effect of its own.
    const bool filling = fraction > kTiny;
    const bool shown = (filling || OrderController->AskingHiddenHasEffect()) && !OrderController->IsHidden() &&
                       filling && !OrderController->IsUnderConstruction();
    // Written only on a change, because the gauge is updated every frame.
    if (fill->activeSelf() != shown) fill->SetActive(shown);
    if (shown) FillContainer->transform()->SetLocalScale({fraction, 1.0f, 1.0f});
}

int32_t OrderBox::GetHCSkipPrice() const {
    if (!OrderController || !OrderController->CachedCurrentOrder) return 0;
    // Summed in 64 bits, so that adding up several very large 32-bit amounts does not overflow.
    int64_t filled = 0;
    int64_t total = 0;
    for (const Order& line : *OrderController->CachedCurrentOrder) {
        filled += line.currentAmount;
        total += line.targetAmount;
    }
    // An empty order, or one whose targets are all 0, costs nothing; this also keeps the division
    // below from dividing by zero.
    if (total == 0) return 0;
    const GameConfig& config = GameConfig::Current();
    // Saved amounts may be as large as an integer holds: the price stops at the largest.
    const int perAmount =
        engine::Mathf::TruncateToInt(config.OrderHCSkipCostPerAmount * static_cast<float>(total));
    // The price of a wholly unfilled order: it grows with the total amount but never drops below
    // OrderHCSkipCost.
    const int full = std::max(config.OrderHCSkipCost, ConversionUtils::MRound(perAmount, 5));
    // The share still missing, clamped so that an overfilled order cannot push the price below the
    // minimum cost. With 30 of 120 delivered it is 0.75; a minimum of 10 and a full price of 50
    // then give 10 + 0.75 * 40 = 40.
    const double fraction =
        std::clamp(1.0 - static_cast<double>(filled) / static_cast<double>(total), 0.0, 1.0);
    return engine::SaturatingCast<int32_t>(
        config.OrderHCSkipMinCost + fraction * (static_cast<double>(full) - config.OrderHCSkipMinCost));
}

// Also drops the speed-up, since count goes back to 0. The sound clock is set to now rather than
// 0, so the first landing sound has to wait out its interval as well.
void OrderBox::ResetDelayTimer() {
    currentSinkResourceActivationDelay = 0.0f;
    currentSinkResourceAddStackDelay = 0.0f;
    vibrationDelay = engine::Time::timeSinceLevelLoad();
    count = 0;
}

// Only the player hands items over: another body in the zone (an enemy, a worker) neither
// restarts nor holds up the player's deliveries.
void OrderBox::OnTriggerEnter(engine::Collider& other) {
    if (!IsPlayer(other)) return;
    ResetDelayTimer();
    // The perk is read once per entry, so a change while the player stands in the zone takes
    // effect at the next entry.
    IsBuilderBossPerkActive = BuilderPerkActive();
}

// Deliveries pause while a panel is open, while the player's character is accelerating, or while
// the controller cannot be interacted with. OnTriggerStay answers a false with a full timer reset,
// so even a brief interruption costs the whole activation wait again.
bool OrderBox::SinkAllowed(const PlayerController& player) const {
    if (camp::IsAnyPanelOpen()) return false;
    const NPCController* npc = player.NPCController();
    if (npc != nullptr && npc->isAccelerating) return false;
    return OrderController && OrderController->CanInteract();
}

void OrderBox::OnTriggerStay(engine::Collider& other) {
    // Looked up once: every body in the zone asks this each fixed step.
    const PlayerController* player = players_.Of(other);
    if (player == nullptr) return;
    if (!SinkAllowed(*player)) {
        ResetDelayTimer();
        return;
    }
    const GameConfig& config = GameConfig::Current();
    const float dt = engine::Time::deltaTime();
    currentSinkResourceActivationDelay += dt;
    if (IsBuilderBossPerkActive) {
        // Puts the stack timer at its threshold on every step, so with the perk only the
        // activation delay holds a delivery back.
        currentSinkResourceAddStackDelay = config.SinkResourceAddStackDelay + kTiny;
    } else {
        currentSinkResourceAddStackDelay += dt;
    }
    // Both waits must be over. If Sink then delivers nothing, the stack timer is not rewound, so
    // the next step tries again at once.
    if (currentSinkResourceActivationDelay < config.SinkResourcesActivationDelay ||
        currentSinkResourceAddStackDelay < config.SinkResourceAddStackDelay) {
        return;
    }
    if (auto* harvester = other.GetComponent<HarvesterController>()) Sink(*harvester);
}

bool OrderBox::Sink(HarvesterController& harvester) {
    if (!OrderController || !OrderController->CachedCurrentOrder) return false;
    if (SinkBasedOnWalletSurplus) {
        const std::vector<size_t> order = SurplusLineOrder(harvester);
        // SinkLines reads the indexes through a plain pointer, so the vector has to stay alive in
        // this scope until the call returns.
        return SinkLines(harvester, order.size(), order.data());
    }
    // List order needs no list of indexes: a box sinks every few frames while a carrier stands in it.
    return SinkLines(harvester, OrderController->CachedCurrentOrder->size(), nullptr);
}

// Gives the indexes 0, 1, 2 and so on as the starting point for sorting. The caller must have
// checked that an order is loaded, as Sink does.
std::vector<size_t> OrderBox::ListLineOrder() const {
    std::vector<size_t> order(OrderController->CachedCurrentOrder->size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    return order;
}

std::vector<size_t> OrderBox::SurplusLineOrder(const HarvesterController& harvester) const {
    // A sorted view: the saved list keeps its sheet order, which the next load checks.
    const OrderList& lines = *OrderController->CachedCurrentOrder;
    const HarvesterController::Wallet& wallet = harvester.GetWallet();
    auto held = [&](size_t i) {
        auto it = wallet.find(lines[i].itemId);
        // An item missing from the wallet counts as 0 held, so its line sorts behind those the
        // player can pay.
        return it == wallet.end() ? 0 : it->second;
    };
    std::vector<size_t> order = ListLineOrder();
    // The stable sort keeps list order among equal holdings: 3, 9 and 3 held give the index order
    // 1, 0, 2.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return held(a) > held(b); });
    return order;
}

bool OrderBox::SinkLines(HarvesterController& harvester, size_t lines, const size_t* lineOrder) {
    const GameConfig& config = GameConfig::Current();
    // This copy of the pointer keeps the list alive and serves as its identity: if the
    // controller's pointer differs later, the order was replaced and the remaining indexes no
    // longer apply.
    const OrderListPtr order = OrderController->CachedCurrentOrder;
    for (size_t k = 0; k < lines; ++k) {
        const size_t index = lineOrder != nullptr ? lineOrder[k] : k;
        if (OrderController->CachedCurrentOrder != order || index >= order->size()) return false;
        // A copy, because delivering changes the stored line and its handlers may replace the
        // order, while the item id is still needed afterwards.
        const Order line = (*order)[index];
        if (!harvester.Has(line.itemId, 1) || line.IsFilled()) continue;
        const int32_t remaining = line.targetAmount - line.currentAmount;
        // The batch shrinks as the line fills: 120 remaining gives 4, 60 gives 2, and 10 would
        // give 0, so it is raised to 1 to let the line finish. With the perk the whole remainder
        // is asked for.
        const int32_t batch = IsBuilderBossPerkActive ? remaining : std::max(1, remaining / kBatchDivisor);
        // The order is credited with the count returned here, not with the batch asked for.
        const int32_t removed = harvester.RemoveStacks(line.itemId, batch);
        if (!OrderController->AddToOrderLine(index, line.itemId, removed)) {
            // Never destroy carried items: what the order refused goes back to the carrier.
            if (removed > 0) harvester.AddStacks(line.itemId, removed);
            continue;
        }
        ++count;
        // Starts the next wait partway through instead of at 0. With a delay of 0.1 s, the 20th
        // delivery starts it at 0.02 and leaves 0.08 s; the cap at 99% means some wait always
        // remains.
        currentSinkResourceAddStackDelay =
            std::min(static_cast<float>(count) * kSpeedUpPerDelivery, config.SinkResourceAddStackDelay * 0.99f);
        AnimateCollection(line.itemId, *harvester.transform());
        // One line per call: the next delivery has to pass the timers again.
        return true;
    }
    return false;
}

// Purely visual and run after the order was credited, so an early return here loses no items.
void OrderBox::AnimateCollection(const std::string& id, const engine::Transform& from) {
    const ItemData* item = DataLoader::Instance().GetItemData(id);
    if (item == nullptr || item->producePrefab.empty()) return;
    const std::string* templateId = PrefabConfig::FindPrefab(item->producePrefab);
    if (templateId == nullptr) return; // logged by the lookup
    engine::GameObject* flying =
        engine::Prefabs::Instantiate(*templateId, from.position(), engine::Quaternion::identity());
    if (flying == nullptr) return;
    if (auto* produce = flying->GetComponent<HarvestableProduceController>()) produce->Select();

    const engine::Vector3 target = transform()->position();
    engine::Ref<const engine::Transform> source(&from);
    engine::Ref<engine::GameObject> itemRef(flying);
    // The flight can outlast the box, the carrier and the copy, so the callbacks hold references
    // they can test instead of plain pointers.
    engine::Ref<OrderBox> self(this);
    engine::Tweens::Value(0.0f, 1.0f, kCollectionFlightSeconds,
                          [source, itemRef, target](float v) {
                              if (!source || !itemRef) return;
                              // Half a sine wave: height goes from 1 up to 6 at v = 0.5 and back
                              // to 1, while the scale goes from 0.5 to 1 and back.
                              const float s = std::sin(std::numbers::pi_v<float> * v);
                              const float t = std::clamp(v, 0.0f, 1.0f);
                              // Read again on each update, so the path bends with a moving
                              // carrier; the target was fixed at launch.
                              const engine::Vector3 start = source->position();
                              itemRef->transform()->SetPosition({start.x + (target.x - start.x) * t, 1.0f + 5.0f * s,
                                                                 start.z + (target.z - start.z) * t});
                              const float grow = 0.5f + 0.5f * std::clamp(s, 0.0f, 1.0f);
                              itemRef->transform()->SetLocalScale({grow, grow, grow});
                          })
        .SetTarget(itemRef)
        .OnComplete([source, itemRef, self] {
            if (!source || !itemRef) return;
            if (self) {
                const float now = engine::Time::timeSinceLevelLoad();
                // Copies landing close together share one sound and one vibration, as the interval
                // is measured from the last one played.
                if (now - self->vibrationDelay > GameConfig::Current().SinkResourceAddStackDelay) {
                    self->vibrationDelay = now;
                    AudioController::TryPlay2D("bell_ring_short", true);
                    camp::Haptic(platform::HapticStrength::Light);
                }
            }
            engine::Destroy(itemRef);
        });
}

STONECLAW_COMPONENT(OrderBox, FIELD(SinkBasedOnWalletSurplus), FIELD(LockedContainer), FIELD(UnlockedContainer),
                    FIELD(FillContainer), FIELD(ConstructionContainer), FIELD(OrderLevelContainer),
                    FIELD(HighlightContainer), FIELD(OrderName), FIELD(OrderUnlockLevel), FIELD(OrderLevel));

STONECLAW_COMPONENT_BASE(CampBuildingOrderBox, OrderBox);

} // namespace game
