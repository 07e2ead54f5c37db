// The console's basic commands: time, scenes, state, help, quit.
#include <cstdio>
#include <string>

#include "app/CommandTable.h"
#include "app/GameSession.h"
#include "app/StateDump.h"
#include "engine/loop/Engine.h"
#include "engine/loop/Time.h"
#include "engine/scene/DocumentWriter.h"
#include "engine/scene/Json.h"
#include "engine/scene/SceneManager.h"

namespace app {
namespace {

// Largest single advance, so a typo cannot hang the session for hours.
constexpr long long kMaxFrames = 10'000'000;
// At 60 frames a second this is 6,000,000 frames, which stays below kMaxFrames.
constexpr double kMaxSeconds = 100'000.0;

// Defining the constant is what sets up the command: the registration holds its name, usage, help
// and the function to run. The other commands here follow the same pattern.
const CommandRegistration kFrames{"frames", "frames N", "advance N frames (of 1/60 s unless --realtime)",
                                  [](CommandContext& ctx, CommandArgs args) {
                                      if (!ArgCount(ctx, "frames", args, 1, 1)) return false;
                                      // N may be 0. The upper bound also makes the cast to int
                                      // below lossless, as 10,000,000 fits in a 32-bit int.
                                      auto n = IntArg(ctx, "frames", "N", args[0], 0, kMaxFrames);
                                      if (!n) return false;
                                      PlayFrames(static_cast<int>(*n));
                                      // The clock is printed after the frames have been played, so
                                      // it shows the time reached and not the time at the start.
                                      PrintClock(ctx.out);
                                      return true;
                                  }};

// Differs from "frames" only in its unit: the seconds are checked, turned into a frame count and
// played by the same PlayFrames.
const CommandRegistration kSeconds{"seconds", "seconds S", "advance frames until S seconds have passed",
                                   [](CommandContext& ctx, CommandArgs args) {
                                       if (!ArgCount(ctx, "seconds", args, 1, 1)) return false;
                                       auto s = NumberArg(ctx, "seconds", "S", args[0], 0.0, kMaxSeconds);
                                       if (!s) return false;
                                       // FramesFor does the conversion, so this command holds no
                                       // frame length of its own that would have to be kept in
                                       // step with the engine's.
                                       PlayFrames(engine::Engine::FramesFor(*s));
                                       PrintClock(ctx.out);
                                       return true;
                                   }};

// The scene is loaded before the command returns, so a command typed next already works on the new
// scene.
const CommandRegistration kScene{
    "scene", "scene NAME [additive]", "load content/scenes/NAME.json (replacing the loaded scenes unless additive)",
    [](CommandContext& ctx, CommandArgs args) {
        if (!ArgCount(ctx, "scene", args, 1, 2)) return false;
        auto mode = engine::LoadSceneMode::Single;
        // The argument count is already limited to one or two, so a second word is either
        // "additive" or an error. The check comes before the load, and a mistyped word leaves the
        // loaded scenes alone.
        if (args.size() == 2) {
            if (args[1] != "additive") return ctx.Fail("scene: the second word may only be \"additive\"");
            mode = engine::LoadSceneMode::Additive;
        }
        // A failed load logs its reason (file, object path, field) as an error itself.
        if (!engine::SceneManager::LoadSceneImmediate(args[0], mode)) return false;
        ctx.out << "scene " << args[0] << " loaded\n";
        return true;
    }};

const CommandRegistration kState{"state", "state [PATH]",
                                 "print the loaded scenes and their objects as JSON (or one object by path)",
                                 [](CommandContext& ctx, CommandArgs args) {
                                     if (!ArgCount(ctx, "state", args, 0, 1)) return false;
                                     // Without a path the whole state is printed, which is the
                                     // form that includes the registered sections; with a path
                                     // only that one object is written.
                                     if (args.empty()) {
                                         ctx.out << engine::PrettyJson(StateJson()) << '\n';
                                         return true;
                                     }
                                     engine::GameObject* go = FindObjectByPath(args[0]);
                                     // The path is repeated in the message so that a typing
                                     // mistake can be seen.
                                     if (go == nullptr) return ctx.Fail("state: no object at \"" + args[0] + "\"");
                                     ctx.out << engine::PrettyJson(engine::WriteObject(*go, {.state = true})) << '\n';
                                     return true;
                                 }};

// Joins the names with commas for the error message of "show"; the separator goes before each name
// but the first, so "pile" and "squad" give "pile, squad".
std::string SectionList() {
    std::string names;
    for (const std::string& name : StateSectionNames()) names += (names.empty() ? "" : ", ") + name;
    return names;
}

// The game's part of `state` without the scenes' objects: what a player at the console
// looks at between moves, a section a line.
const CommandRegistration kShow{
    "show", "show [SECTION...]", "print the game's state sections (player, pile, buildings, ...) a line each",
    [](CommandContext& ctx, CommandArgs args) {
        std::vector<std::string> names(args.begin(), args.end());
        // No arguments means every registered section, in the order StateSectionNames gives them.
        if (names.empty()) names = StateSectionNames();
        // All names are checked before the first is printed, so "show pile nope" fails without
        // printing the pile. Merging this loop with the one below would leave partial output ahead
        // of the error.
        for (const std::string& name : names) {
            if (!StateSection(name)) {
                return ctx.Fail("show: no section \"" + name + "\" (sections: " + SectionList() + ")");
            }
        }
        // dump() without an indent keeps each section on one line, unlike the PrettyJson used by
        // "state". A name given twice is printed twice.
        for (const std::string& name : names) ctx.out << name << ": " << StateSection(name)->dump() << '\n';
        return true;
    }};

const CommandRegistration kHelp{"help", "help [COMMAND]", "list the commands, or say how to use one",
                                [](CommandContext& ctx, CommandArgs args) {
                                    if (!ArgCount(ctx, "help", args, 0, 1)) return false;
                                    if (args.size() == 1) {
                                        // The lookup returns a pointer into the command table,
                                        // null for an unknown name, so it has to be tested before
                                        // the usage is read.
                                        const Command* c = FindCommand(args[0]);
                                        if (c == nullptr) return ctx.Fail("help: unknown command \"" + args[0] + "\"");
                                        ctx.out << c->usage << "  " << c->help << '\n';
                                        return true;
                                    }
                                    // The list comes from the command table itself, so a newly
                                    // registered command appears here without a change to "help".
                                    for (const Command* c : Commands()) ctx.out << HelpLine(*c) << '\n';
                                    return true;
                                }};

const CommandRegistration kQuit{"quit", "quit", "quit the game as a player would (the game saves) and end the session",
                                [](CommandContext& ctx, CommandArgs args) {
                                    if (!ArgCount(ctx, "quit", args, 0, 0)) return false;
                                    // Set before the game quits and whatever the save returns: a
                                    // failed save makes the command fail, but the request to end
                                    // the session stands.
                                    ctx.quitRequested = true;
                                    const QuitSave save = QuitGame();
                                    if (!save.error.empty()) return ctx.Fail("quit: " + save.Describe());
                                    return true;
                                }};

} // namespace
} // namespace app
