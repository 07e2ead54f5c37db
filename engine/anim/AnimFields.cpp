// The authored fields of Animator and Animation, for scene and template documents.
#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {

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
        const AnimationState* s = a.GetState(name);
        clips.push_back({name, s->length(), s->wrapMode()});
    }
    return clips;
}

void SetClips(Animation& a, const std::vector<ClipSpec>& clips) {
    for (const std::string& name : a.clipNames()) a.RemoveClip(name);
    for (const ClipSpec& c : clips) a.AddClip(c.name, c.length, c.wrapMode);
}
} // namespace

STONECLAW_COMPONENT(Animator, PROPERTY(speed, SetSpeed),
                    PROPERTY(keepAnimatorStateOnDisable, SetKeepAnimatorStateOnDisable));
// Clips before the default clip, which names one of them.
STONECLAW_COMPONENT(Animation, ::engine::Property<Self>("clips", ClipsOf, SetClips),
                    ::engine::Property<Self>(
                        "clip", [](const Animation& a) { return a.clip(); },
                        [](Animation& a, const std::string& name) { a.SetClip(name); }),
                    PROPERTY(playAutomatically, SetPlayAutomatically));

} // namespace engine
