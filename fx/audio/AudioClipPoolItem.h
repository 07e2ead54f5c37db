#pragma once
// One pooled audio object as the audio player hands it out: the sound id it
// plays (empty while idle) and the object's source, lifetime and returner.
#include <string>

#include "core/lifetime/AutoDestroy.h"
#include "engine/audio/AudioSource.h"
#include "engine/object/Ref.h"

namespace game {

class AudioPoolReturner;

class AudioClipPoolItem {
public:
    std::string id;
    engine::Ref<engine::AudioSource> audioSource;
    engine::Ref<AutoDestroy> autoDestroy;
    engine::Ref<AudioPoolReturner> audioPoolReturner;
};

} // namespace game
