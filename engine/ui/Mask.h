#pragma once
// Clipping for hit tests: under an enabled Mask or RectMask2D, only the part of
// a descendant inside the mask's rectangle can be hit (a scroll list's rows
// scrolled out of its viewport take no taps).
#include "engine/object/ComponentT.h"

namespace engine {

/// Clips its children to the rectangle of its own graphic.
class Mask final : public ComponentT<Mask> {
public:
    Mask() = default;
    Mask(const Mask&) = default;
    /// Whether the mask's own graphic is drawn (it clips either way).
    bool showMaskGraphic = true;
};

/// Clips its children to its rectangle, without needing a graphic.
class RectMask2D final : public ComponentT<RectMask2D> {
public:
    RectMask2D() = default;
    RectMask2D(const RectMask2D&) = default;
};

} // namespace engine
