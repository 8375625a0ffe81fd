// Until the first interstitial of unit First has closed, a request for Common is served by First.
#pragma once

#include "monetization/ads/AdUnitRule.h"
#include "platform/event.h"

namespace Refactor {

class InterstitialUnitAdRule : public AdUnitRule {
public:
    // `firstUnitClosed`: the close listeners of unit First, registered without unit rules.
    explicit InterstitialUnitAdRule(Event<>& firstUnitClosed);
    ~InterstitialUnitAdRule() override;
    void CheckAdUnitRule(AdOrchestrator::AdType type, int& unit) override;
    AdUnitRuleId GetId() const override { return AdUnitRuleId::First; }

    bool firstInterstitialHasBeenShown = false;

private:
    Event<>& firstClosed;
};

}  // namespace Refactor
