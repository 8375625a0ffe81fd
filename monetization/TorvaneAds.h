// The ads facade, as far as scene changes reach it: a scene change hides the banner when the facade exists.
// Loading and showing ads come with the ads work.
#pragma once

#include "frame/Singleton.h"

namespace Refactor {

class TorvaneAds : public ZUNO::Singleton<TorvaneAds> {
public:
    void ShowBanner() { bannerShown = true; }
    void HideBanner() { bannerShown = false; }
    bool isBannerShown() const { return bannerShown; }

private:
    bool bannerShown = false;
};

}  // namespace Refactor
