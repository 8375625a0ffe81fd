/*
 * Answers tracking requests with NOT_DETERMINED and identifier queries with nothing, logging each
 * as unsupported; without an engine only the log entry is skipped.
 */
#include "frame/AppTrackingTransparency.h"

#include "frame/GameHost.h"
#include "platform/engine.h"

namespace ZUNO::Idfa {

void AppTrackingTransparency::LogNotSupported()
{
    Engine* engine = GameHost::TryEngine();
    if (!engine) return;
    engine->log().Info("Platform '" + engine->settings().platformName + "' not supported", "AppTrackingTransparency");
}

void AppTrackingTransparency::RequestTrackingAuthorization()
{
    LogNotSupported();
    // Raised inside the call, so a listener must subscribe before making the request.
    OnAuthorizationRequestDone.Raise(AuthorizationStatus::NOT_DETERMINED);
}

std::optional<std::string> AppTrackingTransparency::IdentifierForAdvertising()
{
    LogNotSupported();
    return std::nullopt;
}

}  // namespace ZUNO::Idfa
