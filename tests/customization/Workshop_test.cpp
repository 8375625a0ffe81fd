// The workshop page of the garage scene, driven through the navigation manager, with its services replaced by a
// small in-memory shop: items, prices, ownership, a balance, a store and a clock for the sounds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "AdsRig.h"
#include "../frontend/GarageFixture.h"
#include "WorkshopShop.h"
#include "content/cars/CarBodyBuilder.h"
#include "content/cars/CarTemplates.h"
#include "content/cars/DrivableCarTemplates.h"
#include "content/photomode/PhotoMode.h"
#include "customization/apply/ManagerCustomization.h"
#include "customization/workshop/CustomizationCameraController.h"
#include "customization/workshop/UIPresetIcon.h"
#include "customization/workshop/UISkinIcon.h"
#include "customization/workshop/UITabButton.h"
#include "customization/workshop/UIWorkshopBuyButtons.h"
#include "customization/workshop/UIWorkshopCustomization.h"
#include "customization/workshop/UIWorkshopNew.h"
#include "customization/workshop/UIWorkshopTabs.h"
#include "customization/workshop/WorkshopGameServices.h"
#include "frame/RemoteConfig.h"
#include "frame/remote_config/LocalDefaultTexts.h"
#include "frame/remote_config/LocalDefaultsReader.h"
#include "frame/remote_config/RemoteData.h"
#include "frame/templates/PrefabLibraryManager.h"
#include "frontend/menu/UIEnterFreeCameraClickable.h"
#include "frontend/menu/UIFreeCamMode.h"
#include "frontend/menu/UIGameMode.h"
#include "monetization/store/InAppsManager.h"
#include "monetization/ads/TorvaneAds.h"
#include "monetization/store/UIStore.h"
#include "platform/rendering.h"
#include "platform/texture.h"
#include "platform/ui_toolkit.h"
#include "ui/widgets/ScrollMask.h"
#include "ui/navigation/UINavigationManager.h"
#include "world/quality/PerformanceManager.h"

namespace {
using namespace Customization;
using namespace WorkshopTesting;
using Module = CustomizationModule;
using ButtonKind = UIWorkshopBuyButtons::ButtonType;

// The id worn when no skin from the list is on. Taking it from the manager keeps the tests in step
// with the game's value.
constexpr const char* kOwnDesign = ManagerCustomization::CUSTOM_SKIN_ID;
// Skins the store sells.
constexpr const char* kSkinA = "Car_006_Skin_06";
// With "skin_" in front, both ids name real store products, which the purchase tests raise as
// StoreItem values.
constexpr const char* kSkinB = "Car_009_Skin_05";

// The garage scene with the shop put in place of the page's services. Tests set up the shop, call
// Open, act through Tap or the controllers, and look at the shop, the customization state or the
// finished purchases.
struct WorkshopFixture : GarageFixture {
    std::shared_ptr<Shop> shop = std::make_shared<Shop>();
    UIWorkshopNew* workshop = nullptr;
    UIWorkshopTabs* tabs = nullptr;
    UIWorkshopBuyButtons* buy = nullptr;
    CarStatus* car = nullptr;
    // Purchases the page has announced as complete, in order; a refused or pending one must not
    // show up here.
    std::vector<PurchaseItem> done;

    void SetUp() override
    {
        GarageFixture::SetUp();
        shop->engine = &engine();
        workshop = engine().FindObjectOfType<UIWorkshopNew>(true);
        ASSERT_NE(workshop, nullptr);
        // The services are swapped before a test first opens the page, so its first reading of
        // items and saved data already comes from the shop.
        workshop->services = shop;
        tabs = workshop->tabsController.get();
        buy = workshop->buyButtonsController.get();
        car = dummies->GetCarStatusByID(CarID::car_000);
        ASSERT_NE(car, nullptr);
        menu->SetCurrentSelectedCar(car);
        // Each kind is its list of items followed by its default id. Neon, tire smoke and window
        // tint are left out on purpose, so the tests also cover kinds the car has nothing for.
        shop->items.kinds[Module::BODY_COLOR] = {{Item("Paint_1", PaintFinish::solid), Item("Paint_2", PaintFinish::solid),
                                                  Item("Metal_1", PaintFinish::metallic), Item("Matte_1", PaintFinish::matte)},
                                                 "Paint_1"};
        shop->items.kinds[Module::WHEEL] = {{Item("Wheel_1"), Item("Wheel_2")}, "Wheel_1"};
        shop->items.kinds[Module::WHEEL_COLOR] = {{Item("Rim_1"), Item("Rim_2")}, "Rim_1"};
        shop->items.kinds[Module::CALIPER] = {{Item("Caliper_1")}, "Caliper_1"};
        shop->items.kinds[Module::SKIN] = {{Item(kSkinA), Item(kSkinB)}, ""};
        // The applied look. Tapping one of these ids takes a preview back, while tapping another
        // listed id starts one.
        shop->saved = Set("Paint_1", "Wheel_1", "Rim_1", kOwnDesign, "Caliper_1");
        // The event is static and shared, so the handler is registered under this fixture's own
        // key.
        UIWorkshopNew::PurchaseDone.Add(EventKey::Explicit(this), [this](PurchaseItem item) { done.push_back(item); });
    }
    static CarCustomizationSet Set(const char* body, const char* wheel, const char* rim, const char* skin, const char* caliper)
    {
        CarCustomizationSet set;
        set.SetValue(Module::BODY_COLOR, body);
        set.SetValue(Module::WHEEL, wheel);
        set.SetValue(Module::WHEEL_COLOR, rim);
        set.SetValue(Module::SKIN, skin);
        set.SetValue(Module::CALIPER, caliper);
        return set;
    }
    // The car is chosen before the screen is shown because entry picks its first tab from that
    // car's look. The second of game time lets the change of screen finish.
    void Open()
    {
        workshop->SetSelectedCar(car);
        UINavigationManager::instance()->ShowScreen<UIWorkshopNew>();
        game->seconds(1.0);
    }
    // Goes to the game mode screen, which ends the visit: the preview is dropped, unlike on a
    // detour to the store.
    void Leave()
    {
        UINavigationManager::instance()->ShowScreen<UIGameMode>();
        game->seconds(1.0);
    }
    // The place in the list of the icon showing that item.
    int IndexOf(const std::string& id) const
    {
        // Searches the icons as they are listed now, so an index goes stale once the tab changes.
        // An id that isn't listed gives -1.
        for (int i = 0; i < static_cast<int>(tabs->currentItems.size()); ++i) {
            if (tabs->currentItems[static_cast<std::size_t>(i)]->itemID() == id) return i;
        }
        return -1;
    }
    // Takes the same path as a click on the icon. A missing id fails the assertion and returns
    // from this helper, not from the calling test.
    void Tap(const std::string& id)
    {
        const int index = IndexOf(id);
        ASSERT_GE(index, 0) << id;
        tabs->OnItemClicked(index);
    }
    bool TabShown(Module kind) const
    {
        // A kind without a button gives the same answer as a hidden one: false.
        for (const Ref<UITabButton>& button : tabs->moduleButtons) {
            if (button->module == kind) return button->gameObject().activeSelf();
        }
        return false;
    }
};
}  // namespace

