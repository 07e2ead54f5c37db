#pragma once
// The service start-up that both the boot scene and the camp scene root run.

namespace game {

struct ServiceStart {
    /// Analytics, then adverts, with the player's consent (true: personalised adverts
    /// and analytics allowed).
    static void AnalyticsAndAdverts(bool consent);
    /// The social SDK: initialised once (with advertiser-id collection on, automatic
    /// app events off, advertiser tracking on, no data-processing options), then the
    /// app activated and its activation event logged; already initialised, only the
    /// activation and its event.
    static void Social();
};

} // namespace game
