// The command line: flags, help, exit codes, and the real binary end to end.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <csignal>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "app/Program.h"
#include "engine/scene/Json.h"
#include "tests/engine/TempFolder.h"

namespace {

struct FlagCase {
    std::vector<std::string> args;
    const char* error;  // "" when the flags are good
};

TEST(ProgramOptions, ParsesFlagsAnywhereAndNamesTheBadOnes) {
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
    };
    for (const FlagCase& c : cases) {
        app::Options options;
        std::string error;
        bool ok = app::ParseOptions(c.args, options, error);
        EXPECT_EQ(ok, std::string(c.error).empty()) << c.args[0];
        EXPECT_EQ(error, c.error);
    }
    app::Options options;
    std::string error;
    std::vector<std::string> args = {"--seed", "7", "data", "check", "--minutes=2.5", "--set", "k=v", "--", "--x"};
    ASSERT_TRUE(app::ParseOptions(args, options, error)) << error;
    EXPECT_EQ(options.seed, 7);
    EXPECT_EQ(options.minutes, 2.5);
    EXPECT_EQ(options.command, (std::vector<std::string>{"data", "check", "--x"}));
    EXPECT_EQ(options.setFlags, (std::vector<std::string>{"--set", "k=v"}));
}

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
    for (const char* part : {"usage: stoneclaw [flags] [command]", "  console ", "--data-dir DIR", "--seed N",
                             "--content DIR", "--minutes M", "--realtime", "--idle", "--set KEY=VALUE", "frames N", "state [PATH]",
                             "cheat [NAME [VALUE...]]", "platform settings"}) {
        EXPECT_NE(out.find(part), std::string::npos) << part;
    }
    EXPECT_EQ(err, "");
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
    int code = -1;
    std::string out;
    std::string err;
};

Process SpawnIn(const std::filesystem::path& folder, const std::string& arguments, const std::string& input) {
    std::ofstream(folder / "in.txt") << input;
    std::string command = std::string("\"") + STONECLAW_EXECUTABLE + "\" --data-dir \"" + (folder / "data").string() +
                          "\" " + arguments + " < \"" + (folder / "in.txt").string() + "\" > \"" +
                          (folder / "out.txt").string() + "\" 2> \"" + (folder / "err.txt").string() + "\"";
    int status = std::system(command.c_str());
    Process p;
    p.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::stringstream out, err;
    out << std::ifstream(folder / "out.txt").rdbuf();
    err << std::ifstream(folder / "err.txt").rdbuf();
    p.out = out.str();
    p.err = err.str();
    return p;
}

Process Spawn(const std::string& arguments, const std::string& input) {
    engine::testing::TempFolder folder;
    return SpawnIn(folder.path(), arguments, input);
}

size_t Count(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t pos = text.find(part); pos != std::string::npos; pos = text.find(part, pos + 1)) ++n;
    return n;
}

/// A default run with `arguments` on the data folder `folder`, expected to end cleanly (exit
/// 0, nothing on standard error).
Process CleanRunIn(const std::filesystem::path& folder, const std::string& arguments) {
    Process run = SpawnIn(folder, arguments, "");
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(run.err, "");
    return run;
}

/// Each beat stands in `out`, in this order (a beat may share the place of the one before).
void ExpectBeatsInOrder(const std::string& out, std::initializer_list<const char*> beats) {
    size_t at = 0;
    for (const char* beat : beats) {
        size_t found = out.find(beat, at);
        ASSERT_NE(found, std::string::npos) << "missing, or out of order: " << beat << "\n" << out;
        at = found;
    }
}

TEST(Executable, ConsoleSessionStepsAndPrintsTheState) {
    Process p = Spawn("console", "frames 10\nstate\nquit\nframes 5\n");
    EXPECT_EQ(p.code, 0) << p.err;
    EXPECT_EQ(p.err, "");
    ASSERT_EQ(p.out.rfind("frame 10 time 0.167\n", 0), 0u) << p.out;
    engine::Json state = engine::Json::parse(p.out.substr(p.out.find('\n') + 1));
    EXPECT_EQ(state["frame"], 10);
    EXPECT_EQ(state["scenes"][0]["name"], "Boot") << "the game starts in its boot scene";
    EXPECT_EQ(state["scenes"][0]["objects"][0]["name"], "Boot");
}

