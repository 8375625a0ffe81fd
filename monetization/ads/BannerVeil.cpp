/*
 * HideBannerVeil and SetBannerVeilHeight are the veil's two states, and the banner's events choose
 * between them. Awake starts hidden and then catches up with a banner already on screen. Either
 * reference may be empty; the size notice is raised all the same.
 */
#include "monetization/ads/BannerVeil.h"

#include "monetization/ads/TorvaneAds.h"
#include "platform/engine.h"

bool BannerVeil::IsBannerVeilActive()
{
    BannerVeil* veil = instance();
    return veil && veil->veilCanvas && veil->veilCanvas->enabled();
}

void BannerVeil::Awake()
{
    engine().DontDestroyOnLoad(gameObject());
    HideBannerVeil();
    _instance = this;
    // This has to be set before the check below, because SetBannerVeilHeight returns at once while
    // it is false.
    loaded = true;
    Refactor::TorvaneAds* ads = Refactor::TorvaneAds::instance();
    if (ads && ads->isBannerShown()) SetBannerVeilHeight();
}

void BannerVeil::OnEnable()
{
    Refactor::TorvaneAds* ads = Refactor::TorvaneAds::instance();
    if (!ads) return;
    BannerController& banner = ads->Manager().Banner();
    // Removing before adding leaves one subscription per list, however often the component is
    // enabled.
    banner.OnHide().Remove(this, &BannerVeil::HideBannerVeil);
    banner.OnHide().Add(this, &BannerVeil::HideBannerVeil);
    banner.OnShow().Remove(this, &BannerVeil::SetBannerVeilHeight);
    banner.OnShow().Add(this, &BannerVeil::SetBannerVeilHeight);
    banner.General().loaded.Remove(this, &BannerVeil::OnBannerLoaded);
    banner.General().loaded.Add(this, &BannerVeil::OnBannerLoaded);
    banner.General().loadFailed.Remove(this, &BannerVeil::OnBannerLoadFailed);
    banner.General().loadFailed.Add(this, &BannerVeil::OnBannerLoadFailed);
}

void BannerVeil::OnDisable()
{
    Refactor::TorvaneAds* ads = Refactor::TorvaneAds::instance();
    if (!ads) return;
    BannerController& banner = ads->Manager().Banner();
    banner.OnHide().Remove(this, &BannerVeil::HideBannerVeil);
    banner.OnShow().Remove(this, &BannerVeil::SetBannerVeilHeight);
    banner.General().loaded.Remove(this, &BannerVeil::OnBannerLoaded);
    banner.General().loadFailed.Remove(this, &BannerVeil::OnBannerLoadFailed);
    // Layouts get the strip back, but the canvas keeps its own enabled flag.
    bannerSizeChanged.Raise(0.0f);
}

void BannerVeil::OnBannerLoaded()
{
    Refactor::TorvaneAds* ads = Refactor::TorvaneAds::instance();
    // A wanted banner that finishes loading raises no onShow, so the veil is put up here. The
    // controller's own listener joined at construction, ahead of this one, and has already hidden
    // an unwanted banner.
    if (ads && ads->isBannerShown()) SetBannerVeilHeight();
}

void BannerVeil::OnBannerLoadFailed(const AdError&)
{
    HideBannerVeil();
}

void BannerVeil::OnDestroy()
{
    // A later Awake takes over the instance, and the older veil's destruction must not clear the
    // newer one.
    if (_instance.get() == this) _instance = nullptr;
}

void BannerVeil::HideBannerVeil()
{
    if (Canvas* canvas = veilCanvas.get()) canvas->SetEnabled(false);
    if (RectTransform* rect = veil.get()) rect->SetAnchorMax({1.0f, 0.0f});
    bannerSizeChanged.Raise(0.0f);
}

void BannerVeil::SetBannerVeilHeight()
{
    if (!loaded) return;
    if (Canvas* canvas = veilCanvas.get()) canvas->SetEnabled(true);
    if (RectTransform* rect = veil.get()) rect->SetSizeWithCurrentAnchors(RectAxis::Vertical, kVeilHeight);
    bannerSizeChanged.Raise(kShownHeight);
}
