#pragma once
// The expedition map: which of the scene's pins offer an expedition (one during
// the map onboarding, else ConcurrentExpeditionCount), redrawn every day at 09:00
// local time or by a refresh; the reward of a won pin when the map comes back.
// The static operations only read and write the save store, so every scene uses them.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/MonoBehaviourSingleton.h"
#include "core/data/AdventureRecords.h"
#include "core/data/RewardMap.h"
#include "engine/loop/Routine.h"
#include "engine/object/Ref.h"

namespace game {

class ExpeditionPinController;

class ExpeditionController : public MonoBehaviourSingleton<ExpeditionController> {
public:
    static constexpr const char* kActivePinIds = "active_pin_ids";
    static constexpr const char* kResetDate = "expedition_reset_date";
    static constexpr const char* kOnboarding = "is_map_onboarding_active";
    /// A pin's record while its expedition runs and until the map pays a win: the very
    /// object the level marks completed, so a restart or a bot entered first loses nothing.
    static constexpr const char* kCompletedExpedition = "completed_expedition";

    /// The dialogue the map onboarding starts with.
    std::string DialogId;
    /// Every pin of the scene, in registration order.
    std::vector<engine::Ref<ExpeditionPinController>> Pins;

    /// "is_map_onboarding_active", true when absent.
    static bool IsOnboardingActive();
    static void CompleteOnboarding();
    /// Whole seconds from now to the next map reset; negative once it passed.
    static int GetTimer();
    static bool IsTimerExpired() { return GetTimer() <= 0; }
    /// The next reset: tomorrow at 09:00 local time.
    static void ResetTimer();
    static std::vector<uint32_t> GetActiveIds();
    /// "meat", "bone_0" and "hc_item" for a won expedition of that rarity (at least 1).
    static std::vector<RewardMap> GetRewards(int rarity);
    /// Keeps the record of a pin expedition being entered in the save store.
    static void KeepStartedPin(const std::shared_ptr<ExpeditionPinData>& record);

    /// Draws a new set of active pins now; the reset time stays.
    void ResetMap();
    /// The pin is used up: out of the saved set and deactivated.
    void RemoveActiveExpedition(uint32_t uniqueId);
    /// The camera to the pin, then its briefing panel.
    void OnSelectPin(ExpeditionPinController* pin);
    /// The camera rig to the pin in 0.3 s (at once within 1 unit), then callback.
    void Focus(ExpeditionPinController* pin, std::function<void()> callback);
    /// Adds a pin at its creation.
    void RegisterPin(ExpeditionPinController* pin);

    const std::vector<engine::Ref<ExpeditionPinController>>& ActivePins() const { return activePins_; }
    /// The start-up routine (returning expedition, restore or draw, onboarding) has ended.
    bool IsStarted() const { return started_; }

protected:
    void Start() override;
    void Update() override;

private:
    static engine::Routine StartUp(engine::Ref<ExpeditionController> self);
    static engine::Routine Onboarding(engine::Ref<ExpeditionController> self);
    void CheckReturningExpedition();
    void ActivateRandomPins();
    void SaveActivePins();
    void LoadActivePins();
    void ResetActivePins();
    void ActivateSet();

    std::vector<engine::Ref<ExpeditionPinController>> activePins_;
    bool started_ = false;
};

} // namespace game
