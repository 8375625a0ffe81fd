// i_challenge_fail_retry: every N-th retry (`i_challenge_fail_number`) may show.
#pragma once

#include "monetization/ads/InterstitialRule.h"

namespace Refactor {

class InterstitialRuleChallengeFail : public InterstitialRule {
public:
    InterstitialRuleChallengeFail();
    ~InterstitialRuleChallengeFail() override;
    // With a step of 3 the counter runs 1, 2, 0, so the third request is allowed.
    bool EvaluateCondition() override { return CounterStep(failsCounter, amountOfTimesToShowInterstitial); }
    void ReadRemoteValue();

    // Shared by all instances and set back to 0 by each constructor, so a new rule starts a new
    // count.
    static inline int failsCounter = 0;
    int amountOfTimesToShowInterstitial = 1;
};

}  // namespace Refactor
