/*
 * Stores the line's points and derives its box from them and the widths on every request, so no
 * cached box can go stale when a point or width changes.
 */
#include "engine/render/LineRenderer.h"

#include <cmath>
#include <string>

#include "engine/object/GameObject.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/util/Debug.h"

namespace engine {

// A negative count becomes zero before the cast, which would otherwise turn -1 into an enormous
// size.
void LineRenderer::SetPositionCount(int count) { positions_.resize(static_cast<size_t>(count < 0 ? 0 : count)); }

void LineRenderer::SetPosition(int index, const Vector3& position) {
    if (index < 0 || index >= positionCount()) {
        Debug::LogError("LineRenderer on \"" + gameObject()->name() + "\": SetPosition(" + std::to_string(index) +
                        ") outside its " + std::to_string(positionCount()) + " point(s)");
        return;
    }
    positions_[static_cast<size_t>(index)] = position;
}

Vector3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount()) return Vector3::zero();
    return positions_[static_cast<size_t>(index)];
}

Bounds LineRenderer::PointsBox() const {
    if (positions_.empty()) return Bounds();
    // The box starts at the first point rather than at the origin; points at x 5 and 7 would
    // otherwise give a box reaching back to 0.
    Bounds box(positions_.front(), Vector3::zero());
    for (const Vector3& p : positions_) box.Encapsulate(p);
    // Absolute values keep a negative width or multiplier from shrinking the box. Widths 1 and 3
    // with multiplier 2 give 6, so 3 on each side.
    float widest = std::fmax(std::fabs(startWidth_), std::fabs(endWidth_)) * std::fabs(widthMultiplier_);
    box.Expand(widest);
    return box;
}

Bounds LineRenderer::localBounds() const { return PointsBox(); }

Bounds LineRenderer::bounds() const { return useWorldSpace_ ? PointsBox() : Renderer::bounds(); }

STONECLAW_COMPONENT_BASE(LineRenderer, Renderer,
                         ::engine::Property<Self>(
                             "positions", [](const LineRenderer& r) { return r.GetPositions(); },
                             [](LineRenderer& r, const std::vector<Vector3>& p) { r.SetPositions(p); }),
                         PROPERTY(useWorldSpace, SetUseWorldSpace), PROPERTY(loop, SetLoop),
                         PROPERTY(startWidth, SetStartWidth), PROPERTY(endWidth, SetEndWidth),
                         PROPERTY(widthMultiplier, SetWidthMultiplier), PROPERTY(startColor, SetStartColor),
                         PROPERTY(endColor, SetEndColor));

} // namespace engine
