#pragma once
// A looping background track: plays its sound a moment after the scene
// starts and again, with the next variant, each time the clip ends.
#include <string>

#include "engine/object/ComponentT.h"

namespace game {

class BackgroundAudio : public engine::ComponentT<BackgroundAudio> {
public:
    /// Sound id of the track.
    std::string SFX;
    /// Seconds added before the first play.
    float StartDelay = 0.0f;
    /// Seconds until the next play.
    float elapseTimeBackground = 0.1f;

protected:
    void Start() override;
    void Update() override;

private:
    void PlayTrack();
};

} // namespace game
