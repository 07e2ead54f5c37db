#include "engine/util/OrderedMap.h"

#include <gtest/gtest.h>
#include <string>

namespace engine {
namespace {

using Map = OrderedMap<std::string, int>;

std::string Keys(const Map& map) {
    std::string keys;
    for (const auto& [k, v] : map) keys += k;
    return keys;
}

// Applies "+k" (insert), "-k" (erase) and "!" (clear) steps.
Map Apply(std::initializer_list<const char*> steps) {
    Map map;
    int value = 0;
    for (const std::string step : steps) {
        if (step[0] == '+') map.TryAdd(step.substr(1), ++value);
        else if (step[0] == '-') map.erase(step.substr(1));
        else map.clear();
    }
    return map;
}

TEST(OrderedMapTest, OrderAfterRemovalsAndReinsertions) {
    struct Case {
        Map map;
        const char* order;
    };
    const Case cases[] = {
        {Apply({"+a", "+b", "+c"}), "abc"},
        {Apply({"+a", "+b", "+c", "-b", "+d"}), "adc"},             // the freed slot is reused
        {Apply({"+a", "+b", "+c", "-a", "-c", "+d", "+e"}), "ebd"}, // most recently freed first
        {Apply({"+a", "+b", "+c", "-a", "-c", "+d", "+e", "+f"}), "ebdf"},
        {Apply({"+a", "+b", "-b", "+b"}), "ab"},                    // back in its own slot
        {Apply({"+a", "+b", "-a", "+a"}), "ab"},
        {Apply({"+a", "+b", "-b", "-a", "+c"}), "c"},
        {Apply({"+a", "+b", "-b", "-a", "+c", "+d"}), "cd"},
        {Apply({"+a", "+b", "-x", "+c"}), "abc"},                    // erasing a missing key frees nothing
        {Apply({"+a", "+b", "+a", "-b", "+c"}), "ac"},               // a repeated add changes nothing
        {Apply({"+a", "+b", "-a", "!", "+c", "+d"}), "cd"},          // clear forgets freed slots
    };
    for (const auto& c : cases) EXPECT_EQ(Keys(c.map), c.order);
}

TEST(OrderedMapTest, LookupsAndUpdates) {
    Map map{{"x", 1}, {"y", 2}};
    EXPECT_EQ(map.size(), 2u);
    EXPECT_TRUE(map.contains("x"));
    EXPECT_EQ(map.at("y"), 2);
    EXPECT_THROW(map.at("z"), std::out_of_range);
    EXPECT_EQ(map.find("z"), map.end());
    EXPECT_EQ(map.find("y")->second, 2);

    EXPECT_FALSE(map.TryAdd("x", 10));
    EXPECT_EQ(map["x"], 1);
    map["z"] += 5; // default-inserted at the end
    EXPECT_EQ(Keys(map), "xyz");
    EXPECT_EQ(map.at("z"), 5);
    EXPECT_FALSE(map.insert({"y", 9}).second);
    EXPECT_TRUE(map.emplace("w", 4).second);
    map.insert_or_assign("x", 7);
    EXPECT_EQ(Keys(map), "xyzw");

    int out = -1;
    EXPECT_TRUE(map.TryGetValue("x", out));
    EXPECT_EQ(out, 7);
    EXPECT_FALSE(map.TryGetValue("q", out));
    EXPECT_EQ(out, 7);
}

TEST(OrderedMapTest, EraseWhileIteratingAndCopies) {
    Map map;
    for (int i = 0; i < 10; ++i) map[std::to_string(i)] = i;
    for (auto it = map.begin(); it != map.end();) it = it->second % 2 ? map.erase(it) : std::next(it);
    EXPECT_EQ(Keys(map), "02468");
    map["a"] = 1; // takes 9's slot, the last freed
    map["b"] = 2; // then 7's
    EXPECT_EQ(Keys(map), "0246b8a");

    Map copy = map;
    copy.erase("0");
    copy["c"] = 3; // reuses 0's slot in the copy only
    EXPECT_EQ(Keys(copy), "c246b8a");
    EXPECT_EQ(Keys(map), "0246b8a");
    copy = map;
    EXPECT_EQ(Keys(copy), "0246b8a");
    copy["d"] = 4; // the copy keeps the free list too: 5's slot
    EXPECT_EQ(Keys(copy), "024d6b8a");
}

} // namespace
} // namespace engine
