#pragma once
// The camp scene root: repeats the service start-up of the boot scene, saves
// as the camp starts, uncovers the loading screen, counts advert-free play time
// and playtime each frame, and handles pause, resume and quit (save, retention
// notifications, and an interstitial for a player returning after a while).
#include <memory>

#include "engine/object/ComponentT.h"
#include "engine/util/DateTime.h"

namespace game {

class AnalyticsManager;
class NotificationsManager;

class Main : public engine::ComponentT<Main> {
public:
    /// The absence, in seconds, from which a resume counts as a returning session.
    static constexpr double sessionTimeoutSeconds = 60.0;
    /// Placement of the returning player's interstitial.
    static constexpr const char* ReturningPlacement = "returning_session";

    std::shared_ptr<AnalyticsManager> analyticsManager;
    std::shared_ptr<NotificationsManager> NotficationsManager;

    /// Local time of the last pause in this process; the earliest date-time before any,
    /// so a first resume counts as a return after a long absence.
    static engine::DateTime& lastPausedTime();

    /// Relayed by the scene attachment: true when the application is paused.
    void OnPause(bool pause);
    void OnQuit();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnReturningSession();
};

} // namespace game
