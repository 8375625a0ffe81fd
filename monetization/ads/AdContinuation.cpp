/*
 * Runs a follow-up step after an interstitial, whether the ad closes, fails to show or was not
 * available. Show stores the step, subscribes to the unit's events and requests the ad; each
 * outcome leads to Continue, which unsubscribes and runs the step at most once.
 */
#include "monetization/ads/AdContinuation.h"

#include "monetization/ads/TorvaneAds.h"

using Refactor::TorvaneAds;
using Unit = InterstitialController::InterstitialAdUnit;

void AdContinuation::Show(Network_Analytic_Placement placement, std::function<void()> next)
{
    continuation = std::move(next);
    TorvaneAds* ads = TorvaneAds::instance();
    if (!ads) {
        Continue();
        return;
    }
    // Drops the subscriptions of an earlier Show that is still waiting; its step has just been
    // replaced.
    StopListening();
    ads->SetSpecificListener_OnAdClosed(AdOrchestrator::AdType::interstitial, Unit::Common, this, &AdContinuation::OnClosed,
                                        false);
    ads->SetSpecificListener_OnAdFailedToShow(AdOrchestrator::AdType::interstitial, Unit::Common, this,
                                              &AdContinuation::OnFailedToShow, false);
    // Set before the request, because without a loaded ad Continue runs inside ShowInterstitial
    // and needs this flag to remove the listeners.
    listening = true;
    ads->ShowInterstitial(Unit::Common, placement, [this] { Continue(); });
}

void AdContinuation::OnClosed() { Continue(); }

void AdContinuation::OnFailedToShow(const AdError&) { Continue(); }

// The continuation may end the owner's life (a scene change), so nothing of this object is touched after it.
void AdContinuation::Continue()
{
    StopListening();
    std::function<void()> next = std::exchange(continuation, nullptr);
    if (next) next();
}

void AdContinuation::StopListening()
{
    if (!listening) return;
    listening = false;
    TorvaneAds* ads = TorvaneAds::instance();
    if (!ads) return;
    // Unit and rule flag must match those used in Show, since together they select the event the
    // listener was added to.
    ads->RemoveSpecificListener_OnAdClosed(AdOrchestrator::AdType::interstitial, Unit::Common, this,
                                           &AdContinuation::OnClosed, false);
    ads->RemoveSpecificListener_OnAdFailedToShow(AdOrchestrator::AdType::interstitial, Unit::Common, this,
                                                 &AdContinuation::OnFailedToShow, false);
}
