#include "engine/tween/Ease.h"

#include <cctype>

#include "engine/tween/EaseFormulas.h"

namespace engine {
namespace {

bool SameName(std::string_view candidate, std::string_view wanted) {
    size_t i = 0;
    for (char c : wanted) {
        if (c == '-' || c == '_' || c == ' ') continue;
        if (i >= candidate.size()) return false;
        if (std::tolower(static_cast<unsigned char>(c)) != std::tolower(static_cast<unsigned char>(candidate[i])))
            return false;
        ++i;
    }
    return i == candidate.size();
}

} // namespace

float EaseValue(Ease ease, float t) { return ease_formulas::Clamped(ease, t); }

std::string_view EaseName(Ease ease) {
    static constexpr std::string_view kNames[] = {
        "Linear",
        "InSine", "OutSine", "InOutSine",
        "InQuad", "OutQuad", "InOutQuad",
        "InCubic", "OutCubic", "InOutCubic",
        "InQuart", "OutQuart", "InOutQuart",
        "InQuint", "OutQuint", "InOutQuint",
        "InExpo", "OutExpo", "InOutExpo",
        "InCirc", "OutCirc", "InOutCirc",
        "InBack", "OutBack", "InOutBack",
        "InElastic", "OutElastic", "InOutElastic",
        "InBounce", "OutBounce", "InOutBounce",
    };
    auto index = static_cast<size_t>(ease);
    return index < std::size(kNames) ? kNames[index] : std::string_view("Linear");
}

bool ParseEase(std::string_view name, Ease& out) {
    for (Ease e : kAllEases) {
        if (SameName(EaseName(e), name)) {
            out = e;
            return true;
        }
    }
    return false;
}

} // namespace engine
