// Hostile console input: huge lines and words are cut in the messages that
// quote them.
#include <gtest/gtest.h>

#include <functional>

#include "app/CommandTable.h"
#include "tests/support/GameHarness.h"

namespace {

// One way to get a huge word into an error message. The name becomes part of the test's name, so
// it may hold only letters, digits and underscores and must be unique.
struct EchoCase {
    const char* name;
    std::function<std::string(const std::string& huge)> line;
    const char* said;  ///< the start of the message, before the quoted input

    // GoogleTest finds this by argument-dependent lookup and prints the short name, where it would
    // otherwise dump the object's bytes.
    friend void PrintTo(const EchoCase& c, std::ostream* os) { *os << c.name; }
};

class ConsoleEcho : public ::testing::TestWithParam<EchoCase> {
protected:
    support::GameHarness game_;
};

TEST_P(ConsoleEcho, AHugeLineIsQuotedInAShortMessage) {
    const EchoCase& c = GetParam();
    ASSERT_TRUE(game_.LoadScene("Sandbox"));
    // Parentheses matter: braces would build a string of listed characters and not ten million
    // copies of one.
    const std::string huge(10'000'000, 'w');
    support::CommandResult r = game_.Run(c.line(huge));
    EXPECT_FALSE(r.ok);
    // Position 0 anchors the match to the start. The failure texts are cut as well, to keep a
    // failing run readable.
    EXPECT_EQ(r.err.rfind(std::string("error: ") + c.said, 0), 0u) << r.err.substr(0, 500);
    EXPECT_NE(r.err.find("bytes)"), std::string::npos) << r.err.substr(0, 1200);
    // The limit covers the whole message, however long the line was.
    EXPECT_LT(r.err.size(), 1100u);
}

// The cases fail at different stages: splitting, finding the command, reading an argument and
// looking up an object.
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

} // namespace
