#pragma once
// The battle pass: a time-limited track of levels that fills with points
// earned from camp progress while its special offer "battle_pass_0" runs.
// Level, points and the premium flag are saved; the collection texts hold one
// character per level ('1' collected).
#include <cstdint>
#include <string>

#include "core/Singleton.h"

namespace game {

class BattlePassController : public Singleton<BattlePassController> {
public:
    static constexpr const char* kOfferId = "battle_pass_0";
    static constexpr const char* kLevelKey = "battle_pass_level";
    static constexpr const char* kPointsKey = "battle_pass_points";
    static constexpr const char* kPurchasedKey = "battle_pass_purchased";
    static constexpr const char* kCollectedFreeKey = "battle_pass_collected_free";
    static constexpr const char* kCollectedPremiumKey = "battle_pass_collected_premium";

    /// Levels completed, 0..N.
    int32_t CurrentLevel() const { return currentLevel_; }
    /// Points toward the next level.
    int32_t CurrentPoints() const { return currentPoints_; }
    bool IsPurchased() const { return isPurchased_; }
    std::string collectedFree;
    std::string collectedPremium;

    /// The pass's offer runs.
    bool IsOngoing() const;
    /// Every level is completed.
    bool IsMaxLevel() const;
    /// Adds points and completes levels; one gain uses the threshold of the level it began at.
    void GivePoints(int32_t points);

protected:
    void Initialize() override;

private:
    int32_t LevelCount() const;
    void Pad(std::string& text) const;

    int32_t currentLevel_ = 0;
    int32_t currentPoints_ = 0;
    bool isPurchased_ = false;
};

} // namespace game
