#pragma once
// Easing curves: each maps linear progress t in [0, 1] to eased progress, with
// f(0) = 0 and f(1) = 1. The formulas are the standard closed forms (back
// overshoot 1.70158, elastic period 0.3 with a 1.5 in-out stretch, bounce in
// four parabolic hops).
#include <cstdint>
#include <string_view>

namespace engine {

enum class Ease : std::uint8_t {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};

/// The curve a tween uses when the caller names none: ease-out quadratic, a gentle
/// deceleration that suits most moves and fades. Sequences default to Linear.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

/// Every curve, in declaration order (for tables and lookups by name).
inline constexpr Ease kAllEases[] = {
    Ease::Linear,
    Ease::InSine, Ease::OutSine, Ease::InOutSine,
    Ease::InQuad, Ease::OutQuad, Ease::InOutQuad,
    Ease::InCubic, Ease::OutCubic, Ease::InOutCubic,
    Ease::InQuart, Ease::OutQuart, Ease::InOutQuart,
    Ease::InQuint, Ease::OutQuint, Ease::InOutQuint,
    Ease::InExpo, Ease::OutExpo, Ease::InOutExpo,
    Ease::InCirc, Ease::OutCirc, Ease::InOutCirc,
    Ease::InBack, Ease::OutBack, Ease::InOutBack,
    Ease::InElastic, Ease::OutElastic, Ease::InOutElastic,
    Ease::InBounce, Ease::OutBounce, Ease::InOutBounce,
};

/// Eased progress for linear progress t; t outside [0, 1] is clamped.
float EaseValue(Ease ease, float t);

/// The curve's name as written in code ("OutBack").
std::string_view EaseName(Ease ease);

/// Looks a curve up by its name, case-insensitively, with or without an "ease-"
/// style separator ("OutBack", "outback", "out-back"). False when unknown.
bool ParseEase(std::string_view name, Ease& out);

} // namespace engine