TEST_F(WorkshopFixture, EntryOpensTheSkinsOnlyWhileASkinIsWornAndTheCarHasSkins)
{
    struct Case { const char* name; const char* skin; bool carHasSkins; Module first; };
    // The last case removes the car's skins and nothing puts them back, so it has to stay last.
    const Case cases[] = {{"own design", kOwnDesign, true, Module::BODY_COLOR},
                          {"a skin worn", kSkinA, true, Module::SKIN},
                          {"a skin worn by a car without skins", kSkinA, false, Module::BODY_COLOR}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The saved look is changed while the page is closed, so the next Open has to pick it up.
        shop->saved.SetValue(Module::SKIN, c.skin);
        if (!c.carHasSkins) shop->items.kinds.erase(Module::SKIN);
        Open();
        EXPECT_EQ(tabs->activeTab(), c.first);
        EXPECT_FALSE(tabs->currentItems.empty()) << "a list is shown";
        EXPECT_EQ(TabShown(Module::SKIN), c.carHasSkins);
        // Entry itself must preview nothing: what the car shows for the first tab is what was
        // saved.
        EXPECT_EQ(UIWorkshopCustomization::GetCurrentVisibleCustomizationID(c.first), shop->saved.GetValue(c.first));
        Leave();
    }
}

// The shop hands the own design's miniature back at once, as the game does once it is stored: during the skin
// tab's drawing. A visit that opens on the skins after one that did not still asks for the skins' miniatures.
TEST_F(WorkshopFixture, AVisitThatOpensOnTheSkinsAsksForTheirMiniaturesAlsoAfterAnotherTab)
{
    Open();
    ASSERT_EQ(tabs->activeTab(), Module::BODY_COLOR);
    // Miniatures are requested by the skins tab, not by opening the workshop as such.
    EXPECT_TRUE(shop->skinBatches.empty());
    Leave();
    shop->saved.SetValue(Module::SKIN, kSkinA);
    Open();
    ASSERT_EQ(tabs->activeTab(), Module::SKIN);
    // Exactly one batch, holding both skins in list order; asking again or once per icon would
    // fail here.
    ASSERT_EQ(shop->skinBatches.size(), 1u);
    EXPECT_EQ(shop->skinBatches[0], (std::vector<std::string>{kSkinA, kSkinB}));
}

TEST_F(WorkshopFixture, TouchingTheCarOpensTheFreeCameraFromTheCustomization)
{
    RegisterPhotoMode(engine());
    Open();
    auto* area = workshop->gameObject().GetComponentInChildren<UIEnterFreeCameraClickable>(true);
    ASSERT_NE(area, nullptr);
    // The touch area's static ready flag is set by hand, so the touch is not ignored as coming too
    // early.
    UIEnterFreeCameraClickable::isInitialized = true;
    PointerEventData touch;
    area->OnPointerDown(touch);
    game->seconds(1.0);
    // The cast gives null if another screen is in front, so the assertion below also proves which
    // screen opened.
    auto* screen = dynamic_cast<UIFreeCamMode*>(UINavigationManager::instance()->GetCurrentScreen());
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->placement, UIFreeCamMode::AccessPlacement::customization);
}

TEST_F(WorkshopFixture, TabsFollowTheCarsItemsAndThePadRunsTheWholeRing)
{
    shop->items.kinds.erase(Module::WHEEL_COLOR);   // wheels without wheel colours: neither wheel tab
    Open();
    EXPECT_TRUE(TabShown(Module::BODY_COLOR));
    EXPECT_FALSE(TabShown(Module::WHEEL));
    EXPECT_FALSE(TabShown(Module::WHEEL_COLOR));
    // Calipers need no second kind to be shown, unlike the two wheel tabs, which depend on each
    // other.
    EXPECT_TRUE(TabShown(Module::CALIPER));
    EXPECT_FALSE(TabShown(Module::NEON));

    // The ring starts after the active body colour tab and ends back on it. It includes kinds
    // whose buttons are hidden, such as wheels and neon, so stepping does not skip them.
    const Module ring[] = {Module::WHEEL, Module::WHEEL_COLOR, Module::SKIN, Module::TIRE_SMOKE,
                           Module::GLASS_WINDOW_TINT, Module::CALIPER, Module::NEON, Module::BODY_COLOR};
    for (Module expected : ring) {
        tabs->NextTab(true);
        EXPECT_EQ(tabs->activeTab(), expected);
    }
    // One step back from body colour wraps round to the end of the ring.
    tabs->NextTab(false);
    EXPECT_EQ(tabs->activeTab(), Module::NEON);
}

TEST_F(WorkshopFixture, APreviewIsGoneAfterATabSwitchAndNewWheelsKeepTheAppliedPaint)
{
    Open();
    Tap("Metal_1");
    // The visible id is the preview if there is one and the applied id otherwise; the tap changes
    // just the preview.
    EXPECT_EQ(UIWorkshopCustomization::GetCurrentVisibleCustomizationID(Module::BODY_COLOR), "Metal_1");
    tabs->OnTabClicked(Module::WHEEL);
    EXPECT_EQ(UIWorkshopCustomization::GetCurrentVisibleCustomizationID(Module::BODY_COLOR), "Paint_1");
    EXPECT_GT(shop->wholeSetsApplied, 0) << "the display car wears its applied set again";

    // The previewed wheel goes on with the applied wheel colour and caliper in one set: a wheel colour painted on
    // its own would come with the saved wheel and take the preview off the car.
    shop->painted.clear();
    // From here painted records this tap alone, so any part painted separately would be seen.
    Tap("Wheel_2");
    EXPECT_TRUE(shop->painted.empty());
    EXPECT_EQ(shop->lastSetApplied[Module::WHEEL], "Wheel_2");
    EXPECT_EQ(shop->lastSetApplied[Module::WHEEL_COLOR], "Rim_1");
    EXPECT_EQ(shop->lastSetApplied[Module::CALIPER], "Caliper_1");
    // Going back to the applied wheel clears the preview instead of storing the applied id as a
    // new one.
    Tap("Wheel_1");   // the applied one takes the preview back
    EXPECT_EQ(UIWorkshopCustomization::currentCarCustomizationPreview.GetValue(Module::WHEEL), "");
}

