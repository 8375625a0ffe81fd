/*
 * Sends the platform's tracking request once the object starts, stores the answer and passes
 * control back through OnAnswered.
 */
#include "frame/IDFATracking.h"

#include "frame/GameHost.h"
#include "frame/IDFALoader.h"
#include "platform/prefs.h"

namespace ZUNO::Idfa {

void IDFATracking::Start()
{
    AppTrackingTransparency::OnAuthorizationRequestDone.Remove(this, &IDFATracking::OnAuthorizationRequestDone);
    // Subscribed before the request, so an answer raised during the call itself is not missed.
    AppTrackingTransparency::OnAuthorizationRequestDone.Add(this, &IDFATracking::OnAuthorizationRequestDone);
    AppTrackingTransparency::RequestTrackingAuthorization();
}

void IDFATracking::OnDestroy()
{
    AppTrackingTransparency::OnAuthorizationRequestDone.Remove(this, &IDFATracking::OnAuthorizationRequestDone);
}

// Every answer ends the flow; only AUTHORIZED counts as accepted.
void IDFATracking::OnAuthorizationRequestDone(AppTrackingTransparency::AuthorizationStatus status)
{
    AppTrackingTransparency::OnAuthorizationRequestDone.Remove(this, &IDFATracking::OnAuthorizationRequestDone);
    _isUserAcceptedIDFA = status == AppTrackingTransparency::AuthorizationStatus::AUTHORIZED;
    if (Prefs* prefs = GameHost::prefs()) {
        // Written for every status, because IDFALoader looks for the key alone. It is saved before
        // OnAnswered, whose listener destroys the loader.
        prefs->SetInt(IDFALoader::IOS_IDFA_KEY, static_cast<int>(status));
        prefs->Save();
    }
    if (OnAnswered) OnAnswered();
}

}  // namespace ZUNO::Idfa
