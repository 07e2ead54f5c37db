// The command line: flags, help, exit codes, and the real binary end to end.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <sstream>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "app/Program.h"
#include "engine/scene/Json.h"
#include "engine/util/Sanitizers.h"
#include "tests/engine/io/TempFolderFixture.h"
#include "tests/support/BuildPaths.h"

namespace {

// One command line and the exact error it must give. The first word also labels a failure, so args
// must hold at least one.
struct FlagCase {
    std::vector<std::string> args;
    const char* error;  // "" when the flags are good
};

TEST(ProgramOptions, ParsesFlagsAnywhereAndNamesTheBadOnes) {
    // A value may start with a single dash: "-5" is a good seed and "-1" gets as far as the range
    // check for minutes. "-h" and words starting with two dashes are taken for flags, unless the
    // value is joined on with "=". After a bare "--" nothing is read as a flag, so "--seed" there
    // needs no value.
    const FlagCase cases[] = {
        {{"--seed", "7", "console", "--minutes=2.5"}, ""},
        {{"--data-dir=/tmp/x", "--realtime", "--set", "a=b", "--set=c=d"}, ""},
        {{"--", "--seed"}, ""},
        {{"--seed"}, "--seed needs a value"},
        {{"--seed", "seven"}, "--seed: \"seven\" is not a whole number"},
        {{"--minutes", "-1"}, "--minutes: \"-1\" is not a number of minutes from 0 to 10000"},
        {{"--minutes", "inf"}, "--minutes: \"inf\" is not a number of minutes from 0 to 10000"},
        {{"--content", "/no/such/folder"}, "--content: \"/no/such/folder\" is not a folder"},
        {{"--data-dir="}, "--data-dir needs a folder"},
        {{"--fly"}, "unknown flag \"--fly\""},
        // A forgotten value: the next flag is not taken for it.
        {{"--data-dir", "--still"},
         "--data-dir needs a value, got the flag \"--still\" (write --data-dir=VALUE for a value that starts with --)"},
        {{"--content", "--help"}, "--content needs a value, got the flag \"--help\" (write --content=VALUE for a "
                                  "value that starts with --)"},
        {{"--seed", "-h"}, "--seed needs a value, got the flag \"-h\" (write --seed=VALUE for a value that starts "
                           "with --)"},
        {{"--set", "--realtime"}, "--set needs a value, got the flag \"--realtime\" (write --set=VALUE for a value "
                                  "that starts with --)"},
        {{"--seed", "-5"}, ""},
        {{"--data-dir=--odd-name"}, ""},
    };
    for (const FlagCase& c : cases) {
        // Options and error are made new for each case, so a value or message left by one case
        // cannot pass for the result of the next.
        app::Options options;
        std::string error;
        bool ok = app::ParseOptions(c.args, options, error);
        EXPECT_EQ(ok, std::string(c.error).empty()) << c.args[0];
        EXPECT_EQ(error, c.error);
    }
    app::Options options;
    std::string error;
    // Flags stand before, between and after the command words here. The bare "--" is dropped,
    // while the "--x" behind it joins the command as an ordinary word.
    std::vector<std::string> args = {"--seed", "7", "data", "check", "--minutes=2.5", "--set", "k=v", "--", "--x"};
    ASSERT_TRUE(app::ParseOptions(args, options, error)) << error;
    EXPECT_EQ(options.seed, 7);
    EXPECT_EQ(options.minutes, 2.5);
    EXPECT_EQ(options.command, (std::vector<std::string>{"data", "check", "--x"}));
    // The flag and its value are kept as two separate words, in the order given.
    EXPECT_EQ(options.setFlags, (std::vector<std::string>{"--set", "k=v"}));
}

// Runs the program inside the test process with an empty input and string streams for both
// outputs. That makes it quick, but signals, files given by redirection and the real exit status
// need the spawned executable further down.
int RunProgram(std::vector<std::string> args, std::string& out, std::string& err) {
    std::istringstream in;
    std::ostringstream o, e;
    int code = app::RunProgram(args, in, o, e);
    out = o.str();
    err = e.str();
    return code;
}

TEST(Program, HelpListsUsageCommandsFlagsAndSettings) {
    std::string out, err;
    EXPECT_EQ(RunProgram({"--help"}, out, err), 0);
    // These are fragments, so the descriptions beside them can be reworded without touching the
    // test. The spaces around "console" pin it as an entry in the command list.
    for (const char* part : {"usage: stoneclaw [flags] [command]", "  console ", "--data-dir DIR", "--seed N",
                             "--content DIR", "--minutes M", "--realtime", "--still", "--set KEY=VALUE", "frames N", "state [PATH]",
                             "cheat [NAME [VALUE...]]", "platform settings"}) {
        EXPECT_NE(out.find(part), std::string::npos) << part;
    }
    EXPECT_EQ(err, "");
}

TEST(Program, HelpAndTheFirstWordOfACommandPrintUsage) {
    std::string help, out, err;
    ASSERT_EQ(RunProgram({"--help"}, help, err), 0);
    EXPECT_EQ(RunProgram({"help"}, out, err), 0);
    EXPECT_EQ(out, help) << "stoneclaw help is stoneclaw --help";
    EXPECT_NE(help.find("  help [COMMAND] "), std::string::npos) << help;

    // Compared in full, column spacing included. The same text goes to standard output with code 0
    // when it was asked for, and to standard error behind the message with code 2 when the second
    // word is wrong.
    const std::string dataUsage =
        "usage:\n  stoneclaw [flags] data check          check every sheet, localisation file, asset, scene "
        "and template\n";
    EXPECT_EQ(RunProgram({"data"}, out, err), 0);
    EXPECT_EQ(out, dataUsage);
    EXPECT_EQ(err, "");
    EXPECT_EQ(RunProgram({"help", "data"}, out, err), 0);
    EXPECT_EQ(out, dataUsage);
    EXPECT_EQ(RunProgram({"help", "console"}, out, err), 0);
    // Searching backwards from position 0 can match just at the very start, so this tests for a
    // prefix.
    EXPECT_EQ(out.rfind("usage:\n  stoneclaw [flags] console ", 0), 0u) << out;

    // The known first word earns the usage of its own command after the error. An unknown word
    // after help has no usage to show, so the line with the error stands alone.
    EXPECT_EQ(RunProgram({"data", "chek"}, out, err), 2);
    EXPECT_EQ(err, "stoneclaw: unknown command \"data chek\" (see stoneclaw --help)\n" + dataUsage);
    EXPECT_EQ(RunProgram({"help", "fly"}, out, err), 2);
    EXPECT_EQ(err, "stoneclaw: help: no command \"fly\" (see stoneclaw --help)\n");
}

TEST(Program, ASettingOutsideItsRangeIsABadCommandLine) {
    std::string out, err;
    // Zero lies just below the range of 1 to 64. The empty output checked below shows that the
    // data check did not begin before the setting was refused.
    EXPECT_EQ(RunProgram({"--set", "http.workers=0", "data", "check"}, out, err), 2);
    EXPECT_EQ(err, "stoneclaw: --set: setting \"http.workers\" expects a whole number from 1 to 64\n");
    EXPECT_EQ(out, "");
}

TEST(Program, ABadCommandLineExitsWithTwo) {
    std::string out, err;
    EXPECT_EQ(RunProgram({"--bogus"}, out, err), 2);
    EXPECT_EQ(err, "stoneclaw: unknown flag \"--bogus\" (see stoneclaw --help)\n");
    EXPECT_EQ(RunProgram({"fly"}, out, err), 2);
    EXPECT_EQ(err, "stoneclaw: unknown command \"fly\" (see stoneclaw --help)\n");
}

// The real executable with piped input.
struct Process {
    // Stays at -1 when the process did not exit by itself, so it cannot be mistaken for a real
    // exit code, which runs from 0 to 255.
    int code = -1;
    std::string out;
    std::string err;
};

// A sanitized build runs the half-hour default run several times slower: give it room,
// while a run that truly waits is still cut off.
constexpr int kRunTimeoutSeconds = STONECLAW_ASAN ? 1200 : 300;

// Runs the executable through the shell, with its input and both outputs as files in the folder
// and the saved data under "data". Calls on the same folder continue from the same save, while the
// output files are written anew each time. The arguments reach the shell as they are, so a path in
// them needs its own quotes.
Process SpawnIn(const std::filesystem::path& folder, const std::string& arguments, const std::string& input) {
    // The temporary stream closes at the end of this statement, so the input is completely on disk
    // before the command starts.
    std::ofstream(folder / "in.txt") << input;
    // `timeout` ends a run that waits (for a FIFO's writer, say) with 124.
    std::string command = std::string("timeout ") + std::to_string(kRunTimeoutSeconds) + " \"" + ::support::ExecutablePath() + "\" --data-dir \"" + (folder / "data").string() +
                          "\" " + arguments + " < \"" + (folder / "in.txt").string() + "\" > \"" +
                          (folder / "out.txt").string() + "\" 2> \"" + (folder / "err.txt").string() + "\"";
    int status = std::system(command.c_str());
    Process p;
    // system returns a wait status, not the exit code itself, so the code has to be unpacked from
    // it.
    p.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::stringstream out, err;
    // Copies the whole file in one go. An empty file sets the stream's fail bit but still leaves
    // an empty string, which is what the tests for a silent standard error compare with.
    out << std::ifstream(folder / "out.txt").rdbuf();
    err << std::ifstream(folder / "err.txt").rdbuf();
    p.out = out.str();
    p.err = err.str();
    return p;
}

// Takes a new folder per call, so two calls share no save. Tests that continue from an earlier run
// hold their own folder and use SpawnIn.
Process Spawn(const std::string& arguments, const std::string& input) {
    engine::testing::TempFolder folder;
    return SpawnIn(folder.path(), arguments, input);
}

size_t Count(const std::string& text, const std::string& part) {
    size_t n = 0;
    // The search moves on by one character after a hit, so overlapping hits count as well: "aa" is
    // found twice in "aaa".
    for (size_t pos = text.find(part); pos != std::string::npos; pos = text.find(part, pos + 1)) ++n;
    return n;
}

/// A default run with `arguments` on the data folder `folder`, expected to end cleanly (exit
/// 0, nothing on standard error).
Process CleanRunIn(const std::filesystem::path& folder, const std::string& arguments) {
    Process run = SpawnIn(folder, arguments, "");
    // These are EXPECTs, so the run is returned even when it failed and the caller's checks on its
    // output still report what they see.
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(run.err, "");
    return run;
}

/// Each beat stands in `out`, in this order (a beat may share the place of the one before).
void ExpectBeatsInOrder(const std::string& out, std::initializer_list<const char*> beats) {
    size_t at = 0;
    for (const char* beat : beats) {
        size_t found = out.find(beat, at);
        // ASSERT leaves just this helper. The test that called it goes on with its remaining
        // checks, already marked as failed.
        ASSERT_NE(found, std::string::npos) << "missing, or out of order: " << beat << "\n" << out;
        // The next search starts at this hit and not behind it. Two beats may therefore match
        // overlapping text, but listing the same beat twice does not prove that it happened twice;
        // Count is there for that.
        at = found;
    }
}

TEST(Executable, ConsoleSessionStepsAndPrintsTheState) {
    Process p = Spawn("console", "frames 10\nstate\nquit\nframes 5\n");
    EXPECT_EQ(p.code, 0) << p.err;
    EXPECT_EQ(p.err, "");
    // Ten frames at 60 a second are 0.1667 seconds, printed with three decimals.
    ASSERT_EQ(p.out.rfind("frame 10 time 0.167\n", 0), 0u) << p.out;
    // The parser takes exactly one document, so everything after the first line must be the state.
    // A frame line from the "frames 5" behind quit would break the parse, which is how the test
    // notices that quit ended the session.
    engine::Json state = engine::Json::parse(p.out.substr(p.out.find('\n') + 1));
    EXPECT_EQ(state["frame"], 10);
    EXPECT_EQ(state["scenes"][0]["name"], "Boot") << "the game starts in its boot scene";
    EXPECT_EQ(state["scenes"][0]["objects"][0]["name"], "Boot");
}

TEST(Executable, ConsoleGoesOnAfterAnErrorAndExitsWithOne) {
    // There is no quit here: the session ends with its input. The frames after the bad command
    // still run, 3 / 60 = 0.050 seconds, but the earlier error is remembered in the exit code.
    Process p = Spawn("console", "fly\nframes 3\n");
    EXPECT_EQ(p.code, 1);
    EXPECT_EQ(p.err, "error: unknown command \"fly\" (try \"help\")\n");
    EXPECT_EQ(p.out, "frame 3 time 0.050\n");
}

TEST(Executable, DefaultRunBootsPlaysTheCampAndASecondRunContinuesFromTheSave) {
    engine::testing::TempFolder folder;
    Process first = SpawnIn(folder.path(), "--minutes 2", "");
    EXPECT_EQ(first.code, 0) << first.err;
    EXPECT_EQ(first.err, "");
    EXPECT_EQ(Count(first.out, "player: taps Accept on the consent screen\n"), 1u) << first.out;
    EXPECT_EQ(Count(first.out, "scene: Game_Intro\n"), 1u);
    EXPECT_EQ(Count(first.out, "scene: Game_Scene\n"), 1u);
    // With the newline in front, just lines that begin with the word are counted, one for each
    // simulated minute.
    EXPECT_EQ(Count(first.out, "\nminute "), 2u);
    EXPECT_NE(first.out.find("minute 2: playtime 120 s"), std::string::npos) << first.out;
    EXPECT_NE(first.out.find("done: 2 simulated minutes in Game_Scene"), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(folder / "data" / "savefile.sav"));

    Process second = SpawnIn(folder.path(), "--minutes 1", "");
    EXPECT_EQ(second.code, 0) << second.err;
    // The intro belongs to a new game, so a run that continues from the save must not enter it
    // again.
    EXPECT_EQ(Count(second.out, "Game_Intro"), 0u) << second.out;
    // The save carried 120 seconds and this run adds 60. A play time of 60 here would mean that
    // the second run started afresh.
    EXPECT_NE(second.out.find("minute 1: playtime 180 s"), std::string::npos) << second.out;
}

// The default run's player plays the main road through the screen: harvest wood, carry
// it into the keep's order box, wait out the construction, tap complete, tap through the
// level-up. The story, the progress lines and the save agree; --still keeps the player
// standing.
TEST(Executable, DefaultRunPlaysTheMainRoadToTheKeepsFirstLevelAndIdleStands) {
    engine::testing::TempFolder folder;
    Process run = CleanRunIn(folder.path(), "--seed 1 --minutes 1");
    // The beats leave out the tree's position, which would tie the test to the camp's layout. The
    // 40 wood asked for, carried and delivered must agree from line to line.
    ExpectBeatsInOrder(run.out, {"player: taps the dialogue on\n", "player: walks to the tree at ",
                                 " for wood (the keep needs 40, holds 0)\n",
                                 "player: walks into the order box of the keep\n",
                                 "player: delivers 40 wood to the keep (order 40/40)\n",
                                 "player: waits for the keep's construction (10 s left)\n",
                                 "player: taps complete: keep level 1\n",
                                 "player: taps Continue on the level-up panel\n",
                                 "player: taps Continue on the feature unlock overlay\n", "minute 1: "});
    // The order of the beats does not show repeats, so the single completion is counted
    // separately.
    EXPECT_EQ(Count(run.out, "player: taps complete"), 1u) << run.out;
    EXPECT_EQ(Count(run.out, "player: collects the "), 2u) << "the harvest and the building tasks\n" << run.out;
    EXPECT_NE(run.out.find("level 2, xp 10/120, inventory {"), std::string::npos) << run.out;
    // The first level opens the fire pit and the lumber hut beside the keep.
    EXPECT_NE(run.out.find(
                  "buildings {keep level 1 order 0/50, fire_pit level 0 order 0/20, lumber_hut level 0 order "
                  "0/50}; saved to"),
              std::string::npos)
        << run.out;

    // A second process on the same folder reads what was really stored, independent of what the
    // first run printed about itself.
    Process keys = SpawnIn(folder.path(), "console", "keys\nquit\n");
    EXPECT_EQ(keys.code, 0) << keys.err;
    // The progress line said level 2 and the save says 1, because the stored level counts from 0.
    // The experience is 10 in both.
    for (const char* saved : {"b_level_1001 = 1\n", "player_level = 1\n", "player_currentXP = 10\n",
                              "b_upgrade_ongoing1001 = false\n", "\"itemId\":\"stone\",\"targetAmount\":20"}) {
        EXPECT_NE(keys.out.find(saved), std::string::npos) << saved << "\n" << keys.out;
    }

    // This run gets a folder of its own, so the keep starts from nothing. The consent screen is
    // still tapped, since --still holds back the walking and not the start of the game; the keep's
    // order stays at 0 of 40.
    Process idle = Spawn("--still --minutes 1", "");
    ASSERT_EQ(idle.code, 0) << idle.err;
    EXPECT_EQ(Count(idle.out, "player: taps Accept on the consent screen\n"), 1u) << idle.out;
    EXPECT_EQ(Count(idle.out, "player: walks"), 0u) << idle.out;
    EXPECT_NE(idle.out.find("minute 1: playtime 60 s"), std::string::npos) << idle.out;
    EXPECT_NE(idle.out.find("buildings {keep level 0 order 0/40}; saved to"), std::string::npos) << idle.out;
}

// Offline the connectivity message opens in the camp; the default run's player reads
// it, presses its OK and plays on instead of steering into the dialog.
TEST(Executable, OfflineTheDefaultRunPressesTheConnectivityMessagesOkAndPlaysOn) {
    Process run = Spawn("--set net.online=false --seed 1 --minutes 1", "");
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(Count(run.out, "player: taps OK on the message \"Oops!\": No internet connection"), 1u) << run.out;
    // An open dialog covers the place where the player steers, so a player who ignored it would
    // report places that cannot be reached.
    EXPECT_EQ(Count(run.out, "cannot get to"), 0u) << run.out;
    EXPECT_NE(run.out.find("player: taps complete: keep level 1\n"), std::string::npos) << run.out;
}

// Past the first level the road goes on through what the level opened: the fire pit,
// whose level comes as soon as its order fills, and the lumber hut, built and completed;
// with the level's tasks they bring the third level, which opens the stone quarry. The
// camera's flights to the new buildings hold the player for a while; the run carries on
// after them.
TEST(Executable, DefaultRunGoesOnThroughTheBuildingsTheFirstLevelOpens) {
    engine::testing::TempFolder folder;
    Process run = CleanRunIn(folder.path(), "--seed 1 --minutes 6");
    // The construction and level-up lines come from several buildings in turn, so their order
    // carries the proof: each building must be finished before the one it opens shows up.
    ExpectBeatsInOrder(run.out, {"player: taps complete: keep level 1\n",
                                 "player: walks into the order box of the fire pit",
                                 "player: fills the order of the fire pit: fire pit level 1\n",
                                 "player: walks into the order box of the lumber hut",
                                 "player: taps complete: lumber hut level 1\n",
                                 "player: taps Continue on the level-up panel\n",
                                 "player: taps complete: stone quarry level 1\n", "minute 6: "});
    // Catches a player sent to a building whose order is already full or not open yet, which the
    // beats alone would not show.
    EXPECT_EQ(Count(run.out, "has no order to work on"), 0u) << run.out;
    EXPECT_NE(run.out.find("level 3, xp "), std::string::npos) << run.out;
}

/// The state part of the default run's "minute N: ..." lines, in order: the level, the
/// experience, the inventory and the buildings, without the clocks that move anyway.
std::vector<std::string> MinuteStates(const std::string& out) {
    std::vector<std::string> states;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("minute ", 0) != 0) continue;
        // The marker is 12 characters long, hence the 12 skipped behind it. A line without the
        // marker is kept whole, so its playtime then makes it differ from its neighbours.
        size_t from = line.find("saved keys; ");
        std::string state = from == std::string::npos ? line : line.substr(from + 12);
        // Cuts out each countdown together with its brackets: "keep (10 s left), hut" becomes
        // "keep , hut". Without this a building that just waits would look like progress. Each cut
        // shortens the text, so the loop ends. A countdown must have its opening bracket before
        // it.
        for (size_t left = state.find(" s left)"); left != std::string::npos; left = state.find(" s left)")) {
            size_t open = state.rfind('(', left);
            // The closing mark " s left)" is 8 characters long, so the cut runs from the opening
            // bracket through the closing one.
            state.erase(open, left + 8 - open);
        }
        states.push_back(state);
    }
    return states;
}

