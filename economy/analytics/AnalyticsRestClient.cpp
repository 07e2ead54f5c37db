/*
 * Queues advert impressions, signs them and posts each one as a JSON request to an analytics
 * service. SendImpressionEvent builds an event, AddToQueue stamps it, and Update drains the queue
 * once there is a connection and RefusalReason finds nothing wrong with the settings. SendInit and
 * SendEvent bypass the queue and go through Post, which makes the same check. Both paths end in
 * Send, which signs the body and starts the request, while WaitForRequest polls it each frame and
 * records the answer. Awake must run before events are queued, as it sets the user and session
 * values they carry.
 */
#include "economy/analytics/AnalyticsRestClient.h"

#include <array>
#include <cstdio>
#include <random>
#include <stdexcept>

#include "core/net/InternetConnectivityCheck.h"
#include "core/save/Database.h"
#include "core/scene/SceneAttachment.h"
#include "engine/io/Application.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/util/Clock.h"
#include "engine/util/Debug.h"
#include "engine/util/Excerpt.h"
#include "platform/Platform.h"
#include "platform/crypto/Hmac.h"
#include "platform/http/HttpClient.h"

namespace game {
namespace {

// Limits the answer history, which would otherwise grow with each request for as long as the
// process runs.
constexpr size_t kAnswersKept = 8;

/// JSON text of a value; bytes that are not UTF-8 are replaced rather than thrown on.
std::string Dump(const engine::Json& value) {
    // The default error handler would throw on invalid UTF-8, and device names or advert texts
    // come from outside this code. An indent of -1 keeps the text on one line.
    return value.dump(-1, ' ', false, engine::Json::error_handler_t::replace);
}

/// 36 characters, 8-4-4-4-12 lower-case hex digits (a version 4 GUID). Its own generator:
/// the game's shared one stays untouched, so a seeded run plays the same.
std::string NewGuid() {
    static thread_local std::mt19937_64 generator{std::random_device{}()};
    std::array<unsigned char, 16> bytes{};
    for (size_t i = 0; i < bytes.size(); i += 8) {
        // Each 64-bit word fills eight bytes, lowest byte first, so two draws cover the whole
        // array.
        const uint64_t word = generator();
        for (size_t b = 0; b < 8; ++b)
            bytes[i + b] = static_cast<unsigned char>(word >> (8 * b));
    }
    // The high four bits of byte 6 become the version, 4, and the top two bits of byte 8 become
    // the variant, binary 10. A byte 8 of 0xFF turns into 0xBF, so the fourth group starts with 8,
    // 9, a or b.
    bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0F) | 0x40);
    bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3F) | 0x80);
    std::string text;
    // Room for two digits and the terminating null.
    char hex[3];
    for (size_t i = 0; i < bytes.size(); ++i) {
        // Hyphens go in before bytes 4, 6, 8 and 10, which gives groups of 4, 2, 2, 2 and 6 bytes.
        if (i == 4 || i == 6 || i == 8 || i == 10) text += '-';
        std::snprintf(hex, sizeof hex, "%02x", bytes[i]);
        text += hex;
    }
    return text;
}

/// The host of an absolute URL, lower-cased, without port ("[::1]" keeps its brackets).
std::string HostOf(const std::string& url) {
    const size_t scheme = url.find("://");
    // Without a scheme there is no host to name; the empty result matches none of the loopback
    // names in RefusalReason.
    if (scheme == std::string::npos) return {};
    size_t start = scheme + 3;
    // The authority ends at the first '/', '?' or '#', or at the end of the text. With
    // "localhost:8080/v" after the scheme, the authority is "localhost:8080" and the host
    // "localhost".
    size_t end = url.find_first_of("/?#", start);
    std::string authority = url.substr(start, end == std::string::npos ? std::string::npos : end - start);
    // User information before '@' is not part of the host. If it stayed, a URL with "localhost:x@"
    // in front of another host would be taken for this machine.
    if (const size_t at = authority.rfind('@'); at != std::string::npos) authority = authority.substr(at + 1);
    std::string host;
    if (!authority.empty() && authority.front() == '[') {
        // A bracketed IPv6 address contains colons itself, so it is cut at ']' and not at the
        // first ':'. With no ']' the find result npos plus 1 wraps to 0 and the host is empty.
        host = authority.substr(0, authority.find(']') + 1);
    } else {
        host = authority.substr(0, authority.find(':'));
    }
    for (char& c : host)
        c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return host;
}

