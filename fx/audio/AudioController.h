#pragma once
// Plays every sound effect by id. An id names an entry of the audio
// configuration holding one or more clip variants, played in turn from a
// random start. Sounds play on short-lived audio objects from a pool that
// grows on demand; an object switches itself off some time after its clip
// ends, which puts it back into the pool. The sound-effect and music volumes
// live in the save store and reach the mixer through InitAudioVolumes.
//
//   AudioController::TryPlay2D("pop", true);   // nothing when the scene has no controller
#include <deque>
#include <memory>
#include <string_view>

#include "core/MonoBehaviourSingleton.h"
#include "core/config/ConfigAssets.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "fx/audio/AudioClipPoolItem.h"

namespace game {

class AudioController : public MonoBehaviourSingleton<AudioController> {
public:
    using Item = std::shared_ptr<AudioClipPoolItem>;

    /// Save keys of the two volumes.
    static constexpr const char* DB_VOLUME_SLIDER = "volume";
    static constexpr const char* DB_MUSIC_SLIDER = "music";
    /// Exposed mixer parameters (dB) of the two volumes.
    static constexpr const char* AUDIO_MIXER_SFX_VOLUME = "SFX_Volume";
    static constexpr const char* AUDIO_MIXER_BACKGROUND_VOLUME = "Background_Volume";

    /// The template of one audio object: an audio source, an AutoDestroy that switches the
    /// object off (not destroys it) and an AudioPoolReturner. Kept inactive in the scene.
    engine::Ref<engine::GameObject> audioSourcePrefab;
    std::shared_ptr<engine::AudioMixer> AudioMixer;
    std::shared_ptr<engine::AudioMixerGroup> SfxAudioMixerGroup;
    std::shared_ptr<engine::AudioMixerGroup> BackgrundAudioMixerGroup;

    /// Idle items, oldest first; no size limit, never shrinks.
    std::deque<Item> pooledItems;
    /// The audio configuration, looked up once.
    std::shared_ptr<AudioConfig> config;

    /// Plays sound `id` without position and at high priority; with rangePitch the pitch
    /// varies by up to 0.1 either way. None (nothing plays) for an empty or unknown id.
    Item Play2DAudioClip(std::string_view id, bool rangePitch);
    /// Play2DAudioClip on the scene's controller: the one way game code plays a 2D sound.
    /// None when the loaded scenes have no controller (or for an empty or unknown id).
    static Item TryPlay2D(std::string_view id, bool rangePitch);
    /// Plays sound `id`, fully spatial, at a world position; none for an empty or unknown id.
    Item Play3DAudioClip(std::string_view id, const engine::Vector3& worldPosition, bool rangePitch, bool highPrio);
    /// Plays a given clip: the common core of every play.
    Item Play3DAudioClip(const std::shared_ptr<engine::AudioClip>& audioClip, const engine::Vector3& worldPosition,
                         bool rangePitch, bool highPrio);
    /// Plays sound `id` at the object's position and keeps the sound on the object.
    Item Attach3DAudipClip(std::string_view id, engine::GameObject* target, bool rangePitch, bool highPrio);
    /// Clears the item's id and appends it to the idle queue.
    void ReturnToPool(const Item& audioClipPoolItem);

    /// Stores "volume" and "music" (saved), then applies them to the mixer.
    void SetAudioVolume(float v, float m);
    /// Applies the stored volumes to the mixer: 20 log10(volume) dB, -80 for silence.
    void InitAudioVolumes();
    /// (x: "volume", y: "music"), each 1 when not stored.
    engine::Vector2 GetAudioVolumes() const;

protected:
    void AwakeSingleton() override;

private:
    Item TakeItem();
};

} // namespace game
