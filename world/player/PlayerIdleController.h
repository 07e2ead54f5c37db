#pragma once
// Idle auto-play: while it runs, the player character plays the camp by itself
// through an endless cycle of four chores, walked with the same locomotion calls
// a joystick makes: empty the stack boxes over 80 % full, bring the inventory
// to the order boxes whose order it can fill, finish the constructions whose
// time is over, harvest the scarcest exchangeable resource. Its switch is saved
// under "play_idle".
//
// The cycle runs on the host that outlives scene loads; it pauses when the camp
// unloads (the switch is kept) and the camp's start plays it again. A walk or a
// wait that makes no progress for kStallSeconds ends as if its target had gone,
// and the step leaves that target be for the rest of its run.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "engine/loop/Routine.h"
#include "engine/math/Vector3.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/util/Event.h"

namespace game {

class BuildingHarvestController;
class HarvestableController;

class PlayerIdleController : public Singleton<PlayerIdleController> {
public:
    static constexpr const char* kSaveKey = "play_idle";
    /// Harvest targets one harvest step works through.
    static constexpr int32_t HarvestTargetsTotal = 10;
    /// Seconds a walk or a wait may go without progress.
    static constexpr float kStallSeconds = 5.0f;

    ~PlayerIdleController() override;

    /// The player's choice that idle play is on.
    bool IsIdle = false;
    /// No cycle runs now.
    bool IsPaused() const { return !routine_; }

    void LoadCache();
    void SaveCache();
    /// Starts the cycle from the collect step; idle play on.
    void Play();
    /// Halts the player gently and stops the cycle; the switch stays.
    void Pause();
    /// Pause, then idle play off.
    void Stop();

    static bool IsHardStop();
    static bool IsSoftStop();
    static std::vector<BuildingHarvestController*> GetBuildings();
    /// The nearest harvestable in the land circle that can be harvested (of `resource`
    /// with forceResource); null when none.
    HarvestableController* FindHarvestableController(bool forceResource, const std::string& resource) const;
    /// Moves the player past a wall that stands within 2 in front of it, between it and the target.
    void CheckCanyonLineToward(const engine::Vector3& target) const;

    // What the cycle does now (the console's `show idle`).
    /// "collect", "fill", "construction", "harvest", or "" between steps.
    std::string step;
    engine::Ref<engine::GameObject> target;
    int32_t harvestTargetsLeft = 0;
    /// Raised with the step's name and the target each time a step takes a target.
    engine::Event<const std::string&, engine::GameObject*> onTarget;

protected:
    void Initialize() override;

private:
    struct Progress;
    static engine::Routine CycleThroughStates(PlayerIdleController* self);
    /// Walks toward `where` frame after frame while `going` holds; *stalled when the
    /// distance stopped shrinking for kStallSeconds.
    static engine::Routine WalkWhile(PlayerIdleController* self, std::function<bool()> going,
                                     std::function<engine::Vector3()> where, bool* stalled);
    static engine::Routine CollectStep(PlayerIdleController* self);
    static engine::Routine FillStep(PlayerIdleController* self);
    static engine::Routine ConstructionStep(PlayerIdleController* self);
    static engine::Routine HarvestStep(PlayerIdleController* self);
    void WalkToward(const engine::Vector3& to) const;
    void HaltPlayer(bool resetCurrent) const;
    void Take(const char* stepName, engine::GameObject* object);
    bool Skipped(uint64_t id) const;
    void Skip(uint64_t id) { skipped_.push_back(id); }

    engine::RoutineHandle routine_;
    int environmentLayer_ = 0;
    /// Targets the running step gave up on.
    std::vector<uint64_t> skipped_;
    engine::EventToken unloadToken_{};
};

} // namespace game
