#pragma once
// The circle of healed land around the world origin; while its growth
// cinematic plays, gameplay and pop-ups hold still.
#include "core/MonoBehaviourSingleton.h"

namespace game {

class CircleLandController : public MonoBehaviourSingleton<CircleLandController> {
public:
    /// The growth cinematic is playing.
    bool IsAnimating = false;

    /// A land circle exists and its cinematic plays.
    static bool IsCircleAnimating() {
        const CircleLandController* circle = Instance();
        return circle != nullptr && circle->IsAnimating;
    }
};

} // namespace game