bool StartsWith(const std::string& text, const char* prefix) {
    return text.rfind(prefix, 0) == 0;
}

/// A game key goes into the address's path: letters, digits, "-" and "_" only.
bool IsPlainKey(const std::string& key) {
    for (char c : key)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
              c == '_'))
            return false;
    // An empty key passes the loop untouched and is turned down here.
    return !key.empty();
}

void Remember(std::vector<std::string>& list, std::string answer) {
    list.push_back(std::move(answer));
    // The ninth answer pushes out the oldest, so the list runs from oldest to newest.
    if (list.size() > kAnswersKept) list.erase(list.begin());
}

} // namespace

// ---- events ----

engine::Json AnalyticsRestClient::GAEvent::ToJson() const {
    // An unset optional is written as JSON null, so its member is still present in the event.
    auto text = [](const std::optional<std::string>& v) {
        return v ? engine::Json(*v) : engine::Json(nullptr);
    };
    engine::Json json = engine::Json::object();
    json["category"] = category;
    json["session_num"] = session_num;
    json["session_id"] = session_id;
    json["device"] = text(device);
    json["manufacturer"] = text(manufacturer);
    json["user_id"] = user_id;
    json["client_ts"] = client_ts;
    json["os_version"] = text(os_version);
    json["platform"] = text(platform);
    json["sdk_version"] = sdk_version;
    json["build"] = text(build);
    json["v"] = v;
    // These two members are left out altogether when neither is set; when only one is set, the
    // other is written as null.
    if (impression_data || ad_network_name) {
        json["impression_data"] = impression_data ? *impression_data : engine::Json(nullptr);
        json["ad_network_name"] = text(ad_network_name);
    }
    return json;
}

std::string AnalyticsRestClient::GAEvent::GetString() const {
    // The events request takes an array, so a single event is sent as an array of one.
    return "[" + Dump(ToJson()) + "]";
}

// ---- settings ----

std::string AnalyticsRestClient::GameKey() {
    return platform::Services::Settings().Get("analytics.game_key");
}
std::string AnalyticsRestClient::SecretKey() {
    return platform::Services::Settings().Get("analytics.secret_key");
}
std::string AnalyticsRestClient::Endpoint() {
    return platform::Services::Settings().Get("analytics.endpoint");
}
std::string AnalyticsRestClient::InitURL() {
    // The parts are joined without adding a separator after the endpoint, which is why
    // RefusalReason insists on a final '/'. The key "abc" gives a path ending in "v2/abc/init".
    return Endpoint() + "v2/" + GameKey() + "/init";
}
std::string AnalyticsRestClient::EventsURL() {
    return Endpoint() + "v2/" + GameKey() + "/events";
}

std::string AnalyticsRestClient::RefusalReason() {
    const std::string endpoint = Endpoint();
    // Has to come first: back() further down needs a non-empty endpoint.
    if (endpoint.empty()) return "analytics.endpoint is not set";
    const std::string host = HostOf(endpoint);
    const bool loopback = host == "127.0.0.1" || host == "localhost" || host == "[::1]";
    if (!(StartsWith(endpoint, "https://") || (StartsWith(endpoint, "http://") && loopback)) ||
        !platform::IsHttpUrl(endpoint))
        return "analytics.endpoint must be an https address (or http to this machine)";
    if (endpoint.back() != '/') return "analytics.endpoint must end with '/'";
    // Collects both names so that one message reports everything: with neither key set it reads
    // "missing analytics.game_key and analytics.secret_key".
    std::string missing;
    if (GameKey().empty()) missing = "analytics.game_key";
    if (SecretKey().empty())
        missing += missing.empty() ? "analytics.secret_key" : " and analytics.secret_key";
    if (!missing.empty()) return "missing " + missing;
    // Checked after the test for missing keys, because IsPlainKey also rejects an empty key and
    // would report it as badly spelled.
    if (!IsPlainKey(GameKey())) return "analytics.game_key may hold only letters, digits, '-' and '_'";
    return {};
}

