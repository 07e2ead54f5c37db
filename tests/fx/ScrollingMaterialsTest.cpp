/*
 * Drives the scrolling components with chosen times and reads the offset back from the material
 * they write to. Most tests call Step, Apply or Scroll by hand, so the numbers follow from speed
 * and time alone. The tiled image is the exception: it needs an engine frame first, because it
 * takes its own copy of the material when it starts. Wrapping is the common thread, and the
 * scrollers differ in it: some keep to 0 up to 1, others allow offsets below 0.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "../core/FoundationFixture.h"
#include "engine/object/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/object/Lifetime.h"
#include "engine/util/Debug.h"
#include "fx/effects/OffsetTileSprite.h"
#include "fx/effects/ScrollMaterial.h"
#include "fx/effects/ScrollSpriteMaterial.h"
#include "fx/effects/TextureOffset.h"

namespace game {
namespace {

class ScrollingMaterialsTest : public testing::FoundationTest {};

TEST_F(ScrollingMaterialsTest, TextureOffsetWrapsEachAxisIntoZeroToOne) {
    struct Case {
        const char* name;
        engine::Vector2 speed;
        float mult;
        int frames;  // of 1/60 s
        engine::Vector2 expected;
    };
    // Speed x multiplier x seconds, less the whole part: 0.6 x 2 = 1.2 leaves 0.2, and -0.6 x 1
    // comes round to 0.4.
    const Case cases[] = {
        {"0.6 a second for 2 s passes 1 once", {0.6f, 0}, 1, 120, {0.2f, 0}},
        {"negative speed continues just below 1", {-0.6f, 0}, 1, 60, {0.4f, 0}},
        {"the multiplier scales both axes", {0.1f, 0.2f}, 2, 60, {0.2f, 0.4f}},
        {"a stopped multiplier holds still", {0.6f, 0.6f}, 0, 60, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* go = engine::GameObject::Create("Ring");
        auto* renderer = go->AddComponent<engine::MeshRenderer>();
        auto* offset = go->AddComponent<TextureOffset>();
        offset->targetRenderer = renderer;
        offset->OffsetSpeed = c.speed;
        offset->SetSpeedMult(c.mult);
        // Stepped by hand without engine frames, so nothing else moves the offset. The tolerance
        // below leaves room for the rounding of up to 120 additions.
        for (int i = 0; i < c.frames; ++i)
            offset->Step(1.0f / 60.0f);
        EXPECT_NEAR(offset->currentOffset.x, c.expected.x, 1e-3f);
        EXPECT_NEAR(offset->currentOffset.y, c.expected.y, 1e-3f);
        // The range includes 0 and excludes 1, so a wrap that could return exactly 1 would fail
        // here.
        EXPECT_GE(offset->currentOffset.x, 0.0f);
        EXPECT_LT(offset->currentOffset.x, 1.0f);
        // The component's own number is not enough: it must also reach the material the renderer
        // draws with.
        EXPECT_NEAR(renderer->material()->GetTextureOffset("_MainTex").x, c.expected.x, 1e-3f);
    }
}

TEST_F(ScrollingMaterialsTest, ScrollMaterialFollowsTheGameClock) {
    auto* go = engine::GameObject::Create("Wave");
    auto* renderer = go->AddComponent<engine::MeshRenderer>();
    auto* scroll = go->AddComponent<ScrollMaterial>();
    scroll->rend = renderer;
    // Both results fit a speed of 0.5: 3.0 x 0.5 = 1.5 leaves 0.5, and 1.9 x 0.5 = 0.95.
    scroll->Apply(3.0f);
    EXPECT_NEAR(renderer->material()->mainTextureOffset().x, 0.5f, 1e-5f);
    // An earlier time than the call before. The offset is worked out from the time given and not
    // added up, so going back is no trouble.
    scroll->Apply(1.9f);
    EXPECT_NEAR(renderer->material()->mainTextureOffset().x, 0.95f, 1e-5f);
    EXPECT_FLOAT_EQ(renderer->material()->mainTextureOffset().y, 0.0f);
}

TEST_F(ScrollingMaterialsTest, ScrollMaterialOffsetIsFmodBitForBit) {
    auto* go = engine::GameObject::Create("Wave");
    auto* renderer = go->AddComponent<engine::MeshRenderer>();
    auto* scroll = go->AddComponent<ScrollMaterial>();
    scroll->rend = renderer;
    // Multiplying by 1 changes no bit, so the value handed to Apply is the very one whose
    // remainder is compared.
    scroll->scrollSpeed = 1.0f;
    // Chosen for the edges of float: both zeros, whole numbers, the last value below 1, and
    // 8388607.5, beside 8388608 (2^23), from where floats hold no fraction. 3.0e9 is past the
    // range of a signed 32-bit integer, so a shortcut through one would break. The rest are the
    // smallest denormals and the infinities.
    const float values[] = {0.0f, -0.0f, 0.25f, -0.25f, 1.0f, -1.0f, 2.0f, -2.0f, 3.75f, -3.75f,
                            1234.5678f, -1234.5678f, std::nextafter(1.0f, 0.0f), 8388607.5f, -8388607.5f,
                            8388608.0f, -8388608.0f, 3.0e9f, -3.0e9f, std::numeric_limits<float>::denorm_min(),
                            -std::numeric_limits<float>::denorm_min(), std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity()};
    for (float v : values) {
        SCOPED_TRACE(v);
        scroll->Apply(v);
        const float got = renderer->material()->mainTextureOffset().x;
        const float want = std::fmod(v, 1.0f);
        // The remainder of an infinity is NaN, which equals nothing, itself included, and can have
        // many bit patterns. Being NaN is all that is asked.
        if (std::isnan(want)) {
            EXPECT_TRUE(std::isnan(got));
        } else {
            // Comparing bits tells -0.0 from 0.0, which == does not. fmod keeps the sign of its
            // first argument, so -1.0 has to give -0.0.
            EXPECT_EQ(std::bit_cast<uint32_t>(got), std::bit_cast<uint32_t>(want));
        }
    }
}

TEST_F(ScrollingMaterialsTest, ASpriteScrollStartedOnceStopsAtItsWrapAndAnEndlessOneGoesOn) {
    for (bool endless : {false, true}) {
        SCOPED_TRACE(endless ? "endless" : "once");
        auto* go = engine::GameObject::Create("Sprite");
        auto* sprite = go->AddComponent<engine::SpriteRenderer>();
        auto* scroll = go->AddComponent<ScrollSpriteMaterial>();
        scroll->spriteRenderer = sprite;
        scroll->scrollSpeed = {0.5f, 0};
        scroll->scrollVector = {0.8f, 0};
        scroll->Scroll(endless);
        // 0.8 is more than half a turn, so the scroll begins at 0.8 - 1 = -0.2, the same place in
        // a repeating texture.
        EXPECT_NEAR(scroll->scrollVector.x, -0.2f, 1e-5f) << "past half way starts below 0";
        // Three seconds at 0.5 add 1.5. The endless scroll goes from -0.2 to 1.3 and wraps to 0.3.
        for (int i = 0; i < 180; ++i)
            scroll->Step(1.0f / 60.0f);
        EXPECT_EQ(scroll->scroll, endless);
        const float x = scroll->scrollVector.x;
        // The single scroll ends within one step of 0. A step is 0.5 / 60, about 0.0083, hence its
        // wider tolerance of 0.01.
        EXPECT_NEAR(x, endless ? 0.3f : 0.0f, endless ? 1e-3f : 0.01f);
        EXPECT_NEAR(sprite->material()->GetVector("_ScrollAmount").x, x, 1e-5f);
    }
}

TEST_F(ScrollingMaterialsTest, ATiledImageScrollsItsOwnMaterialAndShowsItUnmovedWhenHidden) {
    // Two copies of one template share their material until one scrolls.
    auto* original = engine::GameObject::Create("Backdrop");
    original->AddComponent<engine::Image>()->materialName = "UITileScroll";
    const std::shared_ptr<engine::Material> shared = original->GetComponent<engine::Image>()->material();
    auto* still = engine::Instantiate(original)->GetComponent<engine::Image>();
    engine::GameObject* moving = engine::Instantiate(original);
    ASSERT_EQ(still->material(), shared);
    ASSERT_EQ(moving->GetComponent<engine::Image>()->material(), shared);
    auto* tile = moving->AddComponent<OffsetTileSprite>();
    tile->scrollSpeed = {0.25f, -0.5f};
    // The component gets its material in this frame, so `tile->material` must not be used earlier.
    engine::Engine::Step();
    ASSERT_NE(tile->material, nullptr);
    EXPECT_EQ(moving->GetComponent<engine::Image>()->material(), tile->material);
    // Scrolling the shared material would move the other copy too, so the moving image has to
    // carry an instance of its own.
    EXPECT_NE(tile->material, shared);
    EXPECT_EQ(still->material(), shared);
    EXPECT_EQ(tile->material->name(), "UITileScroll (Instance)");

    // Drops whatever the engine frame above has already scrolled, so the sums below start from 0.
    tile->material->SetMainTextureOffset({0, 0});
    // The offset runs against the speed. Each half second takes 0.125 from x and adds 0.25 to y,
    // so after six steps x is -0.75, left negative, and y is 1.5, wrapped to 0.5.
    for (int i = 0; i < 6; ++i) tile->Step(0.5f);
    // x falls by 0.25 a half second; y climbs by 0.5 and passes 1 on the way.
    EXPECT_NEAR(tile->material->mainTextureOffset().x, -0.75f, 1e-5f);
    EXPECT_NEAR(tile->material->mainTextureOffset().y, 0.5f, 1e-5f);
    EXPECT_EQ(still->material()->mainTextureOffset(), engine::Vector2(0, 0)) << "the other copy never moved";

    // Hiding puts the offset back to 0 on the component's own material.
    moving->SetActive(false);
    EXPECT_EQ(tile->material->mainTextureOffset(), engine::Vector2(0, 0));
}

TEST_F(ScrollingMaterialsTest, ATileScrollerWithoutAnImageSaysSoAndScrollsNothing) {
    // Opened before the component exists, so an error logged as it starts is caught.
    engine::LogCapture capture;
    auto* go = engine::GameObject::Create("NotAnImage");
    auto* tile = go->AddComponent<OffsetTileSprite>();
    tile->scrollSpeed = {1, 1};
    engine::Engine::StepFrames(3);
    EXPECT_TRUE(capture.Contains(OffsetTileSprite::kNoImage, engine::LogLevel::Error));
    EXPECT_EQ(tile->material, nullptr);
    go->SetActive(false); // hiding with no material is harmless
}

TEST_F(ScrollingMaterialsTest, AnImagesMaterialFollowsItsNameAndALongScrollStaysNearZero) {
    auto* image = engine::GameObject::Create("Icon")->AddComponent<engine::Image>();
    EXPECT_EQ(image->material()->name(), "Default UI Material");
    // The material is looked up by the present name, so one fetched before this line is out of
    // date after it.
    image->materialName = "Greyscale";
    EXPECT_EQ(image->material()->name(), "Greyscale") << "a new name, a new material";
    auto* tile = image->gameObject()->AddComponent<OffsetTileSprite>();
    tile->scrollSpeed = {0.3f, 0};
    engine::Engine::Step();
    // 10000 s at 0.3 would carry an unwrapped offset about 3000 away from 0, where floats are much
    // coarser. The wrap keeps it above -1 and at most 1.
    for (int i = 0; i < 100000; ++i) tile->Step(0.1f);
    EXPECT_GT(tile->material->mainTextureOffset().x, -1.0f);
    EXPECT_LE(tile->material->mainTextureOffset().x, 1.0f);
}

} // namespace
} // namespace game
