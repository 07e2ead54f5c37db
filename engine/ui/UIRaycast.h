#pragma once
// The hit test behind EventSystem::RaycastAll: every UI element under a screen
// point, top-most first.
//
// An element is hit when its Graphic is enabled on an active object, has
// raycastTarget set, sits in a canvas with an enabled GraphicRaycaster, its
// canvas groups let raycasts through (blocksRaycasts), every Mask or
// RectMask2D above it contains the point, and its rectangle contains the point
// (minimum edges included, maximum edges excluded). Points off the screen hit
// nothing. Order: canvases as they draw (see Canvas.h), and inside a canvas
// later-drawn elements (children after parents, later siblings) first.
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/ui/EventData.h"

namespace engine::detail {

/// Clears `out` and fills it with the hits at `screenPoint`.
void RaycastUI(Vector2 screenPoint, std::vector<RaycastResult>& out);
/// Whether anything is hit at `screenPoint` (RaycastUI not empty), stopping at the first hit.
bool RaycastHitsAnyUI(Vector2 screenPoint);

} // namespace engine::detail
