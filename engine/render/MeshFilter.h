#pragma once
// Holds the mesh a MeshRenderer on the same object draws. mesh() gives this
// filter its own copy on first use, so editing it leaves the shared mesh alone.
#include <memory>

#include "engine/object/ComponentT.h"
#include "engine/render/Mesh.h"

namespace engine {

class MeshFilter : public ComponentT<MeshFilter, Component> {
public:
    const std::shared_ptr<Mesh>& sharedMesh() const { return mesh_; }
    void SetSharedMesh(std::shared_ptr<Mesh> mesh) {
        mesh_ = std::move(mesh);
        owned_ = false;
    }
    /// This filter's own copy (an empty mesh when it has none), made on the first call.
    std::shared_ptr<Mesh> mesh() {
        if (!owned_) {
            auto copy = mesh_ ? std::make_shared<Mesh>(*mesh_) : std::make_shared<Mesh>();
            if (mesh_) copy->SetName(mesh_->name() + " Instance");
            mesh_ = std::move(copy);
            owned_ = true;
        }
        return mesh_;
    }
    /// Assigns a mesh as this filter's own.
    void SetMesh(std::shared_ptr<Mesh> mesh) {
        mesh_ = std::move(mesh);
        owned_ = true;
    }

    MeshFilter() = default;
    /// A copied object shares the mesh until it asks for its own.
    MeshFilter(const MeshFilter& other) : ComponentT(other), mesh_(other.mesh_) {}

private:
    std::shared_ptr<Mesh> mesh_;
    bool owned_ = false;
};

} // namespace engine
