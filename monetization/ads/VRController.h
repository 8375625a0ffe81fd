// The rewarded-video ad units of the game.
#pragma once

class VRController {
public:
    enum class RewardedAdUnit { Common = 0 };
};
