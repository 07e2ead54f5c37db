// The direct document reader takes only what the general parser reads the same way, and
// builds it exactly as the general parser does: kinds of numbers, values, member order.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "engine/io/Resources.h"
#include "engine/scene/JsonQuickRead.h"
#include "engine/scene/JsonText.h"

namespace {

using engine::Json;

// Equal values of equal kinds all the way down (Json's own == takes 5 and 5u as equal).
bool Same(const Json& a, const Json& b) {
    // The kind is settled first because the branches below ask only `a` what it is: the paired
    // iterators, the indexing and get_ref on `b` rely on `b` being of the same kind.
    if (a.type() != b.type()) return false;
    if (a.is_object()) {
        // The loop below tests only a's end, so without equal sizes it could step `j` past the end
        // of a shorter `b`.
        if (a.size() != b.size()) return false;
        // Both walks advance together, so members are compared by position: the same keys met in a
        // different order count as a difference.
        for (auto i = a.begin(), j = b.begin(); i != a.end(); ++i, ++j)
            if (i.key() != j.key() || !Same(i.value(), j.value())) return false;
        return true;
    }
    if (a.is_array()) {
        if (a.size() != b.size()) return false;
        for (size_t i = 0; i < a.size(); ++i)
            if (!Same(a[i], b[i])) return false;
        return true;
    }
    // Floats are compared by their bytes, so 0.0 and -0.0 differ here although == calls them
    // equal. get_ref<const double&> demands a value of the float kind, which the checks above have
    // established for both sides.
    if (a.is_number_float()) return std::memcmp(&a.get_ref<const double&>(), &b.get_ref<const double&>(), sizeof(double)) == 0;
    return a == b;
}

// What the general parser makes of `text`; none when it refuses it.
std::optional<Json> General(const std::string& text) {
    // Catching the library's base exception turns syntax errors and numbers too large for a
    // double, such as 1e400, into the same empty result.
    try {
        return Json::parse(text);
    } catch (const Json::exception&) {
        return std::nullopt;
    }
}

TEST(JsonQuickReadTest, TakesOnlyWhatTheGeneralParserReadsAndBuildsTheSame) {
    struct Case {
        std::string text;
        bool taken;  // whether the direct reader takes it (else the general parser reads it)
    };
    // Many rows come in pairs on the two sides of a limit. Integers of 18 digits are taken, while
    // the row with 19 and 20 digits is not. The bytes ED 9F BF are taken and ED A0 80 are not; F4
    // 8F BF BF are taken and F4 90 80 80 are not. In the larger objects "k3" returns ten members
    // after its first use, so a duplicate must be noticed at a distance. An object counts as a
    // nesting level too: kMaxJsonDepth - 1 arrays around {} just fit, and one more array does not.
    const Case cases[] = {
        {R"({"name": "A", "layer": 5, "active": true, "x": null, "list": [1, -2, 0.5, -0, 1e3, 2.5E-3, 0.1]})", true},
        {"  \n\t{\r\n \"a\" : [ ] , \"b\" : { } }\n ", true},
        {R"(["tab\there", "quote\" slash\/ back\\ \b\f\n\r"])", true},
        {"[\"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x90\xBE \xED\x9F\xBF \xF4\x8F\xBF\xBF\"]", true},
        {"[18446744073709551615, 9223372036854775807, -9223372036854775808, 123456789012345678]", false},
        {"[123456789012345678, -123456789012345678, 0, 7]", true},
        {"[1e400]", false},
        {"[-1e400]", false},
        {"[1e-400]", false},
        {R"(["\u0041"])", false},
        {"\xEF\xBB\xBF{}", false},
        {"[\"\xE0\xA0\x80 \xF0\x90\x80\x80 \xEE\x80\x80\"]", true},
        {"[\"\xC0\x80\"]", false},
        {"[\"\xE0\x9F\xBF\"]", false},
        {"[\"\xF0\x8F\xBF\xBF\"]", false},
        {"[\"\xF5\x80\x80\x80\"]", false},
        {"[\"\x80\"]", false},
        {"[\"\xED\xA0\x80\"]", false},
        {"[\"\xF4\x90\x80\x80\"]", false},
        {"[\"\xE2\x82\"]", false},
        {"[\"a\x01\"]", false},
        {"[\"unterminated]", false},
        {R"({"a": 1,})", false},
        {"[1,]", false},
        {"[01]", false},
        {"[1 2]", false},
        {"[-]", false},
        {"[1.]", false},
        {"[.5]", false},
        {"[1e]", false},
        {"[+1]", false},
        {"[tru]", false},
        {"[truex]", false},
        {"{} {}", false},
        {"", false},
        {"   ", false},
        {R"({"a": 1, "a": 2})", false},
        {R"({"k0":0,"k1":1,"k2":2,"k3":3,"k4":4,"k5":5,"k6":6,"k7":7,"k8":8,"k9":9,"k10":10,"k11":11,"k12":12,"k13":13})",
         true},
        {R"({"k0":0,"k1":1,"k2":2,"k3":3,"k4":4,"k5":5,"k6":6,"k7":7,"k8":8,"k9":9,"k10":10,"k11":11,"k12":12,"k3":13})",
         false},
        {std::string(engine::kMaxJsonDepth, '[') + std::string(engine::kMaxJsonDepth, ']'), true},
        {std::string(engine::kMaxJsonDepth + 1, '[') + std::string(engine::kMaxJsonDepth + 1, ']'), false},
        {std::string(engine::kMaxJsonDepth - 1, '[') + "{}" + std::string(engine::kMaxJsonDepth - 1, ']'), true},
        {std::string(engine::kMaxJsonDepth, '[') + "{}" + std::string(engine::kMaxJsonDepth, ']'), false},
        {"\"plain\"", true},
        {"-12", true},
    };
    for (const Case& c : cases) {
        Json quick;
        const bool taken = engine::detail::QuickReadJson(c.text, &quick);
        // The message is cut to 80 characters because the nesting rows grow with kMaxJsonDepth.
        EXPECT_EQ(taken, c.taken) << c.text.substr(0, 80);
        // After a refusal the content of `quick` is not looked at; only the verdict counts.
        if (!taken) continue;
        const std::optional<Json> general = General(c.text);
        ASSERT_TRUE(general.has_value()) << c.text.substr(0, 80);
        EXPECT_TRUE(Same(quick, *general)) << c.text.substr(0, 80);
        std::string error;
        // ParseJsonText must return the same document for a text the direct reader takes, so both
        // ways in are held to the general parser's result.
        const std::optional<Json> parsed = engine::ParseJsonText(c.text, "case.json", &error);
        ASSERT_TRUE(parsed.has_value()) << error;
        EXPECT_TRUE(Same(*parsed, *general)) << c.text.substr(0, 80);
    }
}

