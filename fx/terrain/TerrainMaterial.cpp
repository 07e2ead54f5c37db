/*
 * Converts between authored descriptions and live materials; an empty name stands for null in both
 * directions, so "no material" survives a round trip.
 */
#include "fx/terrain/TerrainMaterial.h"

namespace game {

std::shared_ptr<engine::Material> TerrainMaterial::Make() const {
    if (name.empty()) return nullptr;
    return std::make_shared<engine::Material>(name, shader, passes);
}

TerrainMaterial TerrainMaterial::Of(const std::shared_ptr<engine::Material>& material) {
    if (!material) return {"", "Standard", 1};
    return {material->name(), material->shaderName(), material->passCount()};
}

} // namespace game
