// Keeps an interface element clear of the banner ad: with no banner it sits lower (its starting height times
// `factor`), with a banner at its starting height, times `homeIndicatorFactor` on a screen with a home
// indicator. Only its anchored y changes.
#pragma once

#include "platform/component.h"

class AnchorWithBanner : public Component {
public:
    void OnBannerSizeChanged(float newSize);

    float originalYPos = 0.0f;
    float factor = 0.5f;
    float homeIndicatorFactor = 0.7f;

protected:
    // The banner veil reports its height once it shows; until then the element sits as without a banner.
    void Start() override;
};
