#include "core/save/SaveText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace game::save {
namespace {

// Texts are scanned in blocks of 64 bytes: each case is shifted across a block edge by
// leading spaces, so that a string, an escape or a bracket falls on either side of it.
TEST(SaveNestingTest, DepthIsTheSameWhereverTheTextStartsInABlock) {
    struct Case {
        const char* name;
        std::string text;
        int depth;
    };
    const std::vector<Case> cases = {
        {"flat", "{\"a\":1,\"b\":[2]}", 2},
        {"brackets inside a string", "{\"a\":\"[[[{{\"}", 1},
        {"an escaped quote keeps the string open", "[\"\\\"[[[\",[1]]", 2},
        {"an escaped backslash closes it", "[\"\\\\\",[[1]]]", 3},
        {"a string first", "\"]]]\"[[", 2},
        {"closes before opens", "]]][[", 0},
        {"a long string of brackets", "[\"" + std::string(150, '{') + "\"]", 1},
        {"a long string of escapes", "[\"" + std::string(100, '\\') + "\",[[", 3},
        {"quotes in a long escaped run", "[\"" + std::string(40, '\\') + "\\\"" + std::string(70, '[') + "\"]", 1},
        {"deep", std::string(130, '[') + std::string(130, ']'), 130},
        {"deep in an object", "{\"k\":{\"value\":" + std::string(90, '[') + std::string(90, ']') + "}}", 92},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (size_t pad = 0; pad <= 130; ++pad) {
            const std::string text = std::string(pad, ' ') + c.text + std::string(pad % 7, ' ');
            ASSERT_EQ(JsonNestingDepth(text), c.depth) << pad << " spaces before";
        }
    }
}

} // namespace
} // namespace game::save
