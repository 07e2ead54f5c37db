/*
 * Reads remote values as text through the analytics service and converts them to the type asked
 * for, handing back the caller's fallback when the text does not parse. FetchRoutine is the
 * separate start-up wait; the getters do not depend on it having run.
 */
#include "core/remote/RemoteConfig.h"

#include "core/net/InternetConnectivityCheck.h"
#include "core/save/Database.h"
#include "core/util/InvariantNumber.h"
#include "engine/util/Debug.h"
#include "engine/util/Format.h"
#include "platform/Platform.h"

namespace game {
namespace {

// A free function: the routine outlives no object it points at.
engine::Routine FetchRoutine() {
    Database& db = Database::Instance();
    if (!InternetConnectivityCheck::IsAvailableNow() || db.GetData(RemoteConfig::FETCHED_ONCE_KEY, false))
        co_return;
    // Ten waits of 0.5 add up to exactly 5.0, which ends the loop even if the values never become
    // ready.
    double waited = 0;
    while (waited < RemoteConfig::MaxWaitTime && !platform::Services::Analytics().IsRemoteConfigsReady()) {
        co_await engine::Wait::Seconds(RemoteConfig::CheckInterval);
        waited += RemoteConfig::CheckInterval;
        // Marked after each wait, so a run cut short later still counts. If the values are ready
        // at the first test, the loop body never runs and the mark stays unset.
        Database::Instance().SetData(RemoteConfig::FETCHED_ONCE_KEY, true, true);
    }
}

} // namespace

engine::Routine RemoteConfig::Fetch() {
    return FetchRoutine();
}

std::string RemoteConfig::GetString(const std::string& key, const std::string& fallback) {
    return platform::Services::Analytics().GetRemoteConfigsValueAsString(key, fallback);
}

std::int32_t RemoteConfig::GetInt(const std::string& key, std::int32_t fallback) {
    // The fallback travels as text and is parsed back: 7 goes out as "7" and returns as 7 when no
    // value exists.
    return TryParseInt32(GetString(key, std::to_string(fallback))).value_or(fallback);
}

float RemoteConfig::GetFloat(const std::string& key, float fallback) {
    auto parsed = TryParseRealAnyStyle(GetString(key, engine::ToString(fallback)));
    return parsed ? ToFloatSaturating(*parsed) : fallback;
}

bool RemoteConfig::GetBool(const std::string& key, bool fallback) {
    return TryParseBool(GetString(key, fallback ? "True" : "False")).value_or(fallback);
}

bool RemoteConfig::IsPlainFolderName(std::string_view name) {
    if (name.empty()) return false;
    // Only ASCII letters and digits, "_" and "-" pass, so a dot, slash, space or accented letter
    // rejects the whole name.
    for (char c : name) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                           c == '_' || c == '-';
        if (!plain) return false;
    }
    return true;
}

std::string RemoteConfig::GetSheetPath() {
    // The default passes the same check, so an absent value gives "Game_Data" without logging an
    // error.
    std::string path = GetString(SHEET_PATH_KEY, DEFAULT_SHEET_PATH);
    if (IsPlainFolderName(path)) return path;
    engine::Debug::LogError("The remote value " + std::string(SHEET_PATH_KEY) + " \"" + path +
                            "\" is not a plain folder name; using " + DEFAULT_SHEET_PATH);
    return DEFAULT_SHEET_PATH;
}

} // namespace game
