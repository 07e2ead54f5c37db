#pragma once
// The framing a dinosaur's display template asks of a live 3D camera: its
// orthographic size, with the camera lifted or lowered to keep the dinosaur in view.
#include <cstdint>

#include "engine/math/Vector3.h"
#include "engine/object/ComponentT.h"
#include "engine/render/Camera.h"

namespace game {

class Dino3DCameraRenderSize : public engine::ComponentT<Dino3DCameraRenderSize> {
public:
    /// Orthographic size wanted for this dinosaur.
    int32_t CameraSize = 0;

    /// Size to CameraSize x mult; the camera moves up by (CameraSize - its old size) x mult x 0.125.
    void OffsetCamera(engine::Camera& dino3DCamera, float mult) const;
    /// The same from an explicit start size and start local position.
    void SetCamera(engine::Camera& dino3DCamera, float orthoSize, const engine::Vector3& startPosition,
                   float mult) const;
};

} // namespace game
