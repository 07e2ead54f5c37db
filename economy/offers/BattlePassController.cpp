/*
 * Keeps the progress of the battle pass in memory and writes each change to the save database.
 * GivePoints raises the level, the level decides which indexes Collect accepts, and the mark that
 * completes both tracks makes Collect call EndPass, which hands over to the special offers. The
 * two collection texts are indexed by level from 0, and Pad keeps them long enough for the
 * configured track. Initialize reads the level count, so the battle pass data must be available by
 * then.
 */
#include "economy/offers/BattlePassController.h"

#include <algorithm>
#include <limits>
#include <string_view>

#include "core/data/DataLoader.h"
#include "core/save/Database.h"
#include "core/save/SavedRange.h"
#include "economy/offers/SpecialOffersController.h"
#include "engine/math/Saturating.h"

namespace game {

void BattlePassController::Initialize() {
    Database& db = Database::Instance();
    currentLevel_ = db.GetData(kLevelKey, int32_t{0});
    currentPoints_ = db.GetData(kPointsKey, int32_t{0});
    isPurchased_ = db.GetData(kPurchasedKey, false);
    collectedFree = db.GetData(kCollectedFreeKey, std::string());
    collectedPremium = db.GetData(kCollectedPremiumKey, std::string());
    // A damaged or edited save: from the first level to the last, no negative points.
    if (ClampSaved(kLevelKey, currentLevel_, 0, std::max(0, LevelCount())))
        db.SetData(kLevelKey, currentLevel_, true);
    // Only negative values are out of range here, as the upper bound is the largest int32_t.
    if (ClampSaved(kPointsKey, currentPoints_, 0, std::numeric_limits<int32_t>::max()))
        db.SetData(kPointsKey, currentPoints_, true);
    // Runs after loading because a new save gives empty texts, and a track that has grown since
    // the last save needs more characters.
    Pad(collectedFree);
    Pad(collectedPremium);
}

int32_t BattlePassController::LevelCount() const {
    return static_cast<int32_t>(DataLoader::Instance().BattlePassData.size());
}

// Appends only, and never shortens or changes existing marks. The <= leaves one character beyond
// the last level: 30 levels give at least 31 characters.
void BattlePassController::Pad(std::string& text) const {
    while (static_cast<int32_t>(text.size()) <= LevelCount()) text.push_back('0');
}

bool BattlePassController::IsOngoing() const {
    const SpecialOffersController* offers = SpecialOffersController::Instance();
    return offers != nullptr && offers->IsOfferActive(kOfferId);
}

bool BattlePassController::IsMaxLevel() const { return currentLevel_ >= LevelCount(); }

void BattlePassController::GivePoints(int32_t points) {
    currentPoints_ = engine::SaturatingAdd(currentPoints_, points);
    // The count of completed levels doubles as the index of the level being filled.
    const auto* row = DataLoader::Instance().GetBattlePassLevel(currentLevel_);
    const int32_t threshold = row != nullptr ? row->Points : 0;
    if (currentPoints_ >= threshold) {
        // With a threshold of 100, 250 points at level 0 give level 1 with 150 left, then level 2
        // with 50 left, where the loop stops. On a finished track the loop does not run and the
        // points simply add up.
        while (currentLevel_ < LevelCount()) {
            currentPoints_ = engine::SaturatingSub(currentPoints_, threshold);
            ++currentLevel_;
            if (currentPoints_ < threshold) break;
        }
    }
    Database& db = Database::Instance();
    db.SetData(kPointsKey, currentPoints_, true);
    db.SetData(kLevelKey, currentLevel_, true);
}

// An index outside the text counts as not collected, so Collect needs range checks of its own.
bool BattlePassController::IsCollected(const std::string& text, int32_t index) {
    return index >= 0 && static_cast<size_t>(index) < text.size() && text[static_cast<size_t>(index)] == '1';
}

bool BattlePassController::CollectFree(int32_t index) {
    return Collect(collectedFree, kCollectedFreeKey, index);
}

bool BattlePassController::CollectPremium(int32_t index) {
    if (!isPurchased_) return false;
    return Collect(collectedPremium, kCollectedPremiumKey, index);
}

bool BattlePassController::Collect(std::string& text, const char* key, int32_t index) {
    // At level 3 the indexes 0, 1 and 2 pass, since currentLevel_ counts completed levels.
    if (index < 0 || index >= currentLevel_ || index >= LevelCount() || IsCollected(text, index)) return false;
    const size_t at = static_cast<size_t>(index);
    // Replaces one character: index 1 in "0000" gives "0" + '1' + "00", that is "0100".
    text = text.substr(0, std::min(at, text.size())) + '1' + (at < text.size() ? text.substr(at + 1) : "");
    // Saved before EndPass, so the last mark is already stored when the offer is rewarded.
    Database::Instance().SetData(key, text, true);
    if (IsEverythingCollected()) EndPass();
    return true;
}

void BattlePassController::EndPass() {
    SpecialOffersController* offers = SpecialOffersController::Instance();
    const SpecialOfferData* row = DataLoader::Instance().GetSpecialOfferData(kOfferId);
    if (offers == nullptr || row == nullptr) return;
    ISpecialOfferPanel* panel = offers->GetPanel(kOfferId);
    // The panel may be null here; only the closing below depends on it.
    offers->OnRewardSpecialOffer(panel, *row);
    if (panel != nullptr) panel->CloseOffer();
}

bool BattlePassController::IsEverythingCollected() const {
    const size_t m = std::min({static_cast<size_t>(std::max(0, LevelCount())), collectedFree.size(),
                               collectedPremium.size()});
    // Without the premium pass CollectPremium refuses, so the premium text keeps its '0' marks and
    // the free track alone does not end the pass.
    for (size_t i = 0; i < m; ++i)
        if (collectedFree[i] == '0' || collectedPremium[i] == '0') return false;
    return true;
}

bool BattlePassController::IsAnythingCollectable() const {
    const auto below = [this](const std::string& text) {
        // Looks at reached levels only: at level 3, "11100" has the prefix "111" and nothing to
        // collect, while "11000" has.
        const size_t r = std::min(static_cast<size_t>(std::max(0, currentLevel_)), text.size());
        return std::string_view(text).substr(0, r).find('0') != std::string_view::npos;
    };
    if (below(collectedFree)) return true;
    return isPurchased_ && below(collectedPremium);
}

void BattlePassController::Purchase() {
    // Premium rewards of levels already reached become collectable at once, because CollectPremium
    // checks this flag and the level, not when the pass was bought.
    isPurchased_ = true;
    Database::Instance().SetData(kPurchasedKey, true, true);
}

void BattlePassController::Reset() {
    isPurchased_ = false;
    currentLevel_ = 0;
    currentPoints_ = 0;
    // Emptied first because Pad only appends and would leave old '1' marks in place.
    collectedFree.clear();
    collectedPremium.clear();
    Pad(collectedFree);
    Pad(collectedPremium);
    Database& db = Database::Instance();
    db.SetData(kPurchasedKey, false, true);
    db.SetData(kLevelKey, currentLevel_, true);
    db.SetData(kPointsKey, currentPoints_, true);
    db.SetData(kCollectedFreeKey, collectedFree, true);
    db.SetData(kCollectedPremiumKey, collectedPremium, true);
}

} // namespace game
