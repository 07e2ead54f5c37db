#pragma once
// Where the scene is heard from (usually on the main camera), and the master
// volume and pause of all sound.
#include "engine/object/ComponentT.h"

namespace engine {

class AudioListener : public ComponentT<AudioListener> {
public:
    /// Master volume, 0..1.
    static float volume();
    static void SetVolume(float volume);
    /// Pauses all sound (sources keep their state; a mixer front end would go silent).
    static bool pause();
    static void SetPause(bool paused);
};

} // namespace engine
