// The console's commands through the same table `stoneclaw console` uses.
#include <gtest/gtest.h>

#include "app/CommandTable.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Toggle.h"
#include "engine/scene/Json.h"
#include "platform/console/DebugConsole.h"
#include "tests/support/GameHarness.h"

namespace {

using support::CommandResult;
using support::GameHarness;

// One console line with the answer it must give. The two texts are searched for and not compared
// whole, so a case can name just the part that matters.
struct CommandCase {
    const char* line;
    bool ok;
    const char* out;  // expected within the output ("" for none)
    const char* err;  // expected within the errors ("" for none)
};

// GoogleTest builds a new fixture for each case, so every line meets a new harness at frame 0.
// That is why "frames 10" can expect "frame 10", whatever the cases before it did.
class ConsoleCommandsTest : public ::testing::TestWithParam<CommandCase> {
protected:
    GameHarness game_;
};

TEST_P(ConsoleCommandsTest, AnswersOrFailsClearly) {
    const CommandCase& c = GetParam();
    // Many lines name objects of this scene, such as Crate/Lid and Canvas/Sound. Loading it
    // advances no frame: "frames 0" afterwards still prints frame 0.
    ASSERT_TRUE(game_.LoadScene("Sandbox"));
    CommandResult r = game_.Run(c.line);
    EXPECT_EQ(r.ok, c.ok) << c.line << "\nout: " << r.out << "\nerr: " << r.err;
    EXPECT_NE(r.out.find(c.out), std::string::npos) << c.line << "\nout: " << r.out;
    EXPECT_NE(r.err.find(c.err), std::string::npos) << c.line << "\nerr: " << r.err;
    // The search above cannot notice extra text, so a line that succeeds must also leave the
    // errors empty.
    if (c.ok) {
        EXPECT_EQ(r.err, "") << c.line;
    }
}

// The frame numbers follow from 60 frames a second: 10 frames are 0.167 s, 0.5 s is 30 frames, and
// a tap takes 2 frames, 0.033 s. "clock +90" moves 09:00:00 to 09:01:30. Cases are named by
// position, Case0, Case1 and so on, so a line inserted in the middle renames those after it; add
// new ones at the end to keep the names steady.
INSTANTIATE_TEST_SUITE_P(
    Lines, ConsoleCommandsTest,
    ::testing::Values(
        CommandCase{"frames 10", true, "frame 10 time 0.167\n", ""},
        CommandCase{"frames 0", true, "frame 0 time 0.000\n", ""},
        CommandCase{"seconds 0.5", true, "frame 30 time 0.500\n", ""},
        CommandCase{"  frames   2  ", true, "frame 2 ", ""},
        CommandCase{"", true, "", ""},
        CommandCase{"# a comment", true, "", ""},
        CommandCase{"frames", false, "", "error: frames: expected 1 argument (usage: frames N)"},
        CommandCase{"frames 1 2", false, "", "error: frames: expected 1 argument"},
        CommandCase{"frames -1", false, "", "error: frames: N must be a whole number from 0 to 10000000, got \"-1\""},
        CommandCase{"frames ten", false, "", "got \"ten\""},
        CommandCase{"frames 99999999999999999999", false, "", "whole number"},
        CommandCase{"seconds nan", false, "", "error: seconds: S must be a number from 0 to 100000, got \"nan\""},
        CommandCase{"seconds 1e9", false, "", "S must be a number"},
        CommandCase{"scene Sandbox", true, "scene Sandbox loaded\n", ""},
        CommandCase{"scene Sandbox additive", true, "scene Sandbox loaded\n", ""},
        CommandCase{"scene Sandbox sideways", false, "", "the second word may only be \"additive\""},
        CommandCase{"scene Nope", false, "", "error: LoadScene \"Nope\" failed: scenes/Nope.json: no such scene"},
        CommandCase{"scene ../../etc/passwd", false, "", "no such scene"},
        CommandCase{"state Crate/Lid", true, "\"name\": \"Lid\"", ""},
        CommandCase{"state \"Crate/Lid\"", true, "\"activeInHierarchy\": false", ""},
        CommandCase{"state Crate/Nope", false, "", "error: state: no object at \"Crate/Nope\""},
        CommandCase{"help frames", true, "frames N  advance N frames", ""},
        CommandCase{"help fly", false, "", "help: unknown command \"fly\""},
        CommandCase{"fly 10", false, "", "error: unknown command \"fly\" (try \"help\")"},
        CommandCase{"state \"Crate", false, "", "error: unterminated quote"},
        CommandCase{"quit now", false, "", "quit: expected 0 arguments"},
        CommandCase{"cheat Nothing", false, "", "error: cheat: no entry \"Nothing\""},
        CommandCase{"tap 540 960", true, "frame 2 time 0.033\n", ""},
        CommandCase{"tap 540", false, "", "error: tap: expected 2 arguments (usage: tap X Y)"},
        CommandCase{"tap x 1", false, "", "error: tap: X must be a number from -100000 to 100000, got \"x\""},
        CommandCase{"drag 0 0 500 500 0.5", true, "frame ", ""},
        CommandCase{"drag 0 0 500 500 -1", false, "", "error: drag: SECONDS must be a number from 0 to 600"},
        CommandCase{"hold 10 10 0.25", true, "frame ", ""},
        CommandCase{"tapui Canvas/Sound", true, "frame 2 ", ""},
        CommandCase{"tapui Canvas/Nope", false, "", "error: TapElement: no active object at 'Canvas/Nope'"},
        CommandCase{"hit 540 960", true, "{\"point\":[540.0,960.0],\"hits\":[\"Canvas/Sound\"]}\n", ""},
        CommandCase{"hit 540 1850", true, "\"hits\":[]", ""},
        CommandCase{"clock", true, "clock 2026-01-01T09:00:00Z (local 2026-01-01T09:00:00+00:00, simulated)\n", ""},
        CommandCase{"clock +90", true, "clock 2026-01-01T09:01:30Z ", ""},
        CommandCase{"clock 90", false, "", "error: clock: the clock only moves forward: write +SECONDS (\"clock +60\"), got \"90\""},
        CommandCase{"clock +soon", false, "", "error: clock: SECONDS must be a number from 0 to 31536000, got \"soon\""},
        CommandCase{"clock +-5", false, "", "SECONDS must be a number"},
        CommandCase{"show pointer", true, "pointer: {\"position\":[", ""},
        CommandCase{"show nope", false, "", "error: show: no section \"nope\" (sections: "},
        CommandCase{"buttons", true, "Canvas/Sound  \"Sound\"  at 540 960\n", ""},
        CommandCase{"buttons every", false, "", "error: buttons: the only word it takes is \"all\""},
        CommandCase{"press Sound", true, "press Canvas/Sound\nframe 2 ", ""},
        CommandCase{"press Nope", false, "", "error: press: nothing labelled or named \"Nope\" can be pressed now"},
        CommandCase{"walk 1 1", false, "", "error: walk: no player in the loaded scenes"},
        CommandCase{"walk 1 x", false, "", "error: walk: Z must be a number"},
        CommandCase{"collect 0", false, "", "error: collect: the camp's tasks are not loaded"}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

// Reads the printed state back as JSON and checks one object of each interesting kind: a moving
// body, an inactive child and the scene's own header fields.
TEST(ConsoleState, PrintsEveryLoadedSceneWithObjectsTransformsAndFields) {
    GameHarness game;
    ASSERT_TRUE(game.LoadScene("Sandbox"));
    // Three seconds give the 180 frames expected below and leave the ball time to fall and settle.
    game.StepSeconds(3);
    CommandResult r = game.Run("state");
    ASSERT_TRUE(r.ok) << r.err;
    // The whole output is parsed, so the command may print nothing beside the one JSON document.
    engine::Json state = engine::Json::parse(r.out);
    EXPECT_EQ(state["frame"], 180);
    EXPECT_EQ(state["activeScene"], "Sandbox");
    ASSERT_EQ(state["scenes"].size(), 1u);
    // Objects are addressed by their position in the scene, Ball being number 1. Adding or
    // reordering objects in Sandbox means adjusting the count and these indexes.
    const engine::Json& objects = state["scenes"][0]["objects"];
    ASSERT_EQ(objects.size(), 7u);
    const engine::Json& ball = objects[1];
    EXPECT_EQ(ball["name"], "Ball");
    EXPECT_EQ(ball["active"], true);
    // It fell from y = 5 and rests on the ground.
    EXPECT_NEAR(ball["transform"]["worldPosition"][1].get<double>(), 0.5, 0.05);
    EXPECT_EQ(ball["components"][0]["type"], "Rigidbody");
    EXPECT_EQ(ball["components"][0]["mass"], 2.0);
    // The radius explains the resting height checked above: the ball's centre lies 0.5 over the
    // ground it touches.
    EXPECT_EQ(ball["components"][1]["radius"], 0.5);
    // Inactive objects are printed too, with the flag telling them apart.
    EXPECT_EQ(objects[2]["children"][0]["activeInHierarchy"], false);
}

// Entries added at run time must behave like the built-in ones: a button runs its callback, a
// property is read without a value and set with one.
TEST(ConsoleCheat, RunsDebugConsoleButtonsAndProperties) {
    GameHarness game;
    // The callbacks capture both counters by reference, so the test sees directly what a command
    // changed.
    int gold = 10;
    int pressed = 0;
    game.standIns().console->AddButton("Economy", "Bonus", [&] { ++pressed; });
    // A property has a getter that returns its text and a setter that returns false and fills in
    // the error to refuse a value.
    game.standIns().console->AddProperty(
        "Economy", "Gold", [&] { return std::to_string(gold); },
        [&](const std::string& v, std::string& error) {
            // The check comes before std::stoi, which throws on text without digits and would
            // accept "12abc" as 12. A sign is refused as well.
            if (v.empty() || v.find_first_not_of("0123456789") != std::string::npos) {
                error = "not a number";
                return false;
            }
            gold = std::stoi(v);
            return true;
        });
    // Listed under their category, beside the game's own entries.
    EXPECT_NE(game.Run("cheat").out.find("\nEconomy:\n  Bonus\n  Gold = 10\n"), std::string::npos);
    EXPECT_EQ(game.Run("cheat Bonus").out, "Bonus\n");
    EXPECT_EQ(pressed, 1);
    // Setting a value answers in the same "name = value" form as reading it.
    EXPECT_EQ(game.Run("cheat Gold 500").out, "Gold = 500\n");
    EXPECT_EQ(gold, 500);
    // The setter's own words, "not a number", end the message, after the entry's name.
    CommandResult refused = game.Run("cheat Gold lots");
    EXPECT_FALSE(refused.ok);
    EXPECT_EQ(refused.err, "error: cheat: console entry \"Gold\" refused the value: not a number\n");
    // The refused value left the property at 500.
    EXPECT_EQ(game.Run("cheat Gold").out, "Gold = 500\n");
}

// Tests the splitter on its own, without a harness, since it needs no game.
TEST(CommandLineWords, SplitAtSpacesKeepingQuotedText) {
    struct Case {
        const char* line;
        std::vector<std::string> words;
    };
    const Case cases[] = {
        {"tapui Canvas/Play", {"tapui", "Canvas/Play"}},
        {"tapui \"Canvas/Play Button\"", {"tapui", "Canvas/Play Button"}},
        {"  a\tb  ", {"a", "b"}},
        {"say \"\"", {"say", ""}},
        {"a\\ b \\\"c", {"a b", "\"c"}},
        {"", {}},
    };
    for (const Case& c : cases) {
        // The error pointer may be null. The result is tested before it is dereferenced on the
        // next lines.
        auto words = app::SplitCommandLine(c.line, nullptr);
        ASSERT_TRUE(words) << c.line;
        EXPECT_EQ(*words, c.words) << c.line;
    }
    std::string error;
    // An open quote gives no words at all, not the part read so far. The text set here has no
    // "error: " in front; the console adds that when it reports the line.
    EXPECT_FALSE(app::SplitCommandLine("a \"b", &error));
    EXPECT_EQ(error, "unterminated quote");
}

// Commands are registered by the test itself, to show that the table takes them from outside and
// that the console turns a thrown exception into an ordinary failed command.
TEST(CommandTable, ACommandAddedFromAnyFileIsRunAndThrownErrorsAreCaught) {
    GameHarness game;
    // The arguments are the name, the usage, the help text and the function, whose result says
    // whether the command succeeded. The usage "test-echo WORDS" is 15 characters long, so the 15
    // spaces expected below put the help text at column 30.
    app::RegisterCommand("test-echo", "test-echo WORDS", "repeat the words", [](app::CommandContext& ctx, app::CommandArgs args) {
        // The semicolon after each word makes the word borders visible: a "b c" prints a;b c; and
        // not three parts.
        for (const std::string& a : args) ctx.out << a << ';';
        return true;
    });
    // The return type is written out because the body only throws; it would otherwise be deduced
    // as void.
    app::RegisterCommand("test-throw", "test-throw", "fail by throwing", [](app::CommandContext&, app::CommandArgs) -> bool {
        throw std::runtime_error("boom");
    });
    EXPECT_EQ(game.Run("test-echo a \"b c\"").out, "a;b c;");
    CommandResult thrown = game.Run("test-throw");
    EXPECT_FALSE(thrown.ok);
    // The message is built from the command's name and the exception's what().
    EXPECT_EQ(thrown.err, "error: test-throw: boom\n");
    // The list puts the help in a column, as --help does.
    EXPECT_NE(game.Run("help").out.find("\ntest-echo WORDS" + std::string(15, ' ') + "repeat the words\n"),
              std::string::npos);
}

// Follows one toggle through taps by point, a tap by path and a drag, so each step starts from the
// state the step before it left.
TEST(ConsoleInput, TapsReachTheUIElementUnderThePointLikeAPlayersFinger) {
    GameHarness game;
    ASSERT_TRUE(game.LoadScene("Sandbox"));
    // Looks the toggle up anew on each call and does not check for null, so Sandbox must be loaded
    // first.
    auto isOn = [] {
        return engine::GameObject::Find("Canvas/Sound")->GetComponent<engine::Toggle>()->isOn();
    };
    ASSERT_TRUE(isOn());
    EXPECT_TRUE(game.Tap(540, 960).ok);
    EXPECT_FALSE(isOn());
    // A tap that hits nothing still succeeds as a command; it just must not flip the toggle, which
    // is off by now.
    EXPECT_TRUE(game.Tap(100, 100).ok);  // nothing there
    EXPECT_FALSE(isOn());
    // Addressed by path here and not by point, this tap has to flip the toggle back on.
    CommandResult r = game.TapUI("Canvas/Sound");
    EXPECT_TRUE(r.ok) << r.err;
    EXPECT_TRUE(isOn());
    // A drag that starts on the toggle and ends off it is not a click.
    EXPECT_TRUE(game.Drag(540, 960, 540, 400, 0.3f).ok);
    EXPECT_TRUE(isOn());

    // The pointer keeps the place where the drag was released, 540 by 400, and is no longer held.
    engine::Json state = engine::Json::parse(game.Run("state").out);
    EXPECT_EQ(state["pointer"]["position"], engine::Json::parse("[540.0, 400.0]"));
    EXPECT_EQ(state["pointer"]["held"], false);
    // Again by position: the last of the seven objects is the canvas, and its second child is the
    // toggle, whose label is a child of its own.
    engine::Json sound = state["scenes"][0]["objects"][6]["children"][1];
    EXPECT_EQ(sound["name"], "Sound");
    EXPECT_EQ(sound["components"][0]["type"], "RectTransform");
    EXPECT_EQ(sound["children"][0]["components"][1]["text"], "Sound");
}

} // namespace
