#include "world/combat/CombatRules.h"

#include <algorithm>
#include <cmath>

#include "core/scene/SceneCache.h"
#include "core/scene/WorldPause.h"
#include "world/camera/CameraHighlightController.h"
#include "world/characters/HPController.h"

namespace game::combat {

bool IsValidTarget(const HPController* attacker, const HPController* target) {
    if (target == nullptr || target == attacker || target->GetCurrentHP() <= 0) return false;
    if (attacker == nullptr || attacker->TeamTag.empty() || target->TeamTag.empty()) return true;
    return attacker->TeamTag != target->TeamTag;
}

bool IsWorldAnimating() { return CameraHighlightController::IsWorldAnimating(); }

bool IsAnyPanelOpen() { return SceneCache::Instance().IsAnyPanelOpen(); }

namespace {
// The registry of panels is found without a search (making it changes no answer).
KeptPauseAnswer g_keptPause;
bool AskPaused() { return IsWorldAnimating() || IsAnyPanelOpen(); }
} // namespace

bool IsPaused() {
    // Inside a pass that keeps the world's first answer the kept one may be older than the
    // state; only live answers are kept here.
    if (CameraHighlightController::IsKeepingWorldAnimating()) [[unlikely]]
        return AskPaused();
    return g_keptPause.Get<&AskPaused, &CameraHighlightController::AreWorldManagersCached>();
}

float AngleBetween(const engine::Vector3& a, const engine::Vector3& b) {
    const float la = a.magnitude();
    const float lb = b.magnitude();
    if (la <= 1e-5f || lb <= 1e-5f) return 0.0f;
    const float c = std::clamp(engine::Vector3::Dot(a, b) / (la * lb), -1.0f, 1.0f);
    return std::acos(c) * 57.29578f;
}

engine::Vector3 FlatDirection(const engine::Vector3& from, const engine::Vector3& to) {
    engine::Vector3 d = to - from;
    d.y = 0.0f;
    const float m = d.magnitude();
    return m > 1e-5f ? d / m : engine::Vector3::zero();
}

} // namespace game::combat