// A change of graphics profile puts a car's saved look back on: in the workshop the wheel being tried on goes back
// on over it, with the applied wheel colour; once the workshop is left it dresses the car no more.
TEST_F(WorkshopFixture, AProfileChangeKeepsTheTriedOnWheelOnTheCarUntilTheWorkshopIsLeft)
{
    Open();
    tabs->OnTabClicked(Module::WHEEL);
    Tap("Wheel_2");
    // Emptied so that the checks below can pass only through what the profile change puts on.
    shop->lastSetApplied = {};
    PerformanceManager::OnPerformanceProfileChanged.Raise();
    EXPECT_EQ(shop->lastSetApplied[Module::WHEEL], "Wheel_2");
    EXPECT_EQ(shop->lastSetApplied[Module::WHEEL_COLOR], "Rim_1");

    Leave();
    // Counted after leaving, because leaving may itself put a set on the car. The event must then
    // add nothing to it.
    const int applied = shop->wholeSetsApplied;
    PerformanceManager::OnPerformanceProfileChanged.Raise();
    EXPECT_EQ(shop->wholeSetsApplied, applied);
}

TEST_F(WorkshopFixture, SoftAndHardCurrencyBuysPayExactlyOrAskForMore)
{
    struct Case { const char* name; int soft, hard; const char* type; bool useHard; bool completes; };
    // The cases sit on the edge of the price of 300 soft or 20 hard: 300 pays and leaves 0, 299 is
    // refused.
    const Case cases[] = {{"exactly enough soft", 300, 0, "currency", false, true},
                          {"one soft unit short", 299, 0, "currency", false, false},
                          {"exactly enough hard", 0, 20, "currency_or_hard", true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        shop->prices["Metal_1"] = Tier(3, c.type, 300, 20);
        // The shop outlives each case, so balances, ownership, counters and finished purchases are
        // all reset before the next visit.
        shop->soft = c.soft;
        shop->hard = c.hard;
        shop->owned.clear();
        shop->counted.clear();
        shop->needMore.clear();
        done.clear();
        Open();
        Tap("Metal_1");
        // The two buttons take from different balances, so each case has to press the one matching
        // its currency.
        c.useHard ? buy->OnClickHardCurrency() : buy->OnClickCurrency();
        if (!c.completes) {
            EXPECT_EQ(shop->soft, c.soft);
            // The request for more names the full price of 300, not the single missing unit, and
            // false marks it as soft currency.
            EXPECT_EQ(shop->needMore, (std::vector<std::pair<int, bool>>{{300, false}}));
            EXPECT_TRUE(done.empty());
            EXPECT_EQ(UIWorkshopCustomization::GetCurrentAppliedCustomizationID(Module::BODY_COLOR), "Paint_1");
        } else {
            // The currency not used starts at 0 in the paying cases, so a sum of 0 proves the
            // whole price went and nothing more.
            EXPECT_EQ(shop->soft + shop->hard, 0);
            EXPECT_EQ(shop->counted[CustomizationItem::body], 1);
            ASSERT_EQ(done.size(), 1u);
            EXPECT_EQ(done[0].currency, c.useHard ? 20 : 300);
            EXPECT_EQ(done[0].paintFinish, PaintFinish::metallic);
            EXPECT_EQ(done[0].currencyType, c.useHard ? CurrencyType::hard_currency : CurrencyType::currency);
            EXPECT_EQ(done[0].customizationItem, CustomizationItem::body);
            // The spend id joins the car, the finish, the kind and the item: car_000, metallic,
            // body and Metal_1.
            EXPECT_EQ(shop->spendIds.back(), "car_000_metallic_body_Metal_1");
            EXPECT_EQ(shop->saved.GetValue(Module::BODY_COLOR), "Metal_1");
            EXPECT_TRUE(workshop->userHasCustomizedSomething);
            EXPECT_FALSE(buy->IsShown(ButtonKind::Currency)) << "the applied item offers nothing";
        }
        // Puts the old paint back on, since a bought Metal_1 left applied would offer nothing to
        // buy in the next case.
        shop->saved.SetValue(Module::BODY_COLOR, "Paint_1");
        Leave();
    }
}

TEST_F(WorkshopFixture, TheButtonsFollowThePriceTypeAndEveryShownPriceIsWritten)
{
    struct Case { const char* type; bool soft, hard, video, iap, apply; };
    // The flags follow the order soft, hard, video, store, free. A vip item shows no price at all
    // and can simply be applied.
    const Case cases[] = {{"currency", true, false, false, false, false},
                          {"currency_or_video", true, false, true, false, false},
                          {"currency_or_hard", true, true, false, false, false},
                          {"hard", false, true, false, false, false},
                          {"iap", false, false, false, true, false},
                          {"vip", false, false, false, false, true}};
    // The product's name is the item's id with "skin_" in front, even for this paint. Without the
    // entry the iap case would show no button.
    shop->products["skin_Paint_2"] = "1.99";
    Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        shop->prices["Paint_2"] = Tier(2, c.type, 100, 5);
        // Setup is called directly after each change of price, so the buttons must be worked out
        // afresh and keep nothing from the case before.
        buy->Setup(Module::BODY_COLOR, "Paint_2");
        EXPECT_EQ(buy->IsShown(ButtonKind::Currency), c.soft);
        EXPECT_EQ(buy->IsShown(ButtonKind::HardCurrency), c.hard);
        EXPECT_EQ(buy->IsShown(ButtonKind::VideoReward), c.video);
        EXPECT_EQ(buy->IsShown(ButtonKind::IAP), c.iap);
        EXPECT_EQ(buy->IsShown(ButtonKind::ApplyFree), c.apply);
    }
    shop->prices["Metal_1"] = Tier(2, "iap", 0, 0);   // no store product: nothing to buy
    buy->Setup(Module::BODY_COLOR, "Metal_1");
    EXPECT_FALSE(buy->IsShown(ButtonKind::IAP));

    // A hard price of 20 is written first and then one of 0. The label has to change to 0;
    // skipping the zero would leave the 20 standing.
    shop->prices["Paint_2"] = Tier(2, "currency_or_hard", 100, 20);
    buy->Setup(Module::BODY_COLOR, "Paint_2");
    shop->prices["Metal_1"] = Tier(2, "currency_or_hard", 100, 0);
    buy->Setup(Module::BODY_COLOR, "Metal_1");
    EXPECT_EQ(buy->textHardCurrency->text(), std::string(UIWorkshopBuyButtons::kHardPriceTag) + " 0");

    // Ownership outranks the price: the tier of 100 soft or 20 hard is still in the shop, yet only
    // applying is offered.
    shop->owned.insert({CustomizationItem::body, "Paint_2"});
    buy->Setup(Module::BODY_COLOR, "Paint_2");
    EXPECT_TRUE(buy->IsShown(ButtonKind::ApplyFree));
    EXPECT_FALSE(buy->IsShown(ButtonKind::Currency));
    // Nothing is left to do for the applied item, so the loop expects no button of any kind.
    buy->Setup(Module::BODY_COLOR, "Paint_1");   // the applied one
    for (int i = 0; i < UIWorkshopBuyButtons::kButtonCount; ++i) EXPECT_FALSE(buy->IsShown(static_cast<ButtonKind>(i)));
}