TEST(Executable, ConsoleGoesOnAfterAnErrorAndExitsWithOne) {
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
    EXPECT_EQ(Count(first.out, "\nminute "), 2u);
    EXPECT_NE(first.out.find("minute 2: playtime 120 s"), std::string::npos) << first.out;
    EXPECT_NE(first.out.find("done: 2 simulated minutes in Game_Scene"), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(folder / "data" / "savefile.sav"));

    Process second = SpawnIn(folder.path(), "--minutes 1", "");
    EXPECT_EQ(second.code, 0) << second.err;
    EXPECT_EQ(Count(second.out, "Game_Intro"), 0u) << second.out;
    EXPECT_NE(second.out.find("minute 1: playtime 180 s"), std::string::npos) << second.out;
}

// The default run's player plays the main road through the screen: harvest wood, carry
// it into the keep's order box, wait out the construction, tap complete, tap through the
// level-up. The story, the progress lines and the save agree; --idle keeps the player
// standing.
TEST(Executable, DefaultRunPlaysTheMainRoadToTheKeepsFirstLevelAndIdleStands) {
    engine::testing::TempFolder folder;
    Process run = CleanRunIn(folder.path(), "--seed 1 --minutes 1");
    ExpectBeatsInOrder(run.out, {"player: taps the dialogue on\n", "player: walks to the tree at ",
                                 " for wood (the keep needs 40, holds 0)\n",
                                 "player: walks into the order box of the keep\n",
                                 "player: delivers 40 wood to the keep (order 40/40)\n",
                                 "player: waits for the keep's construction (10 s left)\n",
                                 "player: taps complete: keep level 1\n",
                                 "player: taps Continue on the level-up panel\n",
                                 "player: taps Continue on the feature unlock overlay\n", "minute 1: "});
    EXPECT_EQ(Count(run.out, "player: taps complete"), 1u) << run.out;
    EXPECT_EQ(Count(run.out, "player: collects the "), 2u) << "the harvest and the building tasks\n" << run.out;
    EXPECT_NE(run.out.find("level 2, xp 10/120, inventory {"), std::string::npos) << run.out;
    // The first level opens the fire pit and the lumber hut beside the keep.
    EXPECT_NE(run.out.find(
                  "buildings {keep level 1 order 0/50, fire_pit level 0 order 0/20, lumber_hut level 0 order "
                  "0/50}; saved to"),
              std::string::npos)
        << run.out;

    Process keys = SpawnIn(folder.path(), "console", "keys\nquit\n");
    EXPECT_EQ(keys.code, 0) << keys.err;
    for (const char* saved : {"b_level_1001 = 1\n", "player_level = 1\n", "player_currentXP = 10\n",
                              "b_upgrade_ongoing1001 = false\n", "\"itemId\":\"stone\",\"targetAmount\":20"}) {
        EXPECT_NE(keys.out.find(saved), std::string::npos) << saved << "\n" << keys.out;
    }

    Process idle = Spawn("--idle --minutes 1", "");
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
    EXPECT_EQ(Count(run.out, "cannot get to"), 0u) << run.out;
    EXPECT_NE(run.out.find("player: taps complete: keep level 1\n"), std::string::npos) << run.out;
}

// Past the first level the road goes on through what the level opened: the fire pit,
// whose level comes as soon as its order fills, and the lumber hut, built and completed;
// with the keep's next level the player reaches the third. The camera's flights to the
// new buildings hold the player for a while; the run carries on after them.
TEST(Executable, DefaultRunGoesOnThroughTheBuildingsTheFirstLevelOpens) {
    engine::testing::TempFolder folder;
    Process run = CleanRunIn(folder.path(), "--seed 1 --minutes 4");
    ExpectBeatsInOrder(run.out, {"player: taps complete: keep level 1\n",
                                 "player: walks into the order box of the fire pit",
                                 "player: fills the order of the fire pit: fire pit level 1\n",
                                 "player: walks into the order box of the lumber hut",
                                 "player: taps complete: lumber hut level 1\n",
                                 "player: taps complete: keep level 2\n", "minute 4: "});
    EXPECT_EQ(Count(run.out, "has no order to work on"), 0u) << run.out;
    EXPECT_NE(run.out.find("level 3, xp "), std::string::npos) << run.out;
}