/// A task as a sheet row gives it: type, amount, experience.
using TaskKind = std::tuple<std::string, int, int>;

/// The TASKS rows of one player level.
std::vector<TaskKind> TaskRowsOfLevel(int level) {
    // The level is compared with the sheet's own column, which the caller fills with the saved
    // level counting from 0. The sheet is split at plain commas, so a quoted cell holding a comma
    // would not be understood.
    std::vector<TaskKind> rows;
    std::ifstream sheet(std::string(::support::ContentDir()) + "/Data/Game_Data/TASKS.csv");
    std::string line;
    std::getline(sheet, line);  // type,amount,parameter,xpValue,level
    while (std::getline(sheet, line)) {
        std::vector<std::string> cells;
        std::stringstream cut(line);
        for (std::string cell; std::getline(cut, cell, ',');) cells.push_back(cell);
        // The cell count is tested first, so blank or short lines are skipped before a missing
        // cell can be read as a number.
        if (cells.size() == 5 && std::stoi(cells[4]) == level)
            rows.emplace_back(cells[0], std::stoi(cells[1]), std::stoi(cells[3]));
    }
    return rows;
}

// Content is always winnable: the default run plays half an hour well past the fifth
// level, where it once stood still (that level's tasks asked for hunts, hatching and
// growing, the next orders for bones). It never gives up or idles, something moves every
// few minutes, and every task of the levels it passed was collected: what is left on the
// list belongs to the level it ends in, or is a filler.
TEST(Executable, DefaultRunPlaysPastTheFifthLevelAndCollectsEveryPassedLevelsTasks) {
    engine::testing::TempFolder folder;
    Process run = CleanRunIn(folder.path(), "--seed 1 --minutes 30");
    for (const char* stall : {"cannot", "gives up", "waits: the dialog", "has no order to work on"})
        EXPECT_EQ(Count(run.out, stall), 0u) << stall << "\n" << run.out;
    // The herd's egg hatched, then a dinosaur grown by touch for the growth task.
    ExpectBeatsInOrder(run.out, {"player: hatches the egg of dino_c_1\n",
                                 "player: opens the dinosaur list to grow dino_c_1 for the tasks\n",
                                 "player: taps the card of dino_c_1\n", "player: taps Grow on dino_c_1 (stage 1)\n",
                                 "player: waits out the growth of dino_c_1 (",
                                 "player: taps Complete on dino_c_1\n", "player: has grown dino_c_1 to stage 2\n",
                                 "player: collects the GrowDino task"});
    const std::vector<std::string> states = MinuteStates(run.out);
    // One state per simulated minute. The index runs one behind the minute, so states[4] is minute
    // 5.
    ASSERT_EQ(states.size(), 30u) << run.out;
    // Starts at index 4 because each state is compared with the four before it. Five equal states
    // in a row fail; four in a row are still accepted as a long wait.
    for (size_t minute = 4; minute < states.size(); ++minute) {
        EXPECT_FALSE(states[minute] == states[minute - 1] && states[minute] == states[minute - 2] &&
                     states[minute] == states[minute - 3] && states[minute] == states[minute - 4])
            << "nothing moved for five minutes up to minute " << minute + 1 << ": " << states[minute];
    }

    // The keys are listed before boot, so the level is read as the run left it. The task list is
    // asked for after boot, when the camp that holds it is loaded.
    Process after = SpawnIn(folder.path(), "console", "keys\nboot\nshow tasks\nquit\n");
    ASSERT_EQ(after.code, 0) << after.err;
    const size_t levelAt = after.out.find("player_level = ");
    ASSERT_NE(levelAt, std::string::npos) << after.out;
    // The 15 skips the length of "player_level = ", and stoi stops at the end of the line.
    const int level = std::stoi(after.out.substr(levelAt + 15));  // the saved level counts from 0
    EXPECT_GE(level, 5) << "beyond the HUD's level 5";
    // A lower bound: with a saved level of 5, at least five collected tasks must appear in the
    // story.
    EXPECT_GE(Count(run.out, "player: collects the "), static_cast<size_t>(level)) << run.out;

    const size_t tasksAt = after.out.find("tasks: ");
    ASSERT_NE(tasksAt, std::string::npos) << after.out;
    const size_t lineEnd = after.out.find('\n', tasksAt);
    // The 7 skips "tasks: ", and the line end bounds the text, because the parser would refuse any
    // output that follows the list.
    const engine::Json left = engine::Json::parse(after.out.substr(tasksAt + 7, lineEnd - tasksAt - 7));
    const std::vector<TaskKind> rows = TaskRowsOfLevel(level);
    std::ifstream configFile(std::string(::support::ContentDir()) + "/config/GameConfig.json");
    const engine::Json config = engine::Json::parse(configFile);
    for (const auto& task : left) {
        const std::string type = task["type"].get<std::string>();
        const int amount = task["amount"].get<int>();
        // A sheet task must match in type, amount and experience together. Two levels may ask for
        // the same type, and the other two values help tell their rows apart.
        bool known = std::find(rows.begin(), rows.end(), TaskKind(type, amount, task["xp"].get<int>())) != rows.end();
        // Fillers are compared by type and amount alone, so their experience may be anything
        // without failing the test.
        for (const auto& filler : config["FillerTasks"])
            known = known || (filler["Type"] == type && filler["Amount"] == amount);
        EXPECT_TRUE(known) << "a task of an earlier level was never collected: " << task.dump();
    }
}

