#pragma once
// Gives the skinned renderer on its object a mesh with the named blend shape
// channels a figure's code weights (a dinosaur's young body, its eyes'
// expressions): the packaged templates name the channels, not mesh files.
#include <string>
#include <vector>

#include "engine/object/ComponentT.h"

namespace game {

class BlendShapeMesh : public engine::ComponentT<BlendShapeMesh> {
public:
    /// The channels, in index order.
    std::vector<std::string> Shapes;

protected:
    void Awake() override;
};

} // namespace game
