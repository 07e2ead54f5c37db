#include "world/player/PlayerLevelXPController.h"

#include <algorithm>
#include <limits>

#include "core/data/DataLoader.h"
#include "core/save/Database.h"
#include "core/save/SavedRange.h"
#include "core/session/PlayerData.h"
#include "economy/analytics/AnalyticsManager.h"
#include "engine/math/Saturating.h"

namespace game {

namespace {
// The analytics level-up event with the character id "player".
void SendLevelUpEvent(int32_t level) {
    if (auto analytics = AnalyticsManager::Asset()) analytics->SetLevelUpEvent(level, "player");
}

const game::LevelXPData& EmptyRow() {
    static const game::LevelXPData empty;
    return empty;
}
} // namespace

void PlayerLevelXPController::Initialize() {
    Database& db = Database::Instance();
    level_ = db.GetData(kLevelKey, int32_t{0});
    currentXP_ = db.GetData(kXPKey, int32_t{0});
    // A save the sheets cannot follow (damaged or edited) is brought back to what they hold.
    const auto& rows = DataLoader::Instance().LevelXPData;
    if (!rows.empty()) {
        auto [lowest, highest] = std::minmax_element(rows.begin(), rows.end(),
                                                     [](const auto& a, const auto& b) { return a.level < b.level; });
        if (ClampSaved(kLevelKey, level_, lowest->level, highest->level)) db.SetData(kLevelKey, level_, true);
    }
    FetchRow();
    if (ClampSaved(kXPKey, currentXP_, 0, std::max(0, LevelXPData().xpThreshold)))
        db.SetData(kXPKey, currentXP_, true);
    if (!db.GetData(kSentFirstLevelKey, false)) {
        SendLevelUpEvent(level_);
        db.SetData(kSentFirstLevelKey, true, true);
    }
}

void PlayerLevelXPController::FetchRow() {
    const DataLoader& data = DataLoader::Instance();
    row_ = data.GetLevelXPData(level_);
    isMax_ = level_ == std::numeric_limits<int32_t>::max() || data.GetLevelXPData(level_ + 1) == nullptr;
}

const game::LevelXPData& PlayerLevelXPController::LevelXPData() const { return row_ ? *row_ : EmptyRow(); }

void PlayerLevelXPController::AddXP(int32_t amount) {
    Database& db = Database::Instance();
    // One call may cross several levels: raise a level-up per level, then at most one XP event.
    while (!isMax_) {
        // Saved experience and rewards may be near the largest count: the sum stops there.
        currentXP_ = engine::SaturatingAdd(currentXP_, amount);
        const int32_t threshold = LevelXPData().xpThreshold;
        if (currentXP_ < threshold) {
            db.SetData(kXPKey, currentXP_, true);
            onXPUp.Invoke();
            return;
        }
        const int32_t overflow = engine::SaturatingSub(currentXP_, threshold);
        ++level_;
        db.SetData(kLevelKey, level_, true);
        FetchRow();
        currentXP_ = 0;
        db.SetData(kXPKey, currentXP_, true);
        PlayerData::Save();
        onLevelUp.Invoke();
        SendLevelUpEvent(level_);
        if (overflow <= 0) return;
        amount = overflow;
    }
}

void PlayerLevelXPController::Override(int32_t level, int32_t xp) {
    level_ = level;
    currentXP_ = xp;
    FetchRow();
}

} // namespace game
