#pragma once
// GraphicRaycaster: makes the graphics of the canvas on its object hit-testable.
// A nested canvas needs its own for the elements under it to take taps.
#include "engine/object/ComponentT.h"

namespace engine {

class GraphicRaycaster final : public ComponentT<GraphicRaycaster> {
public:
    GraphicRaycaster() = default;
    GraphicRaycaster(const GraphicRaycaster&) = default;
};

} // namespace engine
