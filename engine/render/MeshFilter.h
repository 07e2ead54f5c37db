#pragma once
// Holds the mesh a MeshRenderer on the same object draws. mesh() gives this
// filter its own copy on first use, so editing it leaves the shared mesh alone.
// Content authors the box a model occupies ("boundsCenter", "boundsSize"):
// the headless game has no vertices to measure, and code sizes reach and
// bodies from these bounds.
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

    /// The mesh's box (empty at the origin without a mesh); authored as boundsCenter/boundsSize.
    Vector3 boundsCenter() const { return mesh_ ? mesh_->bounds().center : Vector3(); }
    Vector3 boundsSize() const { return mesh_ ? mesh_->bounds().size() : Vector3(); }
    /// Sets the box of this filter's own mesh (made when it has none).
    void SetBoundsCenter(const Vector3& center) {
        Bounds b = mesh()->bounds();
        b.center = center;
        mesh_->SetBounds(b);
    }
    void SetBoundsSize(const Vector3& size) {
        Bounds b = mesh()->bounds();
        b.SetSize(size);
        mesh_->SetBounds(b);
    }

    MeshFilter() = default;
    /// A copied object shares the mesh until it asks for its own.
    MeshFilter(const MeshFilter& other) : ComponentT(other), mesh_(other.mesh_) {}

private:
    std::shared_ptr<Mesh> mesh_;
    bool owned_ = false;
};

} // namespace engine
