/*
 * Stores a mixer's groups and exposed parameters in two vectors and looks both up by linear scan.
 * Create puts the Master group first, and both master() and AddGroup without a parent rely on
 * finding it there. SetFloat, GetFloat and ClearFloat work only on names that ExposeParameter has
 * added.
 */
#include "engine/audio/AudioMixer.h"

#include <cmath>
#include <limits>

#include "engine/util/Debug.h"

namespace engine {

std::shared_ptr<AudioMixer> AudioMixer::Create(std::string_view name) {
    auto mixer = std::make_shared<AudioMixer>(name);
    // The group takes a weak pointer to the mixer, which needs the shared_ptr to exist, so this
    // step cannot move into the constructor.
    mixer->groups_.push_back(std::make_shared<AudioMixerGroup>("Master", "Master", mixer));
    return mixer;
}

std::shared_ptr<AudioMixerGroup> AudioMixer::AddGroup(std::string_view name,
                                                      const std::shared_ptr<AudioMixerGroup>& parent) {
    const std::string& parentPath = parent ? parent->path() : groups_.front()->path();
    auto group = std::make_shared<AudioMixerGroup>(name, parentPath + "/" + std::string(name), weak_from_this());
    groups_.push_back(group);
    return group;
}

std::vector<std::shared_ptr<AudioMixerGroup>> AudioMixer::FindMatchingGroups(std::string_view subPath) const {
    std::vector<std::shared_ptr<AudioMixerGroup>> out;
    for (const auto& g : groups_) {
        // A plain substring test, so "SFX" matches "Master/SFX" and also "Master/SFX/Steps".
        if (g->path().find(subPath) != std::string::npos) out.push_back(g);
    }
    return out;
}

const AudioMixer::Parameter* AudioMixer::Find(std::string_view name) const {
    for (const Parameter& p : parameters_) {
        if (p.name == name) return &p;
    }
    return nullptr;
}

void AudioMixer::ExposeParameter(std::string_view name, float defaultValue) {
    if (Parameter* p = Find(name)) {
        // With default 0, exposing again at -10 moves a value of 0 to -10 but leaves a value of -6
        // alone. The comparison must come before the default is overwritten.
        if (p->value == p->defaultValue) p->value = defaultValue;
        p->defaultValue = defaultValue;
        return;
    }
    parameters_.push_back(Parameter{std::string(name), defaultValue, defaultValue});
}

bool AudioMixer::SetFloat(std::string_view name, float value) {
    Parameter* p = Find(name);
    if (p == nullptr) {
        Debug::LogError("AudioMixer \"" + name_ + "\": no exposed parameter \"" + std::string(name) + "\"");
        return false;
    }
    p->value = value;
    return true;
}

bool AudioMixer::GetFloat(std::string_view name, float& value) const {
    const Parameter* p = Find(name);
    if (p == nullptr) return false;
    value = p->value;
    return true;
}

bool AudioMixer::ClearFloat(std::string_view name) {
    Parameter* p = Find(name);
    if (p == nullptr) return false;
    p->value = p->defaultValue;
    return true;
}

float AudioMixer::LinearToDecibels(float volume) {
    // The negated test also catches NaN, along with zero and negative volumes, so log10 never sees
    // them. A volume of 1 gives 0 dB and 0.5 gives about -6.02 dB.
    if (!(volume >= std::numeric_limits<float>::denorm_min())) return -80.0f;
    return 20.0f * std::log10(volume);
}

} // namespace engine
