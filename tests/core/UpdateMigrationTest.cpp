/*
 * Checks the parsing and ordering of versions, then the migration that runs when the save's
 * version differs from the running one. A migration test replaces the shared step list with
 * recording steps, sets the running version, may store a last version, and calls Migrate(); ran_
 * then shows which steps ran and in what order. The list and the version outlive a test, so
 * TearDown puts both back.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "FoundationFixture.h"
#include "core/boot/UpdateMigration.h"
#include "engine/io/Application.h"
#include "engine/util/Debug.h"

namespace game {
namespace {

// Dereferences the result unchecked, so the text must be a valid version.
GameVersion V(const char* text) { return *GameVersion::Parse(text); }

TEST(GameVersionTest, ParsesTwoToFourNonNegativeIntegers) {
    struct Case {
        const char* text;
        bool valid;
        const char* shown;
    };
    // Valid texts print with as many components as they came with: "1.2" does not become "1.2.0".
    // The last row has a number too large for 32 bits, which is rejected and not wrapped around.
    const Case cases[] = {
        {"1.2", true, "1.2"},         {"0.0.1", true, "0.0.1"},   {"1.2.3.4", true, "1.2.3.4"},
        {"1", false, ""},             {"1.2.3.4.5", false, ""},   {"1..2", false, ""},
        {"1.-2", false, ""},          {"1.2a", false, ""},        {"", false, ""},
        {"1.2.", false, ""},          {" 1.2", false, ""},        {"99999999999.1", false, ""},
    };
    for (const Case& c : cases) {
        auto v = GameVersion::Parse(c.text);
        EXPECT_EQ(v.has_value(), c.valid) << c.text;
        if (v) {
            EXPECT_EQ(v->ToString(), c.shown);
        }
    }
}

TEST(GameVersionTest, AMissingComponentIsOlderThanAnyPresentOne) {
    struct Case {
        const char* newer;
        const char* older;
    };
    const Case cases[] = {{"1.2.0", "1.2"}, {"0.0.1.0", "0.0.1"}, {"1.0", "0.9.9.9"}, {"1.10", "1.9"}, {"2.0", "1.99.99"}};
    for (const Case& c : cases) {
        EXPECT_TRUE(UpdateMigrationUtility::IsVersionNewer(V(c.newer), V(c.older))) << c.newer << " > " << c.older;
        EXPECT_FALSE(UpdateMigrationUtility::IsVersionNewer(V(c.older), V(c.newer)));
    }
    EXPECT_TRUE(UpdateMigrationUtility::IsVersionNewerOrSame(V("1.2"), V("1.2")));
    EXPECT_FALSE(UpdateMigrationUtility::IsVersionNewer(V("1.2"), V("1.2")));
}

class UpdateMigrationTest : public testing::FoundationTest {
protected:
    void SetUp() override {
        FoundationTest::SetUp();
        // Copied before a test can replace the list, so saved_ holds the steps as they were.
        saved_ = UpdateMigrationController::migrations();
        ran_.clear();
    }
    void TearDown() override {
        UpdateMigrationController::migrations() = saved_;
        engine::Application::SetVersion(STONECLAW_VERSION);
        FoundationTest::TearDown();
    }
    /// Steps that record their version, and one that fails.
    void UseSteps(const std::vector<const char*>& versions, const char* failing = nullptr) {
        auto& list = UpdateMigrationController::migrations();
        list.clear();
        for (const char* v : versions) {
            std::string text = v;
            // Without a failing version this is false for each step.
            bool fails = failing && text == failing;
            list.push_back({V(v), [this, text, fails] {
                                // Recorded before the throw, so a failing step still appears in
                                // ran_ as tried.
                                ran_.push_back(text);
                                if (fails) throw std::runtime_error("step broke");
                            }});
        }
    }
    // The fallback text cannot be mistaken for a version, so a missing key shows up in a
    // comparison.
    static std::string Stored() { return Database::Instance().GetData(UpdateMigrationUtility::LAST_VERSION_KEY, "(none)"); }

    std::vector<std::pair<GameVersion, UpdateMigrationController::Step>> saved_;
    std::vector<std::string> ran_;
};

TEST_F(UpdateMigrationTest, StepsInTheRangeRunInOrderAndTheRunningVersionIsStored) {
    struct Case {
        const char* stored;  // nullptr: first start
        const char* running;
        std::vector<std::string> ran;
        const char* warning = nullptr; // for a save of a newer version
    };
    const Case cases[] = {
        {nullptr, "1.0", {}},                        // first start counts as migrated
        {"0.0.1", "1.0", {"0.0.1.0", "0.5", "1.0"}}, // 0.0.1.0 is newer than 0.0.1
        {"0.5", "1.0", {"1.0"}},                     // older steps skipped, the running one's included
        {"2.0",
         "1.0",
         {}, // a downgrade runs nothing, and says so
         "The save was last played with game version 2.0, newer than this game's 1.0; it is loaded as it is"},
        {"1.0.0.1",
         "1.0",
         {},
         "The save was last played with game version 1.0.0.1, newer than this game's 1.0; it is loaded as it "
         "is"},
        {"1.0", "1.0", {}},
    };
    for (const Case& c : cases) {
        Forget();
        ran_.clear();
        // A step runs when it is newer than the stored version and not newer than the running one.
        // From 0.5 to 1.0 that leaves out 0.5, takes 1.0 and leaves out 1.1, which lies above the
        // range in every case here.
        UseSteps({"0.0.1.0", "0.5", "1.0", "1.1"});
        engine::Application::SetVersion(c.running);
        // Skipped for a first start, where the missing key is itself the input.
        if (c.stored) Database::Instance().SetData(UpdateMigrationUtility::LAST_VERSION_KEY, std::string(c.stored), true);
        engine::LogCapture log;
        UpdateMigrationController::Migrate();
        EXPECT_EQ(ran_, c.ran) << (c.stored ? c.stored : "first start") << " -> " << c.running;
        if (c.warning) {
            EXPECT_TRUE(log.Contains(c.warning, engine::LogLevel::Warning)) << c.stored;
        } else {
            EXPECT_FALSE(log.Contains("newer than this game's")) << (c.stored ? c.stored : "first start");
        }
        // Holds after a downgrade too: a stored 2.0 becomes 1.0, so the next start at 1.0 is the
        // plain case of equal versions.
        EXPECT_EQ(Stored(), c.running);
        EXPECT_TRUE(Database::Instance().IsSaved(UpdateMigrationUtility::LAST_VERSION_KEY));
    }
}

TEST_F(UpdateMigrationTest, AFailingStepKeepsTheEarlierStepsAndIsTriedAgainNextStart) {
    UseSteps({"0.2", "0.3", "0.4"}, "0.3");
    engine::Application::SetVersion("1.0");
    Database::Instance().SetData(UpdateMigrationUtility::LAST_VERSION_KEY, std::string("0.1"), true);
    engine::LogCapture log;
    // The exception stays inside Migrate() and becomes a logged error, so a broken step does not
    // stop the start.
    EXPECT_NO_THROW(UpdateMigrationController::Migrate());
    EXPECT_EQ(ran_, (std::vector<std::string>{"0.2", "0.3"}));
    EXPECT_EQ(Stored(), "0.2");
    EXPECT_TRUE(log.Contains("step broke", engine::LogLevel::Error));
}

// Without a readable starting point no range can be formed, so the steps are passed over, the text
// is logged as an error and the running version replaces it.
TEST_F(UpdateMigrationTest, AStoredTextThatIsNoVersionRunsNoStep) {
    UseSteps({"0.2"});
    engine::Application::SetVersion("1.0");
    Database::Instance().SetData(UpdateMigrationUtility::LAST_VERSION_KEY, std::string("garbage"), true);
    engine::LogCapture log;
    UpdateMigrationController::Migrate();
    EXPECT_TRUE(ran_.empty());
    EXPECT_EQ(Stored(), "1.0");
    EXPECT_TRUE(log.Contains("garbage", engine::LogLevel::Error));
}

TEST_F(UpdateMigrationTest, TheShippedListHoldsTheOneEmptyStep) {
    UpdateMigrationController::migrations() = saved_;
    ASSERT_EQ(saved_.size(), 1u);
    EXPECT_EQ(saved_[0].first.ToString(), "0.0.1.0");
}

} // namespace
} // namespace game
