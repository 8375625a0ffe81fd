// A unit rule: may replace the ad unit a request or a listener registration names. Rules act on interstitial
// units only; other ad types pass unchanged.
#pragma once

#include "monetization/ads/AdOrchestrator.h"

namespace Refactor {

class AdUnitRule {
public:
    enum class AdUnitRuleId { First = 0, Merged = 1 };
    virtual ~AdUnitRule() = default;
    virtual void CheckAdUnitRule(AdOrchestrator::AdType type, int& unit) = 0;
    virtual AdUnitRuleId GetId() const = 0;
    bool completed = false;
};

}  // namespace Refactor
