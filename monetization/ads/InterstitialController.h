// The interstitial ads: units First (shown once at the start of a run, not reloaded after use), Common and
// Countdown (both reloaded as soon as their ad has closed). Whether an interstitial may show and which unit it
// uses is the facade's matter; this controller shows what is loaded.
#pragma once

#include <memory>
#include <string>

#include "monetization/ads/FullScreenAdController.h"

class InterstitialController : public FullScreenAdController<int, 3> {
public:
    enum class InterstitialAdUnit { First = 0, Common = 1, Countdown = 2 };
    static constexpr const char* placement_test_id = "test/interstitial";

    static std::unique_ptr<InterstitialController> Create(AdOrchestrator& queue);
    explicit InterstitialController(AdOrchestrator& queue);

    void Enqueue(InterstitialAdUnit unit) { FullScreenAdController::Enqueue(static_cast<int>(unit)); }
    // The unit's ready ad is shown; without one, onAdNotLoaded runs, then the not-loaded listeners.
    void Show(InterstitialAdUnit unit, const Action& onAdNotLoaded, std::string placement = {});
    bool IsAvailable(InterstitialAdUnit unit) const { return FullScreenAdController::IsAvailable(static_cast<int>(unit)); }
    using FullScreenAdController::IsAvailable;
    AdControllerEvents& Specific(InterstitialAdUnit unit) { return FullScreenAdController::Specific(static_cast<int>(unit)); }
    using FullScreenAdController::Specific;
    InterstitialAdUnit GetLastShown() const { return static_cast<InterstitialAdUnit>(GetLastIdShown()); }

    std::string GetTestId() const override { return placement_test_id; }
    std::string_view TypeName() const override { return "InterstitialController"; }
    AdOrchestrator::AdType AdType() const override { return AdOrchestrator::AdType::interstitial; }

protected:
    AdFormat Format() const override { return AdFormat::Interstitial; }
};
