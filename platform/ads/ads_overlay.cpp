/*
 * Draws the ads on show as plain quads and text on top of another overlay source. Install creates
 * the overlay, which remembers the source the world had, and then puts itself in that place. On
 * each collection it passes the call to the remembered source first and appends the items ItemsFor
 * builds from the network's current list. It keeps no ad state of its own.
 */
#include "ads_overlay.h"

#include <algorithm>
#include <cmath>

#include "platform/screen.h"

namespace {
constexpr float kAdsOverlayPanelWidth = 0.6f;    // of the screen
constexpr float kAdsOverlayPanelHeight = 0.5f;
constexpr float kAdsOverlayTitleSize = 40.0f;    // px
constexpr float kAdsOverlayTextSize = 24.0f;
constexpr int kAdsOverlayMiddleCenter = 4;
const Color kAdsOverlayDim(0.0f, 0.0f, 0.0f, 0.88f);
const Color kAdsOverlayPanel(0.16f, 0.2f, 0.28f, 1.0f);
const Color kAdsOverlayBanner(0.1f, 0.12f, 0.16f, 1.0f);
const Color kAdsOverlayText(1.0f, 1.0f, 1.0f, 1.0f);

OverlayItem AdsOverlayText(const Rect& rect, std::string text, float size)
{
    OverlayItem item = OverlayItem::Quad(rect, kAdsOverlayText);
    item.text = std::move(text);
    item.fontSize = size;
    item.alignment = kAdsOverlayMiddleCenter;
    return item;
}

std::string AdsOverlayTitle(AdFormat format)
{
    switch (format) {
    case AdFormat::Interstitial: return "Interstitial ad";
    case AdFormat::Rewarded: return "Rewarded video";
    case AdFormat::Banner: return "Banner ad";
    }
    return "Ad";
}
}  // namespace

AdsOverlay::AdsOverlay(RenderWorld& renderWorld, const AdsNetwork& network)
    : world(renderWorld), ads(network), below(renderWorld.overlaySource())
{
}

AdsOverlay& AdsOverlay::Install(Engine& engine, RenderWorld& world, const AdsNetwork& network)
{
    // The arguments of a repeated call are ignored; the overlay stays tied to the first world and
    // network.
    if (AdsOverlay* existing = Of(engine)) return *existing;
    AdsOverlay& overlay = engine.AddSystem(std::make_unique<AdsOverlay>(world, network));
    // Must follow construction: the constructor reads the current source into below, and with the
    // order reversed the overlay would call itself without end.
    world.SetOverlaySource(&overlay);
    return overlay;
}

AdsOverlay* AdsOverlay::Of(const Engine& engine) { return engine.GetSystem<AdsOverlay>(); }

void AdsOverlay::CollectOverlay(std::vector<OverlayItem>& out)
{
    // The game's items go in first, because later items are drawn over earlier ones.
    if (below) below->CollectOverlay(out);
    const Screen& screen = world.screen();
    const std::vector<OverlayItem> items =
        ItemsFor(ads.OnScreen(), {static_cast<float>(screen.width()), static_cast<float>(screen.height())});
    out.insert(out.end(), items.begin(), items.end());
}

void AdsOverlay::CollectWorldCanvases(const Camera& camera, std::vector<WorldCanvasView>& out)
{
    // Ads add no world canvases, but the call must be passed on, since this overlay now stands in
    // the place of the source that supplies them.
    if (below) below->CollectWorldCanvases(camera, out);
}

// Banners first, so that a full-screen ad covers a banner shown under it.
std::vector<OverlayItem> AdsOverlay::ItemsFor(const std::vector<AdOnScreen>& shown, Vector2 size)
{
    std::vector<OverlayItem> items;
    for (const AdOnScreen& ad : shown) {
        // A banner with no recorded height arrives here as 0 and has no strip to draw.
        if (ad.format != AdFormat::Banner || ad.heightPixels <= 0.0f) continue;
        const Rect strip{0.0f, 0.0f, size.x, ad.heightPixels};
        items.push_back(OverlayItem::Quad(strip, kAdsOverlayBanner));
        // The text takes at most half the strip's height: a 40 px strip gives 20 px, while a 135
        // px strip stays at 24.
        items.push_back(AdsOverlayText(strip, AdsOverlayTitle(ad.format) + " - " + ad.adUnitId,
                                       std::min(kAdsOverlayTextSize, ad.heightPixels * 0.5f)));
    }
    for (const AdOnScreen& ad : shown) {
        if (ad.format == AdFormat::Banner) continue;
        items.push_back(OverlayItem::Quad({0.0f, 0.0f, size.x, size.y}, kAdsOverlayDim));
        // Centred by halving what the panel leaves free: on 1920 x 1080 it is 1152 x 540 at (384,
        // 270).
        const Rect panel{size.x * (1.0f - kAdsOverlayPanelWidth) / 2.0f, size.y * (1.0f - kAdsOverlayPanelHeight) / 2.0f,
                         size.x * kAdsOverlayPanelWidth, size.y * kAdsOverlayPanelHeight};
        items.push_back(OverlayItem::Quad(panel, kAdsOverlayPanel));
        // y grows upwards, so the title takes the highest third. With the 540 px panel at 270 the
        // title starts at 630, the unit id at 450 and the countdown at 270.
        const float third = panel.height / 3.0f;
        items.push_back(AdsOverlayText({panel.x, panel.y + 2.0f * third, panel.width, third}, AdsOverlayTitle(ad.format),
                                       kAdsOverlayTitleSize));
        items.push_back(AdsOverlayText({panel.x, panel.y + third, panel.width, third}, ad.adUnitId, kAdsOverlayTextSize));
        // Rounded up, so 1.2 s left reads 2 and 0 appears only when no time is left.
        const int seconds = static_cast<int>(std::ceil(ad.secondsLeft));
        items.push_back(AdsOverlayText({panel.x, panel.y, panel.width, third},
                                       "Closes in " + std::to_string(seconds) + " s", kAdsOverlayTextSize));
    }
    return items;
}
