#pragma once
// Short-lived free widgets placed once at a world point and destroyed after a
// set time of unscaled time: floating texts ("+120", level messages), damage
// numbers, experience and power gains. The manager never moves or pools them.
#include <string>

#include "engine/object/Ref.h"
#include "engine/ui/Text.h"
#include "ui/widgets/ContextUI.h"

namespace game {

class FloatingContextUI : public engine::ComponentT<FloatingContextUI, ContextUI> {
public:
    /// Seconds before the widget destroys itself; 0 or less: never.
    float DestroyAfter = 0.0f;

    /// The base set-up, then a lifetime of DestroyAfter seconds (particle checks off).
    void Setup(engine::GameObject* attachedObject, engine::GameObject* pivotObject, const ContextUIMap& entry) override;
    /// Always true: a free widget never destroys itself for lack of an object.
    bool IsAttached() const override { return true; }
};

class FloatingTextContextUI : public engine::ComponentT<FloatingTextContextUI, FloatingContextUI> {
public:
    /// The widget's label.
    engine::Ref<engine::Text> text;

    /// Sets the label's text (right after the widget is made).
    void SetText(const std::string& value);
};

/// A damage number: pops in, spins from a random angle to its opposite, drifts
/// sideways and sinks, then shrinks away.
class DamageFloatingTextContextUI : public engine::ComponentT<DamageFloatingTextContextUI, FloatingTextContextUI> {
public:
    /// Base duration of the animation, in seconds.
    float AnimationTime = 0.3f;

protected:
    void Start() override;
};

} // namespace game
