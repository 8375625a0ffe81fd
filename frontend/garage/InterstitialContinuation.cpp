/*
 * Stores one continuation and lets the ad's close, its failure or the callback given to
 * ShowInterstitial run it. The three paths meet in Continue, where the first to arrive empties
 * `pending` and later ones find nothing to do.
 */
#include "frontend/garage/InterstitialContinuation.h"

#include <utility>

#include "monetization/ads/TorvaneAds.h"

namespace {
using Ads = Refactor::TorvaneAds;
using AdType = AdOrchestrator::AdType;
using AdUnit = InterstitialController::InterstitialAdUnit;
}  // namespace

InterstitialContinuation::~InterstitialContinuation()
{
    // The listeners are registered with this object's address, so they must not outlive it.
    Listen(false);
}

void InterstitialContinuation::Show(Network_Analytic_Placement placement, std::function<void()> continuation)
{
    // Stored before the service is looked up, because Continue takes it from here even when there
    // is no service.
    pending = std::move(continuation);
    Ads* ads = Ads::instance();
    if (!ads) {
        Continue();
        return;
    }
    // Clearing first keeps a second Show, made while one waits, from registering the listeners
    // twice.
    Listen(false);
    Listen(true);
    ads->ShowInterstitial(AdUnit::Common, placement, [this] { Continue(); });
}

void InterstitialContinuation::OnClosed()
{
    Continue();
}

void InterstitialContinuation::OnFailed(const AdError&)
{
    Continue();
}

void InterstitialContinuation::Listen(bool listen)
{
    Ads* ads = Ads::instance();
    if (!ads) return;
    if (!listen) {
        ads->RemoveSpecificListener_OnAdClosed(AdType::interstitial, AdUnit::Common, this,
                                               &InterstitialContinuation::OnClosed, false);
        ads->RemoveSpecificListener_OnAdFailedToShow(AdType::interstitial, AdUnit::Common, this,
                                                     &InterstitialContinuation::OnFailed, false);
        return;
    }
    ads->SetSpecificListener_OnAdClosed(AdType::interstitial, AdUnit::Common, this,
                                        &InterstitialContinuation::OnClosed, false);
    ads->SetSpecificListener_OnAdFailedToShow(AdType::interstitial, AdUnit::Common, this,
                                              &InterstitialContinuation::OnFailed, false);
}

// The listeners go first, so a continuation that asks for the next interstitial is not answered by this one.
void InterstitialContinuation::Continue()
{
    Listen(false);
    if (!pending) return;
    // Moved to a local before the call, so the continuation may call Show again and its new
    // `pending` is not wiped afterwards.
    std::function<void()> next = std::move(pending);
    pending = nullptr;
    next();
}
