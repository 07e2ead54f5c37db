// Offers in the state dump: `show offers` (the running offers with their
// seconds left, HUD label and dot; the display queue; the panel on display; the
// buy-once offers taken), `show battlepass` (level, points, premium, the
// collection texts, what can be collected, the ladder's header and rows),
// `show towers` (each tower's floors: currency, bought, next or locked) and
// `show daily` (the daily button and dot, each rung with its rarity and meat).
#include <string>

#include "app/StateDump.h"
#include "core/data/DataLoader.h"
#include "core/data/EnumNames.h"
#include "core/data/GameUtils.h"
#include "core/save/Database.h"
#include "economy/offers/BattlePassController.h"
#include "economy/offers/SpecialOffersController.h"
#include "engine/object/Find.h"
#include "screens/offers/BattlePassScreens.h"
#include "screens/offers/DailyDevScreens.h"
#include "screens/offers/TowerOffers.h"
#include "world/player/PlayerLevelXPController.h"

namespace app {
namespace {

// Builds four sections of the state dump: offers, battle pass, towers and the daily panel. Each is
// a separate function that reads controllers and screens and changes none of their members. They
// share Shown and Label, which turn a missing object into false or an empty string, so a
// half-built screen can still be dumped. What a section gives without its screen differs: offers
// is null without its controller, towers is an empty array, and the other two return the part that
// needs no panel.
bool Shown(const engine::GameObject* object) { return object != nullptr && object->activeSelf(); }
// Takes a reference to a game object or to a component. The choice is made at compile time because
// a component has to be followed to its gameObject() first, while a game object goes straight to
// the pointer overload. That overload looks at activeSelf, so an object under an inactive parent
// still counts as shown.
template <class T> bool Shown(const engine::Ref<T>& ref) {
    if constexpr (std::is_same_v<T, engine::GameObject>) return Shown(ref.Get());
    else return ref && Shown(ref->gameObject());
}
std::string Label(const engine::Ref<engine::Text>& text) { return text ? text->text() : std::string(); }

// May return null; the sections test the result before they use it.
game::SpecialOffersController* Offers() { return game::SpecialOffersController::Instance(); }

engine::Json OffersSection() {
    game::SpecialOffersController* offers = Offers();
    if (offers == nullptr) return nullptr;
    engine::Json running = engine::Json::array();
    for (const game::ActiveSpecialOffer& offer : offers->ActiveSpecialOffers) {
        // A running offer without a HUD label is still listed, with an empty "label" and "dot"
        // false.
        game::SpecialOfferHUDLabel* label = offers->GetHudLabel(offer.Id);
        running.push_back({{"id", offer.Id},
                           {"secondsLeft", offer.ActiveDuration},
                           {"label", label != nullptr ? Label(label->Timer) : std::string()},
                           {"dot", label != nullptr && Shown(label->Notification)}});
    }
    engine::Json queue = engine::Json::array();
    // Alive is asked before the panel is followed; entries that fail it are left out, so "queue"
    // can be shorter than the queue itself.
    for (const auto& entry : offers->OfferDisplayQueue)
        if (entry.Alive()) queue.push_back(entry.panel->OfferId());
    engine::Json taken = engine::Json::array();
    engine::Json panels = engine::Json::array();
    // One walk fills two lists. "buyOnce" therefore names only offers that have a live panel here,
    // and an offer taken earlier whose panel is gone does not appear.
    for (const auto& entry : offers->SpecialOfferPanels) {
        if (!entry.Alive()) continue;
        const std::string& id = entry.panel->OfferId();
        panels.push_back({{"id", id}, {"open", entry.panel->IsOfferOpen()}});
        if (game::SpecialOffersController::IsNeverShownAgain(id)) taken.push_back(id);
    }
    // The arrays are moved into the result, so they must not be read after this point.
    return {{"running", std::move(running)},
            {"queue", std::move(queue)},
            {"displaying", offers->DisplayingOffer.Alive() ? engine::Json(offers->DisplayingOffer.panel->OfferId())
                                                           : engine::Json(nullptr)},
            {"panels", std::move(panels)},
            {"buyOnce", std::move(taken)},
            {"tooMany", offers->IsTooManyOffers()}};
}

// The first block comes from the pass controller and is always present. "panel" and
// "premiumScreen" are added only when the offers controller knows a battle pass panel.
engine::Json BattlePassSection() {
    const game::BattlePassController& pass = game::BattlePassController::Instance();
    engine::Json out = {{"ongoing", pass.IsOngoing()},
                        {"level", pass.CurrentLevel()},
                        {"levels", pass.LevelCount()},
                        {"points", pass.CurrentPoints()},
                        {"purchased", pass.IsPurchased()},
                        {"free", pass.collectedFree},
                        {"premium", pass.collectedPremium},
                        {"collectable", pass.IsAnythingCollectable()},
                        {"everythingCollected", pass.IsEverythingCollected()}};
    game::SpecialOffersController* offers = Offers();
    game::BattlePassPanel* panel = offers != nullptr ? offers->GetPanel<game::BattlePassPanel>() : nullptr;
    // Leaving here also skips the premium screen below, even if that one exists.
    if (panel == nullptr) return out;
    engine::Json rows = engine::Json::array();
    for (const auto& row : panel->components()) {
        if (!row) continue;
        // Names the state of one reward from three objects, the strongest first. With the lock and
        // the claimable mark both active the answer is "claimable"; with the claimed mark active
        // too it is "collected"; with none active it is "open".
        const auto state = [](const engine::Ref<engine::GameObject>& lock, const engine::Ref<engine::GameObject>& ready,
                              const engine::Ref<engine::GameObject>& done) {
            return Shown(done) ? "collected" : Shown(ready) ? "claimable" : Shown(lock) ? "locked" : "open";
        };
        rows.push_back({{"level", row->level()},
                        {"label", Label(row->LevelLabel)},
                        {"free", state(row->FreeLockContainer, row->FreeClaimableState, row->FreeClaimedState)},
                        {"freeShows", row->shownFreeId()},
                        {"premium", state(row->PremiumLockContainer, row->PremiumClaimableState, row->PremiumClaimedState)},
                        {"premiumShows", row->shownPremiumId()},
                        {"progress", row->Progress ? row->Progress->value() : 0.0f}});
    }
    out["panel"] = {{"open", panel->IsOpen()},
                    {"level", Label(panel->LevelLabel)},
                    {"progress", Label(panel->ProgressLabel)},
                    {"premiumButton", Shown(panel->PurchasePanelButton)},
                    {"rows", std::move(rows)}};
    // The instance is tested on its own, so the panel can be reported without a premium screen.
    if (game::BattlePassPremiumPanel* premium = game::BattlePassPremiumPanel::Instance())
        out["premiumScreen"] = {{"open", premium->IsOpen()}, {"price", Label(premium->PriceText)}};
    return out;
}

// Whatever is neither free nor video is reported as "store".
const char* CurrencyName(game::TreasureTowerFloor::PurchaseCurrency currency) {
    using C = game::TreasureTowerFloor::PurchaseCurrency;
    return currency == C::Free ? "free" : currency == C::RV ? "video" : "store";
}

engine::Json TowersSection() {
    engine::Json out = engine::Json::array();
    // The towers are found by searching the scene, not through the offers controller, so a tower
    // the controller does not know is listed too.
    for (game::TreasureTowerPanel* tower : engine::FindObjectsOfType<game::TreasureTowerPanel>()) {
        engine::Json floors = engine::Json::array();
        for (const auto& floor : tower->Floors) {
            if (!floor) continue;
            // The state follows from comparing floor numbers. With CurrentFloor at 2, floor 1 is
            // "bought", floor 2 is "next" and floor 3 is "locked". "lock" reports the lock object
            // separately, so a picture that disagrees with the number can be seen in the dump.
            const int32_t c = tower->CurrentFloor();
            floors.push_back({{"floor", floor->floor()},
                              {"currency", CurrencyName(floor->Currency)},
                              {"state", floor->floor() < c ? "bought" : floor->floor() == c ? "next" : "locked"},
                              {"lock", Shown(floor->LockContainer)},
                              {"price", Label(floor->SpecialOfferMap.PurchasePriceText)},
                              {"placement", floor->Placement()}});
        }
        engine::Json entry = {{"id", tower->OfferId()},
                              {"open", tower->IsOpen()},
                              {"floor", tower->CurrentFloor()},
                              {"floors", std::move(floors)}};
        // The cast gives null for other kinds of tower, so these four keys appear on mount towers
        // only.
        if (auto* mount = dynamic_cast<game::MountTowerPanel*>(tower)) {
            entry["dino"] = mount->DinoId;
            entry["stack"] = mount->StackAmount;
            entry["portrait"] = mount->render() != nullptr;
            // True only if looking up this tower's id in the controller gives this same object. No
            // controller, no entry or another panel under the same id all give false.
            entry["registered"] = Offers() != nullptr && Offers()->GetPanel(mount->OfferId()) == mount;
        }
        out.push_back(std::move(entry));
    }
    return out;
}

// The saved day, the reset flag and the meat need no panel instance, so they are reported before
// the check for one. The HUD may be missing as well, and then "button" and "dot" are false.
engine::Json DailySection() {
    game::DailyDevHUD* hud = engine::FindObjectOfType<game::DailyDevHUD>();
    game::DailyDevPanelController* panel = game::DailyDevPanelController::Instance();
    engine::Json out = {{"button", hud != nullptr && Shown(hud->Button)},
                        {"dot", hud != nullptr && Shown(hud->Notif)},
                        {"day", game::Database::Instance().GetData(game::DailyDevPanelController::kDayKey, int32_t{-1})},
                        {"newDay", game::DailyDevPanelController::IsDailyReset()},
                        {"meat", game::DailyDevPanelController::MeatAmount()}};
    if (panel == nullptr) return out;
    engine::Json rungs = engine::Json::array();
    // Taken once before the loop, so the rarities of all rungs in a dump rest on the same average.
    const int32_t average = game::GameUtils::GetAverageRarityMount();
    for (size_t i = 0; i < panel->Rewards.size(); ++i) {
        const auto& rung = panel->Rewards[i];
        // Rungs are numbered from 0, and the same index is passed to IsClaimed and IsAvailable.
        rungs.push_back({{"rung", i},
                         {"claimed", game::DailyDevPanelController::IsClaimed(i)},
                         {"available", panel->IsAvailable(i)},
                         {"rarity", game::EnumName(rung.GetRarity(average))},
                         {"lock", Shown(rung.Lock)},
                         {"dot", Shown(rung.Notif)}});
    }
    out["open"] = panel->IsOpen();
    out["counter"] = Label(panel->RVCounter);
    out["completed"] = Shown(panel->CompletedState);
    out["rungs"] = std::move(rungs);
    return out;
}

// The four names registered here are independent keys; a new section needs its own line in this
// initialiser.
[[maybe_unused]] const bool kSections = [] {
    RegisterStateSection("offers", OffersSection);
    RegisterStateSection("battlepass", BattlePassSection);
    RegisterStateSection("towers", TowersSection);
    RegisterStateSection("daily", DailySection);
    return true;
}();

} // namespace
} // namespace app
