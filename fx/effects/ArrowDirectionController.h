#pragma once
// The ground arrow of the tutorial: a line of ten points on the ground from
// the player towards the object of interest, at a small height.
#include "engine/math/Vector3.h"
#include "engine/object/ComponentT.h"
#include "engine/object/Ref.h"
#include "engine/render/LineRenderer.h"

namespace game {

class ArrowDirectionController : public engine::ComponentT<ArrowDirectionController> {
public:
    static constexpr int kPoints = 10;
    // ---- authored ----
    engine::Ref<engine::LineRenderer> line;
    /// Height of the arrow above the ground.
    float YPos = 0.25f;

    /// Places the arrow at `fromPos` and its line from there to `toPos`.
    void UpdateArrow(const engine::Vector3& fromPos, const engine::Vector3& toPos);
    /// Destroys the arrow's object.
    void Cleanup();
};

} // namespace game
