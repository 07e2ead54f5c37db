#pragma once
// CanvasScaler: computes the scale factor of the root canvas on its object
// from the screen size, so a layout authored for a reference resolution fits
// any screen.
//
//   ScaleWithScreenSize + MatchWidthOrHeight:
//     factor = 2 ^ lerp(log2(screen.x / ref.x), log2(screen.y / ref.y), match)
//   Expand: the smaller of the two ratios (the whole reference area stays visible);
//   Shrink: the larger one (the reference area fills the screen).
//   ConstantPixelSize: the factor set here.
#include "engine/math/Vector2.h"
#include "engine/object/ComponentT.h"

namespace engine {

class CanvasScaler final : public ComponentT<CanvasScaler> {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
    enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

    CanvasScaler() = default;
    CanvasScaler(const CanvasScaler&) = default;

    ScaleMode uiScaleMode() const { return mode_; }
    void SetUiScaleMode(ScaleMode mode);
    /// The factor in ConstantPixelSize mode (default 1); not positive or not finite: refused.
    float scaleFactor() const { return constantFactor_; }
    void SetScaleFactor(float factor);
    /// The resolution the layout was made for (default 800 x 600); components below 1 are refused.
    Vector2 referenceResolution() const { return reference_; }
    void SetReferenceResolution(Vector2 resolution);
    ScreenMatchMode screenMatchMode() const { return matchMode_; }
    void SetScreenMatchMode(ScreenMatchMode mode);
    /// 0 matches the width, 1 the height, between: a blend (clamped to [0, 1]).
    float matchWidthOrHeight() const { return match_; }
    void SetMatchWidthOrHeight(float match);

    /// The factor for a screen of this size.
    float ScaleFactorFor(Vector2 screenSize) const;

protected:
    void OnEnable() override { Apply(); }
    void OnDisable() override { Apply(); }

private:
    void Apply();

    ScaleMode mode_ = ScaleMode::ConstantPixelSize;
    float constantFactor_ = 1.0f;
    Vector2 reference_{800.0f, 600.0f};
    ScreenMatchMode matchMode_ = ScreenMatchMode::MatchWidthOrHeight;
    float match_ = 0.0f;
    // The last width-or-height blend and what it was worked out from, compared bit for bit:
    // the canvas asks for it every frame and before every hit test, and the same screen,
    // reference and weight give the same factor without the logarithms.
    struct Blend {
        Vector2 screen;
        Vector2 reference;
        float match = 0.0f;
        float factor = 0.0f;
        bool known = false;
    };
    mutable Blend blend_;
};

} // namespace engine
