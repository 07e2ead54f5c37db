/*
 * Gives the console one property that starts a special offer and one that adds battle pass points.
 * StartOffer runs its checks from data to scene to purchase history and returns at the first that
 * fails, so the error names the earliest obstacle. The points property shows level and points
 * through PassState and adds through GivePassPoints, which needs a running pass.
 */
#include "fx/devtools/OfferDebugOptions.h"

#include <charconv>

#include "core/data/DataLoader.h"
#include "economy/offers/BattlePassController.h"
#include "economy/offers/SpecialOffersController.h"
#include "platform/Platform.h"
#include "screens/offers/SpecialOfferPanel.h"

namespace game::OfferDebugOptions {

namespace {
constexpr const char* kCategory = "Developer";

bool GivePassPoints(const std::string& value, std::string& error) {
    int32_t points = 0;
    const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), points);
    // Text after the number, such as "50p", leaves end short of the text's end and is refused, as
    // are 0 and negatives.
    if (ec != std::errc() || end != value.data() + value.size() || points <= 0) {
        error = "passpoints takes N, a whole number above 0";
        return false;
    }
    BattlePassController& pass = BattlePassController::Instance();
    if (!pass.IsOngoing()) {
        error = "passpoints: the battle pass does not run (\"cheat offer battle_pass_0\" starts it)";
        return false;
    }
    pass.GivePoints(points);
    return true;
}

std::string PassState() {
    const BattlePassController& pass = BattlePassController::Instance();
    return "level " + std::to_string(pass.CurrentLevel()) + ", " + std::to_string(pass.CurrentPoints()) + " points";
}
} // namespace

bool StartOffer(const std::string& id, std::string& error) {
    if (DataLoader::Instance().GetSpecialOfferData(id) == nullptr) {
        error = "offer: no special offer \"" + id + "\" in the sheets";
        return false;
    }
    SpecialOffersController* offers = SpecialOffersController::Instance();
    // The cast gives null both when there is no panel for the id and when the panel is of another
    // type, so one check below covers both, along with a missing controller.
    auto* panel = offers != nullptr ? dynamic_cast<SpecialOfferPanel*>(offers->GetPanel(id)) : nullptr;
    if (panel == nullptr) {
        error = "offer: no panel of \"" + id + "\" takes part in offers in this scene";
        return false;
    }
    // An offer that is not to be shown again stays refused here as well, so this command does not
    // get round that rule.
    if (SpecialOffersController::IsNeverShownAgain(id)) {
        error = "offer: \"" + id + "\" was bought once and is never offered again";
        return false;
    }
    panel->StartFromLevelUp();
    return true;
}

void AddEntries(platform::DebugConsole& console) {
    console.AddProperty(kCategory, kOffer, [] { return std::string(); }, &StartOffer);
    console.AddProperty(kCategory, kPassPoints, &PassState, &GivePassPoints);
}


} // namespace game::OfferDebugOptions
