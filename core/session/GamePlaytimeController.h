#pragma once
// The player's total playtime, counted in real time while the application has
// focus. The saved figure ("savefile_playtime") only grows through Save, which
// every forced save of the store runs first.
//
// Held in double precision: a float total would stop growing after some six
// days of play, when a frame's step falls below half its resolution.
#include <cstdint>

#include "core/Singleton.h"

namespace game {

class GamePlaytimeController : public Singleton<GamePlaytimeController> {
public:
    /// Save key of the saved playtime in seconds.
    static constexpr const char* SAVE_KEY = "savefile_playtime";
    /// Stored preference in which earlier versions kept the playtime as text.
    static constexpr const char* LEGACY_PREF_KEY = "SessionTimeSeconds";
    /// The longest saved playtime taken as it is (some 31 million years); a longer one
    /// is a damaged save and is brought down to it.
    static constexpr double kLongestPlaytime = 1e15;

    /// Takes over a legacy playtime preference (then deletes it) and starts
    /// counting from the saved playtime.
    GamePlaytimeController();

    /// Playtime of the player in seconds.
    double PlayTime = 0;

    /// The saved playtime ("savefile_playtime", default 0).
    double SavedPlaytime() const;
    /// Stores the saved playtime with the save flag.
    void SetSavedPlaytime(double seconds);
    /// PlayTime truncated to whole seconds.
    std::int64_t PlayTimeSec() const;

    /// The per-frame step, called by the camp scene root: adds the frame's
    /// unscaled time step while the application has focus.
    void Update();
    /// The same with the step given.
    void Update(double unscaledDeltaTime);
    /// Raises the saved playtime to PlayTime; it never lowers it.
    void Save();
    /// PlayTime = SavedPlaytime.
    void SyncPlaytime();
    /// PlayTime and SavedPlaytime to 0.
    void ResetPlaytime();
};

} // namespace game
