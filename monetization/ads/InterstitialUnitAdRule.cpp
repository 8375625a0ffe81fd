/*
 * Redirects Common to First until the close event of unit First arrives, which ends the
 * redirection for this object.
 */
#include "monetization/ads/InterstitialUnitAdRule.h"

#include "monetization/ads/InterstitialController.h"

namespace Refactor {

// The event is kept by reference and used again in the destructor, so it must outlive this rule.
InterstitialUnitAdRule::InterstitialUnitAdRule(Event<>& firstUnitClosed) : firstClosed(firstUnitClosed)
{
    firstClosed.Add(EventKey::Explicit(this), [this] {
        completed = true;
        firstInterstitialHasBeenShown = true;
    });
}

InterstitialUnitAdRule::~InterstitialUnitAdRule()
{
    firstClosed.Remove(EventKey::Explicit(this));
}

void InterstitialUnitAdRule::CheckAdUnitRule(AdOrchestrator::AdType type, int& unit)
{
    using Unit = InterstitialController::InterstitialAdUnit;
    if (type != AdOrchestrator::AdType::interstitial || completed || firstInterstitialHasBeenShown) return;
    // A request for Countdown or First passes unchanged.
    if (unit == static_cast<int>(Unit::Common)) unit = static_cast<int>(Unit::First);
}

}  // namespace Refactor