// ---- the component ----

void AnalyticsRestClient::Awake() {
    *instance = engine::Ref<AnalyticsRestClient>(this);
    lastRefusal->clear(); // a refusal is told once a scene
    uid = platform::Services::Device().UniqueIdentifier();
    // A new id for each Awake, so events queued by this component share one session.
    sessionId = NewGuid();
    Database& db = Database::Instance();
    const int32_t sessions = db.GetData(SessionKey, int32_t{0});
    // The first run finds 0 and becomes session 1. At INT32_MAX the number stays put, as adding
    // one would be signed overflow.
    sessionNum = sessions < INT32_MAX ? sessions + 1 : sessions;
    db.SetData(SessionKey, sessionNum, true);
}

std::string AnalyticsRestClient::InitBody(const std::string& operatingSystem) {
    // The members in their order, the system's text escaped by the JSON library.
    return std::string("{\"platform\":") + Dump(platform) + ", \"os_version\":" + Dump(operatingSystem) +
           ", \"sdk_version\":" + Dump("rest api v2") + "}";
}

void AnalyticsRestClient::SendInit() {
    Post(InitURL(), InitBody(platform::Services::Device().OperatingSystem()));
}

void AnalyticsRestClient::SendImpressionEvent(const platform::AdInfo* impressionData) {
    AnalyticsRestClient* client = Instance();
    // With no client or no advert information the impression is dropped without a message.
    if (client == nullptr || impressionData == nullptr) return;
    const platform::AdInfo& info = *impressionData;
    // An advert without a placement is reported as "unknown", in both the ad group name and the ad
    // unit name.
    const std::string name = info.placement.empty() ? std::string("unknown") : info.placement;
    GAEvent e;
    e.category = "impression";
    e.ad_network_name = "mediation";
    e.platform = platform;
    engine::Json data = engine::Json::object();
    data["adgroup_id"] = info.creativeId;
    data["adgroup_name"] = name;
    data["adgroup_priority"] = 1;
    data["adgroup_type"] = info.networkPlacement;
    data["adunit_format"] = info.adFormat;
    data["adunit_id"] = info.adUnitId;
    data["adunit_name"] = name;
    data["currency"] = "USD";
    data["id"] = info.adUnitId;
    data["precision"] = info.revenuePrecision;
    data["publisher_revenue"] = info.revenue;
    e.impression_data = std::move(data);
    e.os_version = mockOS;
    client->AddToQueue(std::move(e));
}

// Overwrites whatever the caller put in these four fields. The time is taken here and not when the
// event is sent, so an impression that waits for a connection keeps the moment it was queued.
void AnalyticsRestClient::AddToQueue(GAEvent e) {
    e.user_id = uid;
    e.session_num = sessionNum;
    e.client_ts = engine::Clock::Now().ToUnixSeconds();
    e.session_id = sessionId;
    queuedEvents.push_back(std::move(e));
}

