/*
 * Rewrites the requested unit in place, so whatever the caller does next uses Common; other ad
 * types and units are left alone.
 */
#include "monetization/ads/InterstitialUnitAdRule_MergedUnits.h"

#include "monetization/ads/InterstitialController.h"

namespace Refactor {

void InterstitialUnitAdRule_MergedUnits::CheckAdUnitRule(AdOrchestrator::AdType type, int& unit)
{
    using Unit = InterstitialController::InterstitialAdUnit;
    if (type == AdOrchestrator::AdType::interstitial && unit == static_cast<int>(Unit::Countdown)) {
        unit = static_cast<int>(Unit::Common);
    }
}

}  // namespace Refactor
