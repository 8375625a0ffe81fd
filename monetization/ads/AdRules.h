// The ad countdowns that pace interstitials.
#pragma once

class AdRules {
public:
    enum class CountdownId { Interstitials = 0, ActionPhaseCountdown = 1 };
};
