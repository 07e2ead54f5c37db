#pragma once
// The one place where the frame loop and the objects reach the routine
// scheduler, so the rest of the engine does not depend on its details.
namespace engine::detail {

void RoutinesStepFixed();
void RoutinesStepFrame(double scaledDelta, double unscaledDelta);
void RoutinesStepEndOfFrame();
void RoutinesStopAll(const void* owner);
void RoutinesClear();

} // namespace engine::detail
