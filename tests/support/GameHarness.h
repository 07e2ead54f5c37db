#pragma once
// The game harness: a fresh, deterministic world for one test.
//
//   TEST(Camp, BallFalls) {
//       GameHarness game;                          // engine reset, seeded random, temp data folder
//       ASSERT_TRUE(game.LoadScene("Sandbox"));     // from content/ (or UseContent(...) first)
//       game.StepSeconds(2);
//       auto r = game.Run("state Ball");            // the console's own commands
//       EXPECT_TRUE(r.ok) << r.err;
//   }
//
// Construction resets every process-wide service the game uses (engine, routines,
// clocks, random generator, input, screen, application facts, preferences, file
// faults, platform stand-ins, the game's managers, templates and assets);
// destruction resets them again and removes the data folder.
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/Platform.h"

namespace support {

/// What a console command printed and whether it succeeded.
struct CommandResult {
    bool ok = false;
    std::string out;
    /// The command's own errors and anything logged at warning or error level meanwhile.
    std::string err;
};

class GameHarness {
public:
    struct Options {
        /// Seed of the shared random generator.
        int seed = 12345;
        /// The content root; empty: the shipped content.
        std::filesystem::path content;
        /// Platform settings the stand-ins are configured from (headless defaults).
        platform::Settings settings = {};
    };

    GameHarness();
    explicit GameHarness(Options options);
    ~GameHarness();
    GameHarness(const GameHarness&) = delete;
    GameHarness& operator=(const GameHarness&) = delete;

    /// The temporary persistent data folder (removed with the harness).
    const std::filesystem::path& dataDir() const { return dataDir_; }
    /// The recording stand-ins of every platform service, to script and read.
    platform::StandIns& standIns() { return standIns_; }

    /// Ends this run of the game without its quit path (as a killed process would) and
    /// starts a new one on the same data folder: everything is made anew, and only what
    /// reached the device (save file, stored preferences) carries over.
    void Restart();
    /// Loads content from another root (a fixture folder); forgets built templates and assets.
    void UseContent(const std::filesystem::path& root);
    /// tests/fixtures/<relative>.
    static std::filesystem::path Fixture(std::string_view relative);

    /// Loads scenes/<name>.json now (single, or additive). False with *error on failure.
    bool LoadScene(std::string_view name, std::string* error = nullptr, bool additive = false);
    void StepFrames(int frames);
    /// Runs frames until `seconds` of simulated time have passed; returns how many.
    int StepSeconds(double seconds);

    /// Runs one console command line through the command table.
    CommandResult Run(std::string_view line);

    // Touch input at screen pixels (y up from the bottom), through the console's own
    // commands: each plays its gesture to the end, running frames meanwhile.
    CommandResult Tap(float x, float y);
    CommandResult Drag(float x1, float y1, float x2, float y2, float seconds);
    CommandResult Hold(float x, float y, float seconds);
    /// Taps the centre of the UI element at `path` ("Canvas/Panel/Play").
    CommandResult TapUI(std::string_view path);

private:
    void ResetWorld();

    Options options_;
    std::filesystem::path dataDir_;
    platform::StandIns standIns_;
};

} // namespace support