// Strings and indentation are passed several bytes at a time: whatever ends a run must be
// seen at every place in such a step, and near the end of the text.
TEST(JsonQuickReadTest, RunsEndWhereverTheirLastByteFalls) {
    struct Stop {
        const char* text;  // put into a string after `at` plain letters
        bool taken;
    };
    // The escaped quote must not end the string, and the empty entry leaves it unterminated, so
    // that one is refused at every position. 0x1F is refused and 0x7F taken because JSON forbids
    // raw control characters only below 0x20.
    const Stop stops[] = {
        {"\"", true}, {"\\n\"", true}, {"\\\"x\"", true}, {"\xC3\xA9\"", true}, {"\xF0\x9F\x90\xBE\"", true},
        {"\x01\"", false}, {"\x1F\"", false}, {"\x7F\"", true}, {"\x80\"", false}, {"\xFF\"", false}, {"", false},
    };
    // `pad` moves the start of the string through eight offsets and `at` gives runs of 0 to 19
    // letters. With pad = 3 and at = 2 the text is three spaces, a quote and "cc", so the stop
    // begins at byte 6.
    for (size_t pad = 0; pad < 8; ++pad) {
        for (size_t at = 0; at < 20; ++at) {
            for (const Stop& stop : stops) {
                const std::string text =
                    std::string(pad, ' ') + "\"" + std::string(at, static_cast<char>('a' + at % 26)) + stop.text;
                Json quick;
                const bool taken = engine::detail::QuickReadJson(text, &quick);
                EXPECT_EQ(taken, stop.taken) << text;
                if (!taken) continue;
                const std::optional<Json> general = General(text);
                ASSERT_TRUE(general.has_value()) << text;
                EXPECT_TRUE(Same(quick, *general)) << text;
            }
            // Indentation of every length, ended by a value, other white space or the text's end.
            for (const char* next : {"2]", "\t2]", "\r\n2]", "\n 2]", "x]"}) {
                // The spaces follow a line break inside the array, so this run is met between
                // values, not inside a string.
                const std::string text = std::string(pad, ' ') + "[1,\n" + std::string(at, ' ') + next;
                Json quick;
                const bool taken = engine::detail::QuickReadJson(text, &quick);
                EXPECT_EQ(taken, next[0] != 'x') << text;
                if (taken) {
                    // The expected numbers are unsigned because Same compares kinds, and plain 1
                    // and 2 would build signed ones.
                    EXPECT_TRUE(Same(quick, Json::array({1u, 2u}))) << text;
                }
            }
            // Here the run of spaces is ended by the end of the text alone, which must not be read
            // past.
            const std::string trailing = "[1]\n" + std::string(at, ' ');
            Json quick;
            EXPECT_TRUE(engine::detail::QuickReadJson(trailing, &quick)) << at;
        }
    }
}

TEST(JsonQuickReadTest, EveryPackagedDocumentReadsAsTheGeneralParserReadsIt) {
    const std::filesystem::path root = engine::Resources::ContentRoot();
    size_t documents = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
        // Binary mode keeps the bytes as they are on disk, so line endings reach both parsers
        // untranslated.
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        Json quick;
        ASSERT_TRUE(engine::detail::QuickReadJson(text.str(), &quick)) << entry.path();
        const std::optional<Json> general = General(text.str());
        ASSERT_TRUE(general.has_value()) << entry.path();
        EXPECT_TRUE(Same(quick, *general)) << entry.path();
        ++documents;
    }
    // With no documents under the root the loop would check nothing and the test would pass; this
    // count prevents that.
    EXPECT_GT(documents, 0u);
}

} // namespace
