/*
 * Creates the trunk's mask on demand and stamps strokes into it twice: on the GPU through the
 * brush material, and on the CPU through the raster. Both start as solid ground, and the same
 * mesh, offset and size go to each. Every method that switches the active render texture puts the
 * previous one back before it returns.
 */
#include "fx/terrain/DestructibleTrunkFaceRenderer.h"

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector4.h"
#include "engine/object/GameObject.h"
#include "engine/render/Graphics.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/util/Debug.h"
#include "fx/terrain/TerrainMaterial.h"

namespace game {

std::shared_ptr<engine::RenderTexture> DestructibleTrunkFaceRenderer::GetRenderTexture() {
    // A texture assigned from outside ends the call here, so neither it nor the raster is reset.
    if (renderTexture) return renderTexture;
    renderTexture = std::make_shared<engine::RenderTexture>(kMaskSize, kMaskSize, 0);
    renderTexture->Create();
    const std::shared_ptr<engine::RenderTexture> previous = engine::RenderTexture::active();
    engine::RenderTexture::SetActive(renderTexture);
    engine::GL::Clear(false, true, engine::Color::white());
    engine::RenderTexture::SetActive(previous);
    raster_.Fill(1);
    return renderTexture;
}

void DestructibleTrunkFaceRenderer::DrawBrushInTrunkSpace(const engine::Mesh& mesh, const engine::Vector2& offset,
                                                          const engine::Vector2& trunkSize, ClipType clipType) {
    // Read before GetRenderTexture, which may itself switch targets while creating the mask but
    // restores this one.
    const std::shared_ptr<engine::RenderTexture> previous = engine::RenderTexture::active();
    engine::RenderTexture::SetActive(GetRenderTexture());
    const bool cut = clipType == ClipType::Sub;
    if (brushMaterial) {
        brushMaterial->SetVector("_ScaleOffset", {offset.x, offset.y, trunkSize.x, trunkSize.y});
        // Cuts use passes 0 and 1, fills 2 and 3; a pass that SetPass refuses is skipped without
        // stopping the other.
        if (brushMaterial->SetPass(cut ? 0 : 2)) engine::Graphics::DrawMeshNow(mesh, engine::Matrix4x4::identity());
        if (brushMaterial->SetPass(cut ? 1 : 3)) engine::Graphics::DrawMeshNow(mesh, engine::Matrix4x4::identity());
    } else if (!warnedNoBrush_) {
        warnedNoBrush_ = true;
        engine::Debug::LogError("DestructibleTrunkFaceRenderer on \"" + gameObject()->name() +
                                "\": no brushMaterial, strokes are not drawn into the mask");
    }
    // Runs with or without a material, so the raster and the stroke count advance even when
    // nothing is drawn to the texture.
    raster_.Paint(mesh, offset, trunkSize, cut ? 0 : 1);
    ++strokes_;
    engine::RenderTexture::SetActive(previous);
}

void DestructibleTrunkFaceRenderer::OnDestroy() {
    if (renderTexture && renderTexture->IsCreated()) renderTexture->Release();
}

STONECLAW_COMPONENT(DestructibleTrunkFaceRenderer,
                    TerrainMaterialField<DestructibleTrunkFaceRenderer>(
                        "brushMaterial", &DestructibleTrunkFaceRenderer::brushMaterial));

} // namespace game