TEST(Executable, ConsoleBootsPausesSavesAndQuitsThroughTheGame) {
    Process p = Spawn("console", "boot\npause 61\nsave\nkeys\nquit\n");
    EXPECT_EQ(p.code, 0) << p.err;
    EXPECT_NE(p.out.find("camp: "), std::string::npos) << p.out;
    EXPECT_NE(p.out.find("paused 61 s, resumed\n"), std::string::npos);
    EXPECT_NE(p.out.find("intro_story_loaded = true\n"), std::string::npos);
    EXPECT_NE(p.out.find("last_loaded_game_version = \""), std::string::npos);
}

TEST(Executable, TheSimulatedWallClockGoesOnFromTheLastRunAndAnUnreadableClockFileIsNamed) {
    engine::testing::TempFolder folder;
    Process first = SpawnIn(folder.path(), "console", "clock +3600\n");
    EXPECT_EQ(first.code, 0) << first.err;
    EXPECT_EQ(first.out, "clock 2026-01-01T10:00:00Z (local 2026-01-01T10:00:00+00:00, simulated)\n");
    Process second = SpawnIn(folder.path(), "console", "clock\n");
    EXPECT_EQ(second.out, first.out) << "no frames ran, so the clock stands where the first run left it";

    std::ofstream(folder.path() / "data" / "simulated_clock.txt") << "half past nine\n";
    Process damaged = SpawnIn(folder.path(), "console", "clock\n");
    EXPECT_EQ(damaged.code, 0);
    EXPECT_NE(damaged.err.find("simulated_clock.txt: not a UTC time (half past nine)"), std::string::npos)
        << damaged.err;
    EXPECT_EQ(damaged.out, "clock 2026-01-01T09:00:00Z (local 2026-01-01T09:00:00+00:00, simulated)\n");
}

/// Starts a console session on `folder`'s data, sends it `input`, and kills it (SIGKILL: no
/// quit path runs) once its output holds `until`. Returns that output.
std::string ConsoleKilledAfter(const std::filesystem::path& folder, const std::string& input, const std::string& until) {
    int pipeIn[2];
    EXPECT_EQ(::pipe(pipeIn), 0);
    const std::string outPath = (folder / "killed-out.txt").string();
    const std::string dataDir = (folder / "data").string();
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(pipeIn[0], 0);
        ::close(pipeIn[1]);
        if (!std::freopen(outPath.c_str(), "w", stdout) || !std::freopen("/dev/null", "w", stderr)) ::_exit(127);
        ::execl(STONECLAW_EXECUTABLE, STONECLAW_EXECUTABLE, "--data-dir", dataDir.c_str(), "console",
                static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(pipeIn[0]);
    EXPECT_EQ(::write(pipeIn[1], input.data(), input.size()), static_cast<ssize_t>(input.size()));
    std::string out;
    for (int i = 0; i < 6000 && out.find(until) == std::string::npos; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::stringstream text;
        text << std::ifstream(outPath).rdbuf();
        out = text.str();
    }
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    ::close(pipeIn[1]);
    EXPECT_TRUE(WIFSIGNALED(status)) << "killed while it waited for input";
    return out;
}

// kill -9 runs no quit path: the clock must already stand where the last save left it, or
// the next run starts behind that save and the timers in it lie in the future.
TEST(Executable, AKilledRunLeavesTheWallClockWhereItsLastSaveStood) {
    engine::testing::TempFolder folder;
    const std::string out = ConsoleKilledAfter(folder.path(), "clock +3600\nsave\n", "saved to ");
    ASSERT_NE(out.find("saved to "), std::string::npos) << out;
    Process next = SpawnIn(folder.path(), "console", "clock\n");
    EXPECT_EQ(next.code, 0) << next.err;
    EXPECT_EQ(next.out, "clock 2026-01-01T10:00:00Z (local 2026-01-01T10:00:00+00:00, simulated)\n");
}

TEST(Executable, HelpAndBadFlags) {
    EXPECT_EQ(Spawn("--help", "").code, 0);
    Process bad = Spawn("--seed x", "");
    EXPECT_EQ(bad.code, 2);
    EXPECT_EQ(bad.err, "stoneclaw: --seed: \"x\" is not a whole number (see stoneclaw --help)\n");
}

} // namespace
