#include "economy/offers/BattlePassController.h"

#include <algorithm>
#include <limits>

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
    if (ClampSaved(kPointsKey, currentPoints_, 0, std::numeric_limits<int32_t>::max()))
        db.SetData(kPointsKey, currentPoints_, true);
    Pad(collectedFree);
    Pad(collectedPremium);
}

int32_t BattlePassController::LevelCount() const {
    return static_cast<int32_t>(DataLoader::Instance().BattlePassData.size());
}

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
    const auto* row = DataLoader::Instance().GetBattlePassLevel(currentLevel_);
    const int32_t threshold = row != nullptr ? row->Points : 0;
    if (currentPoints_ >= threshold) {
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

} // namespace game
