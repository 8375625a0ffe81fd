// The ad kinds the orchestration tells apart when it reports full-screen events.
#pragma once

class AdOrchestrator {
public:
    enum class AdType { rewarded = 0, interstitial = 1 };
};