TEST_F(WorkshopFixture, AStorePurchaseCompletesOnlyForItsProductAndOnlyAppliesWhatIsStillOnOffer)
{
    for (const char* skin : {kSkinA, kSkinB}) {
        shop->products[std::string("skin_") + skin] = "2.99";
        shop->prices[skin] = Tier(5, "iap", 0, 0);
    }
    Open();
    tabs->OnTabClicked(Module::SKIN);
    Tap(kSkinA);
    buy->OnClickAppliedIAP();
    EXPECT_EQ(shop->productsAsked, std::vector<std::string>{"skin_Car_006_Skin_06"});
    // Skin A's purchase is pending now. Reports for other products must neither complete it nor
    // use it up, because its own report comes later.
    InAppsManager::PurchaseDone.Raise(StoreItem::remove_ads, true);
    InAppsManager::PurchaseDone.Raise(StoreItem::skin_Car_009_Skin_05, true);
    EXPECT_TRUE(done.empty()) << "another product completes nothing";

    // The player moves on to skin B before the store answers for A. The purchase still has to
    // complete as A's, with A becoming owned.
    Tap(kSkinB);
    InAppsManager::PurchaseDone.Raise(StoreItem::skin_Car_006_Skin_06, true);
    ASSERT_EQ(done.size(), 1u);
    EXPECT_EQ(done[0].itemID, kSkinA);
    EXPECT_EQ(done[0].currencyType, CurrencyType::iap);
    EXPECT_TRUE(shop->owned.count({CustomizationItem::skin, kSkinA}));
    // Applying A now would take off the skin the player is looking at, so the late purchase grants
    // ownership and leaves the look alone.
    EXPECT_EQ(UIWorkshopCustomization::GetCurrentAppliedCustomizationID(Module::SKIN), kOwnDesign) << "B is not applied";
    EXPECT_EQ(UIWorkshopCustomization::GetCurrentVisibleCustomizationID(Module::SKIN), kSkinB) << "B stays previewed";

    buy->OnClickAppliedIAP();
    // The failure drops B's pending purchase, so the success raised next finds nothing to complete
    // and the count stays at 1.
    InAppsManager::PurchaseFailed.Raise(PurchaseFailureReasonCustom::UserCancelled);
    InAppsManager::PurchaseDone.Raise(StoreItem::skin_Car_009_Skin_05, true);
    EXPECT_EQ(done.size(), 1u) << "a failed purchase's later report completes nothing";
}

TEST_F(WorkshopFixture, AVideoThatCannotPlayExplainsWhyAndGrantsNothing)
{
    shop->prices["Paint_2"] = Tier(2, "currency_or_video", 100, 0);
    Open();
    Tap("Paint_2");
    // The connection is checked before the video, so the first click reports no internet and the
    // second, back online, reports no video.
    shop->online = false;
    buy->OnClickRewarded();
    shop->online = true;
    buy->OnClickRewarded();   // no ad network in this scene: never a loaded video
    EXPECT_EQ(shop->toasts, (std::vector<std::string>{"str_pop_up_no_internet", "str_pop_up_no_video_available"}));
    EXPECT_TRUE(done.empty());
    EXPECT_TRUE(shop->owned.empty());
}

TEST_F(WorkshopFixture, NewWheelsSoundTheirKindHalfASecondAfterThePurchaseAndAnOwnedApplyCountsNothing)
{
    // Price and balance are both 50, so the purchase just goes through and Wheel_2 becomes the
    // applied wheel.
    shop->prices["Wheel_2"] = Tier(4, "currency", 50, 0);
    shop->soft = 50;
    Open();
    tabs->OnTabClicked(Module::WHEEL);
    Tap("Wheel_2");
    // Clears what opening, the tab and the tap may have played, leaving the purchase's own sounds
    // to be counted.
    shop->sounds.clear();
    buy->OnClickCurrency();
    game->seconds(1.0);
    ASSERT_EQ(shop->sounds.size(), 2u);
    EXPECT_EQ(shop->sounds[0].first, UI_SOUND_TYPE::SFX_PurchaseReward);
    EXPECT_EQ(shop->sounds[1].first, UI_SOUND_TYPE::SFX_Custom_Tire);
    // The delay is measured in game time, and 0.02 of a second leaves room for the length of a
    // frame.
    EXPECT_NEAR(shop->sounds[1].second - shop->sounds[0].second, 0.5, 0.02);
    EXPECT_EQ(shop->counted[CustomizationItem::tire_type], 1);

    // With Wheel_2 applied, Wheel_1 is free to apply again only because it is owned.
    shop->owned.insert({CustomizationItem::tire_type, "Wheel_1"});
    Tap("Wheel_1");   // owned, not applied now
    shop->sounds.clear();
    buy->OnClickAppliedFree();
    // Read straight after the click, before game time moves on, so this is the sound played at
    // once.
    EXPECT_EQ(shop->sounds.size(), 1u);
    // Still 1 from the purchase: putting on something owned is reported as done but not counted as
    // bought.
    EXPECT_EQ(shop->counted[CustomizationItem::tire_type], 1);
    ASSERT_FALSE(done.empty());
    EXPECT_EQ(done.back().currencyType, CurrencyType::owned);
}

