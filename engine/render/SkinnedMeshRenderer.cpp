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
    if (weights_.size() < static_cast<size_t>(blendShapeCount())) weights_.resize(static_cast<size_t>(blendShapeCount()));
    weights_[static_cast<size_t>(index)] = weight;
}

float SkinnedMeshRenderer::GetBlendShapeWeight(int index) const {
    if (index < 0 || index >= blendShapeCount() || static_cast<size_t>(index) >= weights_.size()) return 0.0f;
    return weights_[static_cast<size_t>(index)];
}

STONECLAW_COMPONENT_BASE(SkinnedMeshRenderer, Renderer);

} // namespace engine