void AnalyticsRestClient::Update() {
    // Without a connection the events stay queued for a later frame; a refusal by the settings, in
    // contrast, discards them below.
    if (queuedEvents.empty() || !InternetConnectivityCheck::IsAvailableNow()) return;
    // Checked once for the whole queue: the settings do not change within a frame.
    const std::string refusal = RefusalReason();
    if (!refusal.empty()) {
        Refuse(refusal);
        queuedEvents.clear();
        return;
    }
    // Settings that pass reset the memory, so the same refusal is logged again if it comes back
    // later.
    lastRefusal->clear();
    const std::string url = EventsURL();
    const std::string secret = SecretKey();
    const std::string build = engine::Application::version();
    const std::string model = platform::Services::Device().Model();
    const std::string device = platform::Services::Device().Name();
    // Not kept for a retry: each event goes once, in a request of its own.
    for (GAEvent& e : queuedEvents) {
        // Build, manufacturer and device are filled in just before serialising;
        // SendImpressionEvent leaves them unset.
        e.build = build;
        e.manufacturer = model;
        e.device = device;
        // Calls Send directly because the settings have just been checked; Post would check them
        // again for each event.
        Send(url, e.GetString(), secret);
    }
    queuedEvents.clear();
}

void AnalyticsRestClient::SendEvent(const std::string& dataJson) {
    Post(EventsURL(), dataJson);
}

std::string AnalyticsRestClient::GenerateHmac(const std::string& json, const std::string& secretKey) {
    return platform::HmacSha256Base64(secretKey, json);
}

void AnalyticsRestClient::Refuse(const std::string& refusal) {
    // Unset is the default (nothing leaves the machine): only a setting that is wrong is worth a line.
    if (refusal != *lastRefusal && !Endpoint().empty())
        engine::Debug::LogWarning("GA request not sent: " + refusal);
    *lastRefusal = refusal;
}

void AnalyticsRestClient::Post(const std::string& url, const std::string& body) {
    // The URL passed in may have been built from empty or wrong settings, so this check must come
    // before it is used.
    const std::string refusal = RefusalReason();
    if (!refusal.empty()) {
        Refuse(refusal);
        return;
    }
    lastRefusal->clear();
    Send(url, body, SecretKey());
}

void AnalyticsRestClient::Send(const std::string& url, const std::string& body, const std::string& secret) {
    std::string signature;
    try {
        // The signature covers these exact bytes, so the body must not be changed or serialised
        // again between here and the request.
        signature = GenerateHmac(body, secret);
    } catch (const std::exception& e) {
        engine::Debug::LogWarning(std::string("GA request not sent: signing failed: ") + e.what());
        // Returns before the counters are touched: a request that could not be signed counts
        // neither as sent nor as in flight.
        return;
    }
    platform::HttpRequest request;
    request.method = "POST";
    request.url = url;
    request.headers = {{"Content-Type", "application/json"}, {"Authorization", std::move(signature)}};
    request.body = platform::Bytes(body);
    // Raised before the coroutine is attached, so that the decrement in WaitForRequest has a
    // matching increment even if the request is already done.
    ++*inFlight;
    ++*sent;
    SceneAttachment::AttachCoroutine(WaitForRequest(platform::Services::Http().Start(std::move(request))));
}

// The shared pointer is taken by value, so the coroutine keeps the operation alive across its
// suspensions; a reference could dangle once Send has returned.
engine::Routine AnalyticsRestClient::WaitForRequest(std::shared_ptr<platform::HttpOperation> request) {
    while (!request->IsDone())
        co_await engine::Wait::NextFrame();
    // Success and failure both pass through here, so a finished request is counted as answered
    // once, whatever its status.
    --*inFlight;
    ++*answered;
    const platform::HttpResponse& answer = request->Response();
    // Only 200 is a success; another 2xx status would be logged as a failure.
    if (answer.status == 200) {
        Remember(*answers, "200");
        co_return;
    }
    const std::string line = "GA request failed, error: " + engine::Excerpt(answer.error) +
                             ", code: " + std::to_string(answer.status) +
                             " reason: " + engine::Excerpt(answer.BodyText());
    // The short form kept for Answers prefers the transport error and falls back to the reply's
    // body when there is none; the log line carries both.
    Remember(*answers, std::to_string(answer.status) + " " +
                           engine::Excerpt(answer.error.empty() ? answer.BodyText() : answer.error, 80));
    engine::Debug::LogWarning(line);
}

STONECLAW_COMPONENT(AnalyticsRestClient);

} // namespace game
