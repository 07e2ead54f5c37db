#pragma once
// The sound content: the clip library (every clip the audio configuration
// names, as a name and a length; there is no sound data) and the mixers with
// their groups and exposed volume parameters. Both are configuration documents
// under content/config/.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioMixer.h"

namespace game {

struct AudioClipEntry {
    std::string name;
    float length = 0.0f;
};

/// Registers its clips with the engine when a scene lists it.
struct AudioClipLibrary {
    static constexpr const char* ASSET_ID = "AudioClips";
    std::string id;
    std::vector<AudioClipEntry> clips;

    /// Makes every clip findable by its name.
    void Initialize() const;
};

struct AudioMixerGroupEntry {
    std::string name;
    /// The parent group's name; empty: under the master group.
    std::string parent;
};

struct AudioMixerParameter {
    std::string name;
    float value = 0.0f;
};

struct AudioMixerSettings {
    std::string id;
    std::vector<AudioMixerGroupEntry> groups;
    std::vector<AudioMixerParameter> parameters;
};

class AudioMixers {
public:
    /// The mixer made from content/config/<id>.json, one per id for the whole run; null
    /// (logged) when the document cannot be read.
    static std::shared_ptr<engine::AudioMixer> Get(std::string_view id);
    /// The group "<mixer id>/<group name>" ("Main/Master" is the master group); null when none.
    static std::shared_ptr<engine::AudioMixerGroup> GetGroup(std::string_view path);
    /// A mixer made from settings (no caching).
    static std::shared_ptr<engine::AudioMixer> Build(const AudioMixerSettings& settings);
};

} // namespace game
