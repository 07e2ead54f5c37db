/*
 * Holds the master volume and pause flag in one record behind the static accessors, so these
 * values belong to the program and not to a listener object.
 */
#include "engine/audio/AudioListener.h"

#include "engine/loop/Engine.h"
#include "engine/math/Mathf.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {
namespace {

struct ListenerState {
    float volume = 1.0f;
    bool paused = false;
};

ListenerState& State() {
    static ListenerState state;
    // Being static, this registers the handler once, on first use. A reset then restores volume 1
    // and unpaused.
    static const int resetHandle = Engine::AddResetHandler([] { state = ListenerState{}; });
    (void)resetHandle;
    return state;
}

} // namespace

float AudioListener::volume() { return State().volume; }
void AudioListener::SetVolume(float volume) { State().volume = Mathf::Clamp01(volume); }
bool AudioListener::pause() { return State().paused; }
void AudioListener::SetPause(bool paused) { State().paused = paused; }

STONECLAW_COMPONENT(AudioListener);

} // namespace engine
