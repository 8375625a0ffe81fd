/*
 * Sizes a banner from the screen height: pixels become dp, a clamped share of that is taken, and
 * the result returns to pixels at the same density.
 */
#include "platform/ads.h"

#include <algorithm>

namespace {
constexpr float kAdaptiveBannerShareOfHeight = 0.15f;
constexpr float kAdaptiveBannerMinDp = 50.0f;
constexpr float kAdaptiveBannerMaxDp = 90.0f;
constexpr float kAdaptiveBannerBaseDpi = 160.0f;
}  // namespace

float AdaptiveBannerHeightDp(float screenHeightDp)
{
    return std::clamp(screenHeightDp * kAdaptiveBannerShareOfHeight, kAdaptiveBannerMinDp, kAdaptiveBannerMaxDp);
}

float AdaptiveBannerHeightPixels(float heightPixels, float dpi)
{
    const float density = dpi > 0.0f ? dpi : kAdaptiveBannerBaseDpi;
    // 2400 px at 480 dpi is 800 dp; 15% would be 120 dp, so the clamp gives 90.
    const float heightDp = heightPixels * kAdaptiveBannerBaseDpi / density;
    return AdsDpToPixels(AdaptiveBannerHeightDp(heightDp), density);
}
