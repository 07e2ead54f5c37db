#pragma once
// Draws a deformable mesh of its own. Blend shape weights (0..100 by
// convention) are kept per channel of the shared mesh.
//
// Documents author the mesh by name and its channels by their names, in index
// order (the headless engine has no mesh files to load):
//   {"type": "SkinnedMeshRenderer", "mesh": "eye_left", "blendShapes": ["Neutral", "Happy"]}
#include <memory>
#include <optional>
#include <string>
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

    /// The mesh's name; empty without a mesh.
    std::string meshName() const { return mesh_ ? mesh_->name() : std::string(); }
    /// Gives the renderer a mesh of that name, with the channels it had; the
    /// mesh it shared is left as it was.
    void SetMeshName(const std::string& name);
    /// The channels' names in index order.
    std::vector<std::string> blendShapeNames() const;
    /// Gives the renderer a mesh with these channels (a name given twice is refused,
    /// logged), named as before; weights start over at 0. The mesh it shared is left as it was.
    void SetBlendShapeNames(const std::vector<std::string>& names);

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
