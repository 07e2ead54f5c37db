#pragma once
// Plays a sound when its object is shown, in the late update of that frame,
// after all ordinary per-frame work.
#include <string>

#include "engine/object/ComponentT.h"

namespace game {

class EnableAudio : public engine::ComponentT<EnableAudio> {
public:
    /// Sound id; empty plays nothing.
    std::string SFX;
    bool executeNextFrame = false;

protected:
    void OnEnable() override { executeNextFrame = true; }
    void LateUpdate() override;
};

} // namespace game