// The arena opens at the tenth level, near the end of the first half hour: the next run
// from that save walks in, plays a match by touch and collects its placement, and goes on.
TEST(Executable, TheDefaultRunPlaysTheArenaOnceItOpensAndGoesBackToTheCamp) {
    engine::testing::TempFolder folder;
    // Played just for its save. The run under test then opens the same folder, which saves the
    // arena from needing a prepared save file that would have to follow each change of the
    // content.
    CleanRunIn(folder.path(), "--seed 1 --minutes 30");
    Process run = CleanRunIn(folder.path(), "--seed 1 --minutes 6");
    for (const char* stall : {"cannot", "gives up", "waits: the dialog"})
        EXPECT_EQ(Count(run.out, stall), 0u) << stall << "\n" << run.out;
    // The place itself is left open at the end of its beat, so the test asks for a finished match
    // with a reward and not for a certain result.
    ExpectBeatsInOrder(run.out, {"player: walks to the arena to play a match", "player: taps Play on the arena\n",
                                 "player: taps Enter on the arena", "player: plays the arena against 49 bots by touch\n",
                                 "player: collects the reward of place ", "player: taps Continue on the reward panel\n",
                                 "minute 6: "});
    const std::vector<std::string> states = MinuteStates(run.out);
    ASSERT_EQ(states.size(), 6u) << run.out;
    // The state holds no clocks, so a difference between the first and the last minute means that
    // level, experience, inventory or buildings changed.
    EXPECT_NE(states.front(), states.back()) << "the camp's work goes on after the match";
}

