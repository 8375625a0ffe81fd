// The banner ad units of the game.
#pragma once

class BannerController {
public:
    enum class BannerAdUnit { Common = 0 };
};
