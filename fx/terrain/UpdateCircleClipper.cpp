/*
 * Turns each frame's movement into one capsule-shaped stroke from the last centre to the current
 * one and sends it to the terrain manager. Start and MoveWithoutStroke set both centres to the
 * same point, so no band is drawn from a stale position.
 */
#include "fx/terrain/UpdateCircleClipper.h"

#include <cmath>
#include <limits>

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/scene/ComponentRegistry.h"
#include "fx/terrain/DestructibleTerrainManager.h"
#include "fx/terrain/VectorEx.h"

namespace game {

UpdateCircleClipper::LineOverlapCheck::LineOverlapCheck(const engine::Vector2& p1, const engine::Vector2& p2) {
    const engine::Vector2 d = p2 - p1;
    const float length = d.magnitude();
    // The points must differ, since the length divides here. From (0,0) to (3,4): a = -0.8, b =
    // 0.6, c = 0, angle about 53.13; the point (0,5) is then 3 away.
    a = -d.y / length;
    b = d.x / length;
    c = -(b * p1.y + a * p1.x);
    angle = std::atan2(d.y / length, d.x / length) * 57.29578f;
}

float UpdateCircleClipper::LineOverlapCheck::GetDistance(const engine::Vector2& p) const {
    return std::abs(a * p.x + b * p.y + c);
}

void UpdateCircleClipper::Start() {
    clipPosition = VectorEx::ToVector2f(transform()->position(), Plane);
    previousPoint = clipPosition;
}

void UpdateCircleClipper::MoveWithoutStroke(const engine::Vector3& position) {
    transform()->SetPosition(position);
    clipPosition = VectorEx::ToVector2f(position, Plane);
    previousPoint = clipPosition;
}

void UpdateCircleClipper::Update() {
    clipPosition = VectorEx::ToVector2f(transform()->position(), Plane);
    // Standing still makes no stroke, which also keeps a zero-length line out of BuildBand.
    if ((clipPosition - previousPoint).sqrMagnitude() <= std::numeric_limits<float>::denorm_min()) return;
    BuildBand(previousPoint, clipPosition);
    DestructibleTerrainManager::Instance().Clip(gameObject(), *this);
    previousPoint = clipPosition;
}

void UpdateCircleClipper::BuildBand(const engine::Vector2& begin, const engine::Vector2& end) {
    line = LineOverlapCheck(begin, end);
    stroke_.Begin();
    const int n = SegmentCount;
    if (n > 0) {
        // Corner h is placed around both centres, and the jump between them forms one long side;
        // closing the outline forms the other. With n = 10, h is 5 and each centre gets 6 corners,
        // 12 in all.
        const int h = n / 2;
        const float r = Radius();
        const float step = 360.0f / static_cast<float>(n);
        // Starts a quarter turn clockwise of the travel direction and runs clockwise, so the first
        // half trails behind begin and the second leads ahead of end.
        auto angleOf = [&](int j) { return line.angle + 270.0f - step * static_cast<float>(j); };
        for (int j = 0; j <= h; ++j) stroke_.AddCorner(begin, r, angleOf(j));
        for (int j = h; j <= n; ++j) stroke_.AddCorner(end, r, angleOf(j));
    }
    stroke_.Finish();
}

STONECLAW_COMPONENT(UpdateCircleClipper, FIELD(ClipType), FIELD(Plane), FIELD(Diameter), FIELD(SegmentCount));

} // namespace game
