/*
 * Tracks playback by clock arithmetic: playhead_ follows the clip, oneShots_ holds a playhead and
 * a length for each overlapping sound, and the queries test these against the current unscaled
 * time. Starting either kind needs an active, enabled source. OnDisable stops both kinds, and
 * OnEnable may start the clip again, but not the one-shots.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/loop/Time.h"
#include "engine/math/Mathf.h"
#include "engine/object/Transform.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {
namespace {

// Sound runs on unscaled time: pausing the game's time scale does not stretch it.
double Now() { return detail::GetTime().unscaledTime; }

} // namespace

// playhead_, oneShots_ and playCount_ are left at their defaults, so a copy starts idle with a
// count of 0. The clip and the output group are shared with the original. A new setting must be
// added to this list by hand, or copies will lose it.
AudioSource::AudioSource(const AudioSource& other)
    : ComponentT(other), clip_(other.clip_), volume_(other.volume_), pitch_(other.pitch_), loop_(other.loop_),
      mute_(other.mute_), spatialBlend_(other.spatialBlend_), priority_(other.priority_),
      playOnAwake_(other.playOnAwake_), output_(other.output_) {}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    // Setting the same clip again does not interrupt it. A different clip stops only playhead_, so
    // one-shots play on.
    if (clip == clip_) return;
    clip_ = std::move(clip);
    playhead_.Stop();
}

void AudioSource::SetVolume(float volume) { volume_ = Mathf::Clamp01(volume); }

void AudioSource::SetPitch(float pitch) {
    pitch_ = Mathf::Clamp(pitch, -3.0f, 3.0f);
    // The playheads get the size of the pitch without its sign: pitch -2 runs at rate 2 and lasts
    // as long as pitch 2.
    double rate = std::fabs(static_cast<double>(pitch_));
    playhead_.SetRate(Now(), rate);
    for (OneShot& s : oneShots_) s.playhead.SetRate(Now(), rate);
}

void AudioSource::SetSpatialBlend(float blend) { spatialBlend_ = Mathf::Clamp01(blend); }

void AudioSource::SetPriority(int priority) { priority_ = Mathf::Clamp(priority, 0, 256); }

void AudioSource::Play() { PlayDelayed(0.0f); }

// A negative delay counts as 0. Calls turned away by the first check do not raise playCount_.
void AudioSource::PlayDelayed(float delay) {
    if (!clip_ || !isActiveAndEnabled()) return;
    ++playCount_;
    // Needed at each start because a copied source has the pitch of the original but a fresh
    // playhead that was never given that rate.
    playhead_.SetRate(Now(), std::fabs(static_cast<double>(pitch_)));
    // Started in the future: the position stays before 0 until the delay has passed.
    playhead_.Start(Now() + static_cast<double>(std::max(delay, 0.0f)));
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale) {
    (void)volumeScale;
    if (!clip || !isActiveAndEnabled()) return;
    ++playCount_;
    double now = Now();
    // Finished one-shots are removed here, when the next one starts, so the list does not grow
    // with every call. Paused ones are kept so that UnPause can resume them.
    oneShots_.erase(std::remove_if(oneShots_.begin(), oneShots_.end(),
                                   [&](const OneShot& s) { return !s.playhead.PlayingWithin(now, s.length, false) &&
                                                                  !s.playhead.paused(); }),
                    oneShots_.end());
    // Only the length is kept, so the one-shot can be timed without holding on to its clip.
    OneShot shot{Playhead(), static_cast<double>(clip->length())};
    shot.playhead.SetRate(now, std::fabs(static_cast<double>(pitch_)));
    shot.playhead.Start(now);
    oneShots_.push_back(shot);
}

void AudioSource::Stop() {
    playhead_.Stop();
    oneShots_.clear();
}

void AudioSource::Pause() {
    double now = Now();
    playhead_.Pause(now);
    for (OneShot& s : oneShots_) s.playhead.Pause(now);
}

void AudioSource::UnPause() {
    double now = Now();
    playhead_.Resume(now);
    for (OneShot& s : oneShots_) s.playhead.Resume(now);
}

// loop_ is read at each query, so SetLoop also affects a clip that is already playing.
bool AudioSource::ClipSounding() const { return playhead_.PlayingWithin(Now(), ClipLength(), loop_); }

bool AudioSource::isPlaying() const {
    if (!isActiveAndEnabled()) return false;
    if (ClipSounding()) return true;
    double now = Now();
    // One-shots are tested with looping off, whatever loop_ says, so each one ends after its own
    // length.
    return std::any_of(oneShots_.begin(), oneShots_.end(),
                       [now](const OneShot& s) { return s.playhead.PlayingWithin(now, s.length, false); });
}

float AudioSource::time() const {
    if (!playhead_.running()) return 0.0f;
    return static_cast<float>(playhead_.PositionWithin(Now(), ClipLength(), loop_));
}

void AudioSource::SetTime(float seconds) {
    double length = ClipLength();
    // For a 2 second clip, -1 becomes 0 and 5 becomes 2. Without a clip the length is 0, so the
    // position becomes 0 too.
    double t = std::clamp(static_cast<double>(seconds), 0.0, length);
    playhead_.SetPosition(Now(), t);
}

Vector3 AudioSource::position() const { return transform()->position(); }

void AudioSource::OnEnable() {
    // Runs at each enable, not just the first. If no clip is set by then nothing starts, and a
    // later SetClip does not start it either.
    if (playOnAwake_ && clip_) Play();
}

void AudioSource::OnDisable() { Stop(); }

/// A clip is written {"name": "roar", "length": 1.5}.
template <>
struct FieldCodec<std::shared_ptr<AudioClip>> {
    static void Read(std::shared_ptr<AudioClip>& out, const Json& value, ReadContext& ctx) {
        if (value.is_null()) return out.reset();
        std::string name;
        // The starting values are ones the check below refuses, so a missing field or a value that
        // is not an object ends in the same error. A length of 0 passes. On an error the old clip
        // stays in place, since out is assigned last.
        float length = -1.0f;
        if (value.is_object()) {
            for (auto it = value.begin(); it != value.end(); ++it) {
                auto scope = ctx.Member(it.key());
                if (it.key() == "name") ReadField(name, *it, ctx);
                else if (it.key() == "length") ReadField(length, *it, ctx);
                else ctx.Error("unknown field (expected \"name\" and \"length\")");
            }
        }
        if (name.empty() || length < 0.0f)
            return ctx.Error("expected {\"name\": \"clip\", \"length\": seconds}, got " + detail::JsonKind(value));
        out = AudioClip::Create(name, length);
    }
    static Json Write(const std::shared_ptr<AudioClip>& value) {
        // An empty pointer is written as null, which Read turns back into an empty pointer.
        if (!value) return nullptr;
        return Json{{"name", value->name()}, {"length", WriteField(value->length())}};
    }
};

STONECLAW_COMPONENT(AudioSource, PROPERTY(clip, SetClip), PROPERTY(volume, SetVolume), PROPERTY(pitch, SetPitch),
                    PROPERTY(loop, SetLoop), PROPERTY(mute, SetMute), PROPERTY(spatialBlend, SetSpatialBlend),
                    PROPERTY(priority, SetPriority), PROPERTY(playOnAwake, SetPlayOnAwake));

} // namespace engine
