#pragma once
// Renders one 3D object (a dinosaur, an egg, a reward) once into a render
// texture that the caller gives, with a dedicated orthographic camera, then
// hides or destroys the object. Callers own their textures; PortraitTexture
// makes one and gives it back, so that no portrait leaks device memory.
//
//   portrait_.Make(256, 256);                                // releases the previous one
//   TextureCameraRenderer::Instance()->Render(model, portrait_.texture(), dino->cameraSize, true);
#include <memory>
#include <string_view>

#include "core/MonoBehaviourSingleton.h"
#include "engine/math/Vector3.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/RawImage.h"
#include "fx/render/PortraitTexture.h"

namespace game {

class TextureCameraRenderer : public MonoBehaviourSingleton<TextureCameraRenderer> {
public:
    /// The orthographic render camera; it is expected to draw the "RenderTexture" layer.
    engine::Ref<engine::Camera> Camera;
    /// Where rendered objects are placed, in front of the camera.
    engine::Ref<engine::Transform> TargetParent;
    /// The camera's local position and orthographic size at creation.
    engine::Vector3 DefaultLocalPosition;
    float DefaultCameraSize = 0.0f;
    /// The layer named "RenderTexture".
    int renderLayer = 0;

    /// Renders `renderObject` into `texture`. A size of 0 or less uses the default framing;
    /// a larger one also lifts the camera by (size - default) x 0.125. With `dispose` the
    /// object is destroyed afterwards, else it stays inactive under TargetParent.
    void Render(engine::GameObject* renderObject, const std::shared_ptr<engine::RenderTexture>& texture,
                float orthographicSize, bool dispose);

    /// Copies one template of `prefabId` (PrefabConfig) under TargetParent at its local
    /// placement and renders it with `dispose`. An unknown id throws std::out_of_range as
    /// PrefabConfig::GetPrefab does; a template that cannot be built renders nothing.
    void RenderPrefab(std::string_view prefabId, const std::shared_ptr<engine::RenderTexture>& texture,
                      float orthographicSize);

protected:
    void AwakeSingleton() override;
};

/// Gives `portrait` a new texture like the one `shown` displays (256 x 256 without one), shows
/// it there, and renders the template `prefabId` into it at `cameraSize`. A template the
/// configuration lacks, or a scene without the renderer, leaves the texture empty.
void RenderPrefabPortrait(PortraitTexture& portrait, engine::RawImage* shown, std::string_view prefabId,
                          float cameraSize);

} // namespace game
