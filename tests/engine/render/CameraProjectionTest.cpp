// World, viewport and screen conversions of both camera kinds.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/Ray.h"
#include "tests/engine/render/RenderFixture.h"

using namespace engine;
using namespace enginetest;
using namespace rendertest;

namespace {

// Checks the conversions between world, viewport and screen space for perspective and orthographic
// cameras. Known pixels pin down the absolute results, round trips and the camera's matrices check
// that the conversions agree, and rays are followed to the ground and back. The tables reset the
// engine before each row, then set the screen and build the camera, because a reset also restores
// the default screen size. Further tests cover how the viewport rect, target texture, explicit
// aspect and value limits shape the result.
class CameraProjectionTest : public EngineTest {};

// A pair of matching points, checked in both directions. The z of the screen point is the depth
// ahead of the camera, without which the way back would be undefined.
struct KnownPoint {
    const char* label;
    CameraSpec camera;
    int screenWidth, screenHeight;
    Vector3 world;
    Vector3 screen;
};

TEST_F(CameraProjectionTest, WorldToScreenGivesKnownPixels) {
    // At 90 degrees the half height of the view equals the depth: at depth 10, x = 10 is the right
    // edge of a square screen. On the 2000 x 1000 screen the half width is 20, so the same point
    // lands at 0.75 * 2000 = 1500. For orthographic size 5 the half height is 5 and the half width
    // 5 * 1080 / 1920 = 2.8125, whatever the depth.
    const KnownPoint cases[] = {
        {"perspective centre", {{0, 0, 0}, {0, 0, 0}, false, 90}, 1000, 1000, {0, 0, 10}, {500, 500, 10}},
        {"perspective right edge", {{0, 0, 0}, {0, 0, 0}, false, 90}, 1000, 1000, {10, 0, 10}, {1000, 500, 10}},
        {"perspective bottom edge", {{0, 0, 0}, {0, 0, 0}, false, 90}, 1000, 1000, {0, -5, 5}, {500, 0, 5}},
        {"perspective wide screen", {{0, 0, 0}, {0, 0, 0}, false, 90}, 2000, 1000, {10, 0, 10}, {1500, 500, 10}},
        {"perspective yawed to +x", {{0, 0, 0}, {0, 90, 0}, false, 90}, 1000, 1000, {10, 0, -10}, {1000, 500, 10}},
        {"orthographic top right", {{0, 0, 0}, {0, 0, 0}, true, 5}, 1080, 1920, {2.8125f, 5, 3}, {1080, 1920, 3}},
        {"orthographic bottom left", {{0, 0, 0}, {0, 0, 0}, true, 5}, 1080, 1920, {-2.8125f, -5, 1}, {0, 0, 1}},
        {"orthographic top-down", {{0, 20, 0}, {90, 0, 0}, true, 10}, 1000, 2000, {5, 0, 10}, {1000, 2000, 20}},
        {"orthographic offset rig", {{3, 20, 4}, {90, 0, 0}, true, 10}, 1000, 2000, {3, 0, 4}, {500, 1000, 20}},
    };
    for (const KnownPoint& c : cases) {
        SCOPED_TRACE(c.label);
        Engine::Reset();
        // Has to follow the reset, which would put the default size back, and precede the
        // projections, which read it.
        Screen::SetResolution(c.screenWidth, c.screenHeight);
        Camera* cam = MakeCamera(c.camera);
        ExpectNear(cam->WorldToScreenPoint(c.world), c.screen, 1e-2f);
        ExpectNear(cam->ScreenToWorldPoint(c.screen), c.world, 1e-3f);
    }
}

struct RoundTrip {
    const char* label;
    CameraSpec camera;
    int screenWidth, screenHeight;
};

// The direct conversions must agree with the camera's matrices, which a front end would
// draw with, and undo each other.
TEST_F(CameraProjectionTest, ConversionsRoundTripAndAgreeWithTheMatrices) {
    const RoundTrip cameras[] = {
        {"perspective default screen", {{0, 10, -10}, {45, 0, 0}, false, 60}, 1080, 1920},
        {"perspective yaw pitch roll", {{5, 3, -2}, {20, 130, 15}, false, 35}, 1080, 1920},
        {"perspective landscape", {{-4, 8, 6}, {60, -45, 0}, false, 75}, 2400, 1080},
        {"orthographic tilted", {{0, 10, -10}, {45, 0, 0}, true, 7.5f}, 1080, 1920},
        {"orthographic rolled", {{2, 15, 1}, {80, 30, 10}, true, 12}, 720, 1280},
    };
    // The origin lies behind the yaw, pitch and roll camera, so the round trip is also tried at a
    // negative depth.
    const Vector3 points[] = {{0, 0, 0}, {3, 0, 4}, {-6, 1.5f, 2}, {1, -2, 8}};
    for (const RoundTrip& c : cameras) {
        SCOPED_TRACE(c.label);
        Engine::Reset();
        Screen::SetResolution(c.screenWidth, c.screenHeight);
        Camera* cam = MakeCamera(c.camera);
        // The view matrix is on the right because it is applied to the point first; the result
        // holds for the whole row, as the camera does not move.
        Matrix4x4 viewProjection = cam->projectionMatrix() * cam->worldToCameraMatrix();
        for (const Vector3& p : points) {
            Vector3 screen = cam->WorldToScreenPoint(p);
            ExpectNear(cam->ScreenToWorldPoint(screen), p, 1e-3f);
            Vector3 viewport = cam->WorldToViewportPoint(p);
            ExpectNear(cam->ViewportToWorldPoint(viewport), p, 1e-3f);
            ExpectNear(cam->ScreenToViewportPoint(screen), viewport, 1e-4f);
            ExpectNear(cam->ViewportToScreenPoint(viewport), screen, 1e-2f);

            Vector4 clip = viewProjection * Vector4(p, 1.0f);
            // Dividing by w gives a range of -1 to 1 across the view, which this maps to the
            // viewport's 0 to 1: -1 becomes 0 and 0 becomes 0.5.
            EXPECT_NEAR((clip.x / clip.w + 1.0f) * 0.5f, viewport.x, 1e-4f);
            EXPECT_NEAR((clip.y / clip.w + 1.0f) * 0.5f, viewport.y, 1e-4f);
            // z is the distance along the view direction.
            EXPECT_NEAR(viewport.z, Vector3::Dot(p - cam->transform()->position(), cam->transform()->forward()),
                        1e-4f);
        }
    }
}

TEST_F(CameraProjectionTest, ScreenRaysHitTheGroundUnderThePixel) {
    struct Case {
        const char* label;
        CameraSpec camera;
        int screenWidth, screenHeight;
        Vector3 screen;
        Vector3 ground;  // expected hit on y = 0; NaN x: only check it maps back to the pixel
    };
    // Marks rows without a hand-computed hit. NaN compares unequal even to itself, so the check
    // below has to use isnan.
    const float any = std::nanf("");
    // The top-down rows can be followed by hand: size 10 on 1000 x 2000 pixels gives half extents
    // of 5 and 10, so around (1, 2) the corners are (-4, -8) and (6, 12) in x and z.
    const Case cases[] = {
        {"perspective centre", {{0, 10, -10}, {45, 0, 0}, false, 60}, 1080, 1920, {540, 960, 0}, {0, 0, 0}},
        {"perspective corner", {{0, 10, -10}, {45, 0, 0}, false, 60}, 1080, 1920, {0, 0, 0}, {any, 0, 0}},
        {"perspective yawed", {{4, 12, 4}, {50, 225, 0}, false, 50}, 1080, 1920, {900, 300, 0}, {any, 0, 0}},
        {"orthographic centre", {{0, 10, -10}, {45, 0, 0}, true, 8}, 1080, 1920, {540, 960, 0}, {0, 0, 0}},
        {"orthographic top-down corner", {{1, 30, 2}, {90, 0, 0}, true, 10}, 1000, 2000, {0, 0, 0}, {-4, 0, -8}},
        {"orthographic top-down far corner", {{1, 30, 2}, {90, 0, 0}, true, 10}, 1000, 2000, {1000, 2000, 0},
         {6, 0, 12}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Engine::Reset();
        Screen::SetResolution(c.screenWidth, c.screenHeight);
        Camera* cam = MakeCamera(c.camera);
        Ray ray = cam->ScreenPointToRay(c.screen);
        EXPECT_NEAR(ray.direction.magnitude(), 1.0f, 1e-5f);
        // The ray starts on the near plane.
        EXPECT_NEAR(Vector3::Dot(ray.origin - cam->transform()->position(), cam->transform()->forward()),
                    cam->nearClipPlane(), 1e-4f);
        float enter = 0.0f;
        // Stops the test if the ray misses, since the hit point is computed from the distance
        // filled in here.
        ASSERT_TRUE(Plane(Vector3::up(), 0.0f).Raycast(ray, enter));
        Vector3 hit = ray.GetPoint(enter);
        if (!std::isnan(c.ground.x)) ExpectNear(hit, c.ground, 1e-3f);
        Vector3 back = cam->WorldToScreenPoint(hit);
        // Only x and y are compared: the given pixel has depth 0, while the projected hit carries
        // its real depth.
        EXPECT_NEAR(back.x, c.screen.x, 0.05f);
        EXPECT_NEAR(back.y, c.screen.y, 0.05f);
    }
}

TEST_F(CameraProjectionTest, ScreenToWorldTakesDepthAsDistanceAhead) {
    for (bool orthographic : {false, true}) {
        SCOPED_TRACE(orthographic ? "orthographic" : "perspective");
        Engine::Reset();
        // The last value is the half height of the view for an orthographic camera and the field
        // of view in degrees for a perspective one.
        Camera* cam = MakeCamera({{2, 5, -3}, {30, 40, 0}, orthographic, orthographic ? 6.0f : 60.0f});
        Vector3 centre{Screen::width() * 0.5f, Screen::height() * 0.5f, 5.0f};
        Transform* t = cam->transform();
        // The centre pixel lies on the view axis, so the point is straight ahead. The depth counts
        // from the camera's position, not from its near plane.
        ExpectNear(cam->ScreenToWorldPoint(centre), t->position() + t->forward() * 5.0f, 1e-4f);
        ExpectNear(cam->ViewportToWorldPoint({0.5f, 0.5f, 1.0f}), t->position() + t->forward(), 1e-4f);
    }
    // A perspective camera's every pixel at depth 0 is the camera itself.
    Engine::Reset();
    // Holds for perspective only, where the view shrinks to nothing at depth 0; an orthographic
    // view keeps its width there.
    Camera* cam = MakeCamera({{2, 5, -3}, {30, 40, 0}, false, 60});
    ExpectNear(cam->ScreenToWorldPoint({0, 0, 0}), {2, 5, -3}, 1e-4f);
}

TEST_F(CameraProjectionTest, PointsBehindThePerspectiveCameraHaveNegativeDepth) {
    Camera* cam = MakeCamera({{0, 0, 0}, {0, 0, 0}, false, 60});
    // At depth -4 the half height is 4 * tan(30) = 2.31 and the half width 1.30 on the default
    // screen. The negative divide gives about 0.5 - 0.38 = 0.12 for x and 0.5 - 0.22 = 0.28 for y.
    Vector3 v = cam->WorldToViewportPoint({1, 1, -4});
    EXPECT_FLOAT_EQ(v.z, -4.0f);
    // Mirrored through the centre, as a perspective divide gives.
    EXPECT_LT(v.x, 0.5f);
    EXPECT_LT(v.y, 0.5f);
    // A point in the camera's own plane stays finite.
    Vector3 inPlane = cam->WorldToViewportPoint({1, 0, 0});
    // The depth is 0 here, and a plain division by it would give infinity.
    EXPECT_TRUE(std::isfinite(inPlane.x));
}

TEST_F(CameraProjectionTest, TargetTextureAndViewportRectSetThePixelArea) {
    Screen::SetResolution(1000, 1000);
    Camera* cam = MakeCamera({{0, 0, 0}, {0, 0, 0}, false, 90});
    // Takes the right half of the screen: 500 x 1000 pixels starting at x = 500. The viewport's
    // corner therefore maps to 500, and a centred point to 500 + 250 = 750.
    cam->SetRect({0.5f, 0.0f, 0.5f, 1.0f});
    EXPECT_FLOAT_EQ(cam->aspect(), 0.5f);
    EXPECT_EQ(cam->pixelWidth(), 500);
    ExpectNear(cam->ViewportToScreenPoint({0, 0, 1}), {500, 0, 1});
    ExpectNear(cam->WorldToScreenPoint({0, 0, 10}), {750, 500, 10}, 1e-2f);

    cam->SetRect({0, 0, 1, 1});
    // The texture's size replaces the screen's, so the aspect becomes 200 / 100.
    cam->SetTargetTexture(std::make_shared<RenderTexture>(200, 100, 16));
    EXPECT_FLOAT_EQ(cam->aspect(), 2.0f);
    ExpectNear(cam->ViewportToScreenPoint({1, 1, 2}), {200, 100, 2});
    cam->SetAspect(1.0f);
    EXPECT_FLOAT_EQ(cam->aspect(), 1.0f);
    // Goes back to the aspect derived from the current target, 2, and drops the explicit value.
    cam->ResetAspect();
    EXPECT_FLOAT_EQ(cam->aspect(), 2.0f);
    cam->SetTargetTexture(nullptr);
    EXPECT_FLOAT_EQ(cam->aspect(), 1.0f);
}

TEST_F(CameraProjectionTest, ScreenSizeIsSettableAndResetWithTheEngine) {
    EXPECT_EQ(Screen::width(), 1080);
    EXPECT_EQ(Screen::height(), 1920);
    EXPECT_GT(Screen::dpi(), 0.0f);
    {
        // Collects the log while the two bad values are tried; each must be refused with one
        // error.
        LogCapture capture;
        Screen::SetResolution(0, 500);
        Screen::SetDpi(-1.0f);
        EXPECT_EQ(capture.Count(LogLevel::Error), 2u);
    }
    EXPECT_EQ(Screen::width(), 1080);
    Screen::SetResolution(640, 480);
    Screen::SetDpi(160.0f);
    // The reset restores the resolution as well as the dpi, so a test cannot pass its screen on to
    // the next.
    Engine::Reset();
    EXPECT_EQ(Screen::width(), 1080);
    EXPECT_EQ(Screen::height(), 1920);
    EXPECT_FLOAT_EQ(Screen::dpi(), Screen::kDefaultDpi);
}

TEST_F(CameraProjectionTest, LookAtFromTheTransformTurnsTheView) {
    Camera* cam = MakeCamera({{0, 10, -10}, {0, 0, 0}, false, 60});
    // The view is derived from the transform, so whatever it looks at must fall on the centre
    // pixel.
    cam->transform()->LookAt(Vector3(3, 0, 2));
    Vector3 centre = cam->WorldToScreenPoint({3, 0, 2});
    EXPECT_NEAR(centre.x, Screen::width() * 0.5f, 1e-2f);
    EXPECT_NEAR(centre.y, Screen::height() * 0.5f, 1e-2f);
}

TEST_F(CameraProjectionTest, FieldOfViewIsKeptInItsRange) {
    Camera* cam = MakeCamera({{0, 0, 0}, {0, 0, 0}, false, 60});
    // At 180 degrees the tangent of the half angle has no finite value, so the angle is held at
    // 179. The lower limit is checked only for being above 0, where the view would have no height.
    cam->SetFieldOfView(250.0f);
    EXPECT_FLOAT_EQ(cam->fieldOfView(), 179.0f);
    cam->SetFieldOfView(-5.0f);
    EXPECT_GT(cam->fieldOfView(), 0.0f);
}

} // namespace
