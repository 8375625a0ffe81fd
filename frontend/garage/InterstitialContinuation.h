// One continuation behind an interstitial: the close and failed-to-show listeners of the common unit are
// registered, the interstitial is asked for at a placement, and closed, failed and not loaded all run the same
// continuation once, after both listeners are gone. Without an ad service the continuation runs at once.
#pragma once

#include <functional>

#include "monetization/ads/Network_Analytic_Placement.h"

struct AdError;

class InterstitialContinuation {
public:
    InterstitialContinuation() = default;
    InterstitialContinuation(const InterstitialContinuation&) = delete;
    InterstitialContinuation& operator=(const InterstitialContinuation&) = delete;
    ~InterstitialContinuation();

    // A request while one waits replaces its continuation; the earlier one never runs.
    void Show(Network_Analytic_Placement placement, std::function<void()> continuation);
    bool IsWaiting() const { return static_cast<bool>(pending); }

private:
    void OnClosed();
    void OnFailed(const AdError&);
    void Listen(bool listen);
    void Continue();

    std::function<void()> pending;
};
