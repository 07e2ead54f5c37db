#pragma once
// Whether the world's fights and camp steps wait (a camera sequence, a dialogue, the land
// circle's growth, an open panel) is asked many times a frame and changes a few times a
// minute: a counter moved by every change of what the answer reads lets an asker keep it.
#include <cstdint>

#include "core/MonoBehaviourSingleton.h"
#include "engine/object/Object.h"

namespace game {

/// Moves with every change of the state the pause answers read, besides which objects still
/// exist (engine::detail::g_handleEpoch) and which managers are cached (g_singletonEpoch): a
/// PauseFlag, the camera highlight's blockers, and the panel registry and its life.
inline uint64_t g_pauseEpoch = 0;

/// A flag those answers read: a change of its value moves g_pauseEpoch.
class PauseFlag {
public:
    constexpr PauseFlag(bool on = false) : on_(on) {} // NOLINT: stands for a bool
    PauseFlag(const PauseFlag&) = default;
    PauseFlag& operator=(bool on) {
        if (on != on_) {
            on_ = on;
            ++g_pauseEpoch;
        }
        return *this;
    }
    PauseFlag& operator=(const PauseFlag& other) { return *this = other.on_; }
    constexpr operator bool() const { return on_; } // NOLINT: reads as the bool it stands for

    /// Writes as the bool it stands for.
    template <class Json>
    friend void to_json(Json& json, const PauseFlag& flag) {
        json = flag.on_;
    }

private:
    bool on_;
};

/// The three counters at one moment: while they read the same, every pause answer that made
/// no search for a manager gives what it gave before.
struct PauseStamp {
    uint64_t handleEpoch = UINT64_MAX; // a value the counter never reaches: matches no moment
    uint64_t singletonEpoch = 0;
    uint64_t pauseEpoch = 0;

    static PauseStamp Now() { return {engine::detail::g_handleEpoch, g_singletonEpoch, g_pauseEpoch}; }
    bool operator==(const PauseStamp&) const = default;
};

/// A pause answer kept with the moment it was given.
class KeptPauseAnswer {
public:
    /// The kept answer while the stamp reads as when it was given; else Ask(), kept when
    /// nothing moved the stamp meanwhile and Searchless() tells that every manager it read
    /// was cached (a search for a missing one may find one that was made since, without
    /// moving any counter).
    template <bool (*Ask)(), bool (*Searchless)()>
    bool Get() {
        if (stamp_ == PauseStamp::Now()) [[likely]]
            return answer_;
        return Refresh<Ask, Searchless>();
    }

private:
    template <bool (*Ask)(), bool (*Searchless)()>
    [[gnu::noinline]] bool Refresh() {
        const PauseStamp before = PauseStamp::Now();
        const bool answer = Ask();
        if (PauseStamp::Now() == before && Searchless()) {
            stamp_ = before;
            answer_ = answer;
        }
        return answer;
    }

    PauseStamp stamp_;
    bool answer_ = false;
};

} // namespace game
