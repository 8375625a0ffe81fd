// i_v2_pause: every N-th request (`i_pause_times`) may show, whatever the placement's switch, once the
// between-interstitials countdown is over.
#pragma once

#include <functional>

#include "monetization/ads/InterstitialRule.h"

namespace Refactor {

class InterstitialRulePause : public InterstitialRule {
public:
    explicit InterstitialRulePause(std::function<bool()> interstitialsCountdownOver);
    ~InterstitialRulePause() override;
    bool EvaluateCondition() override;
    void ReadRemoteValue();

    static inline int pauseCounter = 0;
    int amountOfTimesToShowInterstitial = 1;

private:
    std::function<bool()> countdownOver;
};

}  // namespace Refactor
