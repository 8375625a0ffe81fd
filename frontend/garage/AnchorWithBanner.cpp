#include "frontend/garage/AnchorWithBanner.h"

#include "platform/game_object.h"
#include "platform/rect_transform.h"
#include "ui/widgets/IphoneSafeArea.h"

void AnchorWithBanner::Start()
{
    if (const RectTransform* rect = GetComponent<RectTransform>()) originalYPos = rect->anchoredPosition().y;
    OnBannerSizeChanged(0.0f);
}

void AnchorWithBanner::OnBannerSizeChanged(float newSize)
{
    RectTransform* rect = GetComponent<RectTransform>();
    if (!rect) return;
    float y = originalYPos * factor;
    if (newSize > 0.0f) y = IphoneSafeArea::homeIndicatorPresent ? originalYPos * homeIndicatorFactor : originalYPos;
    rect->SetAnchoredPosition({rect->anchoredPosition().x, y});
}
