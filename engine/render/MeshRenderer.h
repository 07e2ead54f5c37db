#pragma once
// Draws the mesh of the MeshFilter on its object.
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"

namespace engine {

class MeshRenderer : public ComponentT<MeshRenderer, Renderer> {
public:
    /// The filter's mesh bounds; an empty box at the origin without a mesh.
    Bounds localBounds() const override {
        const MeshFilter* filter = GetComponent<MeshFilter>();
        return filter != nullptr && filter->sharedMesh() ? filter->sharedMesh()->bounds() : Bounds();
    }
};

} // namespace engine
