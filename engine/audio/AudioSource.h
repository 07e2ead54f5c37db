#pragma once
// AudioSource: plays a clip from its object's position. Nothing is mixed; a
// source knows whether it is playing from when it started, the clip's length,
// its pitch and unscaled time (sound is not slowed by the time scale). A
// looping source plays until stopped. Disabling the source or deactivating its
// object stops it; with playOnAwake it starts again when shown.
//
//   source->SetClip(AudioClip::Create("pop", 0.5f));
//   source->SetPitch(2.0f);
//   source->Play();               // isPlaying() for 0.25 s of unscaled time
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/loop/Playhead.h"
#include "engine/math/Vector3.h"
#include "engine/object/ComponentT.h"

namespace engine {

class AudioSource : public ComponentT<AudioSource> {
public:
    AudioSource() = default;
    /// A copy takes the settings, not the playback.
    AudioSource(const AudioSource& other);

    const std::shared_ptr<AudioClip>& clip() const { return clip_; }
    /// Changing the clip stops the playback.
    void SetClip(std::shared_ptr<AudioClip> clip);

    float volume() const { return volume_; }
    /// Kept in 0..1.
    void SetVolume(float volume);
    float pitch() const { return pitch_; }
    /// Kept in -3..3; the playback rate (a negative pitch plays backwards, taking as long).
    void SetPitch(float pitch);
    bool loop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }
    bool mute() const { return mute_; }
    void SetMute(bool mute) { mute_ = mute; }
    /// 0: flat (2D), 1: fully positioned (3D).
    float spatialBlend() const { return spatialBlend_; }
    void SetSpatialBlend(float blend);
    /// 0 is the highest, 256 the lowest (128 by default).
    int priority() const { return priority_; }
    void SetPriority(int priority);
    bool playOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool value) { playOnAwake_ = value; }
    const std::shared_ptr<AudioMixerGroup>& outputAudioMixerGroup() const { return output_; }
    void SetOutputAudioMixerGroup(std::shared_ptr<AudioMixerGroup> group) { output_ = std::move(group); }

    /// Plays the clip from the start (nothing without a clip or while inactive).
    void Play();
    /// Plays after `delay` seconds of unscaled time.
    void PlayDelayed(float delay);
    /// Plays another clip over whatever plays, without changing `clip`.
    void PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale = 1.0f);
    void Stop();
    void Pause();
    void UnPause();
    /// The clip or a one-shot is sounding now.
    bool isPlaying() const;
    /// Seconds into the clip (wrapped when looping).
    float time() const;
    /// Moves the playback position (kept inside the clip).
    void SetTime(float seconds);
    /// World position it plays from.
    Vector3 position() const;

    /// Play, PlayDelayed and PlayOneShot calls so far.
    int playCount() const { return playCount_; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct OneShot {
        Playhead playhead;
        double length;
    };
    double ClipLength() const { return clip_ ? static_cast<double>(clip_->length()) : 0.0; }
    bool ClipSounding() const;

    std::shared_ptr<AudioClip> clip_;
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    bool loop_ = false;
    bool mute_ = false;
    float spatialBlend_ = 0.0f;
    int priority_ = 128;
    bool playOnAwake_ = true;
    std::shared_ptr<AudioMixerGroup> output_;

    Playhead playhead_;
    std::vector<OneShot> oneShots_;
    int playCount_ = 0;
};

} // namespace engine
