// One step of the game that waits for an interstitial before it goes on: it listens to the close and the
// failed-to-show of interstitial unit Common, asks for the interstitial at a placement and runs its continuation
// once, whether the ad closes, fails to show or was not loaded. The continuation removes both listeners first.
// Without an ads facade the continuation runs at once.
#pragma once

#include <functional>

#include "monetization/ads/Network_Analytic_Placement.h"

struct AdError;

class AdContinuation {
public:
    AdContinuation() = default;
    AdContinuation(const AdContinuation&) = delete;
    AdContinuation& operator=(const AdContinuation&) = delete;
    ~AdContinuation() { StopListening(); }

    // A request while an earlier one waits replaces that one's continuation.
    void Show(Network_Analytic_Placement placement, std::function<void()> next);
    bool waiting() const { return static_cast<bool>(continuation); }

private:
    void OnClosed();
    void OnFailedToShow(const AdError& error);
    void Continue();
    void StopListening();

    std::function<void()> continuation;
    bool listening = false;
};