TEST(Executable, ConsoleBootsPausesSavesAndQuitsThroughTheGame) {
    Process p = Spawn("console", "boot\npause 61\nsave\nkeys\nquit\n");
    EXPECT_EQ(p.code, 0) << p.err;
    EXPECT_NE(p.out.find("camp: "), std::string::npos) << p.out;
    EXPECT_NE(p.out.find("paused 61 s, resumed\n"), std::string::npos);
    EXPECT_NE(p.out.find("intro_story_loaded = true\n"), std::string::npos);
    // The text stops after the opening quote, so the test holds for any version.
    EXPECT_NE(p.out.find("last_loaded_game_version = \""), std::string::npos);
}

TEST(Executable, TheSimulatedWallClockGoesOnFromTheLastRunAndAnUnreadableClockFileIsNamed) {
    engine::testing::TempFolder folder;
    // A new simulated clock starts at 09:00, and 3600 seconds move it to 10:00.
    Process first = SpawnIn(folder.path(), "console", "clock +3600\n");
    EXPECT_EQ(first.code, 0) << first.err;
    EXPECT_EQ(first.out, "clock 2026-01-01T10:00:00Z (local 2026-01-01T10:00:00+00:00, simulated)\n");
    Process second = SpawnIn(folder.path(), "console", "clock\n");
    EXPECT_EQ(second.out, first.out) << "no frames ran, so the clock stands where the first run left it";

    // Replaces the stored time from the first run with text that cannot be read as one.
    std::ofstream(folder.path() / "data" / "simulated_clock.txt") << "half past nine\n";
    Process damaged = SpawnIn(folder.path(), "console", "clock\n");
    EXPECT_EQ(damaged.code, 0);
    EXPECT_NE(damaged.err.find("simulated_clock.txt: not a UTC time (half past nine)"), std::string::npos)
        << damaged.err;
    // The unreadable time is reported but is no error for the exit code. The clock falls back to
    // its 09:00 start, not to the 10:00 of the earlier runs.
    EXPECT_EQ(damaged.out, "clock 2026-01-01T09:00:00Z (local 2026-01-01T09:00:00+00:00, simulated)\n");
}

