#include "content/setup/BannerVeilPrefab.h"

#include "content/ui/IconAtlas.h"
#include "content/ui/UiBuild.h"
#include "content/ui/UiTheme.h"
#include "monetization/ads/BannerVeil.h"
#include "monetization/ads/TorvaneAds.h"
#include "platform/canvas.h"
#include "platform/engine.h"
#include "platform/rect_transform.h"

namespace {

constexpr int kBannerVeilSortingOrder = 900;

// Built inactive, so the veil sets itself up with its strip and canvas in place.
void BuildBannerVeil(GameObject& root)
{
    root.SetActive(false);
    root.AddComponent<RectTransform>();
    Canvas& canvas = root.AddComponent<Canvas>();
    canvas.SetSortingOrder(kBannerVeilSortingOrder);
    // Scaled as the scenes' interface roots are, so its 160 units are the 160 units the layouts keep free.
    CanvasScaler& scaler = root.AddComponent<CanvasScaler>();
    scaler.uiScaleMode = ScaleMode::ScaleWithScreenSize;
    scaler.referenceResolution = UiTheme::kReferenceResolution;
    GameObject& strip = root.engine().CreateGameObject("Veil", root.transform());
    RectTransform& rect = strip.AddComponent<RectTransform>();
    rect.SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    rect.SetPivot({0.5f, 0.0f});
    rect.SetAnchoredPosition({0.0f, 0.0f});
    rect.SetSizeDelta({0.0f, BannerVeil::kVeilHeight});
    FaceOn(strip, UiShape::Card, Color(0.05f, 0.05f, 0.07f, 1.0f));
    BannerVeil& veil = root.AddComponent<BannerVeil>();
    veil.veil = rect;
    veil.veilCanvas = canvas;
    root.SetActive(true);
}

}  // namespace

void RegisterBannerVeil(Engine& engine)
{
    engine.RegisterTemplate(Refactor::TorvaneAds::kBannerVeilTemplate, BuildBannerVeil);
}
