// Hostile input at the command line and the console: huge lines and words are
// cut in the messages that quote them, a settings.json that is no regular file
// stops the start with a clear message, and hostile content stops the game and
// is listed by the data check without a crash.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include <sys/stat.h>
#include <sys/wait.h>

#include "app/CommandTable.h"
#include "engine/scene/Json.h"
#include "tests/engine/io/TempFolderFixture.h"
#include "tests/support/GameHarness.h"

namespace {

// Pairs a function that builds a line around the huge word with the fixed start of the error it
// must cause.
struct EchoCase {
    const char* name;
    std::function<std::string(const std::string& huge)> line;
    const char* said;  ///< the start of the message, before the quoted input

    friend void PrintTo(const EchoCase& c, std::ostream* os) { *os << c.name; }
};

// Each case gets its own harness, so no case depends on how the console coped with the one before.
class ConsoleEcho : public ::testing::TestWithParam<EchoCase> {
protected:
    support::GameHarness game_;
};

// Checks the message from three sides: it starts with the right complaint, it carries the size
// note that ends in "bytes)", and its total length stays small.
TEST_P(ConsoleEcho, AHugeLineIsQuotedInAShortMessage) {
    const EchoCase& c = GetParam();
    ASSERT_TRUE(game_.LoadScene("Sandbox"));
    const std::string huge(10'000'000, 'w');
    support::CommandResult r = game_.Run(c.line(huge));
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.err.rfind(std::string("error: ") + c.said, 0), 0u) << r.err.substr(0, 500);
    EXPECT_NE(r.err.find("bytes)"), std::string::npos) << r.err.substr(0, 1200);
    // Ten million characters go in and fewer than 1100 come out, fixed wording included.
    EXPECT_LT(r.err.size(), 1100u);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, ConsoleEcho,
    ::testing::Values(EchoCase{"an_unknown_command", [](const std::string& w) { return w; }, "unknown command \"www"},
                      EchoCase{"an_unterminated_quote", [](const std::string& w) { return "tap \"" + w; },
                               "unterminated quote in: tap \"www"},
                      EchoCase{"a_count_that_is_no_number", [](const std::string& w) { return "frames " + w; },
                               "frames: N must be a whole number from 0 to"},
                      EchoCase{"a_point_that_is_no_number", [](const std::string& w) { return "tap 1 " + w; },
                               "tap: Y must be a number from"},
                      EchoCase{"a_path_of_no_object", [](const std::string& w) { return "state " + w; },
                               "state: no object at \"www"}),
    [](const auto& info) { return std::string(info.param.name); });

// The real executable.
struct Process {
    // Stays -1 if the run did not end by a normal exit.
    int code = -1;
    bool signalled = false;
    std::string out;
    std::string err;
};

// Runs the program through the shell and waits for it. Both output streams go to files in the
// folder, which the next run there overwrites. The arguments are pasted in as they are, so a
// caller must quote paths itself. Standard input is empty, so a read from it ends at once.
Process RunExecutable(const std::filesystem::path& folder, const std::string& arguments) {
    // `timeout` ends a run that waits (for a FIFO's writer, say): it then exits with 124.
    const std::string command = std::string("timeout 120 \"") + STONECLAW_EXECUTABLE + "\" " + arguments +
                                " < /dev/null > \"" +
                                (folder / "out.txt").string() + "\" 2> \"" + (folder / "err.txt").string() + "\"";
    const int status = std::system(command.c_str());
    Process p;
    // The shell usually reports a child killed by signal N as exit code 128 + N, so a segmentation
    // fault (signal 11) arrives as 139, a normal exit to WIFEXITED. The 124 of a timeout is below
    // that bound and shows up in the code instead.
    p.signalled = !WIFEXITED(status) || WEXITSTATUS(status) > 128;
    p.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::stringstream out, err;
    // Streaming an empty file sets the stream's fail bit but leaves the text empty, which is the
    // wanted result; each file has its own stream for that reason.
    out << std::ifstream(folder / "out.txt").rdbuf();
    err << std::ifstream(folder / "err.txt").rdbuf();
    p.out = out.str();
    p.err = err.str();
    return p;
}

