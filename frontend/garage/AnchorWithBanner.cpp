/*
 * Sets the element's anchored y from the banner height, on each notice and whenever following
 * begins. The result is worked out from the height captured in Start, not from the current y, so
 * repeated notices do not add up: with the default factors, 100 gives 50 without a banner, 100
 * with one and 70 with a home indicator.
 */
#include "frontend/garage/AnchorWithBanner.h"

#include "monetization/ads/BannerVeil.h"
#include "platform/game_object.h"
#include "platform/rect_transform.h"
#include "ui/widgets/IphoneSafeArea.h"

void AnchorWithBanner::Start()
{
    if (const RectTransform* rect = GetComponent<RectTransform>()) originalYPos = rect->anchoredPosition().y;
    started = true;
    FollowBannerVeil();
}

void AnchorWithBanner::OnEnable()
{
    // Before Start the starting height is not known yet, so the first placing is left to Start.
    if (started) FollowBannerVeil();
}

void AnchorWithBanner::FollowBannerVeil()
{
    // Removing first keeps a repeated call from subscribing twice.
    BannerVeil::bannerSizeChanged.Remove(this, &AnchorWithBanner::OnBannerSizeChanged);
    BannerVeil::bannerSizeChanged.Add(this, &AnchorWithBanner::OnBannerSizeChanged);
    OnBannerSizeChanged(BannerVeil::instance() ? BannerVeil::GetVeilHeight() : 0.0f);
}

void AnchorWithBanner::OnDisable()
{
    BannerVeil::bannerSizeChanged.Remove(this, &AnchorWithBanner::OnBannerSizeChanged);
}

void AnchorWithBanner::OnBannerSizeChanged(float newSize)
{
    RectTransform* rect = GetComponent<RectTransform>();
    if (!rect) return;
    float y = originalYPos * factor;
    if (newSize > 0.0f) y = IphoneSafeArea::homeIndicatorPresent ? originalYPos * homeIndicatorFactor : originalYPos;
    rect->SetAnchoredPosition({rect->anchoredPosition().x, y});
}
