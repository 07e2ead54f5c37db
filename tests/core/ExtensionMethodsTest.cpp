/*
 * Checks the list, shuffle and rect helpers of ExtensionMethods against small hand-computed
 * examples. The list tests pass plain vectors, while the rect tests share a fixture that builds
 * one panel under a canvas and resets the engine before and after each test. Several rect tests
 * call setters in sequence on that panel, so later expectations depend on the state earlier calls
 * left.
 */
#include "core/util/ExtensionMethods.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

#include "engine/loop/Engine.h"
#include "engine/object/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/UI.h"
#include "engine/util/Clock.h"

namespace game {
namespace {

using Strings = std::vector<std::string>;

TEST(ExtensionMethodsTest, StringListQueries) {
    EXPECT_TRUE(ExtensionMethods::ContainsAtLeastOneSame({"a", "b"}, {"c", "b"}));
    EXPECT_FALSE(ExtensionMethods::ContainsAtLeastOneSame({"a", "b"}, {"A", "c"}));  // ordinal
    EXPECT_FALSE(ExtensionMethods::ContainsAtLeastOneSame({}, {"a"}));
    EXPECT_FALSE(ExtensionMethods::ContainsAtLeastOneSame({"a"}, {}));

    const Strings array{"meat", "wood"};
    EXPECT_TRUE(ExtensionMethods::Contains(array, "wood"));
    EXPECT_FALSE(ExtensionMethods::Contains(array, "Wood"));
    EXPECT_FALSE(ExtensionMethods::Contains({}, ""));
}

TEST(ExtensionMethodsTest, CollectKeepsTheCollectionsOrderAndDuplicates) {
    const Strings collection{"c", "a", "b", "a", "d"};
    // The result follows the first list and the second acts only as a filter: c, a, b, a, d
    // filtered by a and c gives c, a, a. Naming "a" twice in the filter adds nothing; both copies
    // come from the collection.
    EXPECT_EQ(ExtensionMethods::Collect(collection, {"a", "c", "a"}), (Strings{"c", "a", "a"}));
    EXPECT_TRUE(ExtensionMethods::Collect(collection, {}).empty());
}

TEST(ExtensionMethodsTest, ShuffleIsAPermutationReproducibleOnTheSimulatedClock) {
    // The order depends on the clock, so resetting it fixes the permutation; without this the
    // inequality with the unshuffled list below could fail on an unlucky run.
    engine::Clock::Reset();
    std::vector<int> first(20);
    std::iota(first.begin(), first.end(), 0);
    std::vector<int> second = first;
    ExtensionMethods::Shuffle(first);
    ExtensionMethods::Shuffle(second);
    EXPECT_EQ(first, second);  // same clock reading, same order
    // Sorting a copy shows that no value was lost or doubled, and leaves the shuffled order intact
    // for the last comparison.
    std::vector<int> sorted = first;
    std::sort(sorted.begin(), sorted.end());
    std::vector<int> expected(20);
    std::iota(expected.begin(), expected.end(), 0);
    EXPECT_EQ(sorted, expected);
    EXPECT_NE(first, expected);

    std::vector<int> one{7};
    ExtensionMethods::Shuffle(one);
    EXPECT_EQ(one, std::vector<int>{7});
}

} // namespace
} // namespace game


namespace game {
namespace {

class RectExtensionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::Reset();
        engine::Canvas* canvas = engine::UI::CreateCanvas("Canvas");
        engine::GameObject* go = engine::UI::CreateElement("Panel", canvas->transform());
        rect = engine::RectTransform::Of(go);
        rect->SetSizeDelta({200, 100});
        // An off-centre pivot makes every edge distance different, so mixed-up edges show: 0.25 *
        // 200 puts it 50 from the left and 150 from the right, 0.75 * 100 puts it 75 from the
        // bottom and 25 from the top.
        rect->SetPivot({0.25f, 0.75f});
        go->transform()->SetLocalPosition({0, 0, 7});
    }
    void TearDown() override { engine::Engine::Reset(); }

    engine::RectTransform* rect = nullptr;
};

