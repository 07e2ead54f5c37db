/*
 * Keeps one slot per platform service in a single registry and hands out references to what the
 * slots hold. A getter goes through Fill, which makes the default for an empty slot from the
 * settings stored beside the slots, so settings have to be in place before the first getter runs.
 * Set swaps one slot, InstallStandIns rebuilds nearly all of them at once, and Reset puts back an
 * empty registry. Deliverers only looks at the slots and never fills one.
 */
#include "platform/Platform.h"

#include "engine/io/Application.h"
#include "engine/loop/MainThreadQueue.h"

#include "platform/ads/AdMediationStandIn.h"
#include "platform/analytics/AnalyticsSdkStandIn.h"
#include "platform/analytics/CrashAnalyticsSdkStandIn.h"
#include "platform/analytics/SocialSdkStandIn.h"
#include "platform/consent/ConsentFormStandIn.h"
#include "platform/console/DebugConsole.h"
#include "platform/device/DeviceInfoStandIn.h"
#include "platform/haptics/HapticsStandIn.h"
#include "platform/http/ConnectivityProbe.h"
#include "platform/http/CurlHttpClient.h"
#include "platform/http/HttpStandIn.h"
#include "platform/iap/StoreServiceStandIn.h"
#include "platform/links/LinkOpenerStandIn.h"
#include "platform/notifications/LocalNotificationsStandIn.h"

