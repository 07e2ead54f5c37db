// Console commands of the game's start and session: boot, pause, save, keys.
// (`quit`, in SessionCommands, takes the game's quit path.)
#include <nlohmann/json.hpp>

#include "app/CommandTable.h"
#include "app/GameSession.h"
#include "app/Program.h"
#include "core/save/Database.h"
#include "core/session/PlayerData.h"
#include "engine/loop/Engine.h"
#include "engine/scene/SceneManager.h"
#include "engine/util/Clock.h"

namespace app {
namespace {

// One year, 31,536,000 seconds. It is the upper bound for a single step of both `pause` and
// `clock`, and keeps a mistyped number from throwing the dates far off.
constexpr double kMaxPauseSeconds = 365.0 * 24 * 3600;

const CommandRegistration kBoot{
    "boot", "boot", "start the game in the boot scene and play the player's part until the camp is open",
    [](CommandContext& ctx, CommandArgs args) {
        if (!ArgCount(ctx, "boot", args, 0, 0)) return false;
        // StartGame is skipped when the boot scene is already active, so the command can follow a
        // start that has happened without doing it twice. From another scene, the camp included,
        // it starts the game first.
        if (engine::SceneManager::GetActiveScene().name() != kBootScene && !StartGame(ctx.err)) return false;
        if (!PlayUntilCamp(ctx.out, ctx.err)) return false;
        ctx.out << "camp: " << CampStatus() << '\n';
        return true;
    }};

const CommandRegistration kPause{
    "pause", "pause SECONDS", "pause the application, let SECONDS pass on the wall clock, then resume it",
    [](CommandContext& ctx, CommandArgs args) {
        if (!ArgCount(ctx, "pause", args, 1, 1)) return false;
        auto seconds = NumberArg(ctx, "pause", "SECONDS", args[0], 0.0, kMaxPauseSeconds);
        if (!seconds) return false;
        // The order is the point: the pause message goes out before the clock moves and the resume
        // message after it, so code that notes the time on pause and compares it on resume sees
        // the full SECONDS as time away. No frame runs in between.
        engine::Engine::SendApplicationPause(true);
        engine::Clock::Advance(*seconds);
        engine::Engine::SendApplicationPause(false);
        ctx.out << "paused " << args[0] << " s, resumed\n";
        return true;
    }};

// "2026-01-01T09:00:10Z local +00:00": the wall clock every date and timer of the game reads.
std::string ClockReading() {
    // Gives the UTC time, the local time and the source of the clock, so that a reader can tell a
    // simulated reading from the computer's own.
    return engine::Clock::UtcNow().ToRoundTripString() + " (local " + engine::Clock::Now().ToRoundTripString() + ", " +
           (engine::Clock::IsSimulated() ? "simulated" : "the host's clock") + ")";
}

// Timers on the wall clock (constructions, offers, daily resets) run on while the game
// runs; this moves the clock on without running frames, as time passing with the game
// in the background would, minus the pause.
const CommandRegistration kClock{
    "clock", "clock [+SECONDS]", "print the wall clock, or move the simulated one on by SECONDS (timers run out)",
    [](CommandContext& ctx, CommandArgs args) {
        if (!ArgCount(ctx, "clock", args, 0, 1)) return false;
        if (args.size() == 1) {
            // The plus sign is required so that "clock 60" is not mistaken for setting the clock
            // to 60. The argument is a step, never a target time.
            if (!args[0].starts_with('+')) {
                return ctx.Fail("clock: the clock only moves forward: write +SECONDS (\"clock +60\"), got \"" +
                                args[0] + "\"");
            }
            // Tested before the number is parsed, so with the host's clock the user learns the
            // real obstacle rather than a complaint about the number.
            if (!engine::Clock::IsSimulated()) {
                return ctx.Fail("clock: the wall clock is the host's (--realtime) and cannot be moved");
            }
            // substr(1) takes off the plus sign: "+60" is parsed as "60". A "+-5" becomes "-5",
            // which lies below the lower bound of 0, so the sign cannot be used to turn the clock
            // back.
            auto seconds = NumberArg(ctx, "clock", "SECONDS", args[0].substr(1), 0.0, kMaxPauseSeconds);
            if (!seconds) return false;
            engine::Clock::Advance(*seconds);
        }
        // Reached with and without an argument. After a move the line shows the new time, since
        // the reading is taken after Advance.
        ctx.out << "clock " << ClockReading() << '\n';
        return true;
    }};

const CommandRegistration kSave{"save", "save", "force a save of the player's data to the device",
                                [](CommandContext& ctx, CommandArgs args) {
                                    if (!ArgCount(ctx, "save", args, 0, 0)) return false;
                                    // Asked first so that a switched-off save is reported as such
                                    // instead of ending in a "saved to" line for a file that was
                                    // not written.
                                    if (!game::PlayerData::canSave()) return ctx.Fail("save: saving is switched off");
                                    game::PlayerData::Save();
                                    // Save's outcome is read from the database's last error, where
                                    // an empty string means success. It has to be read right after
                                    // the save, before another one can replace it.
                                    const std::string& error = game::Database::Instance().lastSaveError();
                                    if (!error.empty()) {
                                        return ctx.Fail("save: not saved: " + error +
                                                        " (the save before it is kept)");
                                    }
                                    ctx.out << "saved to " << game::Database::SaveFilePath() << '\n';
                                    return true;
                                }};

const CommandRegistration kKeys{
    "keys", "keys", "print the saved keys and their values, one a line", [](CommandContext& ctx, CommandArgs args) {
        if (!ArgCount(ctx, "keys", args, 0, 0)) return false;
        // The last argument turns exceptions off: text that does not parse gives a discarded
        // value, which is not an object. The single check below therefore covers both broken text
        // and valid JSON of another shape, such as a list.
        nlohmann::json text = nlohmann::json::parse(game::Database::Instance().SaveText(), nullptr, false);
        if (!text.is_object()) return ctx.Fail("keys: the save text does not read back");
        for (const auto& [key, entry] : text.items()) {
            // Entries that wrap their value are printed without the wrapper and others whole:
            // {"a":{"value":5},"b":7} prints "a = 5" and "b = 7". contains() is false for anything
            // but an object, so a plain number or string is handled too.
            ctx.out << key << " = " << (entry.contains("value") ? entry["value"].dump() : entry.dump()) << '\n';
        }
        return true;
    }};

} // namespace
} // namespace app
