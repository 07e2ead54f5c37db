// `save` through the console: a save that does not reach the device is a failure, and
// the save file of the save before it stays as it was.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "core/save/Database.h"
#include "engine/io/AtomicFile.h"
#include "tests/scenarios/ScenarioSteps.h"
#include "tests/support/GameHarness.h"

namespace {

std::string Bytes(const std::filesystem::path& file) {
    std::stringstream text;
    text << std::ifstream(file, std::ios::binary).rdbuf();
    return text.str();
}

TEST(SaveCommand, AFailedWriteFailsTheCommandAndKeepsTheSaveBefore) {
    support::GameHarness game;
    scenario::BootToCamp(game);
    const std::filesystem::path file = game::Database::SaveFilePath();
    auto saved = game.Run("save");
    ASSERT_TRUE(saved.ok) << saved.err;
    EXPECT_EQ(saved.out, "saved to " + file.string() + "\n");
    const std::string before = Bytes(file);

    ASSERT_TRUE(game.Run("cheat xp 30").ok);
    engine::AtomicFileFaults::FailNextWrite(true);
    auto failed = game.Run("save");
    EXPECT_FALSE(failed.ok);
    EXPECT_EQ(failed.out, "");
    EXPECT_NE(failed.err.find("error: save: not saved: Could not write the save file " + file.string()),
              std::string::npos)
        << failed.err;
    EXPECT_EQ(Bytes(file), before) << "the failed write leaves the last save as it was";

    auto again = game.Run("save");
    EXPECT_TRUE(again.ok) << again.err;
    EXPECT_NE(Bytes(file), before);
}

} // namespace
