#pragma once
// Owns a trunk's face mask: a render texture over the trunk's rectangle, white
// (ground) when made, into which every stroke that reaches the trunk is painted
// with the four-pass brush material (passes 0 and 1 cut, 2 and 3 fill). The
// face material reads it as "_MaskTex". Headless, the filling pass of each stroke
// is also applied to a small CPU copy of the mask (MaskRaster), so what the
// shader would show can be read.
#include <memory>

#include "engine/math/Vector2.h"
#include "engine/object/ComponentT.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderTexture.h"
#include "fx/terrain/MaskRaster.h"
#include "fx/terrain/TerrainTypes.h"

namespace game {

class DestructibleTrunkFaceRenderer : public engine::ComponentT<DestructibleTrunkFaceRenderer> {
public:
    static constexpr int kMaskSize = 512;

    /// The mask; one set before the first request is used as it is (not cleared).
    std::shared_ptr<engine::RenderTexture> renderTexture;
    /// Paints strokes into the mask; needs four passes.
    std::shared_ptr<engine::Material> brushMaterial;

    /// The mask, made (512 x 512, no depth, cleared to white) on the first call.
    std::shared_ptr<engine::RenderTexture> GetRenderTexture();
    /// Paints one stroke: `mesh` in ground-plane coordinates, `offset` the trunk's origin,
    /// `trunkSize` its width and height. Switches the target to the mask and back, also for
    /// an empty mesh.
    void DrawBrushInTrunkSpace(const engine::Mesh& mesh, const engine::Vector2& offset,
                               const engine::Vector2& trunkSize, ClipType clipType);

    /// The CPU copy of the mask.
    const MaskRaster& maskRaster() const { return raster_; }
    /// Strokes painted so far.
    int strokeCount() const { return strokes_; }

protected:
    void OnDestroy() override;

private:
    MaskRaster raster_;
    int strokes_ = 0;
    bool warnedNoBrush_ = false;
};

} // namespace game
