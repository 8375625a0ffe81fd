/*
 * Raises the object's rect by the veil's height and gives AnchorWithBanner the ratio that leads
 * back to the old height; objects without a RectTransform stay untouched.
 */
#include "content/ui/BannerClearance.h"

#include "frontend/garage/AnchorWithBanner.h"
#include "monetization/ads/BannerVeil.h"
#include "platform/game_object.h"
#include "platform/rect_transform.h"

void KeepClearOfBanner(GameObject& object)
{
    RectTransform* rect = object.GetComponent<RectTransform>();
    if (!rect) return;
    const Vector2 without = rect->anchoredPosition();
    const float with = without.y + BannerVeil::kVeilHeight;
    rect->SetAnchoredPosition({without.x, with});
    // An element at 20 under a veil of 100 is raised to 120 and gets the factor 20 / 120.
    object.AddComponent<AnchorWithBanner>().factor = without.y / with;
}
