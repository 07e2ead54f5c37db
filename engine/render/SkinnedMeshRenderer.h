#pragma once
// Draws a deformable mesh of its own. Blend shape weights (0..100 by
// convention) are kept per channel of the shared mesh.
#include <memory>
#include <optional>
#include <vector>

#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace engine {

class SkinnedMeshRenderer : public ComponentT<SkinnedMeshRenderer, Renderer> {
public:
    const std::shared_ptr<Mesh>& sharedMesh() const { return mesh_; }
    /// Replaces the mesh; weights start over at 0.
    void SetSharedMesh(std::shared_ptr<Mesh> mesh) {
        mesh_ = std::move(mesh);
        weights_.clear();
    }

    /// Sets a channel's weight; an index outside the mesh's channels is refused (logged).
    void SetBlendShapeWeight(int index, float weight);
    /// A channel's weight; 0 for an index outside the mesh's channels.
    float GetBlendShapeWeight(int index) const;
    /// Channels of the mesh (0 without one).
    int blendShapeCount() const { return mesh_ ? mesh_->blendShapeCount() : 0; }

    /// The box set with SetLocalBounds, else the mesh's.
    Bounds localBounds() const override {
        if (localBounds_) return *localBounds_;
        return mesh_ ? mesh_->bounds() : Bounds();
    }
    void SetLocalBounds(const Bounds& b) { localBounds_ = b; }

private:
    std::shared_ptr<Mesh> mesh_;
    std::vector<float> weights_;
    std::optional<Bounds> localBounds_;
};

} // namespace engine
