#pragma once
// Animation: plays named clips of known length, one at a time. Whether a clip
// is playing is worked out from when it started, its length, its speed and
// game (scaled) time; a looping clip plays until stopped.
//
//   anim->AddClip("Run", 0.8f, WrapMode::Loop);
//   anim->Play("Run");              // false when there is no such clip
//   anim->IsPlaying("Run");
#include <string>
#include <string_view>
#include <vector>

#include "engine/loop/Playhead.h"
#include "engine/object/ComponentT.h"

namespace engine {

enum class WrapMode { Once, Loop, PingPong, ClampForever };

/// One clip of an Animation and where its playback stands.
class AnimationState {
public:
    AnimationState(std::string_view name, float length, WrapMode wrapMode)
        : name_(name), length_(length < 0.0f ? 0.0f : length), wrapMode_(wrapMode) {}

    const std::string& name() const { return name_; }
    /// Seconds at speed 1.
    float length() const { return length_; }
    WrapMode wrapMode() const { return wrapMode_; }
    void SetWrapMode(WrapMode mode) { wrapMode_ = mode; }
    float speed() const { return static_cast<float>(playhead_.rate()); }
    void SetSpeed(float speed);
    /// Seconds into the clip (wrapped when it repeats).
    float time() const;
    float normalizedTime() const { return length_ > 0.0f ? time() / length_ : 0.0f; }
    bool isPlaying() const;

private:
    friend class Animation;
    bool Repeats() const { return wrapMode_ != WrapMode::Once; }
    std::string name_;
    float length_;
    WrapMode wrapMode_;
    Playhead playhead_;
};

class Animation : public ComponentT<Animation> {
public:
    /// Adds a clip; a name already present is replaced.
    void AddClip(std::string_view name, float length, WrapMode wrapMode = WrapMode::Once);
    void RemoveClip(std::string_view name);
    int GetClipCount() const { return static_cast<int>(states_.size()); }
    /// Clip names in the order they were added.
    std::vector<std::string> clipNames() const;
    /// The clip's state; null when there is none.
    AnimationState* GetState(std::string_view name);
    const AnimationState* GetState(std::string_view name) const;

    /// The default clip (the first added unless set).
    const std::string& clip() const { return defaultClip_; }
    void SetClip(std::string_view name) { defaultClip_ = std::string(name); }
    /// Play the default clip when the object is shown.
    bool playAutomatically() const { return playAutomatically_; }
    void SetPlayAutomatically(bool value) { playAutomatically_ = value; }

    /// Plays the default clip.
    bool Play() { return Play(defaultClip_); }
    /// Plays a clip from its start, stopping the others. False (logged) without such a clip.
    bool Play(std::string_view name);
    bool CrossFade(std::string_view name, float fadeLength = 0.3f) {
        (void)fadeLength;
        return Play(name);
    }
    void Stop();
    void Stop(std::string_view name);
    bool isPlaying() const;
    bool IsPlaying(std::string_view name) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<AnimationState> states_;
    std::string defaultClip_;
    bool playAutomatically_ = true;
};

} // namespace engine
