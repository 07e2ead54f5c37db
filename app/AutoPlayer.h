#pragma once
// The idle auto-play of the default run: the camp's main road played the way a
// player plays it, through the screens and the touch screen only. It taps the
// dialogues away, presses Continue and Complete, collects finished tasks,
// harvests what the first open order still needs and carries it into the order
// box. Between runs the save carries on where it stopped.
#include <ostream>
#include <string>

#include "app/Steering.h"

namespace app {

class AutoPlayer {
public:
    /// Says what the player does (a line at each change of plan) on `out`.
    explicit AutoPlayer(std::ostream& out) : out_(out) {}

    /// The player's move before the next frame, if one is due.
    void BeforeFrame();

private:
    /// Taps what a player would tap now; true when a tap was started.
    bool TapScreens();
    /// Collects a finished task; true when one was collected.
    bool CollectTask();
    /// Steers towards the next place the order needs the player at.
    void Walk();
    /// Steers until within `reach` of `target`, then stands.
    void GoTo(const engine::Vector3& target, float reach);
    /// Says `plan` once, when it is new.
    void Plan(const std::string& plan);

    std::ostream& out_;
    FingerSteer finger_;
    double nextTapAt_ = 0.0;
    std::string plan_;
};

} // namespace app
