// The banner veil from its template over a started facade on a 1280 x 720 screen: a shown banner shows the strip,
// 160 interface units tall as the pages count them, and reports 160.001; a failed load hides it and reports 0;
// with ads removed before the first banner load no veil is made. Elements laid out above the banner rise by the
// strip while it shows and drop back when it hides.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "../ui/UiSceneFixture.h"
#include "AdsRig.h"
#include "content/setup/BannerVeilPrefab.h"
#include "content/ui/BannerClearance.h"
#include "frame/GameHost.h"
#include "monetization/ads/BannerVeil.h"
#include "monetization/ads/TorvaneAds.h"
#include "platform/canvas.h"
#include "platform/rect_transform.h"

namespace {
struct BannerVeilScene : UiSceneFixture {
    std::unique_ptr<LocalAdsNetwork> network;
    std::unique_ptr<GameHostScope> host;
    Refactor::TorvaneAds* ads = nullptr;
    std::vector<float> heights;

    void SetUp() override
    {
        UiSceneFixture::SetUp();
        ui->screen().SetSize(1280, 720);
        network = MakeLocalAdsNetwork(engine().mainThread(), engine().log());
        GameHostParts parts = GameHost::parts();
        parts.ads = network.get();
        host = std::make_unique<GameHostScope>(parts);
        RegisterBannerVeil(engine());
        ads = &AdsRig::Start(engine());
        BannerVeil::bannerSizeChanged.Add(EventKey::Explicit(this), [this](float height) { heights.push_back(height); });
    }
    void TearDown() override
    {
        BannerVeil::bannerSizeChanged.Remove(EventKey::Explicit(this));
        host.reset();
        UiSceneFixture::TearDown();
        network.reset();
    }
};

TEST_F(BannerVeilScene, AShownBannerShowsTheStripAtThePagesScaleAndAFailedLoadHidesIt)
{
    AdsRig::Fill(*harness, *network, *ads, AdOrchestrator::AdType::banner, 0);
    ads->ShowBanner(BannerController::BannerAdUnit::Common);
    Frames(2);
    BannerVeil* veil = BannerVeil::instance();
    ASSERT_NE(veil, nullptr) << "the first banner load makes the veil";
    EXPECT_TRUE(BannerVeil::IsBannerVeilActive());
    ASSERT_FALSE(heights.empty());
    EXPECT_FLOAT_EQ(heights.back(), 160.001f);
    const float pixels = veil->veil->rect().height * veil->veilCanvas->scaleFactor();
    EXPECT_NEAR(pixels, 160.0f * 1280.0f / 1920.0f, 0.5f) << "160 units at the scale of the pages on this screen";

    ads->Manager().Banner().General().loadFailed.Raise(AdError{3, "No fill.", "test"});
    EXPECT_FALSE(BannerVeil::IsBannerVeilActive());
    EXPECT_FLOAT_EQ(heights.back(), 0.0f);
}

TEST_F(BannerVeilScene, WithAdsRemovedBeforeTheFirstBannerLoadNoVeilIsMade)
{
    ads->DisableAds();
    AdsRig::Fill(*harness, *network, *ads, AdOrchestrator::AdType::banner, 0);
    ads->ShowBanner(BannerController::BannerAdUnit::Common);
    Frames(2);
    EXPECT_EQ(BannerVeil::instance(), nullptr);
    EXPECT_TRUE(heights.empty());
}
TEST_F(BannerVeilScene, ElementsAboveTheBannerRiseByTheStripWhileItShowsAndDropBackWhenItHides)
{
    RectTransform* rects[2] = {};
    for (RectTransform*& rect : rects) {
        GameObject& object = engine().CreateGameObject("AboveBanner");
        rect = &object.AddComponent<RectTransform>();
        rect->SetAnchoredPosition({40.0f, 20.0f});
        KeepClearOfBanner(object);
    }
    Frames(1);
    for (RectTransform* rect : rects) EXPECT_EQ(rect->anchoredPosition(), Vector2(40.0f, 20.0f)) << "no banner yet";

    rects[1]->gameObject().SetActive(false);   // a page put away while the banner comes
    AdsRig::Fill(*harness, *network, *ads, AdOrchestrator::AdType::banner, 0);
    ads->ShowBanner(BannerController::BannerAdUnit::Common);
    Frames(2);
    ASSERT_TRUE(BannerVeil::IsBannerVeilActive());
    EXPECT_EQ(rects[0]->anchoredPosition(), Vector2(40.0f, 180.0f)) << "up by the veil's 160 units";
    rects[1]->gameObject().SetActive(true);
    EXPECT_FLOAT_EQ(rects[1]->anchoredPosition().y, 180.0f) << "back on screen, it catches up with the banner";

    ads->HideBanner();
    for (RectTransform* rect : rects) EXPECT_EQ(rect->anchoredPosition(), Vector2(40.0f, 20.0f));
    ads->ShowCurrentBanner();
    Frames(1);
    for (RectTransform* rect : rects) EXPECT_FLOAT_EQ(rect->anchoredPosition().y, 180.0f);
}
}  // namespace
