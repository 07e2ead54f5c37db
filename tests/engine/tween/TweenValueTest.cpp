// Value tweens over the engine's vector and colour types, and the fade helpers
// the UI elements build their shortcuts on.
#include <gtest/gtest.h>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "tests/engine/tween/TweenFixture.h"

namespace engine::testing {
namespace {

using TweenValue = TweenTest;

TEST_F(TweenValue, VectorsAndColoursInterpolateEveryComponent) {
    Vector2 v2{0, 10};
    Vector3 v3{1, 1, 1};
    Color c = Color::black();
    Tweens::To([&] { return v2; }, [&](Vector2 v) { v2 = v; }, Vector2{10, 0}, 1.0f).SetEase(Ease::Linear);
    Tweens::To([&] { return v3; }, [&](Vector3 v) { v3 = v; }, Vector3{3, -1, 5}, 1.0f).SetEase(Ease::Linear);
    Tweens::To([&] { return c; }, [&](Color x) { c = x; }, Color(1, 0.5f, 0, 0), 1.0f).SetEase(Ease::Linear);
    Frames(5);
    EXPECT_EQ(v2, Vector2(5, 5));
    EXPECT_EQ(v3, Vector3(2, 0, 3));
    EXPECT_EQ(c, Color(0.5f, 0.25f, 0, 0.5f));
    Frames(5);
    EXPECT_EQ(v2, Vector2(10, 0));
    EXPECT_EQ(v3, Vector3(3, -1, 5));
    EXPECT_EQ(c, Color(1, 0.5f, 0, 0));
}

TEST_F(TweenValue, FadesTouchOnlyTheOpacity) {
    float groupAlpha = 1.0f;
    Color image = Color::white();
    Tweens::Fade([&] { return groupAlpha; }, [&](float a) { groupAlpha = a; }, 0.0f, 1.0f).SetEase(Ease::Linear);
    Tweens::FadeColor([&] { return image; }, [&](Color x) { image = x; }, 0.0f, 1.0f).SetEase(Ease::Linear);
    Frames(5);
    image.r = 0.2f; // changed by someone else mid-fade: the fade leaves it
    Frames(5);
    EXPECT_EQ(groupAlpha, 0.0f);
    EXPECT_EQ(image, Color(0.2f, 1, 1, 0));
}

} // namespace
} // namespace engine::testing
