// platform/ads/ads_overlay.h: what a window shows of the ads network, drawn over the game's interface: a shown
// full-screen ad as a dark screen with a labelled panel and the seconds until it closes, a shown banner as a strip
// along the bottom edge, full width and as tall as its view. A headless run installs none; the ads keep their
// timing either way.
#pragma once

#include <string>
#include <vector>

#include "platform/ads.h"
#include "platform/engine.h"
#include "platform/rendering.h"

class AdsOverlay final : public EngineSystem, public OverlaySource {
public:
    AdsOverlay(RenderWorld& world, const AdsNetwork& network);
    // Over whatever the world draws as its overlay now; once, a second call returns the first.
    static AdsOverlay& Install(Engine& engine, RenderWorld& world, const AdsNetwork& network);
    static AdsOverlay* Of(const Engine& engine);

    void CollectOverlay(std::vector<OverlayItem>& out) override;
    void CollectWorldCanvases(const Camera& camera, std::vector<WorldCanvasView>& out) override;
    // The items of what the network shows on a screen of `size` pixels, in drawing order.
    static std::vector<OverlayItem> ItemsFor(const std::vector<AdOnScreen>& shown, Vector2 size);

private:
    RenderWorld& world;
    const AdsNetwork& ads;
    OverlaySource* below = nullptr;
};
