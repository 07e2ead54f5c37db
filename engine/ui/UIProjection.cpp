/*
 * Converts between a canvas's world and the screen. One camera choice serves both directions and
 * the projectability check, so they agree on which canvases need a camera.
 */
#include "engine/ui/UIProjection.h"

#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"

namespace engine::detail {
namespace {

// A world-space canvas is seen through its own camera, else the main one.
const Camera* EventCamera(const Canvas* canvas) {
    if (canvas == nullptr || canvas->renderMode() != RenderMode::WorldSpace) return nullptr;
    if (const Camera* c = canvas->worldCamera.Get()) return c;
    return Camera::main();
}

} // namespace

Vector2 CanvasWorldToScreen(const Canvas* canvas, const Vector3& world) {
    if (const Camera* cam = EventCamera(canvas)) {
        Vector3 s = cam->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    // Also reached by a world-space canvas with no camera, where the result is not pixels;
    // CanvasIsProjectable tells that case apart.
    return {world.x, world.y};
}

void CanvasScreenRay(const Canvas* canvas, Vector2 screen, Vector3& origin, Vector3& direction) {
    if (const Camera* cam = EventCamera(canvas)) {
        Ray ray = cam->ScreenPointToRay({screen.x, screen.y, 0.0f});
        origin = ray.origin;
        direction = ray.direction;
        return;
    }
    // Starts 10000 units in front and runs along +z, so the plane z = 0 is met at distance 10000.
    origin = {screen.x, screen.y, -1.0e4f};
    direction = {0.0f, 0.0f, 1.0f};
}

bool CanvasIsProjectable(const Canvas* canvas) {
    return canvas != nullptr && (canvas->renderMode() != RenderMode::WorldSpace || EventCamera(canvas) != nullptr);
}

} // namespace engine::detail