TEST_F(RectExtensionsTest, CornersLandOnTheGivenPointKeepingZ) {
    using Setter = void (*)(engine::RectTransform&, engine::Vector2);
    struct Case {
        const char* name;
        Setter set;
        float x, y;  // the pivot's local position for a corner at (10, 20)
    };
    // Each offset is the distance from the corner to the pivot. For left_top the pivot lies at 10
    // + 50 = 60 and 20 - 25 = -5.
    const Case cases[] = {
        {"left_bottom", &ExtensionMethods::SetLeftBottomPosition, 10 + 50, 20 + 75},
        {"left_top", &ExtensionMethods::SetLeftTopPosition, 10 + 50, 20 - 25},
        {"right_bottom", &ExtensionMethods::SetRightBottomPosition, 10 - 150, 20 + 75},
        {"right_top", &ExtensionMethods::SetRightTopPosition, 10 - 150, 20 - 25},
        {"pivot", &ExtensionMethods::SetPositionOfPivot, 10, 20},
    };
    for (const auto& c : cases) {
        c.set(*rect, {10, 20});
        EXPECT_EQ(rect->transform()->localPosition(), engine::Vector3(c.x, c.y, 7)) << c.name;
    }
}

TEST_F(RectExtensionsTest, SizeGrowsAboutThePivot) {
    ExtensionMethods::SetPositionOfPivot(*rect, {0, 0});
    EXPECT_EQ(ExtensionMethods::GetSize(*rect), engine::Vector2(200, 100));
    // Growth is shared out by the pivot: of the 100 extra in width 25 go left and 75 right, and of
    // the 40 extra in height 30 go down and 10 up.
    ExtensionMethods::SetSize(*rect, {300, 140});
    EXPECT_FLOAT_EQ(ExtensionMethods::GetWidth(*rect), 300);
    EXPECT_FLOAT_EQ(ExtensionMethods::GetHeight(*rect), 140);
    EXPECT_NEAR(rect->transform()->localPosition().x, 0, 1e-4);  // the pivot stays put
    EXPECT_NEAR(rect->transform()->localPosition().y, 0, 1e-4);
    ExtensionMethods::SetWidth(*rect, 100);
    // The size check that follows also shows that setting the height keeps the width of 100 set
    // just before.
    ExtensionMethods::SetHeight(*rect, 40);
    EXPECT_EQ(ExtensionMethods::GetSize(*rect), engine::Vector2(100, 40));

    ExtensionMethods::SetPivotAndAnchors(*rect, {1, 0});
    EXPECT_EQ(rect->pivot(), engine::Vector2(1, 0));
    EXPECT_EQ(rect->anchorMin(), engine::Vector2(1, 0));
    EXPECT_EQ(rect->anchorMax(), engine::Vector2(1, 0));
    rect->transform()->SetLocalScale({2, 2, 2});
    ExtensionMethods::SetDefaultScale(*rect);
    EXPECT_EQ(rect->transform()->localScale(), engine::Vector3::one());
    ExtensionMethods::SetX(*rect, 33);
    ExtensionMethods::SetY(*rect, 44);
    EXPECT_NEAR(rect->transform()->position().x, 33, 1e-4);
    EXPECT_NEAR(rect->transform()->position().y, 44, 1e-4);
}

TEST_F(RectExtensionsTest, AlphaReachesInactiveDescendantsEvenWithoutAnOwnImage) {
    engine::GameObject* child = engine::UI::CreateElement("Icon", rect->transform());
    auto* icon = child->AddComponent<engine::Image>();
    icon->SetColor({0.2f, 0.4f, 0.6f, 1.0f});
    child->SetActive(false);
    // The panel has no image of its own yet, so without descendants there is nothing to change and
    // the icon stays opaque.
    ExtensionMethods::SetAlpha(*rect, 0.5f, false);
    EXPECT_FLOAT_EQ(icon->color().a, 1.0f);
    ExtensionMethods::SetAlpha(*rect, 0.5f, true);
    EXPECT_EQ(icon->color(), engine::Color(0.2f, 0.4f, 0.6f, 0.5f));

    auto* own = rect->gameObject()->AddComponent<engine::Image>();
    ExtensionMethods::SetAlpha(*rect, 0.25f, false);
    EXPECT_FLOAT_EQ(own->color().a, 0.25f);
    EXPECT_FLOAT_EQ(icon->color().a, 0.5f);
}

} // namespace
} // namespace game
