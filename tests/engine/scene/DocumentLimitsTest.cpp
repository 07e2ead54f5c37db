// Hostile scene and template documents: nesting, template chains and cycles,
// and expansion stop with a message naming the document and the object path,
// never with an overflowed stack or an exhausted memory.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/object/World.h"
#include "engine/scene/DocumentLimits.h"
#include "engine/scene/JsonText.h"
#include "engine/scene/Prefabs.h"
#include "engine/scene/SceneDocuments.h"
#include "engine/scene/SceneManager.h"
#include "tests/engine/io/TempFolderFixture.h"
#include "tests/support/GameHarness.h"

namespace {

using engine::GameObject;

/// A hostile content folder, written by each case.
class Content {
public:
    explicit Content(const std::filesystem::path& root) : root_(root) {
        // The folders must exist before Write runs, because an ofstream creates a file but not its
        // parent folder.
        std::filesystem::create_directories(root_ / "prefabs");
        std::filesystem::create_directories(root_ / "scenes");
    }
    void Template(const std::string& id, const std::string& json) const { Write("prefabs/" + id + ".json", json); }
    // `objects` is the inside of the list: objects separated by commas, without the brackets.
    void Scene(const std::string& name, const std::string& objects) const {
        Write("scenes/" + name + ".json", "{\"objects\": [" + objects + "]}");
    }
    void Write(const std::string& relative, const std::string& text) const {
        // The stream is a temporary, destroyed at the end of this statement, so the text is on
        // disk before a test loads it. An existing file is replaced.
        std::ofstream(root_ / relative, std::ios::binary) << text;
    }

private:
    std::filesystem::path root_;
};

/// An object nesting `levels` levels of children below it, the last one placing `inner` when given.
std::string Nested(const std::string& name, int levels, const std::string& inner = "") {
    std::string text;
    // Text is joined in loops and not by recursion, so 30000 levels cost the test no stack.
    // Nested("t", 2) gives t > n0 > n1 > leaf, which puts the leaf levels + 1 below the root.
    for (int i = 0; i < levels; ++i) text += "{\"name\": \"n" + std::to_string(i) + "\", \"children\": [";
    text += inner.empty() ? "{\"name\": \"leaf\"}" : "{\"prefab\": \"" + inner + "\"}";
    for (int i = 0; i < levels; ++i) text += "]}";
    return "{\"name\": \"" + name + "\", \"children\": [" + text + "]}";
}

/// `count` copies of `item`, comma-separated.
std::string Repeat(const std::string& item, size_t count) {
    std::string text;
    // One byte more per copy for the comma, so the text grows without being reallocated even for
    // 100000 copies.
    text.reserve((item.size() + 1) * count);
    for (size_t i = 0; i < count; ++i) text += (i ? "," : "") + item;
    return text;
}

/// What loading a template or a scene gave.
struct Outcome {
    bool ok = false;
    std::string error;
};

class DocumentLimitsTest : public ::testing::Test {
protected:
    DocumentLimitsTest() : game_({.content = root_.path()}), content_(root_.path()) {}

    Outcome Template(const std::string& id) {
        Outcome out;
        // A null result is the failure; the reason arrives through the out parameter.
        out.ok = engine::Prefabs::Get(id, &out.error) != nullptr;
        return out;
    }
    Outcome Scene(const std::string& name) {
        // The scene gets a name different from the document's, and the handle lives for this call;
        // tests look just at the outcome.
        engine::Scene scratch = engine::SceneManager::CreateDormantScene("_limits_" + name);
        Outcome out;
        out.ok = engine::SceneDocuments::Build(scratch, name, &out.error);
        return out;
    }

    // The order of these three matters: the folder's path is handed to the other two, so root_
    // must be constructed first, and it is destroyed last, after the game that reads from it.
    engine::testing::TempFolder root_;
    support::GameHarness game_;
    Content content_;
};

struct LimitCase {
    const char* name;
    // A function and not ready-made text, because the cases are set up before any test runs, when
    // there is no folder to write into yet.
    std::function<void(const Content&)> write;
    bool scene;        ///< load the scene "S", else the template "t"
    bool ok;           ///< whether it builds
    // Split into parts so that the long middle of a path or chain can be left out.
    std::vector<std::string> message;  ///< parts the error must hold, in order

