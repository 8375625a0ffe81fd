// The interstitial ad units of the game.
#pragma once

class InterstitialController {
public:
    enum class InterstitialAdUnit { Common = 1, Countdown = 2 };
};
