// The workshop page drawn by the OpenGL backend in a window: the tab strip, an icon list and the buy buttons show
// on screen where the page lays them out.
#include <gtest/gtest.h>

#include <memory>

#include "../platform/gl/GlFixture.h"
#include "WorkshopShop.h"
#include "content/ui/UiBuild.h"
#include "content/workshop/WorkshopScreen.h"
#include "customization/workshop/UIWorkshopBuyButtons.h"
#include "customization/workshop/UIWorkshopCustomization.h"
#include "customization/workshop/UIWorkshopNew.h"
#include "customization/workshop/UIWorkshopTabs.h"
#include "platform/canvas.h"
#include "platform/texture.h"
#include "platform/ui_toolkit.h"
#include "ui/animation/UITopbar.h"
#include "vehicle/car/CarStatus.h"

namespace {
using namespace WorkshopTesting;

// Combines the window fixture with the test base and builds the page by hand, without the garage
// scene or its navigation manager. Build therefore does the steps that opening the page would
// otherwise take care of.
struct WorkshopWindow : GlFixture, testing::Test {
    std::shared_ptr<Shop> shop = std::make_shared<Shop>();
    UIWorkshopNew* workshop = nullptr;

    // Returns false when no window can be opened, which the test turns into a skip rather than a
    // failure.
    bool Build()
    {
        if (!Open(1280, 720)) return false;
        UiSystem::Install(engine(), *world);
        AddCamera("Garage", Color(0.3f, 0.3f, 0.32f, 1.0f));
        SceneUiRoot root = BuildSceneUiRoot(engine(), "UI", UiScaling::WithScreenSize);
        UITopbar& topbar = engine().CreateGameObject("Topbar", root.object.transform()).AddComponent<UITopbar>();
        workshop = &BuildWorkshopPage(root.object, topbar);
        shop->engine = &engine();
        for (int i = 0; i < 8; ++i) shop->items.kinds[Module::BODY_COLOR].items.push_back(Item("Paint_" + std::to_string(i), PaintFinish::solid));
        shop->items.kinds[Module::BODY_COLOR].defaultID = "Paint_0";
        // This type offers both currencies but no video, which gives the test two buttons to find
        // and one empty place.
        shop->prices["Paint_3"] = Tier(2, "currency_or_hard", 1500, 30);
        // The page and the customization state each hold their own reference to the services, so
        // the same shop goes to both.
        workshop->services = shop;
        UIWorkshopCustomization::services = shop;
        CarStatus& car = engine().CreateGameObject("Car").AddComponent<CarStatus>();
        // Paint_0 is the applied paint, so the Paint_3 picked later is not and has something to
        // buy.
        shop->saved.SetValue(Module::BODY_COLOR, "Paint_0");
        workshop->SetSelectedCar(&car);
        UIWorkshopCustomization::SetCurrentCar(&car);
        harness.frames(1);   // the page's first frame: the buy buttons start hidden
        UIWorkshopTabs& tabs = *workshop->tabsController;
        // The car's id and the active tab are set before SetupTabs, so that it has them to work
        // from.
        tabs.Init();
        tabs.SetCurrentCarID(CarID::car_000);
        tabs.SetActiveTab(Module::BODY_COLOR, true);
        tabs.SetupTabs();
        workshop->gameObject().GetComponent<CanvasGroup>()->SetAlpha(1.0f);
        workshop->ToggleCanvas(true);   // as the navigation manager shows a page
        workshop->ToggleMasks(true);
        // Index 3 is meant to be Paint_3, the one priced item. The two seconds let the page settle
        // before the capture.
        tabs.OnItemClicked(3);
        harness.seconds(2.0);
        return true;
    }
    // Adds up the differences of the three colour channels and ignores alpha. Differences of 0.05,
    // 0.05 and 0.02 give 0.12 and count as another colour; a total of 0.1 or less does not.
    static bool Differs(Color a, Color b) { return std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b) > 0.1f; }
};
}  // namespace

TEST_F(WorkshopWindow, TabsIconsAndBuyButtonsAreDrawnWhereThePageLaysThemOut)
{
    if (!Build()) GTEST_SKIP() << whyNot;
    const std::shared_ptr<Texture2D> shot = Capture();
    ASSERT_NE(shot, nullptr);
    // Pixel rows count from the bottom, so row 600 of 720 lies high on the screen.
    const Color background = shot->GetPixel(640, 600);   // above the page's panels: the camera's clear colour
    struct Spot { const char* name; float x, y; };
    // Places are fractions of the window: the soft buy button at 0.1 and 0.06 is read at pixel
    // 128, 43.
    const Spot spots[] = {{"tab strip", 0.3f, 0.335f}, {"first icon", 0.06f, 0.21f}, {"soft buy button", 0.1f, 0.06f},
                          {"hard buy button", 0.3f, 0.06f}};
    for (const Spot& spot : spots) {
        SCOPED_TRACE(spot.name);
        EXPECT_TRUE(Differs(shot->GetPixel(static_cast<int>(spot.x * 1280.0f), static_cast<int>(spot.y * 720.0f)), background));
    }
    // Reads the row of the buy buttons at pixel 640, 43, where the background has to show through.
    EXPECT_FALSE(Differs(shot->GetPixel(static_cast<int>(0.5f * 1280.0f), static_cast<int>(0.06f * 720.0f)), background))
        << "no video button for this item";
}
