// The chest mini-games in every state dump (`show minigame`): the choice
// chests shown so far, then each open game: the choice cards with their
// payment and price and the take-all button shown; the trail's sockets, the
// ones it covers and the ticks; the multiplier's dinosaur and the segment
// under the needle; the wheel's slots and the slot at the top.
#include <string>

#include "app/StateDump.h"
#include "core/save/Database.h"
#include "economy/chests/ChestChoiceComponent.h"
#include "screens/chests/ChestChoicePanel.h"
#include "screens/chests/ChestLuckyTrailPanel.h"
#include "screens/chests/ChestMultiplierPanel.h"
#include "screens/chests/ChestWheelPanel.h"

namespace app {
namespace {

// Builds the "minigame" section: a saved count that is there in each dump, plus one entry for each
// chest panel that is open at that moment. MinigameSection asks the four panels in turn and hands
// an open one to its own converter. The converters only read the panel, and they share the Shown
// overloads to report what is visible and RewardJson to write an id with its amount.
bool Shown(const engine::Ref<engine::Button>& button) { return button && button->gameObject()->activeInHierarchy(); }
// An unset reference counts as hidden, and so does an object whose parent is inactive.
bool Shown(const engine::Ref<engine::GameObject>& object) { return object && object->activeInHierarchy(); }

// These words match the ones the take-all fields use, so a card's method can be compared with them
// directly. Any value without a case of its own becomes "none".
const char* MethodName(game::PurchaseMethod method) {
    switch (method) {
    case game::PurchaseMethod::Free: return "free";
    case game::PurchaseMethod::RV: return "video";
    case game::PurchaseMethod::HC: return "gems";
    default: return "none";
    }
}

engine::Json RewardJson(const game::RewardMap& reward) { return {{"id", reward.id}, {"amount", reward.amount}}; }

engine::Json ChoiceJson(const game::ChestChoicePanel& panel) {
    engine::Json cards = engine::Json::array();
    // Empty entries are skipped, so a position in "cards" can be lower than the card's index in
    // activeComponents.
    for (const auto& card : panel.activeComponents) {
        if (!card) continue;
        cards.push_back({{"reward", RewardJson(card->Reward.ChoiceReward)},
                         {"method", MethodName(card->Reward.PurchaseMethod)},
                         {"price", card->Reward.Price}});
    }
    // The order decides the answer if more than one button is shown: free wins over video, and
    // video over gems.
    const char* takeAll = Shown(panel.TakeAllFreeButton) ? "free"
                          : Shown(panel.TakeAllRVButton) ? "video"
                          : Shown(panel.TakeAllHCButton) ? "gems"
                                                         : "none";
    // The choice counts as golden when the first active card is the very same component as the
    // first golden one. Both lists are tested for emptiness beforehand, because front() on an
    // empty container is undefined.
    const bool golden = !panel.activeComponents.empty() && !panel.GoldenComponents.empty() &&
                        panel.activeComponents.front() == panel.GoldenComponents.front();
    return {{"golden", golden}, {"cards", cards}, {"takeAll", takeAll}, {"takeAllPrice", panel.takeAllPrice},
            {"gemOffer", panel.OfferContainer && panel.OfferContainer->gameObject()->activeSelf()},
            {"animating", panel.IsAnimating()}};
}

// "lit" and "ticked" tell what each socket displays, while "covered" is the panel's own selection,
// so a dump can show the two side by side. Video again takes precedence over gems.
engine::Json TrailJson(const game::ChestLuckyTrailPanel& panel) {
    engine::Json sockets = engine::Json::array();
    for (const auto& socket : panel.ChestRewardSockets)
        sockets.push_back({{"id", socket.FinalRewardId}, {"amount", socket.FinalRewardAmount},
                           {"lit", Shown(socket.Highlight)}, {"ticked", Shown(socket.Tick)}});
    return {{"sockets", sockets}, {"covered", panel.SelectedSockets}, {"settled", panel.IsSettled()},
            {"collectAll", Shown(panel.CollectAllRVButton) ? "video" : Shown(panel.CollectAllHCButton) ? "gems" : "none"},
            {"price", panel.HCValue}};
}

// "segment" is the stored index and "multiplier" is asked of the panel in the same call, so both
// describe the same moment even while "stopped" is false.
engine::Json MultiplierJson(const game::ChestMultiplierPanel& panel) {
    return {{"reward", RewardJson(panel.reward)}, {"segment", panel.currentIndex},
            {"multiplier", panel.CurrentMultiplier()}, {"stopped", panel.isStopped},
            {"multiply", Shown(panel.MultiplyRVButton) ? "video" : Shown(panel.MultiplyHCButton) ? "gems" : "none"},
            {"price", panel.hcPrice}};
}

// The slots keep the panel's order, so "top" can be read against their positions.
engine::Json WheelJson(const game::ChestWheelPanel& panel) {
    engine::Json slots = engine::Json::array();
    for (const auto& slot : panel.Slots) slots.push_back(RewardJson(slot.CalculatedReward));
    return {{"slots", slots}, {"top", panel.CurrentlyHighestSlot}, {"settled", panel.IsSettled()},
            {"pinClicks", panel.pinClicks()},
            {"takeAll", Shown(panel.TakeAllRVButton) ? "video" : Shown(panel.TakeAllHCButton) ? "gems" : "none"},
            {"price", panel.hcPrice}};
}

engine::Json MinigameSection() {
    // The count is read from the database and not from a panel, so it is reported with all the
    // games closed.
    engine::Json out = {{"choiceCount", game::Database::Instance().GetData(game::ChestChoiceComponent::kDropCountKey,
                                                                           int32_t{0})}};
    // The four checks are independent, not an else chain, so two open panels would both appear. A
    // closed or absent panel adds no key; the null test has to come before IsOpen.
    if (const auto* p = game::ChestChoicePanel::Instance(); p != nullptr && p->IsOpen()) out["choice"] = ChoiceJson(*p);
    if (const auto* p = game::ChestLuckyTrailPanel::Instance(); p != nullptr && p->IsOpen())
        out["trail"] = TrailJson(*p);
    if (const auto* p = game::ChestMultiplierPanel::Instance(); p != nullptr && p->IsOpen())
        out["multiplier"] = MultiplierJson(*p);
    if (const auto* p = game::ChestWheelPanel::Instance(); p != nullptr && p->IsOpen()) out["wheel"] = WheelJson(*p);
    return out;
}

// Registration happens as a side effect of initialising this otherwise unread constant.
[[maybe_unused]] const bool kSections = [] {
    RegisterStateSection("minigame", MinigameSection);
    return true;
}();

} // namespace
} // namespace app
