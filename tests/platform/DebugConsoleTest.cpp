/*
 * Exercises DebugConsole through its public calls: entries are added by category, listed in order
 * and run by name. The fixture's actions write to two members, `mountId` and `ran`, so each test
 * can compare what Run returned with what really happened. Refusals, misuse and thrown exceptions
 * come back as a result with `ok` false and an error text, and thrown ones also go to a reporter
 * when one is set.
 */
#include "platform/console/DebugConsole.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using platform::ConsoleEntryKind;
using platform::DebugConsole;

class DebugConsoleTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The empty category is kept as a category of its own. A setter that returns false must
        // fill `error` and leave the property alone; its text ends up in the result of Run.
        console.AddProperty("", "MountId", [this] { return mountId; },
                            [this](const std::string& value, std::string& error) {
                                if (value.empty()) {
                                    error = "empty id";
                                    return false;
                                }
                                mountId = value;
                                return true;
                            });
        // The text is built when the button runs, so a `MountId` set earlier in the test shows up
        // in `ran`.
        console.AddButton("Gameplay", "Mount", [this] { ran.push_back("Mount " + mountId); });
        console.AddButton("Gameplay", "GainSC", [this] { ran.push_back("GainSC"); });
        console.AddButton("App", "CrashTest", [] { throw std::runtime_error("test exception please ignore"); });
        console.AddButton("Show Mediation Debugger", "ShowMediationDebugger", [this] { ran.push_back("debugger"); });
    }

    DebugConsole console;
    std::string mountId = "dino_c_0";
    std::vector<std::string> ran;
};

TEST_F(DebugConsoleTest, ListsEntriesInOrderWithCategoriesAndValues) {
    auto list = console.List();
    // One property and four buttons. This is an ASSERT because the next lines index into the list.
    ASSERT_EQ(list.size(), 5u);
    EXPECT_EQ(list[0].name, "MountId");
    EXPECT_EQ(list[0].kind, ConsoleEntryKind::Property);
    EXPECT_EQ(list[0].value, "dino_c_0");
    EXPECT_EQ(list[1].category, "Gameplay");
    // Categories come once each, in order of first use: "Gameplay" has two buttons but one place.
    EXPECT_EQ(console.Categories(),
              (std::vector<std::string>{"", "Gameplay", "App", "Show Mediation Debugger"}));
}

TEST_F(DebugConsoleTest, RunsButtonsAndSetsProperties) {
    // With a value, Run sets the property; without one it reads it, as the next line does.
    EXPECT_TRUE(console.Run("MountId", "dino_t_2").ok);
    EXPECT_EQ(console.Run("MountId").value, "dino_t_2");
    EXPECT_TRUE(console.Run("Mount").ok);
    EXPECT_EQ(ran, (std::vector<std::string>{"Mount dino_t_2"}));
}

TEST_F(DebugConsoleTest, ErrorsAreReportedNotThrown) {
    struct Case {
        const char* name;
        // `nullopt` passes no value at all, while an empty string is a value and reaches the
        // setter, which refuses it.
        std::optional<std::string> value;
        const char* error;
    };
    for (const Case& c : {Case{"Nope", std::nullopt, "no console entry named \"Nope\""},
                          Case{"GainSC", "5", "is a button and takes no value"},
                          Case{"MountId", "", "refused the value: empty id"},
                          Case{"CrashTest", std::nullopt, "test exception please ignore"}}) {
        auto result = console.Run(c.name, c.value);
        EXPECT_FALSE(result.ok) << c.name;
        EXPECT_NE(result.error.find(c.error), std::string::npos) << result.error;
    }
    EXPECT_EQ(mountId, "dino_c_0");
    EXPECT_TRUE(ran.empty());
}

TEST_F(DebugConsoleTest, ThrownErrorsReachTheReporterAndACheckedButtonSaysWhyItCannotAct) {
    std::vector<std::string> reported;
    console.ReportThrowsTo([&](const std::string& message) { reported.push_back(message); });
    bool present = false;
    int acted = 0;
    // Returning false with a reason makes a failed result with just that text. The reporter hears
    // only of exceptions, so the refusal must leave `reported` empty.
    console.AddCheckedButton("Gameplay", "UpgradeAllBuildings", [&](std::string& error) {
        if (!present) {
            error = "this scene has no buildings";
            return false;
        }
        ++acted;
        return true;
    });
    auto absent = console.Run("UpgradeAllBuildings");
    EXPECT_FALSE(absent.ok);
    EXPECT_EQ(absent.error, "this scene has no buildings");
    present = true;
    EXPECT_TRUE(console.Run("UpgradeAllBuildings").ok);
    EXPECT_EQ(acted, 1);
    EXPECT_TRUE(reported.empty()) << "a refusal is no crash";
    EXPECT_EQ(console.Run("CrashTest").error, "test exception please ignore");
    EXPECT_EQ(reported, (std::vector<std::string>{"test exception please ignore"}));
}

TEST_F(DebugConsoleTest, ReplacingKeepsThePlaceAndAnActionMayEditTheConsole) {
    console.AddButton("Gameplay", "GainSC", [this] {
        ran.push_back("GainSC v2");
        // The action removes its own entry while it runs, so Run must not depend on the entry
        // still being there when the action returns.
        console.Remove("GainSC");
    });
    // Index 2 is the old place: MountId is 0, Mount 1, GainSC 2. A replacement added at the end
    // would be at 4.
    EXPECT_EQ(console.List()[2].name, "GainSC");
    EXPECT_TRUE(console.Run("GainSC").ok);
    EXPECT_FALSE(console.Has("GainSC"));
    EXPECT_EQ(ran, (std::vector<std::string>{"GainSC v2"}));
}

} // namespace
