#include "engine/audio/AudioClip.h"

#include <cmath>
#include <functional>
#include <unordered_map>

#include "engine/util/Debug.h"
#include "engine/util/Format.h"
#include "engine/util/TextHash.h"

namespace engine {
namespace {

// Searched by name for every sound played: hashed, a look-up compares one stored name instead
// of one at each step down a tree. Nothing walks it, so its order is nobody's.
using ClipRegistry = std::unordered_map<std::string, std::shared_ptr<AudioClip>, TextHash, std::equal_to<>>;

ClipRegistry& Registry() {
    static ClipRegistry clips;
    return clips;
}

float ValidLength(std::string_view name, float length) {
    if (std::isfinite(length) && length >= 0.0f) return length;
    Debug::LogError("AudioClip \"" + std::string(name) + "\": length " + Format("{0}", length) + " taken as 0");
    return 0.0f;
}

} // namespace

AudioClip::AudioClip(std::string_view name, float lengthSeconds)
    : name_(name), length_(ValidLength(name, lengthSeconds)) {}

std::shared_ptr<AudioClip> AudioClip::Create(std::string_view name, float lengthSeconds) {
    return std::make_shared<AudioClip>(name, lengthSeconds);
}

void AudioClip::Register(std::shared_ptr<AudioClip> clip) {
    if (!clip) return;
    std::string key = clip->name();
    Registry()[key] = std::move(clip);
}

std::shared_ptr<AudioClip> AudioClip::Find(std::string_view name) {
    auto it = Registry().find(name);
    return it == Registry().end() ? nullptr : it->second;
}

void AudioClip::ClearRegistry() { Registry().clear(); }

} // namespace engine
