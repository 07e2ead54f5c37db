/*
 * Tracks clip playback by time stamps: Play starts a clip's playhead at the current time, and
 * later queries pass the clock in again to learn where it stands. Each clip is an AnimationState
 * in states_, found by name, and starting one stops the rest. OnEnable can start the default clip
 * and OnDisable stops everything, so playback does not carry over a deactivation. ClipsOf and
 * SetClips turn the clip list into document form and back.
 */
#include "engine/anim/Animation.h"

#include <algorithm>

#include "engine/loop/Time.h"
#include "engine/object/GameObject.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/util/Debug.h"

namespace engine {
namespace {
double Now() { return Time::timeAsDouble(); }
}

void AnimationState::SetSpeed(float speed) { playhead_.SetRate(Now(), speed); }

float AnimationState::time() const {
    return static_cast<float>(playhead_.PositionWithin(Now(), length_, Repeats()));
}

bool AnimationState::isPlaying() const {
    // There is no length test here: a clamped clip counts as playing past its end until it is
    // stopped or paused, so a 0.8 second clip still reports true after 5 seconds.
    if (wrapMode_ == WrapMode::ClampForever) return playhead_.running() && !playhead_.paused();
    return playhead_.PlayingWithin(Now(), length_, Repeats());
}

void Animation::AddClip(std::string_view name, float length, WrapMode wrapMode) {
    // A replaced clip keeps its place in the order, but its speed and playback start afresh.
    if (AnimationState* existing = GetState(name)) {
        *existing = AnimationState(name, length, wrapMode);
        return;
    }
    // Growing the vector can move the states, so a pointer from GetState must not be kept across
    // this.
    states_.emplace_back(name, length, wrapMode);
    if (defaultClip_.empty()) defaultClip_ = std::string(name);
}

void Animation::RemoveClip(std::string_view name) {
    states_.erase(std::remove_if(states_.begin(), states_.end(), [&](const AnimationState& s) { return s.name() == name; }),
                  states_.end());
}

std::vector<std::string> Animation::clipNames() const {
    std::vector<std::string> out;
    for (const AnimationState& s : states_) out.push_back(s.name());
    return out;
}

AnimationState* Animation::GetState(std::string_view name) {
    for (AnimationState& s : states_) {
        if (s.name() == name) return &s;
    }
    return nullptr;
}

const AnimationState* Animation::GetState(std::string_view name) const {
    return const_cast<Animation*>(this)->GetState(name);
}

bool Animation::Play(std::string_view name) {
    AnimationState* state = GetState(name);
    if (state == nullptr) {
        Debug::LogWarning("Animation on \"" + gameObject()->name() + "\": no clip \"" + std::string(name) + "\"");
        return false;
    }
    // Tested after the look-up, so a wrong name is logged even on an inactive object. Returning
    // here leaves the other clips as they were.
    if (!isActiveAndEnabled()) return false;
    for (AnimationState& s : states_) {
        if (&s != state) s.playhead_.Stop();
    }
    state->playhead_.Start(Now());
    return true;
}

void Animation::Stop() {
    for (AnimationState& s : states_) s.playhead_.Stop();
}

void Animation::Stop(std::string_view name) {
    if (AnimationState* s = GetState(name)) s->playhead_.Stop();
}

bool Animation::isPlaying() const {
    if (!isActiveAndEnabled()) return false;
    return std::any_of(states_.begin(), states_.end(), [](const AnimationState& s) { return s.isPlaying(); });
}

bool Animation::IsPlaying(std::string_view name) const {
    const AnimationState* s = GetState(name);
    return s != nullptr && isActiveAndEnabled() && s->isPlaying();
}

void Animation::OnEnable() {
    if (playAutomatically_ && !defaultClip_.empty()) Play(defaultClip_);
}

void Animation::OnDisable() { Stop(); }

STONECLAW_ENUM(WrapMode, Once, Loop, PingPong, ClampForever);

namespace {
/// A clip as documents write it: {"name": "Run", "length": 0.8, "wrapMode": "Loop"}.
struct ClipSpec {
    std::string name;
    float length = 0.0f;
    WrapMode wrapMode = WrapMode::Once;
};
STONECLAW_RECORD(ClipSpec, FIELD(name), FIELD(length), FIELD(wrapMode));

std::vector<ClipSpec> ClipsOf(const Animation& a) {
    std::vector<ClipSpec> clips;
    for (const std::string& name : a.clipNames()) {
        // Never null, as the names come from the same states.
        const AnimationState* s = a.GetState(name);
        clips.push_back({name, s->length(), s->wrapMode()});
    }
    return clips;
}

void SetClips(Animation& a, const std::vector<ClipSpec>& clips) {
    // clipNames returns a copy, so erasing from states_ does not disturb the loop.
    for (const std::string& name : a.clipNames()) a.RemoveClip(name);
    // A name listed twice ends as one clip, in the first one's place with the last one's length
    // and mode.
    for (const ClipSpec& c : clips) a.AddClip(c.name, c.length, c.wrapMode);
}
} // namespace

// Clips before the default clip, which names one of them.
STONECLAW_COMPONENT(Animation, ::engine::Property<Self>("clips", ClipsOf, SetClips),
                    ::engine::Property<Self>(
                        "clip", [](const Animation& a) { return a.clip(); },
                        [](Animation& a, const std::string& name) { a.SetClip(name); }),
                    PROPERTY(playAutomatically, SetPlayAutomatically));

} // namespace engine