TEST(Executable, HelpAndBadFlags) {
    EXPECT_EQ(Spawn("--help", "").code, 0);
    engine::testing::TempFolder folder;
    std::filesystem::create_directories(folder / "data");
    // The settings file is broken on purpose: help has to answer before the settings are read, or
    // a user with a damaged file could not even look up the flags.
    std::ofstream(folder / "data" / "settings.json") << "{broken";
    Process help = SpawnIn(folder.path(), "help", "");
    EXPECT_EQ(help.code, 0) << "help needs no settings: " << help.err;
    // The second call runs in a fresh folder, so equal output shows that the broken settings
    // changed nothing in the help.
    EXPECT_EQ(help.out, Spawn("--help", "").out);
    Process bad = Spawn("--seed x", "");
    EXPECT_EQ(bad.code, 2);
    EXPECT_EQ(bad.err, "stoneclaw: --seed: \"x\" is not a whole number (see stoneclaw --help)\n");
}

// ---- the data folder and failed saves ----

std::string ReadFile(const std::filesystem::path& file) {
    // A file that does not exist yields an empty string and no error. WaitForOutput relies on
    // that, as it may look before anything has been written.
    std::stringstream text;
    text << std::ifstream(file, std::ios::binary).rdbuf();
    return text.str();
}

TEST(Executable, ADataFolderThatCannotHoldASaveStopsTheStartWithTwo) {
    engine::testing::TempFolder folder;
    std::ofstream(folder / "a_file") << "not a folder";
    // Two different obstacles: here a parent of the data folder is a plain file, so the folder
    // cannot be created; in the next line the folder's own path is that file.
    const std::string underAFile = (folder / "a_file" / "data").string();
    const std::string aFile = (folder / "a_file").string();
    for (const std::string& dir : {underAFile, aFile}) {
        for (const char* command : {"--minutes 1", "console"}) {
            // SpawnIn already passes a --data-dir, so the flag is given twice here. The later one
            // must win, and the error checked below has to name it.
            Process p = SpawnIn(folder.path(), "--data-dir \"" + dir + "\" " + command, "boot\nsave\n");
            EXPECT_EQ(p.code, 2) << dir << " " << command << "\n" << p.out << p.err;
            EXPECT_NE(p.err.find("stoneclaw: the data folder " + dir + " cannot be used: "), std::string::npos)
                << p.err;
            EXPECT_EQ(p.out, "") << "nothing is played that could not be kept";
        }
    }
}

