/*
 * Validates the scaling settings and turns a screen size into one canvas scale factor. A setter
 * that accepts its value stores it and calls Apply, which refreshes the Canvas on the same object.
 * ScaleFactorFor is a const query that reads those settings and keeps its last blend in blend_, so
 * repeated calls with unchanged inputs skip the logarithms.
 */
#include "engine/ui/CanvasScaler.h"

#include <cmath>

#include "engine/math/SameBits.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/util/Debug.h"

namespace engine {

void CanvasScaler::SetUiScaleMode(ScaleMode mode) {
    mode_ = mode;
    Apply();
}

void CanvasScaler::SetScaleFactor(float factor) {
    if (!std::isfinite(factor) || factor <= 0.0f) {
        Debug::LogError("CanvasScaler on '" + gameObject()->name() + "': scale factor must be positive and finite");
        return;
    }
    constantFactor_ = factor;
    Apply();
}

void CanvasScaler::SetReferenceResolution(Vector2 resolution) {
    // The negated comparisons also refuse not-a-number, which fails every comparison; infinity
    // passes them and needs the isfinite checks. Keeping both components at 1 or more means
    // ScaleFactorFor never divides by zero.
    if (!(resolution.x >= 1.0f) || !(resolution.y >= 1.0f) || !std::isfinite(resolution.x) ||
        !std::isfinite(resolution.y)) {
        Debug::LogError("CanvasScaler on '" + gameObject()->name() + "': reference resolution must be at least 1 x 1");
        return;
    }
    reference_ = resolution;
    Apply();
}

void CanvasScaler::SetScreenMatchMode(ScreenMatchMode mode) {
    matchMode_ = mode;
    Apply();
}

void CanvasScaler::SetMatchWidthOrHeight(float match) {
    // A value that is not finite leaves the old weight in place.
    match_ = std::isfinite(match) ? Mathf::Clamp01(match) : match_;
    Apply();
}

float CanvasScaler::ScaleFactorFor(Vector2 screen) const {
    if (mode_ == ScaleMode::ConstantPixelSize) return constantFactor_;
    float rx = screen.x / reference_.x;
    float ry = screen.y / reference_.y;
    // A screen with a zero or negative side has no usable ratio or logarithm, so the factor falls
    // back to 1.
    if (!(rx > 0.0f) || !(ry > 0.0f)) return 1.0f;
    switch (matchMode_) {
    case ScreenMatchMode::Expand: return Mathf::Min(rx, ry);
    case ScreenMatchMode::Shrink: return Mathf::Max(rx, ry);
    case ScreenMatchMode::MatchWidthOrHeight:
        break;
    }
    const Blend& kept = blend_;
    if (kept.known && SameBits(kept.screen, screen) && SameBits(kept.reference, reference_) &&
        SameBits(kept.match, match_))
        return kept.factor;
    // Blending logarithms makes opposite ratios cancel: with ratios 2 and 0.5 and match 0.5, the
    // logs 1 and -1 average to 0 and the factor is 1, where a plain average would give 1.25.
    float weighted = Mathf::LerpUnclamped(std::log2(rx), std::log2(ry), match_);
    const float factor = std::exp2(weighted);
    blend_ = {screen, reference_, match_, factor, true};
    return factor;
}

void CanvasScaler::Apply() {
    if (auto* canvas = gameObject() ? gameObject()->GetComponent<Canvas>() : nullptr) canvas->Refresh();
}

STONECLAW_ENUM(CanvasScaler::ScaleMode, ConstantPixelSize, ScaleWithScreenSize);

STONECLAW_ENUM(CanvasScaler::ScreenMatchMode, MatchWidthOrHeight, Expand, Shrink);

STONECLAW_COMPONENT(CanvasScaler, PROPERTY(uiScaleMode, SetUiScaleMode), PROPERTY(scaleFactor, SetScaleFactor),
                    PROPERTY(referenceResolution, SetReferenceResolution),
                    PROPERTY(screenMatchMode, SetScreenMatchMode), PROPERTY(matchWidthOrHeight, SetMatchWidthOrHeight));

} // namespace engine
