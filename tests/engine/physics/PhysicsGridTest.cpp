// The grid must never lose a candidate: every box that really meets the query
// box is returned, once, in ascending order, whatever its size or place.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include "engine/physics/SpatialGrid.h"

namespace engine {
namespace {

bool Meets(const SpatialGrid::Box& a, const SpatialGrid::Box& b) {
    return a.min.x <= b.max.x && b.min.x <= a.max.x && a.min.y <= b.max.y && b.min.y <= a.max.y &&
           a.min.z <= b.max.z && b.min.z <= a.max.z;
}

TEST(SpatialGrid, ReturnsEveryMeetingBoxOnceInAscendingOrder) {
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> place(-60.0f, 60.0f), size(0.1f, 6.0f);
    std::vector<SpatialGrid::Box> boxes;
    for (int i = 0; i < 400; ++i) {
        Vector3 c(place(rng), place(rng) * 0.1f, place(rng));
        Vector3 h(size(rng), size(rng), size(rng));
        boxes.push_back({c - h, c + h});
    }
    // A floor far larger than a cell, a box at huge coordinates and one on a cell border.
    boxes.push_back({{-500, -1, -500}, {500, 0, 500}});
    boxes.push_back({{1e9f, 0, 1e9f}, {1e9f + 1, 1, 1e9f + 1}});
    boxes.push_back({{4, 0, 4}, {4, 0, 4}});

    for (float cell : {1.0f, 4.0f, 25.0f}) {
        SpatialGrid grid(cell);
        grid.Build(boxes);
        std::vector<std::uint32_t> found;
        for (int q = 0; q < 200; ++q) {
            Vector3 c(place(rng), 0, place(rng));
            float r = q == 0 ? 5000.0f : size(rng) * 2;
            SpatialGrid::Box query{c - Vector3(r, r, r), c + Vector3(r, r, r)};
            grid.Query(query.min, query.max, found);
            ASSERT_TRUE(std::is_sorted(found.begin(), found.end()));
            ASSERT_EQ(std::adjacent_find(found.begin(), found.end()), found.end());
            for (std::uint32_t i = 0; i < boxes.size(); ++i) {
                if (Meets(boxes[i], query)) {
                    ASSERT_TRUE(std::binary_search(found.begin(), found.end(), i))
                        << "cell " << cell << " query " << q << " lost box " << i;
                }
            }
        }
        std::vector<SpatialGrid::Box> cornerQuery{{{4, 0, 4}, {4, 0, 4}}};
        grid.Query(cornerQuery[0].min, cornerQuery[0].max, found);
        EXPECT_TRUE(
            std::binary_search(found.begin(), found.end(), static_cast<std::uint32_t>(boxes.size() - 1)));
    }
}

TEST(SpatialGrid, EmptyAndRebuilt) {
    SpatialGrid grid;
    std::vector<std::uint32_t> found{99};
    grid.Query({-1, -1, -1}, {1, 1, 1}, found);
    EXPECT_TRUE(found.empty());
    std::vector<SpatialGrid::Box> boxes{{{0, 0, 0}, {1, 1, 1}}, {{10, 0, 10}, {11, 1, 11}}};
    grid.Build(boxes);
    grid.Query({0.5f, 0, 0.5f}, {0.6f, 0, 0.6f}, found);
    EXPECT_EQ(found, std::vector<std::uint32_t>{0});
    boxes[0] = {{20, 0, 20}, {21, 1, 21}};
    grid.Build(boxes);
    grid.Query({0.5f, 0, 0.5f}, {0.6f, 0, 0.6f}, found);
    EXPECT_TRUE(found.empty());
}

// A few items with far-apart indices (as a grid of one kind of collider among many holds)
// moved, taken out and put back many times: the grid repacks only the items it holds, and
// every query finds exactly the items whose boxes meet it within the grid's slack.
TEST(SpatialGrid, SparseItemsUnderChurnMatchBruteForce) {
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> place(-40.0f, 40.0f), size(0.1f, 3.0f), step(-2.5f, 2.5f);
    std::uniform_int_distribution<int> pick(0, 59), action(0, 9);
    std::vector<SpatialGrid::Box> boxes(60);
    std::vector<bool> in(60, false);
    auto item = [](int i) { return static_cast<std::uint32_t>(i * 997 + 5); };
    SpatialGrid grid;
    for (int i = 0; i < 60; ++i) {
        Vector3 c(place(rng), 0, place(rng)), h(size(rng), size(rng), size(rng));
        boxes[i] = {c - h, c + h};
        grid.Set(item(i), boxes[i]);
        in[i] = true;
    }
    std::vector<std::uint32_t> found, expected;
    for (int round = 0; round < 3000; ++round) {
        const int i = pick(rng);
        const int a = action(rng);
        if (a == 0) {
            grid.Remove(item(i));
            in[i] = false;
        } else {
            // Mostly small moves within or across cells; now and then a box too large for the cells.
            Vector3 d(step(rng), 0, step(rng));
            if (a == 1) boxes[i] = {boxes[i].min - Vector3(90, 0, 90), boxes[i].max + Vector3(90, 0, 90)};
            else if (boxes[i].max.x - boxes[i].min.x > 100) boxes[i] = {Vector3(0, 0, 0) + d, Vector3(1, 1, 1) + d};
            else boxes[i] = {boxes[i].min + d, boxes[i].max + d};
            grid.Set(item(i), boxes[i]);
            in[i] = true;
        }
        Vector3 c(place(rng), 0, place(rng));
        const float r = round % 100 == 0 ? 3000.0f : size(rng) * 2;
        grid.Query(c - Vector3(r, r, r), c + Vector3(r, r, r), found);
        const SpatialGrid::Reach query(SpatialGrid::Box{c - Vector3(r, r, r), c + Vector3(r, r, r)});
        expected.clear();
        for (int k = 0; k < 60; ++k) {
            if (in[k] && SpatialGrid::Reach(boxes[k]).Meets(query)) expected.push_back(item(k));
        }
        ASSERT_EQ(found, expected) << "round " << round;
        ASSERT_EQ(grid.size(), static_cast<std::size_t>(std::count(in.begin(), in.end(), true)));
    }
    grid.Clear();
    grid.Query({-1e4f, -1e4f, -1e4f}, {1e4f, 1e4f, 1e4f}, found);
    EXPECT_TRUE(found.empty());
    grid.Set(item(3), boxes[3]);
    grid.Query(boxes[3].min, boxes[3].max, found);
    EXPECT_EQ(found, std::vector<std::uint32_t>{item(3)});
}

} // namespace
} // namespace engine
