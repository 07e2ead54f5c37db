#include "world/dinos/BlendShapeMesh.h"

#include <memory>

#include "engine/object/GameObject.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/ComponentRegistry.h"

namespace game {

void BlendShapeMesh::Awake() {
    auto* renderer = GetComponent<engine::SkinnedMeshRenderer>();
    // A renderer that already has a mesh (given in code) keeps it.
    if (renderer == nullptr || renderer->sharedMesh()) return;
    auto mesh = std::make_shared<engine::Mesh>(gameObject()->name());
    for (const std::string& shape : Shapes) mesh->AddBlendShape(shape);
    renderer->SetSharedMesh(std::move(mesh));
}

STONECLAW_COMPONENT(BlendShapeMesh, FIELD(Shapes));

} // namespace game