TEST_F(WorkshopFixture, LeavingTheSkinsWithASkinWornAsksAndAcceptSavesTheOwnDesign)
{
    shop->saved.SetValue(Module::SKIN, kSkinA);
    Open();
    ASSERT_EQ(tabs->activeTab(), Module::SKIN);
    tabs->OnTabClicked(Module::BODY_COLOR);
    // The tab does not change yet. The click only raises the question, and the answer decides
    // whether to go on.
    EXPECT_EQ(shop->question, UIWorkshopTabs::kSkinDisclaimerKey);
    shop->cancel();
    EXPECT_EQ(tabs->activeTab(), Module::SKIN);

    // The cancelled question is spent, so a new click is needed to get a fresh one to accept.
    tabs->OnTabClicked(Module::BODY_COLOR);
    shop->accept();
    EXPECT_EQ(tabs->activeTab(), Module::BODY_COLOR);
    EXPECT_EQ(shop->saved.GetValue(Module::SKIN), kOwnDesign);
    // Accepting goes through the same completion as applying an owned item, so the own design
    // becomes owned and a purchase of type owned is announced.
    EXPECT_TRUE(shop->owned.count({CustomizationItem::skin, kOwnDesign}));
    ASSERT_FALSE(done.empty());
    EXPECT_EQ(done.back().currencyType, CurrencyType::owned);
}

TEST_F(WorkshopFixture, AMatteSwatchPaintsTwoLayersAndTheOthersThree)
{
    Open();
    for (const char* id : {"Matte_1", "Metal_1"}) {
        SCOPED_TRACE(id);
        // The list holds icons of a general type; the cast makes sure that paints get the preset
        // kind.
        const auto* icon = dynamic_cast<UIPresetIcon*>(tabs->currentItems[static_cast<std::size_t>(IndexOf(id))].get());
        ASSERT_NE(icon, nullptr);
        const bool matte = std::string(id) == "Matte_1";
        EXPECT_EQ(icon->isMatte, matte);
        // Each finish has its own set of layer images, and just the set in use is examined.
        const std::vector<Ref<Image>>& shown = matte ? icon->layersMatte : icon->layersMetallicSolid;
        int painted = 0;
        // A layer counts as painted once it is no longer white. The shop's swatches are red, green
        // and blue, so three painted layers count as 3 and a matte swatch as 2.
        for (const Ref<Image>& layer : shown) painted += layer->color() != Color::white() ? 1 : 0;
        EXPECT_EQ(painted, matte ? 2 : 3);
    }
}

TEST_F(WorkshopFixture, EachTabAimsTheOrbitCameraAndLeavingWhileHeldGivesTheGarageCameraItsModeBack)
{
    GarageCamera& garage = *GarageCamera::instance();
    for (GarageCamera::Placement placement : {GarageCamera::Placement::Workshop_body, GarageCamera::Placement::Workshop_wheelPaint}) {
        GameObject& lens = engine().CreateGameObject("Placement");
        lens.transform().SetPosition({3.0f, 1.2f, -4.0f});
        VirtualCamera& shot = lens.AddComponent<VirtualCamera>();
        // Added disabled, so the shot does not take over the view merely by existing.
        shot.SetEnabled(false);
        GarageCamera::CameraSetup setup;
        setup.camera = shot;
        setup.placement = placement;
        setup.timeTransition = 0.2f;
        // Goes in front of the scene's own setups, so a search by placement from the start of the
        // list meets this one first.
        garage.camerasSetup.insert(garage.camerasSetup.begin(), setup);
    }
    // The list in use is separate from the full one, so it has to be assigned again after the
    // insertions.
    garage.currentCameras = garage.camerasSetup;
    // The wheel tab aims at the first wheel, so a car without wheels gets one here; the test reads
    // the same first wheel below.
    if (car->references.wheels.empty()) {
        GameObject& front = engine().CreateGameObject("WheelFL", car->transform());
        front.transform().SetLocalPosition({0.8f, 0.35f, 1.3f});
        car->references.wheels.emplace_back(&front);
    }
    Open();
    CustomizationCameraController& controller = *workshop->customizationCameraController;
    CameraOrbiter& orbiter = *controller.cameraOrbiter;
    // The values of the body colour tab, read first so that the change to other values on the
    // wheel tab can be seen.
    EXPECT_FLOAT_EQ(orbiter.dragMultiplier, 1100.0f);
    EXPECT_FLOAT_EQ(orbiter.inertia, 8.0f);
    EXPECT_TRUE(orbiter.isCameraCentered);

    tabs->OnTabClicked(Module::WHEEL_COLOR);
    // Checked before any game time passes, while the camera is still on its way.
    EXPECT_FALSE(orbiter.interactionEnabled) << "no orbit before the camera has arrived";
    const Vector3 wheel = car->references.wheels.front()->transform().position();
    // The aim lies 0.2 below the wheel's centre: for a centre at height 0.35 it is at 0.15.
    EXPECT_EQ(controller.GetWheelCameraTarget(), wheel - Vector3(0.0f, 0.2f, 0.0f));
    EXPECT_EQ(orbiter.currentTarget, garage.target);
    EXPECT_FLOAT_EQ(orbiter.dragMultiplier, 500.0f);
    EXPECT_FLOAT_EQ(orbiter.inertia, 3.0f);
    EXPECT_FALSE(orbiter.isCameraCentered);
    EXPECT_EQ(orbiter.currentConstraints.xMax, controller.GetCategoryConstraints(Module::WHEEL_COLOR).xMax);
    // Well beyond the 0.2 second transition of the setups, so the camera has arrived and orbiting
    // is allowed.
    game->seconds(6.0);
    EXPECT_TRUE(orbiter.interactionEnabled);

    // Remembered instead of written out, so the test asks for the earlier mode back, whatever it
    // was.
    const GarageCamera::CameraMode before = garage.mode;
    // Called by hand in place of a drag. The garage camera gives up its mode while the player
    // holds the view, and leaving in that state must restore it.
    orbiter.cameraCapturedCallback();   // the player takes the camera
    EXPECT_EQ(garage.mode, GarageCamera::CameraMode::None);
    Leave();
    EXPECT_EQ(garage.mode, before);
    EXPECT_FALSE(orbiter.interactionEnabled);
}

