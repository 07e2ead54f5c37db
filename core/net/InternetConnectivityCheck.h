#pragma once
// Whether the device can reach the internet, found out by a periodic request.
// This holds the state and the queries other managers ask before going
// online; the periodic check itself runs on the scene attachment host.
#include "engine/object/ComponentT.h"
#include "engine/object/Ref.h"

namespace game {

class InternetConnectivityCheck : public engine::ComponentT<InternetConnectivityCheck> {
public:
    /// The component created last, or none.
    static engine::Ref<InternetConnectivityCheck>& Instance();

    /// Seconds between checks.
    int CheckPeriod = 60;
    /// Seconds left until the next check; 0 at creation, so the first check starts at once.
    float currentTimer = 0;
    /// Result of the last finished check; false until a check succeeds.
    bool internetAvailable = false;
    /// A check is in flight.
    bool waitingResponse = false;
    /// The offline message has been shown in this run.
    static inline bool firstTimePopup = false;

    /// The last result; when offline also makes the next check start on the next frame.
    bool IsAvailable();
    bool IsWaitingResponse() const { return waitingResponse; }

    /// Whether the current instance reports a connection; false when there is none.
    static bool IsAvailableNow();

protected:
    void Awake() override;
};

} // namespace game