// The save file cannot be replaced (a folder stands in its place) while the folder itself
// takes files: the game loads from the stored copy, and every save fails.
TEST(Executable, AFailedSaveIsReportedAsAFailureByTheClosingLineAndSave) {
    engine::testing::TempFolder folder;
    // Six simulated seconds are enough to leave a save file, and with it the stored copy that the
    // later runs load from.
    Process first = SpawnIn(folder.path(), "--still --minutes 0.1", "");
    ASSERT_EQ(first.code, 0) << first.err;
    const std::filesystem::path save = folder / "data" / "savefile.sav";
    std::filesystem::remove(save);
    // The folder in the save's place gets a folder inside it. It is then not empty, so neither a
    // rename over it nor a plain remove can clear the way.
    std::filesystem::create_directories(save / "in_the_way");

    Process run = SpawnIn(folder.path(), "--still --minutes 0.1", "");
    // Code 1 stands for a game that ran and failed to save, unlike the 2 of a start that was
    // refused. The closing line must then not claim that anything was saved.
    EXPECT_EQ(run.code, 1) << run.out << run.err;
    EXPECT_EQ(run.out.find("saved to"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("; the save failed: Could not write the save file " + save.string()), std::string::npos)
        << run.out;
    EXPECT_NE(run.err.find("stoneclaw: the save failed: "), std::string::npos) << run.err;

    // Both the explicit save and the one made by quit must report the failure. Quit still ends the
    // session, or the run would not return.
    Process console = SpawnIn(folder.path(), "console", "boot\nsave\nquit\n");
    EXPECT_EQ(console.code, 1) << console.out << console.err;
    EXPECT_NE(console.err.find("error: save: not saved: Could not write the save file"), std::string::npos)
        << console.err;
    EXPECT_NE(console.err.find("error: quit: the save failed: "), std::string::npos) << console.err;
    // The obstacle is still there, so the failures above were not got round by deleting what stood
    // in the way.
    EXPECT_TRUE(std::filesystem::is_directory(save / "in_the_way"));
}

// ---- closing the app: signals and the end of input ----

/// The saved play time in seconds, read back by a console run on the same data folder.
long long SavedPlaytime(const std::filesystem::path& folder) {
    // The console runs no frames here, so reading the value adds no play time to it. The process
    // that wrote the save must have ended before this is called.
    Process keys = SpawnIn(folder, "console", "keys\nquit\n");
    const std::string key = "savefile_playtime = ";
    size_t at = keys.out.find(key);
    // A missing key gives -1, which is below each bound the tests compare with, so they fail
    // instead of taking it for a short play time.
    if (at == std::string::npos) return -1;
    return std::stoll(keys.out.substr(at + key.size()));
}

/// The real executable as a child whose input is a pipe the test writes to, so that a
/// signal reaches it while it plays or waits for a line.
class Child {
public:
    Child(const std::filesystem::path& folder, const std::vector<std::string>& args) : folder_(folder) {
        int fds[2];
        EXPECT_EQ(::pipe(fds), 0);
        // The write end stays with the test for Write and CloseInput; the read end becomes the
        // child's standard input.
        input_ = fds[1];
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // The actions run in the child in the order they are added. The read end has to be copied
        // onto descriptor 0 before the original is closed.
        posix_spawn_file_actions_adddup2(&actions, fds[0], 0);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        // The child must not keep the write end of its own input. While any copy of it is open the
        // pipe has no end, and closing input_ in the test would go unnoticed.
        posix_spawn_file_actions_addclose(&actions, fds[1]);
        // The file names match those of SpawnIn, so a later SpawnIn on the same folder overwrites
        // this output. The strings have names of their own to keep c_str() valid until the spawn.
        const std::string out = (folder / "out.txt").string(), err = (folder / "err.txt").string();
        posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // No shell takes part, so words need no quotes here, and the process that receives the
        // signal is the executable itself and not a shell around it.
        std::vector<std::string> words = {::support::ExecutablePath(), "--data-dir", (folder / "data").string()};
        words.insert(words.end(), args.begin(), args.end());
        std::vector<char*> argv;
        // The pointers lead into the strings of words, so that vector must not change or go away
        // before posix_spawn has returned.
        for (std::string& w : words) argv.push_back(w.data());
        argv.push_back(nullptr);
        // posix_spawn returns the error number directly, 0 for success. EXPECT is used because
        // ASSERT returns from its function and so cannot be used in a constructor.
        EXPECT_EQ(posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ), 0);
        posix_spawn_file_actions_destroy(&actions);
        ::close(fds[0]);
    }
    ~Child() {
        // Runs when a test leaves early through an ASSERT as well, so a child that is still
        // playing does not outlive the test.
        CloseInput();
        // Wait sets pid_ to -1 once the child is collected. The check matters beyond avoiding a
        // second wait: kill with -1 would signal every process the user may signal.
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    // Expects the pipe to take the whole text in one write, which holds for the few short lines
    // sent here.
    void Write(const std::string& text) { EXPECT_EQ(::write(input_, text.data(), text.size()), ssize_t(text.size())); }
    void CloseInput() {
        if (input_ >= 0) ::close(input_);
        // Marks the end as closed, so the destructor does not close a descriptor number that may
        // by then belong to something else.
        input_ = -1;
    }
    /// Waits until the output holds `part` (at most a minute).
    bool WaitForOutput(const std::string& part) {
        // 3000 looks with 20 milliseconds between them make the minute. The file is read from the
        // start each time, so text that was printed before the call counts too.
        for (int i = 0; i < 3000; ++i) {
            if (Out().find(part) != std::string::npos) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
    }
    // Call this before Wait. Afterwards pid_ is -1, which kill takes as every process it may
    // reach.
    void Signal(int signal) { ::kill(pid_, signal); }
    /// The exit code; -signal when a signal ended the process.
    int Wait() {
        int status = 0;
        ::waitpid(pid_, &status, 0);
        // The number may be given to a new process once the child is collected, so it is forgotten
        // here.
        pid_ = -1;
        // The sign tells two endings apart: 143 means that the program caught SIGTERM and exited
        // by itself, -15 that the signal killed it. -1000 fits neither and cannot collide with a
        // real code.
        return WIFEXITED(status) ? WEXITSTATUS(status) : WIFSIGNALED(status) ? -WTERMSIG(status) : -1000;
    }
    std::string Out() const { return ReadFile(folder_ / "out.txt"); }
    std::string Err() const { return ReadFile(folder_ / "err.txt"); }

private:
    std::filesystem::path folder_;
    pid_t pid_ = -1;
    int input_ = -1;
};

// The codes follow the shell's habit of 128 plus the signal number: SIGINT is 2 and gives 130,
// SIGTERM is 15 and gives 143.
struct SignalCase {
    int signal;
    int code;
    const char* name;
};

// Everything played since the camp's first save survives Ctrl-C and SIGTERM: the run stops
// at a frame boundary and takes the game's quit path, which saves.
TEST(Executable, CtrlCAndSigtermCloseTheDefaultRunThroughTheQuitPath) {
    for (SignalCase c : {SignalCase{SIGINT, 130, "SIGINT"}, SignalCase{SIGTERM, 143, "SIGTERM"}}) {
        engine::testing::TempFolder folder;
        {
            // 10000 minutes is the most the flag accepts, so the run is still playing when the
            // signal comes.
            Child run(folder.path(), {"--still", "--minutes", "10000"});
            // Waiting for the second minute line makes sure that at least 120 seconds have been
            // played, the bound checked on the save at the end.
            ASSERT_TRUE(run.WaitForOutput("minute 2: ")) << run.Out() << run.Err();
            run.Signal(c.signal);
            EXPECT_EQ(run.Wait(), c.code) << c.name << "\n" << run.Err();
            EXPECT_NE(run.Out().find(std::string("stopped by ") + c.name + " after "), std::string::npos) << run.Out();
            EXPECT_NE(run.Out().find("; saved to "), std::string::npos) << run.Out();
        }
        // The child has been waited for and its scope has closed, so the save is final before
        // another process opens the folder.
        EXPECT_GE(SavedPlaytime(folder.path()), 120) << c.name;
    }
}

TEST(Executable, SigtermWakesTheConsoleWaitingForALineAndTheEndOfInputQuitsToo) {
    engine::testing::TempFolder folder;
    {
        Child console(folder.path(), {"console"});
        console.Write("boot\nseconds 90\n");
        // The newline in front skips a frame line at the very start of the output. This line marks
        // the end of the 90 seconds, so the signal does not cut them short.
        ASSERT_TRUE(console.WaitForOutput("\nframe ")) << console.Out() << console.Err();
        std::this_thread::sleep_for(std::chrono::milliseconds(100));  // now waiting for the next line
        console.Signal(SIGTERM);
        EXPECT_EQ(console.Wait(), 143) << console.Err();
    }
    const long long afterSignal = SavedPlaytime(folder.path());
    EXPECT_GE(afterSignal, 90);

    // The input ends without a quit. The session must still save: the next check asks for the play
    // time left by the signal plus these 60 seconds.
    Process ended = SpawnIn(folder.path(), "console", "boot\nseconds 60\n");
    EXPECT_EQ(ended.code, 0) << ended.err;
    EXPECT_GE(SavedPlaytime(folder.path()), afterSignal + 60) << "the end of input saves as quit does";
}

// kill -9 runs no quit path: the clock must already stand where the last save left it, or
// the next run starts behind that save and the timers in it lie in the future.
TEST(Executable, AKilledRunLeavesTheWallClockWhereItsLastSaveStood) {
    engine::testing::TempFolder folder;
    {
        Child console(folder.path(), {"console"});
        console.Write("clock +3600\nsave\n");
        // SIGKILL cannot be caught, so the test has to see the save confirmed first. Killing
        // earlier could end the process before there is a save to compare with.
        ASSERT_TRUE(console.WaitForOutput("saved to ")) << console.Out() << console.Err();
        console.Signal(SIGKILL);
        // Negative because the signal ended the process; a positive code would mean that it had
        // found time to exit by itself.
        EXPECT_EQ(console.Wait(), -SIGKILL);
    }
    Process next = SpawnIn(folder.path(), "console", "clock\n");
    EXPECT_EQ(next.code, 0) << next.err;
    // The start at 09:00 plus 3600 seconds. 09:00 here would mean that the clock is written just
    // on the way out.
    EXPECT_EQ(next.out, "clock 2026-01-01T10:00:00Z (local 2026-01-01T10:00:00+00:00, simulated)\n");
}

// ---- broken content ----

struct BrokenContent {
    const char* name;
    /// Breaks a copy of the shipped content.
    std::function<void(const std::filesystem::path& root)> breakIt;
    /// The fault, as the game stops with it and the data check lists it.
    std::vector<std::string> faults;
};

void Rewrite(const std::filesystem::path& file, const std::function<std::string(std::string)>& change) {
    // The file is read completely before the next line opens it for writing, since opening with
    // trunc empties it at once.
    std::string text = ReadFile(file);
    std::ofstream(file, std::ios::binary | std::ios::trunc) << change(text);
}

std::string ReplaceFirst(std::string text, const std::string& from, const std::string& to) {
    size_t at = text.find(from);
    // If the shipped sheet no longer holds the text, the failure shows up here with the text that
    // was looked for, and not later as a fault that was never planted.
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

// The line break goes as well. A text without one is returned whole.
std::string HeaderOnly(std::string text) { return text.substr(0, text.find('\n')); }

std::string FirstRowCutToOneCell(std::string text) {
    // The row after the header is cut from its first comma to its end: "a,b,c" becomes "a". Its
    // line break stays, so the rows below keep their numbers. The sheet needs a data row with a
    // comma in it.
    const size_t row = text.find('\n') + 1;
    const size_t comma = text.find(',', row), end = text.find('\n', row);
    return text.erase(comma, end - comma);
}

TEST(Executable, BrokenContentStopsTheGameWithTwoAndTheDataCheckListsEveryFault) {
    const std::filesystem::path sheets = "Data/Game_Data";
    // Rows are counted with the header as row 1, so a fault in the first data row is reported in
    // row 2. The replacement in the first case starts with a line break to hit the beginning of a
    // row and not a 0 inside another cell.
    const BrokenContent cases[] = {
        {"a word in a number cell",
         [&](const auto& root) { Rewrite(root / sheets / "LEVEL_XP.csv", [](std::string t) {
                                     return ReplaceFirst(t, "\n0,100,", "\nzero,100,"); }); },
         {"LEVEL_XP: row 2, column \"level\": \"zero\" is not an integer"}},
        {"a short row",
         [&](const auto& root) { Rewrite(root / sheets / "WORKERS.csv", FirstRowCutToOneCell); },
         {"WORKERS: row 2, column \"icon\": the row ends before this column"}},
        {"a missing sheet", [&](const auto& root) { std::filesystem::remove(root / sheets / "TASKS.csv"); },
         {"TASKS: the sheet is missing from Data/Game_Data"}},
        {"a brace in GameConfig",
         [](const auto& root) { std::ofstream(root / "config/GameConfig.json", std::ios::trunc) << "{"; },
         {"config/GameConfig: the document is not valid JSON"}},
        {"a required sheet with a header and no rows",
         [&](const auto& root) { Rewrite(root / sheets / "LEVEL_XP.csv", HeaderOnly); },
         {"LEVEL_XP: the sheet has a header and no rows (the game needs its rows)"}},
        {"a missing required column",
         [&](const auto& root) { Rewrite(root / sheets / "BUILDING_UPGRADE.csv", [](std::string t) {
                                     return ReplaceFirst(t, "harvestId", "harvestItem"); }); },
         {"BUILDING_UPGRADE: row 1, column \"harvestId\": the sheet has no such column"}},
        {"two broken files at once",
         [&](const auto& root) {
             // With both files broken the game stops at the config fault, so that one comes first
             // in the list; the data check has to report the two together.
             Rewrite(root / sheets / "TASKS.csv", HeaderOnly);
             std::ofstream(root / "config/GameConfig.json", std::ios::trunc) << "{";
         },
         {"config/GameConfig: the document is not valid JSON",
          "TASKS: the sheet has a header and no rows (the game needs its rows)"}},
    };
    for (const BrokenContent& c : cases) {
        engine::testing::TempFolder folder;
        const std::filesystem::path root = folder / "content";
        // Each case breaks a fresh copy, so the shipped content stays as it is and one case's
        // damage does not reach the next.
        std::filesystem::copy(::support::ContentDir(), root, std::filesystem::copy_options::recursive);
        c.breakIt(root);
        const std::string content = "--content \"" + root.string() + "\" ";

        Process game = SpawnIn(folder.path(), content + "--minutes 1", "");
        EXPECT_EQ(game.code, 2) << c.name << "\n" << game.err;
        // The game stops at one fault, which must be the first in the list. The line break after
        // it pins the end of the message, so extra words would fail.
        EXPECT_NE(game.err.find("stoneclaw: broken content: " + c.faults[0] + "\n"), std::string::npos)
            << c.name << "\n" << game.err;
        EXPECT_EQ(game.out.find("done:"), std::string::npos) << c.name;

        Process check = SpawnIn(folder.path(), content + "data check", "");
        // The check exits with 1 because it did its work and found faults, while the game above
        // gives 2 because it could not start.
        EXPECT_EQ(check.code, 1) << c.name << "\n" << check.err;
        for (const std::string& fault : c.faults)
            EXPECT_NE(check.err.find(fault + "\n"), std::string::npos) << c.name << "\n" << check.err;
        EXPECT_NE(check.out.find("data check: "), std::string::npos) << c.name << "\n" << check.out;
    }
}

TEST(Executable, ASettingsFileThatIsNoFileStopsTheStartWithTwoNamingIt) {
    struct Case {
        const char* name;
        // Gets the path of the settings file itself. The folder around it must exist by then,
        // which is why the loop creates it first.
        std::function<void(const std::filesystem::path&)> make;
    };
    const Case cases[] = {
        {"a folder", [](const auto& file) { std::filesystem::create_directories(file); }},
        {"a FIFO", [](const auto& file) { ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0); }},
    };
    for (const Case& c : cases) {
        engine::testing::TempFolder folder;
        const std::filesystem::path data = folder / "data";
        std::filesystem::create_directories(data);
        c.make(data / "settings.json");
        Process run = SpawnIn(folder.path(), "--minutes 1", "");
        // Opening a FIFO for reading waits until something writes to it. A run that tried would be
        // ended by timeout with 124, so a 2 shows that the kind of file was looked at first.
        EXPECT_EQ(run.code, 2) << c.name << "\n" << run.err;
        EXPECT_EQ(run.err, "stoneclaw: not a file: " + (data / "settings.json").string() + "\n") << c.name;
    }
}

TEST(Executable, DataFilesThatAreNoFileAreNamedAndTheGamePlaysOn) {
    // Opening one of these as a FIFO used to wait for a writer that never came.
    for (const char* name : {"prefs.json", "savefile.sav", "simulated_clock.txt", "ad_sdk_consent.json"}) {
        // Each name is tried as a folder and as a FIFO, eight runs in all, each in a new data
        // folder so that one obstacle is met at a time.
        for (const bool fifo : {false, true}) {
            engine::testing::TempFolder folder;
            const std::filesystem::path data = folder / "data";
            std::filesystem::create_directories(data);
            if (fifo)
                ASSERT_EQ(::mkfifo((data / name).c_str(), 0644), 0);
            else
                std::filesystem::create_directory(data / name);
            Process run = SpawnIn(folder.path(), "--minutes 1", "");
            // Unlike a settings file of the wrong kind, which stops the start, these are named on
            // standard error and the game plays its minute to the end.
            EXPECT_EQ(run.code, 0) << name << (fifo ? " as a FIFO\n" : " as a folder\n") << run.err;
            EXPECT_NE(run.err.find("not a file: " + (data / name).string()), std::string::npos)
                << name << (fifo ? " as a FIFO\n" : " as a folder\n") << run.err;
        }
    }
}

TEST(Executable, AChainOf6000TemplatesInTheCampStopsTheGameAndTheCheckListsIt) {
    engine::testing::TempFolder folder;
    const std::filesystem::path root = folder / "content";
    std::filesystem::copy(::support::ContentDir(), root, std::filesystem::copy_options::recursive);
    for (int i = 0; i <= 6000; ++i) {
        engine::Json doc = {{"name", "chain_" + std::to_string(i)}};
        // Each template holds the one numbered below it, and chain_0 holds nothing. Placing
        // chain_6000 therefore asks for 6001 templates inside each other, without any circle among
        // them.
        if (i > 0) doc["children"] = engine::Json::array({{{"prefab", "chain_" + std::to_string(i - 1)}}});
        std::ofstream(root / "prefabs" / ("chain_" + std::to_string(i) + ".json")) << doc.dump();
    }
    const std::filesystem::path scene = root / "scenes/Game_Scene.json";
    // The scene is parsed completely before it is opened again for writing below, which empties
    // the file.
    engine::Json camp = engine::Json::parse(std::ifstream(scene));
    camp["objects"].push_back({{"prefab", "chain_6000"}});
    std::ofstream(scene, std::ios::trunc) << camp.dump();
    const std::string content = "--content \"" + root.string() + "\" ";

    // Before the limits, building the camp overflowed the stack.
    Process game = SpawnIn(folder.path(), content + "--minutes 1", "");
    // A process ended by a signal shows up through the shell as 128 plus its number, 139 for
    // SIGSEGV, or as -1. A code below 128 means that the game stopped by its own decision. The
    // output is cut to 2000 characters because the chain can make it very long.
    EXPECT_TRUE(game.code >= 0 && game.code < 128) << game.err.substr(0, 2000);
    EXPECT_NE(game.code, 0);
    EXPECT_NE(game.err.find("LoadScene \"Game_Scene\" failed: scenes/Game_Scene.json: object \"chain_6000\", field "
                            "\"prefab\": template \"chain_6000\" cannot be placed\n"),
              std::string::npos)
        << game.err.substr(0, 2000);
    // chain_6000 is the first level, so chain_5937 is the 64th and the last one allowed. The fault
    // is named at the 65th, 6000 - 64 = 5936.
    EXPECT_NE(game.err.find("prefabs/chain_5936.json: templates are placed inside each other more than 64 deep: "
                            "chain_6000 > chain_5999 > "),
              std::string::npos)
        << game.err.substr(0, 2000);

    Process check = SpawnIn(folder.path(), content + "data check", "");
    EXPECT_TRUE(check.code >= 0 && check.code < 128) << check.err.substr(0, 2000);
    EXPECT_EQ(check.code, 1);
    // The check must give the same message as the game, though it finds the fault without playing.
    EXPECT_NE(check.err.find("scenes/Game_Scene.json: object \"chain_6000\", field \"prefab\": template "
                             "\"chain_6000\" cannot be placed\n"),
              std::string::npos)
        << check.err.substr(0, 2000);
}

TEST(Executable, TheDataCheckRefusesAGachaTierWithANegativeOpenCount) {
    engine::testing::TempFolder folder;
    const std::filesystem::path root = folder / "content";
    std::filesystem::copy(::support::ContentDir(), root, std::filesystem::copy_options::recursive);
    {
        const std::filesystem::path path = root / "Data/Game_Data/STORE.csv";
        std::ifstream in(path);
        // Reads character by character through the buffer, which keeps spaces and line breaks that
        // reading with >> would skip.
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // Without a line break at the end of the sheet the new row would be glued to the last one
        // and both would be misread.
        if (!text.empty() && text.back() != '\n') text += '\n';
        // The row has the right shape and a proper number, so the reading of cells accepts it.
        // What is wrong is its meaning, an open count of -3, and that takes a check of its own.
        std::ofstream(path, std::ios::trunc) << text << "egg_gacha_0,-3,,,,Rare,100,,,,,,\n";
    }
    Process check = SpawnIn(folder.path(), "--content \"" + root.string() + "\" data check", "");
    EXPECT_EQ(check.code, 1) << check.out << check.err;
    // Both outputs are searched together, so the test does not settle which of them carries the
    // fault.
    EXPECT_NE((check.out + check.err).find("STORE: the pack \"egg_gacha_0\" has a negative openCount (-3)"),
              std::string::npos)
        << check.out << check.err;
}

} // namespace
