#pragma once
// A small client of the analytics collection service's REST interface
// (version 2): an initialisation request and queued advert impression events,
// posted as JSON, each signed in "Authorization" with the Base64 HMAC-SHA256 of
// its exact body under the secret key.
//
// Nothing leaves the machine unless "analytics.endpoint" is set; it must be an
// https address, or http to this machine (tests). The game and secret keys are
// settings ("analytics.game_key", "analytics.secret_key"); a missing one is
// named in the log and nothing is sent. The keys are never logged.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/ProcessLocal.h"
#include "engine/loop/Routine.h"
#include "engine/object/ComponentT.h"
#include "engine/object/Ref.h"
#include "engine/scene/Json.h"
#include "platform/ads/AdMediation.h"

namespace platform {
class HttpOperation;
}

namespace game {

class AnalyticsRestClient : public engine::ComponentT<AnalyticsRestClient> {
public:
    static constexpr const char* platform = "android";
    static constexpr const char* mockOS = "android 14";
    /// Save key of the number of sessions so far (a count, not an id).
    static constexpr const char* SessionKey = "sessionId";

    /// One event of the service, serialised with its members in this order.
    struct GAEvent {
        std::string category;
        int32_t session_num = 0;
        std::string session_id;
        std::optional<std::string> device;
        std::optional<std::string> manufacturer;
        std::string user_id;
        int64_t client_ts = 0;
        std::optional<std::string> os_version;
        std::optional<std::string> platform;
        std::string sdk_version = "rest api v2";
        std::optional<std::string> build;
        int v = 2;
        /// Impression events only: "impression_data" and "ad_network_name".
        std::optional<engine::Json> impression_data;
        std::optional<std::string> ad_network_name;

        engine::Json ToJson() const;
        /// "[" + the event's JSON + "]".
        std::string GetString() const;
    };

    /// The client created last, or null.
    static AnalyticsRestClient* Instance() { return instance->Get(); }

    std::vector<GAEvent> queuedEvents;
    std::string uid;
    std::string sessionId;
    int32_t sessionNum = 0;

    static std::string GameKey();
    static std::string SecretKey();
    /// The service's base address ("analytics.endpoint"), ending with "/".
    static std::string Endpoint();
    static std::string InitURL();
    static std::string EventsURL();
    /// Why nothing can be sent now (no endpoint, an address that is not allowed, a missing
    /// key), or empty when requests can go. Never contains a key.
    static std::string RefusalReason();

    /// Posts the initialisation request.
    static void SendInit();
    /// The init body: platform, the device's operating system, the SDK version.
    static std::string InitBody(const std::string& operatingSystem);
    /// Builds an impression event from the advert's information and queues it on Instance.
    static void SendImpressionEvent(const platform::AdInfo* impressionData);
    /// Stamps (user, session, time) and queues the event.
    void AddToQueue(GAEvent e);
    /// Posts one events request.
    static void SendEvent(const std::string& dataJson);
    /// Base64 of the HMAC-SHA256 of json under secretKey; a failure is passed on.
    static std::string GenerateHmac(const std::string& json, const std::string& secretKey);

    // ---- for the console and tests ----
    /// Requests started and not yet answered; requests sent this run.
    static int InFlight() { return *inFlight; }
    static int Sent() { return *sent; }
    /// Answers heard this run (each request is answered once, or fails once).
    static int Answered() { return *answered; }
    /// The last answers: "200", "500 ...", "0 <error>".
    static const std::vector<std::string>& Answers() { return *answers; }

protected:
    void Awake() override;
    void Update() override;

private:
    /// Posts unless a setting refuses it (then says why, once).
    static void Post(const std::string& url, const std::string& body);
    /// Signs and posts; the settings were checked.
    static void Send(const std::string& url, const std::string& body, const std::string& secret);
    static void Refuse(const std::string& refusal);
    static engine::Routine WaitForRequest(std::shared_ptr<platform::HttpOperation> request);

    static inline ProcessLocal<engine::Ref<AnalyticsRestClient>> instance{"AnalyticsRestClient::Instance"};
    static inline ProcessLocal<int> inFlight{"AnalyticsRestClient::inFlight", 0};
    static inline ProcessLocal<int> sent{"AnalyticsRestClient::sent", 0};
    static inline ProcessLocal<int> answered{"AnalyticsRestClient::answered", 0};
    static inline ProcessLocal<std::vector<std::string>> answers{"AnalyticsRestClient::answers"};
    /// The last refusal logged, so that a queue drained every frame logs it once.
    static inline ProcessLocal<std::string> lastRefusal{"AnalyticsRestClient::lastRefusal"};
};

} // namespace game