TEST_F(WorkshopFixture, ADetourToTheStoreKeepsTabListAndPreviewAndOnlyRefreshesTheButtons)
{
    shop->prices["Metal_1"] = Tier(3, "currency", 300, 0);
    Open();
    // Goes away and comes back, so the list under test was built by a tab click and not just by
    // entry.
    tabs->OnTabClicked(Module::WHEEL);
    tabs->OnTabClicked(Module::BODY_COLOR);
    Tap("Metal_1");
    EXPECT_TRUE(buy->IsShown(ButtonKind::Currency));
    const std::size_t listed = tabs->currentItems.size();
    // The store opens from the workshop without ending the visit, so the preview must outlast this
    // change of screen.
    UINavigationManager::instance()->ShowScreen<UIStore>();
    game->seconds(1.0);
    EXPECT_EQ(UIWorkshopCustomization::GetCurrentVisibleCustomizationID(Module::BODY_COLOR), "Metal_1");
    // Changed behind the page's back: the buttons can show it only if returning reads the shop
    // again.
    shop->owned.insert({CustomizationItem::body, "Metal_1"});   // bought meanwhile, say
    UINavigationManager::instance()->ShowScreen<UIWorkshopNew>();
    game->seconds(1.0);
    EXPECT_EQ(tabs->activeTab(), Module::BODY_COLOR);
    // The same number of icons shows that coming back did not add the list a second time.
    EXPECT_EQ(tabs->currentItems.size(), listed);
    EXPECT_EQ(UIWorkshopCustomization::GetCurrentVisibleCustomizationID(Module::BODY_COLOR), "Metal_1");
    EXPECT_TRUE(buy->IsShown(ButtonKind::ApplyFree)) << "the buttons describe the item as it is now";
    EXPECT_FALSE(buy->IsShown(ButtonKind::Currency));

    // A real departure, in contrast to the detour, drops the preview and shows the applied paint
    // again.
    Leave();
    EXPECT_EQ(UIWorkshopCustomization::GetCurrentVisibleCustomizationID(Module::BODY_COLOR), "Paint_1");
}

TEST_F(WorkshopFixture, LeavingAfterAChangeAsksForTheInterstitialOnceAndAnUnloadedOneDoesNotHoldTheWayOut)
{
    AdsRig::Start(engine());
    std::vector<Network_Analytic_Placement> asked;
    // No interstitial is loaded here, so the event for an unloaded one is what reveals that the
    // page asked.
    Refactor::TorvaneAds::onInterstitialShow_NotLoaded.Add(EventKey::Explicit(this),
                                                           [&asked](Network_Analytic_Placement where) { asked.push_back(where); });
    Open();
    Leave();
    EXPECT_TRUE(asked.empty()) << "nothing changed: no interstitial";

    // The paint is owned already, so applying it costs nothing. Applying alone counts as a change
    // that calls for the interstitial.
    shop->owned.insert({CustomizationItem::body, "Paint_2"});
    Open();
    Tap("Paint_2");
    buy->OnClickAppliedFree();
    Leave();
    EXPECT_EQ(asked, std::vector<Network_Analytic_Placement>{Network_Analytic_Placement::i_pause});
    // The way out must not wait for an advert that will not come.
    EXPECT_NE(UINavigationManager::instance()->GetCurrentScreen(), workshop);
    Open();
    Leave();
    EXPECT_EQ(asked.size(), 1u) << "a fresh entry starts without a change";
}

// The game's services hand a skin purchase to the store at the workshop placement, report the tap, and a store
// that cannot sell reports the failure that drops the workshop's pending purchase.
TEST_F(GarageFixture, TheGamesStoreServiceBuysSkinProductsAtTheWorkshopAndReportsTheTap)
{
    auto& store = game->Spawn<InAppsManager>();
    (void)store;
    std::vector<std::pair<StoreAnalytics::IAP_IDs, InAppsManager::Placements_Purchase>> taps;
    UIStore::AnalyticsIapClicked.Add(EventKey::Explicit(this), [&](StoreAnalytics::IAP_IDs id, InAppsManager::Placements_Purchase at) {
        taps.emplace_back(id, at);
    });
    std::vector<PurchaseFailureReasonCustom> failures;
    InAppsManager::PurchaseFailed.Add(EventKey::Explicit(this), [&](PurchaseFailureReasonCustom r) { failures.push_back(r); });
    WorkshopGameServices services;
    // A missing price is reported as no value, which is how the buttons know there is nothing to
    // sell.
    EXPECT_EQ(services.GetProductPrice("skin_Car_006_Skin_06"), std::nullopt) << "no catalogue entry";
    // A name that matches no product is dropped before the tap is reported.
    services.BuyProduct("skin_not_a_product");
    EXPECT_TRUE(taps.empty());
    services.BuyProduct("skin_Car_006_Skin_06");
    ASSERT_EQ(taps.size(), 1u);
    EXPECT_EQ(taps[0].first, StoreAnalytics::IAP_IDs::megaskin);
    EXPECT_EQ(taps[0].second, InAppsManager::Placements_Purchase::workshop);
    // The failure is looked for after two frames, so it need not arrive during the call itself.
    game->frames(2);
    ASSERT_EQ(failures.size(), 1u) << "no store on this machine";
    EXPECT_EQ(failures[0], PurchaseFailureReasonCustom::PurchasingUnavailable);
    // Both handlers write to vectors local to this test, so they must come off the static events
    // before those vectors are gone.
    UIStore::AnalyticsIapClicked.Remove(EventKey::Explicit(this));
    InAppsManager::PurchaseFailed.Remove(EventKey::Explicit(this));
}

