/*
 * Keeps blend shape weights per renderer, beside a mesh that other holders may share. The setters
 * used for authoring do not edit that mesh: they change a copy and swap it in. The weight list is
 * sized on the first write, and weights it does not hold yet read as 0.
 */
#include "engine/render/SkinnedMeshRenderer.h"

#include <string>

#include "engine/object/GameObject.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/util/Debug.h"

namespace engine {

void SkinnedMeshRenderer::SetBlendShapeWeight(int index, float weight) {
    if (index < 0 || index >= blendShapeCount()) {
        Debug::LogError("SkinnedMeshRenderer on \"" + gameObject()->name() + "\": blend shape index " +
                        std::to_string(index) + " is outside its " + std::to_string(blendShapeCount()) +
                        " shape(s)");
        return;
    }
    // With three channels and an empty list, setting index 1 to 50 gives {0, 50, 0}.
    if (weights_.size() < static_cast<size_t>(blendShapeCount())) weights_.resize(static_cast<size_t>(blendShapeCount()));
    weights_[static_cast<size_t>(index)] = weight;
}

float SkinnedMeshRenderer::GetBlendShapeWeight(int index) const {
    if (index < 0 || index >= blendShapeCount() || static_cast<size_t>(index) >= weights_.size()) return 0.0f;
    return weights_[static_cast<size_t>(index)];
}

void SkinnedMeshRenderer::SetMeshName(const std::string& name) {
    if (!mesh_ && name.empty()) return; // no mesh, as written
    auto mesh = mesh_ ? std::make_shared<Mesh>(*mesh_) : std::make_shared<Mesh>();
    mesh->SetName(name);
    // Assigned directly because SetSharedMesh would clear the weights, which still fit the
    // unchanged channels.
    mesh_ = std::move(mesh);
}

std::vector<std::string> SkinnedMeshRenderer::blendShapeNames() const {
    std::vector<std::string> names;
    for (int i = 0; i < blendShapeCount(); ++i) names.push_back(mesh_->GetBlendShapeName(i));
    return names;
}

void SkinnedMeshRenderer::SetBlendShapeNames(const std::vector<std::string>& names) {
    if (!mesh_ && names.empty()) return; // no mesh, as written
    auto mesh = mesh_ ? std::make_shared<Mesh>(*mesh_)
                      : std::make_shared<Mesh>(gameObject() != nullptr ? gameObject()->name() : "Mesh");
    mesh->ClearBlendShapes();
    for (const std::string& name : names) mesh->AddBlendShape(name);
    SetSharedMesh(std::move(mesh));
}

// For a non-empty mesh name the two setters may run in either order, since each copies the mesh
// and keeps what the other set.
STONECLAW_COMPONENT_BASE(SkinnedMeshRenderer, Renderer, PROPERTY_AS("mesh", meshName, SetMeshName),
                         PROPERTY_AS("blendShapes", blendShapeNames, SetBlendShapeNames));

} // namespace engine
