// i_in_game_start: only the first request after each load of the garage scene may show.
#pragma once

#include "monetization/ads/InterstitialRule.h"

namespace Refactor {

class InterstitialRuleGarage : public InterstitialRule {
public:
    InterstitialRuleGarage();
    ~InterstitialRuleGarage() override;
    bool EvaluateCondition() override;

    static inline bool interstitialInGarageWasShown = false;
};

}  // namespace Refactor
