#pragma once
// When the game was first started on this device.
#include <cstdint>

#include "engine/util/DateTime.h"

namespace game {

class SessionDataController {
public:
    /// Save key: local date-time of the first start, as ticks of 100 ns since 0001-01-01.
    static constexpr const char* FIRST_SESSION_START_KEY = "first_session_start_time";

    /// Once per process, before the first scene loads (start-up calls it;
    /// later calls do nothing): on the first start on the device, stores the
    /// local time with the save flag.
    static void OnBeforeSceneLoadRuntimeMethod();
    /// The date-time of the stored ticks (0001-01-01 when absent).
    static engine::DateTime FirstGameStartTime();

    /// Lets OnBeforeSceneLoadRuntimeMethod run again, as in a new process. Tests only.
    static void ResetForTests();
};

} // namespace game
