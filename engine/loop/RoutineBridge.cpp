#include "engine/loop/RoutineBridge.h"

// The routine scheduler is not on this branch yet; these become its calls.
namespace engine::detail {

void RoutinesStepFixed() {}
void RoutinesStepFrame(double, double) {}
void RoutinesStepEndOfFrame() {}
void RoutinesStopAll(const void*) {}
void RoutinesClear() {}

} // namespace engine::detail
