#pragma once
// The registry of the platform services the game calls: one current
// implementation per SDK kind. Each slot is filled on first use with a stand-in
// configured from the current settings (the headless defaults let a player
// play); tests put their own stand-ins in with Set or InstallStandIns.
// Main thread only.
#include "platform/Settings.h"
#include "platform/ads/AdMediation.h"
#include "platform/analytics/AnalyticsSdk.h"
#include "platform/analytics/CrashAnalyticsSdk.h"
#include "platform/analytics/SocialSdk.h"
#include "platform/consent/ConsentForm.h"
#include "platform/console/DebugConsole.h"
#include "platform/device/DeviceInfo.h"
#include "platform/haptics/Haptics.h"
#include "platform/http/ConnectivityProbe.h"
#include "platform/http/HttpClient.h"
#include "platform/iap/StoreService.h"
#include "platform/links/LinkOpener.h"
#include "platform/notifications/LocalNotifications.h"

#include <memory>
#include <vector>

namespace platform {

class AdMediationStandIn;
class StoreServiceStandIn;
class AnalyticsSdkStandIn;
class SocialSdkStandIn;
class CrashAnalyticsSdkStandIn;
class ConsentFormStandIn;
class LocalNotificationsStandIn;
class HapticsStandIn;
class DeviceInfoStandIn;
class LinkOpenerStandIn;
class ConnectivityStandIn;
class Deliverer;

/// The stand-ins InstallStandIns put in, typed, so tests can script and read them.
struct StandIns {
    std::shared_ptr<AdMediationStandIn> ads;
    std::shared_ptr<StoreServiceStandIn> store;
    std::shared_ptr<AnalyticsSdkStandIn> analytics;
    std::shared_ptr<SocialSdkStandIn> social;
    std::shared_ptr<CrashAnalyticsSdkStandIn> crashAnalytics;
    std::shared_ptr<ConsentFormStandIn> consent;
    std::shared_ptr<LocalNotificationsStandIn> notifications;
    std::shared_ptr<HapticsStandIn> haptics;
    std::shared_ptr<DeviceInfoStandIn> device;
    std::shared_ptr<LinkOpenerStandIn> links;
    std::shared_ptr<DebugConsole> console;
    /// Absent when "net.connectivity_url" is set: the real probe is installed then.
    std::shared_ptr<ConnectivityStandIn> connectivity;
};

class Services {
public:
    static AdMediation& Ads();
    static StoreService& Store();
    static AnalyticsSdk& Analytics();
    static SocialSdk& Social();
    static CrashAnalyticsSdk& CrashAnalytics();
    static ConsentForm& Consent();
    static LocalNotifications& Notifications();
    static platform::Haptics& Haptics();
    static DebugConsole& Console();
    /// The real HTTP client (libcurl) unless a test set another.
    static HttpClient& Http();
    static ConnectivityProbe& Connectivity();
    static DeviceInfo& Device();
    static LinkOpener& Links();
    static const platform::Settings& Settings();

    static void Set(std::shared_ptr<AdMediation> service);
    static void Set(std::shared_ptr<StoreService> service);
    static void Set(std::shared_ptr<AnalyticsSdk> service);
    static void Set(std::shared_ptr<SocialSdk> service);
    static void Set(std::shared_ptr<CrashAnalyticsSdk> service);
    static void Set(std::shared_ptr<ConsentForm> service);
    static void Set(std::shared_ptr<LocalNotifications> service);
    static void Set(std::shared_ptr<platform::Haptics> service);
    static void Set(std::shared_ptr<DebugConsole> service);
    static void Set(std::shared_ptr<HttpClient> service);
    static void Set(std::shared_ptr<ConnectivityProbe> service);
    static void Set(std::shared_ptr<DeviceInfo> service);
    static void Set(std::shared_ptr<LinkOpener> service);

    /// Makes these the settings that services created from now on are configured from;
    /// "device.language", when set, becomes the system language (so does InstallStandIns).
    static void SetSettings(platform::Settings settings);
    /// Keeps settings, and puts in a fresh stand-in of every service configured from them
    /// (the HTTP client is created on first use). Returns the stand-ins.
    static StandIns InstallStandIns(platform::Settings settings);
    /// Empties every slot and restores the default settings.
    static void Reset();

    /// The deliverers of the stand-ins now in the slots (those that answer later), to
    /// release what they hold or wait for their threads.
    static std::vector<Deliverer*> Deliverers();
};

} // namespace platform