    // GoogleTest calls this to print a case; without it a failure would show the struct's raw
    // bytes.
    friend void PrintTo(const LimitCase& c, std::ostream* os) { *os << c.name; }
};

class DocumentLimits : public DocumentLimitsTest, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(DocumentLimits, StopWithTheDocumentAndThePath) {
    const LimitCase& c = GetParam();
    // The files must be written before the load below looks for them.
    c.write(content_);
    Outcome out = c.scene ? Scene("S") : Template("t");
    EXPECT_EQ(out.ok, c.ok) << out.error;
    size_t at = 0;
    for (const std::string& part : c.message) {
        size_t found = out.error.find(part, at);
        ASSERT_NE(found, std::string::npos) << "\"" << part << "\" (in order) in:\n" << out.error;
        // The next search starts behind this match, so the parts must appear in the given order
        // without overlapping.
        at = found + part.size();
    }
    // However deep the input, a message stays readable.
    EXPECT_LT(out.error.size(), 20000u);
}

/// t0 is a plain object; t<i> places t<i-1> as its child; "t" places t<n>.
void Chain(const Content& content, int n) {
    // Counting "t" itself, Chain(n) nests n + 2 templates: Chain(62) makes 64, exactly the limit.
    // With Chain(6000) the 64th template is t5938, so the error falls on t5937.
    content.Template("t0", "{\"name\": \"t0\"}");
    for (int i = 1; i <= n; ++i)
        content.Template("t" + std::to_string(i),
                         "{\"name\": \"t" + std::to_string(i) + "\", \"children\": [{\"prefab\": \"t" +
                             std::to_string(i - 1) + "\"}]}");
    content.Template("t", "{\"prefab\": \"t" + std::to_string(n) + "\"}");
}

/// d0 is a plain object; d<i> places d<i-1> twice; "t" places d<n>.
void Doubling(const Content& content, int n) {
    // d<i> holds 2^(i+1) - 1 objects: 1, 3, 7 and so on. d10 has 2047 and builds; d15 has 65535
    // and still fits, but d16 would have 131071, over the limit of 100000. So the error appears
    // while d16 places its second d15, although the test asks for d27.
    content.Template("d0", "{\"name\": \"d0\"}");
    for (int i = 1; i <= n; ++i) {
        const std::string inner = "{\"prefab\": \"d" + std::to_string(i - 1) + "\"}";
        content.Template("d" + std::to_string(i), "{\"name\": \"d\", \"children\": [" + inner + "," + inner + "]}");
    }
    content.Template("t", "{\"prefab\": \"d" + std::to_string(n) + "\"}");
}

// The byte counts are those of the full paths: "t" is 1, "/n0" to "/n9" 30, "/n10" to "/n99" 360
// and "/n100" to "/n255" 780, together 1171. Each object level costs two JSON levels, an object
// and a list, so 256 levels stay below the JSON limit of 1024 and meet the object limit, while
// 30000 are stopped by the parser.
INSTANTIATE_TEST_SUITE_P(
    Nesting, DocumentLimits,
    ::testing::Values(
        LimitCase{"children_256_levels_deep_build",
                  [](const Content& c) { c.Template("t", Nested("t", engine::kMaxObjectDepth - 1)); }, false, true,
                  {}},
        LimitCase{"children_257_levels_deep",
                  [](const Content& c) { c.Template("t", Nested("t", engine::kMaxObjectDepth)); }, false, false,
                  {"prefabs/t.json: object \"t/n0/n1/", "n254/n255 (1171 bytes)\", field \"children\": children "
                                                       "nested deeper than 256 levels"}},
        LimitCase{"thirty_thousand_nested_children_in_a_scene",
                  [](const Content& c) { c.Scene("S", Nested("deep", 30000)); }, true, false,
                  {"scenes/S.json: bad JSON: values nested deeper than 1024 levels"}},
        LimitCase{"a_chain_of_64_templates_builds", [](const Content& c) { Chain(c, 62); }, false, true, {}},
        LimitCase{"a_chain_of_6000_templates",
                  [](const Content& c) { Chain(c, 6000); }, false, false,
                  {"prefabs/t.json: object \"t6000\", field \"prefab\": template \"t6000\" cannot be placed",
                   "prefabs/t5937.json: templates are placed inside each other more than 64 deep: t > t6000 > "
                   "t5999 >",
                   "> t5937"}},
        LimitCase{"a_template_placing_itself",
                  [](const Content& c) { c.Template("t", "{\"name\": \"t\", \"children\": [{\"prefab\": \"t\"}]}"); },
                  false, false,
                  {"prefabs/t.json: object \"t/t\", field \"prefab\": template \"t\" cannot be placed",
                   "prefabs/t.json: the template contains itself: t > t"}},
        LimitCase{"a_cycle_of_three_templates",
                  [](const Content& c) {
                      // "t" leads into the cycle but is not part of it, so the reported loop
                      // starts at a.
                      c.Template("t", "{\"prefab\": \"a\"}");
                      c.Template("a", "{\"name\": \"a\", \"children\": [{\"prefab\": \"b\"}]}");
                      c.Template("b", "{\"name\": \"b\", \"children\": [{\"prefab\": \"a\"}]}");
                  },
                  false, false, {"prefabs/a.json: the template contains itself: a > b > a"}},
        LimitCase{"a_template_200_deep_placed_100_deep",
                  [](const Content& c) {
                      // The template's leaf is 200 levels below its root and the holder places
                      // that root at level 100. Either document is within 256 alone; together they
                      // would reach 300.
                      c.Template("deep", Nested("deep", 199));
                      c.Scene("S", Nested("holder", 99, "deep"));
                  },
                  true, false,
                  {"scenes/S.json: object \"holder/n0/", "/n98/deep (397 bytes)\", field \"prefab\": template "
                                                          "\"deep\" cannot be placed",
                   "prefabs/deep.json: object \"deep/n0/", "children would sit deeper than 256 levels where the "
                                                            "template is placed"}}));

INSTANTIATE_TEST_SUITE_P(
    Expansion, DocumentLimits,
    ::testing::Values(
        LimitCase{"templates_doubling_ten_times_build", [](const Content& c) { Doubling(c, 10); }, false, true, {}},
        LimitCase{"27_templates_each_placing_the_last_twice", [](const Content& c) { Doubling(c, 27); }, false,
                  false,
                  {"prefabs/t.json: object \"d27\", field \"prefab\": template \"d27\" cannot be placed",
                   "prefabs/d17.json: object \"d/d16\", field \"prefab\": template \"d16\" cannot be placed",
                   "prefabs/d16.json: object \"d/d15\", field \"prefab\": the document makes more than 100000 "
                   "game objects and components (templates' copies counted)"}},
        LimitCase{"a_scene_of_100001_objects",
                  [](const Content& c) {
                      // The root plus kMaxDocumentObjects children is one more than allowed, so
                      // the last child is the one refused.
                      c.Scene("S", "{\"name\": \"root\", \"children\": [" +
                                       Repeat("{\"name\": \"o\"}", engine::kMaxDocumentObjects) + "]}");
                  },
                  true, false,
                  {"scenes/S.json: object \"root/o\": the document makes more than 100000 game objects and "
                   "components"}},
        LimitCase{"an_object_of_100000_components",
                  [](const Content& c) {
                      // Components count like objects: the object itself takes one place, which
                      // leaves no room for the last collider.
                      c.Template("t", "{\"name\": \"t\", \"components\": [" +
                                          Repeat("{\"type\": \"BoxCollider\"}", engine::kMaxDocumentObjects) + "]}");
                  },
                  false, false,
                  {"prefabs/t.json: object \"t\", component \"BoxCollider\": the document makes more than 100000 "
                   "game objects and components"}}));

TEST_F(DocumentLimitsTest, ATemplateThatDoesNotFitWhereItIsPlacedIsStillSoundOnItsOwn) {
    content_.Template("deep", Nested("deep", 199));
    content_.Scene("S", Nested("holder", 99, "deep"));
    content_.Scene("Shallow", Nested("holder", 10, "deep"));
    // The failing placement has to come first: it shows that running out of depth there does not
    // mark the template itself as broken. In "Shallow" the template's root is at level 11, so its
    // leaf reaches 211 and fits.
    EXPECT_FALSE(Scene("S").ok);
    Outcome alone = Template("deep");
    EXPECT_TRUE(alone.ok) << alone.error;
    EXPECT_TRUE(Scene("Shallow").ok);
    // Built now, the template's depth is known: the deep placement still fails, with its depth.
    Outcome again = Scene("S");
    // The earlier outcome must not turn this one into a success; the text checked below differs
    // from the first failure's because it can state the template's own depth.
    EXPECT_FALSE(again.ok);
    EXPECT_NE(again.error.find("prefabs/deep.json: the template's objects reach 200 levels below its root; placed "
                               "here they would sit deeper than 256 levels"),
              std::string::npos)
        << again.error;
}

TEST_F(DocumentLimitsTest, ABrokenTemplatePlacedManyTimesIsBuiltOnce) {
    // Each placement copies the reason; building it every time would make 50,000 copies of 50,000 objects.
    content_.Template("big", "{\"name\": \"big\", \"children\": [" + Repeat("{\"name\": \"o\"}", 50000) +
                                 "], \"components\": [{\"type\": \"Nope\"}]}");
    // The 50000 objects of "big" are below the limit, so its unknown component is the fault to
    // report, and 2000 placements run into it.
    content_.Scene("S", Repeat("{\"prefab\": \"big\"}", 2000));
    Outcome out = Scene("S");
    EXPECT_FALSE(out.ok);
    EXPECT_NE(out.error.find("prefabs/big.json: object \"big\", component \"Nope\": unknown component type"),
              std::string::npos)
        << out.error;
    // The text does not spell out the failure of each placement; the rest is summed up.
    EXPECT_NE(out.error.find("more errors"), std::string::npos) << out.error;
}

TEST(JsonDepthTest, DocumentsNestedBeyondTheLimitAreRefusedAtTheirFirstLevelTooMany) {
    struct Case {
        size_t depth;
        bool ok;
    };
    // The limit itself, one level above it, and a depth at which a parser recursing once per level
    // could run out of stack.
    for (const Case& c : {Case{engine::kMaxJsonDepth, true}, Case{engine::kMaxJsonDepth + 1, false},
                          Case{1000000, false}}) {
        // Brackets with nothing inside, so depth is the one thing that can be wrong with the text.
        std::string text = std::string(c.depth, '[') + std::string(c.depth, ']');
        std::string error;
        EXPECT_EQ(engine::ParseJsonText(text, "deep.json", &error).has_value(), c.ok) << c.depth;
        if (!c.ok) {
            // The same message for 1025 levels as for a million: parsing stops at the first level
            // too many, whatever follows.
            EXPECT_EQ(error, "deep.json: bad JSON: values nested deeper than 1024 levels");
        }
    }
}

} // namespace
