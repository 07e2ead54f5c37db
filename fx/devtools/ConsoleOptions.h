#pragma once
// The game's entries on the developer console's options page, put there when
// a scene holding this component starts: "xp" (a property: reading shows the
// experience, writing N grants N experience), "MountId" and "Mount" (rides the
// dinosaur MountId names).
#include <string>

#include "engine/object/ComponentT.h"

namespace game {

class ConsoleOptions : public engine::ComponentT<ConsoleOptions> {
public:
    /// The dinosaur the Mount entry rides.
    std::string MountId = "dino_c_0";

    /// Adds the entries to the console (again after the console was replaced).
    void AddEntries();

protected:
    void Awake() override { AddEntries(); }
    void OnDestroy() override;
};

} // namespace game
