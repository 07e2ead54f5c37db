#pragma once
// How the terrain's components author a material: its name, its shader and the
// shader's pass count (the trunk brush has four), as
//   "brushMaterial": {"name": "TrunkBrush", "shader": "Terrain/TrunkBrush", "passes": 4}
// A missing name means no material.
#include <memory>
#include <string>

#include "engine/render/Material.h"
#include "engine/scene/Fields.h"

namespace game {

struct TerrainMaterial {
    std::string name;
    std::string shader = "Standard";
    int passes = 1;

    /// A new material of this description; null without a name.
    std::shared_ptr<engine::Material> Make() const;
    /// The description of `material` (an empty name for none).
    static TerrainMaterial Of(const std::shared_ptr<engine::Material>& material);
};
STONECLAW_RECORD(TerrainMaterial, FIELD(name), FIELD(shader), FIELD(passes));

/// An authored material field of component `Owner` held in its `member`.
template <class Owner>
engine::FieldInfo TerrainMaterialField(const char* name, std::shared_ptr<engine::Material> Owner::*member) {
    return engine::Property<Owner>(
        name, [member](const Owner& o) { return TerrainMaterial::Of(o.*member); },
        [member](Owner& o, const TerrainMaterial& m) { o.*member = m.Make(); });
}

} // namespace game
