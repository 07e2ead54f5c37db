#pragma once
// Whether the device can reach the internet, found out by a periodic request
// (platform::Services::Connectivity: the web site a setting names, or the
// setting's answer when none is named). Remote values, the returning-player
// advert and the store screens ask it before they go online. The first failed
// check of a run tells the player once that the game also works offline.
#include "core/ProcessLocal.h"
#include "engine/loop/Routine.h"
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
    static inline ProcessLocal<bool> firstTimePopup{"InternetConnectivityCheck::firstTimePopup"};

    static constexpr const char* OfflineTitle = "Oops!";
    static constexpr const char* OfflineText = "No internet connection but don't worry, you can enjoy playing offline!";

    /// The last result; when offline also makes the next check start on the next frame.
    bool IsAvailable();
    bool IsWaitingResponse() const { return waitingResponse; }

    /// Whether the current instance reports a connection; false when there is none.
    static bool IsAvailableNow();

    /// Starts a check on the scene attachment host (so it survives a scene change) and
    /// waits CheckPeriod seconds for the next one; nothing while a check is in flight.
    void StartPing();
    /// Registered with the scene attachment: a resume starts a check.
    void OnPause(bool pause);

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    static engine::Routine CheckRoutine(engine::Ref<InternetConnectivityCheck> check);
};

} // namespace game
