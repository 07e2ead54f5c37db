/*
 * Turns audio configuration assets into engine objects. The clip library is registered with
 * ScriptableAssets during static initialisation, and its Initialize creates and registers a clip
 * for each entry. Mixers are built on demand instead: GetGroup splits a path and asks Get for the
 * mixer, which loads the settings and calls Build on first use, then keeps the result in a shared
 * map.
 */
#include "fx/audio/AudioAssets.h"

#include <map>

#include "core/ProcessLocal.h"
#include "core/ScriptableAssets.h"
#include "engine/audio/AudioClip.h"
#include "engine/scene/AssetType.h"
#include "engine/util/Debug.h"

namespace game {

STONECLAW_RECORD(AudioClipEntry, FIELD(name), FIELD(length));
STONECLAW_ASSET(AudioClipLibrary, FIELD(clips));
STONECLAW_RECORD(AudioMixerGroupEntry, FIELD(name), FIELD(parent));
STONECLAW_RECORD(AudioMixerParameter, FIELD(name), FIELD(value));
STONECLAW_ASSET(AudioMixerSettings, FIELD(groups), FIELD(parameters));

namespace {

// The variable exists only so that its initialiser runs Register. If loading fails, the error is
// logged and an empty library stands in.
[[maybe_unused]] const bool kLibrary = ScriptableAssets::Register(AudioClipLibrary::ASSET_ID, [] {
    std::string error;
    auto library = engine::Assets::Load<AudioClipLibrary>(AudioClipLibrary::ASSET_ID, &error);
    if (!library) engine::Debug::LogError(error);
    return ScriptableAsset::Of(library ? library : std::make_shared<const AudioClipLibrary>());
});

// The transparent std::less<> lets Get search by string_view without building a string.
std::map<std::string, std::shared_ptr<engine::AudioMixer>, std::less<>>& Mixers() {
    static ProcessLocal<std::map<std::string, std::shared_ptr<engine::AudioMixer>, std::less<>>> mixers{
        "AudioMixers"};
    return *mixers;
}

} // namespace

void AudioClipLibrary::Initialize() const {
    for (const AudioClipEntry& clip : clips) engine::AudioClip::Register(engine::AudioClip::Create(clip.name, clip.length));
}

// Groups are added in listed order and a parent is sought among those already added, so a parent
// must be listed before its children.
std::shared_ptr<engine::AudioMixer> AudioMixers::Build(const AudioMixerSettings& settings) {
    auto mixer = engine::AudioMixer::Create(settings.id);
    for (const AudioMixerGroupEntry& group : settings.groups) {
        std::shared_ptr<engine::AudioMixerGroup> parent;
        for (const auto& g : mixer->FindMatchingGroups(""))
            if (!group.parent.empty() && g->name() == group.parent) parent = g;
        // An unknown parent is only reported; the group is still added, with a null parent.
        if (!group.parent.empty() && !parent)
            engine::Debug::LogError("config/" + settings.id + ".json: group \"" + group.name +
                                    "\" names the unknown parent \"" + group.parent + "\"");
        mixer->AddGroup(group.name, parent);
    }
    for (const AudioMixerParameter& p : settings.parameters) mixer->ExposeParameter(p.name, p.value);
    return mixer;
}

// Only successful builds are cached. A failed load logs, returns null and is tried again on the
// next call.
std::shared_ptr<engine::AudioMixer> AudioMixers::Get(std::string_view id) {
    auto& mixers = Mixers();
    if (auto it = mixers.find(id); it != mixers.end()) return it->second;
    std::string error;
    auto settings = engine::Assets::Load<AudioMixerSettings>(id, &error);
    if (!settings) {
        engine::Debug::LogError(error);
        return nullptr;
    }
    return mixers.emplace(std::string(id), Build(*settings)).first->second;
}

// Splits at the first slash: "Main/Music/Loud" means mixer "Main" and group "Music/Loud". A path
// without a slash or an unknown group gives null with nothing logged here, so callers must check
// the result.
std::shared_ptr<engine::AudioMixerGroup> AudioMixers::GetGroup(std::string_view path) {
    const size_t slash = path.find('/');
    if (slash == std::string_view::npos) return nullptr;
    auto mixer = Get(path.substr(0, slash));
    if (!mixer) return nullptr;
    const std::string_view name = path.substr(slash + 1);
    for (const auto& g : mixer->FindMatchingGroups(""))
        if (g->name() == name) return g;
    return nullptr;
}

} // namespace game