// A list longer than its view: the icons out of view shrink to half, those in view stand at full size, and
// scrolling to the far end turns that round, a quarter of a second each way.
TEST_F(WorkshopFixture, IconsShrinkAsTheyLeaveTheListsViewAndPopBackAsTheyReturn)
{
    std::vector<WorkshopItem> paints;
    // Forty icons are more than the view can hold, so the first stands inside it and the last
    // outside.
    for (int i = 1; i <= 40; ++i) paints.push_back(Item("Paint_" + std::to_string(i), PaintFinish::solid));
    shop->items.kinds[Module::BODY_COLOR] = {paints, "Paint_1"};
    Open();
    ASSERT_EQ(tabs->activeTab(), Module::BODY_COLOR);
    ASSERT_GE(tabs->currentItems.size(), 40u);
    // The icons scale evenly, so one axis is enough to read.
    const auto scale = [this](std::size_t index) { return tabs->currentItems[index]->transform().localScale().x; };
    const std::size_t last = tabs->currentItems.size() - 1;
    EXPECT_FLOAT_EQ(scale(0), 1.0f);
    EXPECT_FLOAT_EQ(scale(last), 0.5f);

    // A horizontal position of 1 is the far end of the list.
    tabs->scrollRect->SetNormalizedPosition({1.0f, 0.0f});
    game->frames(2);
    // After two frames the icon must still be short of full size, which tells a gradual growth
    // from a jump.
    EXPECT_LT(scale(last), 0.99f) << "on its way back";
    // Slightly more than the quarter of a second the change takes, so both icons have reached
    // their final sizes.
    game->seconds(0.3);
    EXPECT_FLOAT_EQ(scale(0), 0.5f);
    EXPECT_FLOAT_EQ(scale(last), 1.0f);
}

// The wheels tab over the game's own inventory and the shipped price tiers: each locked wheel's buy button carries
// the price of its tier in that tier's currency, and the free wheel is taken without paying.
TEST_F(WorkshopFixture, TheWheelsTabPricesEachLockedWheelByItsShippedTierAndOffersTheFreeOneToApply)
{
    RegisterCarTemplates(engine());
    RegisterDrivableCars(engine());   // the wheel library
    // The prices come from the default texts shipped with the game, so a change to those files can
    // change what this test expects.
    const LocalDefaultsRead shipped = ReadLocalDefaults(LoadLocalDefaultTexts(TORVANE_ASSETS_DIR).jsons, engine().log());
    ASSERT_TRUE(shipped.data);
    RemoteConfig& config = game->Spawn<RemoteConfig>();
    config.localData = shipped.data;
    config.inGameData = shipped.data;
    // Called for its effect alone: the inventory must exist and be listening before the event is
    // raised, or the shipped rows would not reach it.
    WorkshopGameServices().GetCarItems(CarID::car_001);   // the built-in inventory, listening for the configuration
    RemoteConfig::RemoteConfigReaded.Raise();              // read: the shipped inventory rows replace it
    // The fixture's car is swapped for the one whose inventory the test reads, and the menu is
    // told so that both agree.
    car = dummies->GetCarStatusByID(CarID::car_001);
    ASSERT_NE(car, nullptr);
    menu->SetCurrentSelectedCar(car);
    // Read after the event, so the list holds the shipped rows and not the built-in ones.
    shop->items = WorkshopGameServices().GetCarItems(CarID::car_001);
    for (const WorkshopItem& wheel : shop->items.Of(Module::WHEEL).items) {
        // The shop answers with the tiers the game's manager works out, which puts real prices
        // behind the in-memory shop.
        shop->prices[wheel.id] = ManagerCustomization::GetItemPrice(*car, Module::WHEEL, wheel.id);
    }
    shop->saved.SetValue(Module::WHEEL, "WHEEL_006");   // a bought wheel on: the free one is not the applied one
    shop->owned.insert({CustomizationItem::tire_type, "WHEEL_006"});
    Open();
    tabs->OnTabClicked(Module::WHEEL);
    game->seconds(1.0);
    const std::string soft = std::string(UIWorkshopBuyButtons::kSoftPriceTag) + " ";
    const std::string hard = std::string(UIWorkshopBuyButtons::kHardPriceTag) + " ";
    struct Case { const char* wheel; bool softShown, hardShown; std::string price; };
    // Prices are written with a thousands separator, so 1500 appears as 1,500 behind its currency
    // tag.
    const Case cases[] = {{"WHEEL_011", true, false, soft + "1,500"},   // basic: coins
                          {"WHEEL_016", true, false, soft + "4,000"},   // premium: coins or a video
                          {"WHEEL_021", false, true, hard + "60"}};     // exclusive: gems only
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wheel);
        Tap(c.wheel);
        EXPECT_EQ(buy->IsShown(ButtonKind::Currency), c.softShown);
        EXPECT_EQ(buy->IsShown(ButtonKind::HardCurrency), c.hardShown);
        EXPECT_FALSE(buy->IsShown(ButtonKind::ApplyFree));
        // The price is read from the label of the currency on offer; the other label is not looked
        // at.
        EXPECT_EQ((c.softShown ? buy->textCurrency : buy->textHardCurrency)->text(), c.price);
    }
    Tap("WHEEL_001");   // the car's free wheel
    EXPECT_TRUE(buy->IsShown(ButtonKind::ApplyFree));
    for (ButtonKind paid : {ButtonKind::Currency, ButtonKind::HardCurrency, ButtonKind::VideoReward, ButtonKind::IAP}) {
        EXPECT_FALSE(buy->IsShown(paid)) << static_cast<int>(paid);
    }
    PrefabLibraryManager::RegisterResource(nullptr);
}

// The list's view is a soft mask: every graphic of its icons draws with the fade material, which samples its ramp
// across the view from its left end (0) to its right end (1), so an icon at either end of the view fades out and
// one in the middle is drawn whole.
// On a screen smaller than the interface's reference size, so the canvas scaler's units are not pixels.
struct SmallScreenWorkshop : WorkshopFixture {
    // The size is set before the garage loads, so the interface is laid out for 1280 by 720 from
    // the start.
    void BeforeTheGarageLoads() override { RenderWorld::Of(engine())->screen().SetSize(1280, 720); }
};

