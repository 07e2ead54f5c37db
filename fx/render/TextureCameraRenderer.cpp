/*
 * Draws one object into a given texture with a camera that is switched on to that texture for a
 * single render. Startup stores the camera's authored framing, and each render sets its framing
 * from those stored values. RenderPrefab copies a template and passes it to Render for disposal,
 * while RenderPrefabPortrait first prepares the texture and the widget, then asks the singleton to
 * draw.
 */
#include "fx/render/TextureCameraRenderer.h"

#include "core/config/ConfigAssets.h"
#include "engine/object/LayerMask.h"
#include "engine/object/Lifetime.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/util/Debug.h"

namespace game {

void TextureCameraRenderer::AwakeSingleton() {
    MonoBehaviourSingleton::AwakeSingleton();
    if (Camera) {
        DefaultCameraSize = Camera->orthographicSize();
        DefaultLocalPosition = Camera->transform()->localPosition();
    }
    renderLayer = engine::LayerMask::NameToLayer("RenderTexture");
    // A negative layer is only logged; Render then leaves the object on its own layers.
    if (renderLayer < 0) engine::Debug::LogError("TextureCameraRenderer: no layer is named \"RenderTexture\"");
}

void TextureCameraRenderer::Render(engine::GameObject* renderObject,
                                   const std::shared_ptr<engine::RenderTexture>& texture, float orthographicSize,
                                   bool dispose) {
    if (!engine::Object::IsValid(renderObject)) return;
    if (!Camera) {
        engine::Debug::LogError("TextureCameraRenderer on \"" + gameObject()->name() + "\": no Camera");
        return;
    }
    engine::Transform* cam = Camera->transform();
    // With a default size of 4, asking for 8 puts the camera 0.5 above its stored position. Both
    // branches start from the defaults, so one render's framing doesn't carry over into the next.
    if (orthographicSize > 0) {
        Camera->SetOrthographicSize(orthographicSize);
        cam->SetLocalPosition(DefaultLocalPosition +
                              engine::Vector3::up() * ((orthographicSize - DefaultCameraSize) * 0.125f));
    } else {
        Camera->SetOrthographicSize(DefaultCameraSize);
        cam->SetLocalPosition(DefaultLocalPosition);
    }
    Camera->SetTargetTexture(texture);
    renderObject->transform()->SetParent(TargetParent.Get(), false);
    if (renderLayer >= 0) renderObject->SetLayerRecursively(renderLayer);
    Camera->Render();
    // Detached at once, so that later drawing by this camera doesn't go into the caller's texture.
    Camera->SetTargetTexture(nullptr);
    // The object stays under TargetParent, so it is hidden to keep it out of the next portrait.
    renderObject->SetActive(false);
    if (dispose) engine::Destroy(renderObject);
}

void TextureCameraRenderer::RenderPrefab(std::string_view prefabId,
                                         const std::shared_ptr<engine::RenderTexture>& texture,
                                         float orthographicSize) {
    engine::GameObject* original = PrefabConfig::GetPrefabTemplate(prefabId);
    if (original == nullptr) return;
    Render(engine::Instantiate(original, TargetParent.Get(), false), texture, orthographicSize, true);
}

void RenderPrefabPortrait(PortraitTexture& portrait, engine::RawImage* shown, std::string_view prefabId,
                          float cameraSize) {
    // This pointer keeps the shown texture alive while Make releases the previous one, which may
    // be the same.
    auto like = shown != nullptr ? std::dynamic_pointer_cast<engine::RenderTexture>(shown->texture) : nullptr;
    if (like) {
        portrait.Make(*like);
    } else {
        portrait.Make(256, 256);
    }
    // Assigned before the early return below, since the texture shown until now may just have been
    // released.
    if (shown != nullptr) shown->texture = portrait.texture();
    TextureCameraRenderer* renderer = TextureCameraRenderer::Instance();
    // Checking the id first avoids the exception an unknown one would raise in RenderPrefab.
    if (renderer == nullptr || PrefabConfig::FindPrefab(prefabId) == nullptr) return;
    renderer->RenderPrefab(prefabId, portrait.texture(), cameraSize);
}

STONECLAW_COMPONENT(TextureCameraRenderer, FIELD(Camera), FIELD(TargetParent));

} // namespace game