namespace platform {

namespace {

struct Registry {
    platform::Settings settings;
    std::shared_ptr<AdMediation> ads;
    std::shared_ptr<StoreService> store;
    std::shared_ptr<AnalyticsSdk> analytics;
    std::shared_ptr<SocialSdk> social;
    std::shared_ptr<CrashAnalyticsSdk> crashAnalytics;
    std::shared_ptr<ConsentForm> consent;
    std::shared_ptr<LocalNotifications> notifications;
    std::shared_ptr<platform::Haptics> haptics;
    std::shared_ptr<DebugConsole> console;
    std::shared_ptr<HttpClient> http;
    std::shared_ptr<ConnectivityProbe> connectivity;
    std::shared_ptr<DeviceInfo> device;
    std::shared_ptr<LinkOpener> links;
};

// Function-local statics are built on the first call, so a service may be asked for during
// start-up without depending on the order in which source files are initialised. The registry
// object itself is never replaced, only assigned to, so a reference to it stays good across Reset.
Registry& Slots() {
    // The queue answers are posted to must outlive the services that post them:
    // made first, it is destroyed last.
    static engine::MainThreadQueue& queue = engine::MainThreadQueue::Instance();
    (void)queue;
    static Registry registry;
    return registry;
}

// Reads the settings at the moment the service is made. SetSettings does not call Configure again
// on a service that already sits in a slot.
template <class T>
std::shared_ptr<T> Configured() {
    auto service = std::make_shared<T>();
    service->Configure(Slots().settings);
    return service;
}

/// The ad SDK keeps its consent on the device between runs: in the data folder here.
std::shared_ptr<AdMediationStandIn> ConfiguredAds() {
    auto ads = Configured<AdMediationStandIn>();
    ads->KeepConsentIn(std::filesystem::path(engine::Application::persistentDataPath()) /
                       AdMediationStandIn::kConsentFile);
    return ads;
}

/// Fills an empty slot with its default, then returns what the slot holds.
template <class Slot, class Make>
auto& Fill(Slot& slot, Make make) {
    // The slot is still empty while make runs, so a maker must not ask for the service it is
    // making: that would enter Fill again without end. The reference returned does not own the
    // service; once Set or Reset drops the last owner, it dangles.
    if (!slot) slot = make();
    return *slot;
}

std::shared_ptr<HttpClient> MakeHttp() {
    return std::make_shared<CurlHttpClient>(CurlHttpOptions::FromSettings(Slots().settings));
}

// Picks the probe by one key: without an address the answer is the fixed value of net.online, with
// one the probe gets the HTTP client to send its request through.
std::shared_ptr<ConnectivityProbe> DefaultConnectivity() {
    const auto& settings = Slots().settings;
    if (!settings.IsSet("net.connectivity_url"))
        return std::make_shared<ConnectivityStandIn>(settings.GetBool("net.online"));
    // The next line passes on the slot's pointer itself, which would be null if nobody had used
    // Http yet. A client already put in with Set is kept and handed to the probe.
    Fill(Slots().http, MakeHttp);
    return std::make_shared<HttpConnectivityProbe>(Slots().http, settings.Get("net.connectivity_url"));
}

/// The stand-in device's system language, when the settings name one; the host's
/// locale (LC_ALL, LC_MESSAGES, LANG) otherwise.
void ApplyDeviceLanguage(const platform::Settings& settings) {
    if (settings.IsSet("device.language"))
        engine::Application::SetSystemLanguage(engine::Application::LanguageFromLocale(settings.Get("device.language")));
}

template <class T>
std::shared_ptr<T> Plain() {
    return std::make_shared<T>();
}

/// The console hands what its entries throw to the crash reporter of the moment.
std::shared_ptr<DebugConsole> ReportingConsole() {
    auto console = std::make_shared<DebugConsole>();
    // The reporter is looked up at each throw rather than captured, so one put in later with Set
    // gets the next report, and an empty slot is filled first.
    console->ReportThrowsTo([](const std::string& message) { Services::CrashAnalytics().RecordException(message); });
    return console;
}

} // namespace

AdMediation& Services::Ads() { return Fill(Slots().ads, ConfiguredAds); }
StoreService& Services::Store() { return Fill(Slots().store, Configured<StoreServiceStandIn>); }
AnalyticsSdk& Services::Analytics() { return Fill(Slots().analytics, Configured<AnalyticsSdkStandIn>); }
SocialSdk& Services::Social() { return Fill(Slots().social, Configured<SocialSdkStandIn>); }
CrashAnalyticsSdk& Services::CrashAnalytics() {
    return Fill(Slots().crashAnalytics, Configured<CrashAnalyticsSdkStandIn>);
}
ConsentForm& Services::Consent() { return Fill(Slots().consent, Configured<ConsentFormStandIn>); }
LocalNotifications& Services::Notifications() {
    return Fill(Slots().notifications, Configured<LocalNotificationsStandIn>);
}
platform::Haptics& Services::Haptics() { return Fill(Slots().haptics, Plain<HapticsStandIn>); }
DebugConsole& Services::Console() { return Fill(Slots().console, ReportingConsole); }
HttpClient& Services::Http() { return Fill(Slots().http, MakeHttp); }
ConnectivityProbe& Services::Connectivity() { return Fill(Slots().connectivity, DefaultConnectivity); }
DeviceInfo& Services::Device() { return Fill(Slots().device, Configured<DeviceInfoStandIn>); }
LinkOpener& Services::Links() { return Fill(Slots().links, Plain<LinkOpenerStandIn>); }
// Refers to the settings inside the registry. SetSettings and Reset assign over that same object,
// so a reference kept by a caller shows the new values afterwards.
const platform::Settings& Services::Settings() { return Slots().settings; }

// The pointer's type picks the overload and so the slot. A null pointer empties the slot, and the
// next getter call makes the default again; it has to be a typed null, as a bare nullptr would fit
// every overload.
void Services::Set(std::shared_ptr<AdMediation> service) { Slots().ads = std::move(service); }
void Services::Set(std::shared_ptr<StoreService> service) { Slots().store = std::move(service); }
void Services::Set(std::shared_ptr<AnalyticsSdk> service) { Slots().analytics = std::move(service); }
void Services::Set(std::shared_ptr<SocialSdk> service) { Slots().social = std::move(service); }
void Services::Set(std::shared_ptr<CrashAnalyticsSdk> service) { Slots().crashAnalytics = std::move(service); }
void Services::Set(std::shared_ptr<ConsentForm> service) { Slots().consent = std::move(service); }
void Services::Set(std::shared_ptr<LocalNotifications> service) { Slots().notifications = std::move(service); }
// The type is written with its namespace because, inside Services, the plain name means the getter
// function. The same holds for Settings below.
void Services::Set(std::shared_ptr<platform::Haptics> service) { Slots().haptics = std::move(service); }
void Services::Set(std::shared_ptr<DebugConsole> service) { Slots().console = std::move(service); }
void Services::Set(std::shared_ptr<HttpClient> service) { Slots().http = std::move(service); }
void Services::Set(std::shared_ptr<ConnectivityProbe> service) { Slots().connectivity = std::move(service); }
void Services::Set(std::shared_ptr<DeviceInfo> service) { Slots().device = std::move(service); }
void Services::Set(std::shared_ptr<LinkOpener> service) { Slots().links = std::move(service); }

void Services::SetSettings(platform::Settings settings) {
    Slots().settings = std::move(settings);
    // Reads the stored settings, not the parameter, which the line above has moved from.
    ApplyDeviceLanguage(Slots().settings);
}

StandIns Services::InstallStandIns(platform::Settings settings) {
    Reset();
    Registry& r = Slots();
    r.settings = std::move(settings);
    ApplyDeviceLanguage(r.settings);
    StandIns standIns;
    r.ads = standIns.ads = ConfiguredAds();
    r.store = standIns.store = Configured<StoreServiceStandIn>();
    r.analytics = standIns.analytics = Configured<AnalyticsSdkStandIn>();
    r.social = standIns.social = Configured<SocialSdkStandIn>();
    r.crashAnalytics = standIns.crashAnalytics = Configured<CrashAnalyticsSdkStandIn>();
    r.consent = standIns.consent = Configured<ConsentFormStandIn>();
    r.notifications = standIns.notifications = Configured<LocalNotificationsStandIn>();
    r.haptics = standIns.haptics = std::make_shared<HapticsStandIn>();
    r.device = standIns.device = Configured<DeviceInfoStandIn>();
    r.links = standIns.links = std::make_shared<LinkOpenerStandIn>();
    r.console = standIns.console = ReportingConsole();
    // The HTTP slot is filled here only when the real probe is made; otherwise it stays empty
    // until Http is called.
    r.connectivity = DefaultConnectivity();
    standIns.connectivity = std::dynamic_pointer_cast<ConnectivityStandIn>(r.connectivity);
    return standIns;
}

void Services::Reset() { Slots() = Registry{}; }

namespace {
// The cast gives null both for an empty slot and for a service of another type, so either is
// simply skipped.
template <class StandIn, class Service>
void AddDeliverer(std::vector<Deliverer*>& out, const std::shared_ptr<Service>& slot) {
    if (auto* standIn = dynamic_cast<StandIn*>(slot.get())) out.push_back(&standIn->Deliveries());
}
} // namespace

std::vector<Deliverer*> Services::Deliverers() {
    const Registry& r = Slots();
    std::vector<Deliverer*> out;
    AddDeliverer<AdMediationStandIn>(out, r.ads);
    AddDeliverer<StoreServiceStandIn>(out, r.store);
    AddDeliverer<SocialSdkStandIn>(out, r.social);
    AddDeliverer<CrashAnalyticsSdkStandIn>(out, r.crashAnalytics);
    AddDeliverer<ConsentFormStandIn>(out, r.consent);
    AddDeliverer<LocalNotificationsStandIn>(out, r.notifications);
    AddDeliverer<ConnectivityStandIn>(out, r.connectivity);
    AddDeliverer<HttpStandIn>(out, r.http);
    return out;
}

} // namespace platform