TEST_F(SmallScreenWorkshop, IconsFadeOutAtTheEndsOfTheListsView)
{
    std::vector<WorkshopItem> paints;
    for (int i = 1; i <= 40; ++i) paints.push_back(Item("Paint_" + std::to_string(i), PaintFinish::solid));
    shop->items.kinds[Module::BODY_COLOR] = {paints, "Paint_1"};
    Open();
    ScrollMask* mask = tabs->scrollRect->gameObject().GetComponentInChildren<ScrollMask>();
    ASSERT_NE(mask, nullptr);
    ASSERT_NE(mask->mat, nullptr);
    // The ramp is needed as a readable texture, because the test looks up its alpha values itself.
    const auto* ramp = dynamic_cast<const Texture2D*>(mask->mat->GetTexture(ScrollMask::kAlphaMask).get());
    ASSERT_NE(ramp, nullptr);
    for (const Ref<UIItemIcon>& icon : tabs->currentItems) {
        for (const Graphic* graphic : icon->gameObject().GetComponentsInChildren<Graphic>(true)) {
            // Graphics share the mask's one material. A graphic with a material of its own would
            // not fade with the rest of its icon.
            EXPECT_EQ(graphic->material(), mask->mat) << graphic->gameObject().name();
        }
    }
    Vector3 view[4];
    mask->GetComponent<RectTransform>()->GetWorldCorners(view);
    // Corner 0 and corner 2 are opposite ones, so their x values give the view's left end and its
    // width.
    const float left = view[0].x, width = view[2].x - view[0].x;
    ASSERT_GT(width, 1000.0f) << "the view as laid out";
    const auto alphaAt = [ramp](float u) {
        // Turns a place along the ramp into a pixel column and keeps it inside the texture: on a
        // ramp 256 wide, 0.5 reads column 128 and 1.0 is held at 255.
        const int texel = std::clamp(static_cast<int>(u * static_cast<float>(ramp->width())), 0, ramp->width() - 1);
        return ramp->GetPixel(texel, 0).a;
    };

    std::vector<OverlayItem> items;
    UiSystem::Of(engine())->CollectOverlay(items);
    // Each starts at the value that fails its check, so a place where no icon was found cannot
    // pass by accident.
    float nearLeft = 1.0f, middle = 0.0f, nearRight = 1.0f;
    int masked = 0;
    for (const OverlayItem& item : items) {
        // The overlay also holds the rest of the interface; just what is drawn through this ramp
        // matters here.
        if (item.alphaMask != ramp) continue;
        ++masked;
        for (int c = 0; c < 4; ++c) {
            // A corner a quarter of the way across the view must sample the ramp at 0.25. Corners
            // beyond the ends give values below 0 or above 1.
            EXPECT_NEAR(item.maskUv[c].x, (item.corners[c].x - left) / width, 1e-4f) << "the view spans the ramp";
        }
        const float centre = 0.5f * (item.corners[0].x + item.corners[2].x);
        // Takes items centred no further than 30 units past the left end and reads the ramp at
        // their left edge.
        if (centre < left + 30.0f) nearLeft = std::min(nearLeft, alphaAt(item.maskUv[0].x));
        if (std::fabs(centre - (left + 0.5f * width)) < 60.0f) middle = std::max(middle, alphaAt(item.maskUv[0].x));
        // The right edge lies outside the view, so its place is above 1 and the lookup is held at
        // the ramp's last column.
        if (item.corners[2].x > left + width) nearRight = std::min(nearRight, alphaAt(item.maskUv[2].x));
    }
    EXPECT_GT(masked, 40) << "faces, layers and marks of the visible icons";
    EXPECT_LT(nearLeft, 0.3f) << "the first icon fades in from the view's left end";
    EXPECT_FLOAT_EQ(middle, 1.0f) << "the icons in the middle are drawn whole";
    EXPECT_FLOAT_EQ(nearRight, 0.0f) << "an icon running past the view's right end is clear there";
}

// The wheels tab frames the right front wheel from its side, the whole wheel between the top bar and the list
// (which covers the lowest 37% of the screen), and picking a wheel keeps that view.
TEST_F(WorkshopFixture, TheWheelsTabFramesTheFrontWheelAboveTheListAndPickingAWheelKeepsIt)
{
    // Heights are fractions of the screen counted from its bottom, so the wheel has to fit between
    // 0.37 and 0.89.
    constexpr float kListTop = 0.37f;
    constexpr float kTopBar = 0.89f;
    constexpr float kTyreRadius = 0.3f;
    const GarageCamera& garage = *GarageCamera::instance();
    Open();
    // The right front wheel of the first car, on the spot facing +z.
    const auto& first = *std::find_if(AllCarTemplates().begin(), AllCarTemplates().end(),
                                      [](const CarTemplateData& data) { return data.carID == CarID::car_005; });
    // The body builder gives wheel places relative to the car, so the spot it stands on is added.
    // Index 1 is the right front wheel.
    const Vector3 wheel = Spot() + CarBodyBuilder(first).WheelPositions().at(1);
    const auto framed = [&](const char* when) {
        const Camera& lens = *garage.camera;
        const Vector3 from = lens.transform().position();
        const Vector3 forward = lens.transform().forward();
        SCOPED_TRACE(std::string(when) + ": camera at " + std::to_string(from.x) + ", " + std::to_string(from.y) + ", " +
                     std::to_string(from.z) + " facing " + std::to_string(forward.x) + ", " + std::to_string(forward.y) +
                     ", " + std::to_string(forward.z));
        const Vector3 centre = lens.WorldToViewportPoint(wheel);
        // The tyre's lowest and highest points are projected separately, so the whole wheel is
        // checked and not just its centre.
        const Vector3 low = lens.WorldToViewportPoint(wheel - Vector3(0.0f, kTyreRadius, 0.0f));
        const Vector3 high = lens.WorldToViewportPoint(wheel + Vector3(0.0f, kTyreRadius, 0.0f));
        // A positive depth means the wheel is in front of the camera; without that the screen
        // position would mean nothing.
        EXPECT_GT(centre.z, 0.0f);
        EXPECT_GT(centre.x, 0.2f);
        EXPECT_LT(centre.x, 0.8f);
        EXPECT_GT(low.y, kListTop);
        EXPECT_LT(high.y, kTopBar);
        // Dropping the height leaves the camera's heading alone, so looking down at the wheel does
        // not add to the angle.
        const Vector3 flat = Vector3(forward.x, 0.0f, forward.z).normalized();
        EXPECT_LT(Vector3::Angle(flat, Vector3::left()), 25.0f) << "from the wheel's side, not the car's rear";
    };
    tabs->OnTabClicked(Module::WHEEL);
    game->seconds(3.0);
    framed("wheels tab");
    Tap("Wheel_2");
    // Gives the camera time to drift if picking a wheel were to send it elsewhere, and then the
    // same checks run again.
    game->seconds(2.0);
    framed("a wheel picked");
}
