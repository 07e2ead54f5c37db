#pragma once
// The headless stand-in for what the face mask's brush shader writes: a small
// grid of texels over the trunk (1 ground, 0 hole) into which the filling pass
// of each stroke sets the texels whose centres its triangles cover. Tests and
// the console read it to see that cuts open holes in the mask and fills close
// them; the real mask is the render texture.
#include <cstdint>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/render/Mesh.h"

namespace game {

class MaskRaster {
public:
    static constexpr int kSize = 64;

    MaskRaster() : texels_(kSize * kSize, 1) {}

    /// Every texel to `value`.
    void Fill(uint8_t value);
    /// Sets the texels under the mesh's triangles (ground-plane points, mapped to the mask by
    /// (p - offset) / size) to `value`.
    void Paint(const engine::Mesh& mesh, const engine::Vector2& offset, const engine::Vector2& size, uint8_t value);
    /// The texel at mask coordinate (u, v) in [0, 1); outside: 0.
    uint8_t At(float u, float v) const;
    /// The share of ground texels, 0 to 1.
    float GroundShare() const;

private:
    std::vector<uint8_t> texels_;
};

} // namespace game
