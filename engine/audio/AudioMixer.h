#pragma once
// A mixer: named groups that sources send to, and exposed float parameters
// (volumes in dB, typically) that game code sets by name. Held through
// std::shared_ptr; groups point back at their mixer without owning it.
//
//   auto mixer = AudioMixer::Create("Main");
//   mixer->ExposeParameter("SFX_Volume", 0.0f);
//   auto sfx = mixer->AddGroup("SFX");
//   mixer->SetFloat("SFX_Volume", -6.02f);
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AudioMixer;

class AudioMixerGroup {
public:
    AudioMixerGroup(std::string_view name, std::string_view path, std::weak_ptr<AudioMixer> mixer)
        : name_(name), path_(path), mixer_(std::move(mixer)) {}

    const std::string& name() const { return name_; }
    /// "Master/SFX" for a group SFX under Master.
    const std::string& path() const { return path_; }
    /// Its mixer; null once the mixer is gone.
    std::shared_ptr<AudioMixer> audioMixer() const { return mixer_.lock(); }

private:
    std::string name_;
    std::string path_;
    std::weak_ptr<AudioMixer> mixer_;
};

class AudioMixer : public std::enable_shared_from_this<AudioMixer> {
public:
    /// A mixer with its "Master" group.
    static std::shared_ptr<AudioMixer> Create(std::string_view name);

    const std::string& name() const { return name_; }

    /// The root group.
    std::shared_ptr<AudioMixerGroup> master() const { return groups_.front(); }
    /// Adds a group under `parent` (the master when null).
    std::shared_ptr<AudioMixerGroup> AddGroup(std::string_view name,
                                              const std::shared_ptr<AudioMixerGroup>& parent = nullptr);
    /// Groups whose path contains `subPath` ("" gives all), in creation order.
    std::vector<std::shared_ptr<AudioMixerGroup>> FindMatchingGroups(std::string_view subPath) const;

    /// Exposes a parameter at its default value. Exposing again changes the default (and the
    /// value, while it still stood at the old default).
    void ExposeParameter(std::string_view name, float defaultValue = 0.0f);
    bool IsExposed(std::string_view name) const { return Find(name) != nullptr; }
    /// Sets an exposed parameter; false (logged) when the name is not exposed.
    bool SetFloat(std::string_view name, float value);
    /// Reads an exposed parameter; false when the name is not exposed.
    bool GetFloat(std::string_view name, float& value) const;
    /// Back to the default; false when the name is not exposed.
    bool ClearFloat(std::string_view name);

    /// dB for a linear volume: 20 log10(v), and -80 for volumes below the smallest positive float.
    static float LinearToDecibels(float volume);

    explicit AudioMixer(std::string_view name) : name_(name) {}

private:
    struct Parameter {
        std::string name;
        float defaultValue = 0.0f;
        float value = 0.0f;
    };
    const Parameter* Find(std::string_view name) const;
    Parameter* Find(std::string_view name) {
        return const_cast<Parameter*>(static_cast<const AudioMixer*>(this)->Find(name));
    }

    std::string name_;
    std::vector<std::shared_ptr<AudioMixerGroup>> groups_;
    std::vector<Parameter> parameters_;
};

} // namespace engine
