// Keeps an interface element clear of the banner ad: with no banner it sits lower (its starting height times
// `factor`), with a banner at its starting height, times `homeIndicatorFactor` on a screen with a home
// indicator. Only its anchored y changes. It follows the banner veil's height notices while it is active, and
// catches up with the veil when it becomes active again (the banner may have come or gone meanwhile).
#pragma once

#include "platform/component.h"

class AnchorWithBanner : public Component {
public:
    void OnBannerSizeChanged(float newSize);

    float originalYPos = 0.0f;
    float factor = 0.5f;
    float homeIndicatorFactor = 0.7f;

protected:
    // Starts from the veil's height when a veil exists (the banner may already be up), else as without a banner.
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void FollowBannerVeil();

    bool started = false;
};
