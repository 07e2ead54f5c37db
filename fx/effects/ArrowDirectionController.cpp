/*
 * Moves the arrow's object to the start point and spreads the line's points evenly to the end
 * point, with both ends set to the height YPos.
 */
#include "fx/effects/ArrowDirectionController.h"

#include <array>

#include "engine/object/Lifetime.h"
#include "engine/object/Transform.h"
#include "engine/scene/ComponentRegistry.h"

namespace game {

void ArrowDirectionController::UpdateArrow(const engine::Vector3& fromPos, const engine::Vector3& toPos) {
    const engine::Vector3 from(fromPos.x, YPos, fromPos.z);
    const engine::Vector3 to(toPos.x, YPos, toPos.z);
    transform()->SetPosition(from);
    if (!line) return;
    std::array<engine::Vector3, kPoints> points;
    // Ten points make nine gaps: point 0 lies on from and point 9 on to, so the divisor has to
    // stay kPoints - 1.
    for (int i = 0; i < kPoints; ++i) points[static_cast<size_t>(i)] = engine::Vector3::Lerp(from, to, i / 9.0f);
    line->SetPositions(points);
}

void ArrowDirectionController::Cleanup() { engine::Destroy(gameObject()); }

STONECLAW_COMPONENT(ArrowDirectionController, FIELD(line), FIELD(YPos));

} // namespace game
