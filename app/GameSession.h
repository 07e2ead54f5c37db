#pragma once
// Playing the game headless: starting it in the boot scene, and playing the
// player's part of the start (accepting the consent screen, tapping through
// the intro) with real taps through the UI event system.
#include <functional>
#include <ostream>
#include <string>

namespace app {

struct CommandContext;

/// The scene the game starts in.
constexpr const char* kBootScene = "Boot";
/// The camp.
constexpr const char* kCampScene = "Game_Scene";

/// Runs frames, playing the player's part, until the camp has opened and its cover
/// is gone (at most `limitSeconds` of game time). Says what the player did on `out`.
/// False, with the reason on `err`, when the camp did not open in time.
bool PlayUntilCamp(std::ostream& out, std::ostream& err, double limitSeconds = 600);

/// Runs frames until `seconds` of unscaled time have passed, paced to the target frame
/// rate when real time is on; `beforeFrame` (when set) runs before each frame. Stops
/// early, at a frame boundary, when the application is to close (QuitRequested).
void Play(double seconds, const std::function<void()>& beforeFrame = {});
/// Runs `frames` frames, fewer when the application is to close; returns how many ran.
int PlayFrames(int frames);

/// How the quit path's save went.
struct QuitSave {
    /// A save ran on the way out.
    bool saved = false;
    /// Why the last save did not reach the device; empty when it did.
    std::string error;

    /// "saved to PATH", "the save failed: ...", or "nothing to save".
    std::string Describe() const;
};
/// Closes the game the way a player's quit does (the game saves on the way out).
QuitSave QuitGame();

/// After a console command: when the game itself asked to quit meanwhile (not a quit
/// signal, not `quit`), runs the quit broadcast, says "the game quit" and marks the
/// session to end. False when that quit's save failed (said on ctx.err).
bool EndSessionIfTheGameQuit(CommandContext& ctx);

/// Starts the simulated wall clock where the last run on this data folder stopped it
/// (a clock file there), never earlier than it reads now. Nothing for the host's clock.
void ResumeWallClock();
/// Notes where the simulated wall clock stands, for the next run's ResumeWallClock.
void KeepWallClock();
/// Notes it with every save too, just before the save is written: a run that is killed
/// then still leaves the clock at least where its last save stood, so timers of that save
/// never lie ahead of the next run's clock.
void KeepWallClockWithEverySave();

/// One line of the camp's state: playtime, ad-free time, wallet, saved keys.
std::string CampStatus();

} // namespace app
