/*
 * Ties the interstitial units to the shared full-screen controller: each show passes on the unit's
 * integer value and the placement text.
 */
#include "monetization/ads/InterstitialController.h"

#include <utility>

std::unique_ptr<InterstitialController> InterstitialController::Create(AdOrchestrator& queue)
{
    return std::make_unique<InterstitialController>(queue);
}

// The names stand in the enum's order: First 0, Common 1, Countdown 2.
InterstitialController::InterstitialController(AdOrchestrator& queue)
    : FullScreenAdController(queue, {"First", "Common", "Countdown"})
{
    Initialize();
}

void InterstitialController::Show(InterstitialAdUnit unit, const Action& onAdNotLoaded, std::string placement)
{
    AdShowCallbacks callbacks;
    callbacks.placement = std::move(placement);
    ShowFullScreen(static_cast<int>(unit), onAdNotLoaded, std::move(callbacks));
}
