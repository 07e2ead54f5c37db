/*
 * Turns analytics enum values into fixed text, mostly with one switch per enum. Each function
 * returns a string literal, which stays valid for the whole run and is not the caller's to free.
 * The switches have no default label, so a compiler can warn when an enumerator lacks a case, and
 * the return after each switch answers for values that match none.
 */
#include "platform/analytics/AnalyticsSdk.h"

#include "platform/analytics/CrashAnalyticsSdk.h"

namespace platform {

const char* ProgressionStatusName(ProgressionStatus status) {
    switch (status) {
    case ProgressionStatus::Start: return "start";
    case ProgressionStatus::Complete: return "complete";
    case ProgressionStatus::Fail: return "fail";
    }
    // Reached only by a value that matches no case, such as one cast from an integer; it reads as
    // a completed progression.
    return "complete";
}

// Anything but Source, a value outside the enum included, reads as sink.
const char* ResourceFlowName(ResourceFlow flow) { return flow == ResourceFlow::Source ? "source" : "sink"; }

const char* AdActionName(AdAction action) {
    switch (action) {
    case AdAction::Clicked: return "clicked";
    case AdAction::Show: return "show";
    case AdAction::FailedShow: return "failed_show";
    case AdAction::RewardReceived: return "reward_received";
    case AdAction::Request: return "request";
    case AdAction::Loaded: return "loaded";
    }
    return "show";
}

const char* AdTypeName(AdType type) {
    switch (type) {
    case AdType::Video: return "video";
    case AdType::RewardedVideo: return "rewarded_video";
    case AdType::Playable: return "playable";
    case AdType::Interstitial: return "interstitial";
    case AdType::OfferWall: return "offer_wall";
    case AdType::Banner: return "banner";
    }
    return "video";
}

const char* DependencyStatusName(DependencyStatus status) {
    switch (status) {
    case DependencyStatus::Available: return "Available";
    case DependencyStatus::UnavailableDisabled: return "UnavailableDisabled";
    case DependencyStatus::UnavailableInvalid: return "UnavailableInvalid";
    case DependencyStatus::UnavailableMissing: return "UnavailableMissing";
    case DependencyStatus::UnavailablePermission: return "UnavailablePermission";
    case DependencyStatus::UnavailableUpdateRequired: return "UnavailableUpdateRequired";
    case DependencyStatus::UnavailableUpdating: return "UnavailableUpdating";
    // Leaves the switch to share the return below with unmatched values, so an unknown status
    // reads as unavailable and not as Available.
    case DependencyStatus::UnavailableOther: break;
    }
    return "UnavailableOther";
}

const char* ConsentTypeName(ConsentType type) {
    switch (type) {
    case ConsentType::AnalyticsStorage: return "analytics_storage";
    case ConsentType::AdStorage: return "ad_storage";
    case ConsentType::AdUserData: return "ad_user_data";
    case ConsentType::AdPersonalization: return "ad_personalization";
    }
    return "analytics_storage";
}

} // namespace platform
