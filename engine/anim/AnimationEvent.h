#pragma once
// An event a clip raises at a point of its timeline: a function name and one
// optional argument of each kind. Components receive it by implementing
// AnimationEventReceiver, or by registering a handler on the Animator.
#include <string>

namespace engine {

struct AnimationEvent {
    std::string functionName;
    std::string stringParameter;
    float floatParameter = 0.0f;
    int intParameter = 0;
};

/// Implemented by components that take animation events of the animator on their object.
class AnimationEventReceiver {
public:
    /// Returns true when it handled the event (the name is one of its functions).
    virtual bool OnAnimationEvent(const AnimationEvent& event) = 0;

protected:
    ~AnimationEventReceiver() = default;
};

} // namespace engine