// Runs the real executable, since the exit code and the exact error text are what is tested.
TEST(HostileStart, ASettingsFileThatIsNoFileStopsTheStartWithTwoNamingIt) {
    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path&)> make;
    };
    // The two kinds fail differently if opened blindly: opening a FIFO for reading waits for a
    // writer that never comes. The time limit would then end the run with 124, and the check for
    // code 2 fails rather than the test hanging.
    const Case cases[] = {
        {"a folder", [](const auto& file) { std::filesystem::create_directories(file); }},
        {"a FIFO", [](const auto& file) { ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0); }},
    };
    for (const Case& c : cases) {
        // A new folder for each case, so the path of settings.json is free for the next kind of
        // object.
        engine::testing::TempFolder folder;
        const std::filesystem::path data = folder / "data";
        std::filesystem::create_directories(data);
        c.make(data / "settings.json");
        Process run = RunExecutable(folder.path(), "--data-dir \"" + data.string() + "\" --minutes 1");
        EXPECT_EQ(run.code, 2) << c.name << "\n" << run.err;
        EXPECT_FALSE(run.signalled) << c.name;
        // Compared whole, so the message must name the full path and nothing else may be printed
        // to the errors.
        EXPECT_EQ(run.err, "stoneclaw: not a file: " + (data / "settings.json").string() + "\n") << c.name;
    }
}

// The same broken content goes to the game and to the data check, which must both name the scene's
// object and field that place the chain.
TEST(HostileContent, AChainOf6000TemplatesInTheCampStopsTheGameAndTheCheckListsIt) {
    engine::testing::TempFolder folder;
    const std::filesystem::path root = folder / "content";
    // Works on a copy, so the real content folder stays as it is.
    std::filesystem::copy(STONECLAW_CONTENT_DIR, root, std::filesystem::copy_options::recursive);
    // Writes 6001 templates: chain_0 has no children, and each later one places the one before it,
    // so chain_6000 holds all the others nested.
    for (int i = 0; i <= 6000; ++i) {
        engine::Json doc = {{"name", "chain_" + std::to_string(i)}};
        if (i > 0) doc["children"] = engine::Json::array({{{"prefab", "chain_" + std::to_string(i - 1)}}});
        std::ofstream(root / "prefabs" / ("chain_" + std::to_string(i) + ".json")) << doc.dump();
    }
    const std::filesystem::path scene = root / "scenes/Game_Scene.json";
    // The scene is read completely before the same file is opened for writing below, which empties
    // it.
    engine::Json camp = engine::Json::parse(std::ifstream(scene));
    camp["objects"].push_back({{"prefab", "chain_6000"}});
    // The temporary stream closes at the end of the statement, so the file is complete on disk
    // before the program starts.
    std::ofstream(scene, std::ios::trunc) << camp.dump();
    const std::string content = "--content \"" + root.string() + "\" --data-dir \"" + (folder / "data").string() + "\" ";

    // Before the limits, building the camp overflowed the stack.
    Process game = RunExecutable(folder.path(), content + "--minutes 1");
    EXPECT_FALSE(game.signalled) << game.err.substr(0, 2000);
    EXPECT_NE(game.code, 0);
    EXPECT_NE(game.err.find("LoadScene \"Game_Scene\" failed: scenes/Game_Scene.json: object \"chain_6000\", field "
                            "\"prefab\": template \"chain_6000\" cannot be placed\n"),
              std::string::npos)
        << game.err.substr(0, 2000);
    // 5936 is 6000 - 64: the loader follows the chain 64 steps down from chain_6000 and reports
    // the template it has reached there. The path in the message runs from the outermost template
    // inwards.
    EXPECT_NE(game.err.find("prefabs/chain_5936.json: templates are placed inside each other more than 64 deep: "
                            "chain_6000 > chain_5999 > "),
              std::string::npos)
        << game.err.substr(0, 2000);

    Process check = RunExecutable(folder.path(), content + "data check");
    EXPECT_FALSE(check.signalled) << check.err.substr(0, 2000);
    // The check must finish and report its findings with code 1, so neither a crash nor a timeout
    // passes.
    EXPECT_EQ(check.code, 1);
    EXPECT_NE(check.err.find("scenes/Game_Scene.json: object \"chain_6000\", field \"prefab\": template "
                             "\"chain_6000\" cannot be placed\n"),
              std::string::npos)
        << check.err.substr(0, 2000);
}

} // namespace
