// While ad units are merged, a request for Countdown is served by Common.
#pragma once

#include "monetization/ads/AdUnitRule.h"

namespace Refactor {

class InterstitialUnitAdRule_MergedUnits : public AdUnitRule {
public:
    void CheckAdUnitRule(AdOrchestrator::AdType type, int& unit) override;
    AdUnitRuleId GetId() const override { return AdUnitRuleId::Merged; }
};

}  // namespace Refactor
