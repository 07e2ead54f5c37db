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

    /// The level's reward of that track is collected.
    bool IsCollectedFree(int32_t index) const { return IsCollected(collectedFree, index); }
    bool IsCollectedPremium(int32_t index) const { return IsCollected(collectedPremium, index); }
    /// Marks the reward collected and saves; with everything collected the pass's offer ends
    /// (rewarded through the special offers) and its panel closes. False, changing nothing,
    /// unless the level is reached and its reward not yet collected (and, for the premium
    /// track, the premium pass owned): a second collect never grants twice.
    bool CollectFree(int32_t index);
    bool CollectPremium(int32_t index);
    /// Every level's free and premium reward is collected.
    bool IsEverythingCollected() const;
    /// Some reached level has an uncollected reward the player may take.
    bool IsAnythingCollectable() const;
    /// The premium pass is owned from now on (saved).
    void Purchase();
    /// Starts the pass over: level 0, no points, no premium, nothing collected.
    void Reset();
    /// Number of levels of the track.
    int32_t LevelCount() const;

protected:
    void Initialize() override;

private:
    static bool IsCollected(const std::string& text, int32_t index);
    void Pad(std::string& text) const;
    bool Collect(std::string& text, const char* key, int32_t index);
    void EndPass();

    int32_t currentLevel_ = 0;
    int32_t currentPoints_ = 0;
    bool isPurchased_ = false;
};

} // namespace game
