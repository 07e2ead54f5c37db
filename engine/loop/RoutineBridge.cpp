/*
 * Forwards each free function to the one shared RoutineScheduler instance, so routines started on
 * a separately constructed scheduler are neither stepped nor stopped through these calls.
 */
#include "engine/loop/RoutineBridge.h"

#include "engine/loop/Routine.h"

namespace engine::detail {

void RoutinesStepFixed() { RoutineScheduler::Instance().StepFixed(); }
void RoutinesStepFrame(double scaledDelta, double unscaledDelta) {
    RoutineScheduler::Instance().StepFrame(scaledDelta, unscaledDelta);
}
void RoutinesStepEndOfFrame() { RoutineScheduler::Instance().StepEndOfFrame(); }
void RoutinesStopAll(const void* owner) { RoutineScheduler::Instance().StopAll(owner); }
void RoutinesClear() { RoutineScheduler::Instance().Clear(); }

} // namespace engine::detail
