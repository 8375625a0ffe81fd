// The bridge to the platform's tracking-authorisation service. This build runs on no platform that has one, so
// every call takes the form of a platform without it: the status stays NOT_DETERMINED, and a request is logged
// as not supported and answered NOT_DETERMINED at once, so that a flow waiting for the answer always ends and
// consent to tracking is never assumed.
#pragma once

#include <optional>
#include <string>

#include "platform/event.h"
#include "platform/run_wide_state.h"

namespace ZUNO::Idfa {

class AppTrackingTransparency {
public:
    enum class AuthorizationStatus { NOT_DETERMINED = 0, RESTRICTED = 1, DENIED = 2, AUTHORIZED = 3 };

    static inline Event<AuthorizationStatus> OnAuthorizationRequestDone;
    static void ResetForNewRun() { OnAuthorizationRequestDone.Clear(); }
    TORVANE_RUN_WIDE_STATE(AppTrackingTransparency);

    static AuthorizationStatus TrackingAuthorizationStatus() { return AuthorizationStatus::NOT_DETERMINED; }
    static void UpdateConversionValue(int value) { (void)value; }
    static void RegisterAppForAdNetworkAttribution() {}
    static void RequestTrackingAuthorization();
    // None: there is no advertising identifier here.
    static std::optional<std::string> IdentifierForAdvertising();

private:
    static void LogNotSupported();
};

}  // namespace ZUNO::Idfa
