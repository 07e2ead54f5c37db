#pragma once
// Names the three grounds of the camera test scene ("GlobalLand",
// "GlobalWater", "TempIslands") for a developer to find; it does nothing.
#include "engine/object/ComponentT.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

namespace game {

class GroundController : public engine::ComponentT<GroundController> {
public:
    engine::Ref<engine::GameObject> GlobalLand;
    engine::Ref<engine::GameObject> GlobalWater;
    engine::Ref<engine::GameObject> TempIslands;
};

} // namespace game
