/*
 * Builds a regular polygon around the object's current position and hands it to the terrain
 * manager. Clip first refreshes the centre, because BuildCircle places its corners around it.
 */
#include "fx/terrain/StaticCircleClipper.h"

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/scene/ComponentRegistry.h"
#include "fx/terrain/DestructibleTerrainManager.h"
#include "fx/terrain/VectorEx.h"

namespace game {

void StaticCircleClipper::Start() {
    if (ClipOnStart) Clip();
}

void StaticCircleClipper::Clip() {
    clipPosition = VectorEx::ToVector2f(transform()->position(), Plane);
    BuildCircle();
    engine::GameObject* source = Source ? Source.Get() : gameObject();
    DestructibleTerrainManager::Instance().Clip(source, *this);
}

void StaticCircleClipper::BuildCircle() {
    stroke_.Begin();
    const int n = SegmentCount;
    const float r = Radius();
    for (int i = 0; i < n; ++i) {
        // Negative steps make the outline clockwise, as the triangulation expects: four segments
        // give -90, -180, -270 and -360 degrees. A count of 0 never reaches the division.
        stroke_.AddCorner(clipPosition, r, -(360.0f / static_cast<float>(n)) * static_cast<float>(i) - 90.0f);
    }
    stroke_.Finish();
}

STONECLAW_COMPONENT(StaticCircleClipper, FIELD(ClipType), FIELD(Plane), FIELD(Diameter), FIELD(SegmentCount),
                    FIELD(ClipOnStart), FIELD(Source));

} // namespace game
