// The garage's smaller parts: the car-pack offer and its countdown, the also-in-a-pack question before a buy,
// the car-added sentence and the action buttons' slide-in.
#include "GarageScreenFixture.h"

#include "frame/RemoteConfig.h"
#include "frame/remote_config/RemoteData.h"
#include "frontend/garage/AnchorWithBanner.h"
#include "frontend/garage/CarBundleToast.h"
#include "platform/sprite.h"
#include "frontend/garage/CarPackOwnership.h"
#include "frontend/garage/GaragePaintOrbitCam.h"
#include "ui/widgets/IphoneSafeArea.h"
#include "frontend/garage/UIGarageCarAdded.h"
#include "frontend/garage/UIGarageCarAlsoInBundle.h"
#include "frontend/garage/UIGarageInteractionBtn.h"
#include "frontend/menu/UIRateUs.h"
#include "frame/TimeDataInfo.h"
#include "frame/TimeManagerImpl.h"
#include "monetization/store/InAppStarterPack.h"
#include "monetization/store/InAppsManager.h"
#include "frontend/menu/UIStarterPackSuggest.h"
#include "monetization/store/ManagerPopups.h"
#include "playerdata/DAO_ApplicationData.h"
#include "monetization/store/PopupBehaviour.h"
#include "frontend/garage/UIGarageScroll.h"
#include "frontend/garage/UIGarageScrollItem.h"
#include "playerdata/ManagerBundlesData.h"
#include "content/menu/MainMenuScreens.h"
#include "monetization/store/NeedMoreCredits.h"
#include "platform/rect_transform.h"
#include "playerdata/CurrencyReq.h"

namespace {
CarBundle Pack(const char* id, std::vector<std::string> items, int discount)
{
    CarBundle pack;
    pack.strBundleID = id;
    pack.strItems = std::move(items);
    pack.standardDiscountPercentage = discount;
    return pack;
}

struct CarPacks : GarageScreenFixture {
    void SetUp() override
    {
        GarageScreenFixture::SetUp();
        RemoteConfig& config = game->Spawn<RemoteConfig>();
        config.inGameData = std::make_shared<RemoteData>();
        config.inGameData->abtest_car_bundles.car_bundles = {
            Pack("bundle_pursuitmadness", {"Car_004", "Car_001"}, 20),
            Pack("bundle_offroadoverland", {"Car_004", "Car_005"}, 30),
            Pack("bundle_spiritoffreedom", {"Car_001"}, 40),
        };
        AddCar(CarID::car_001, 1, true);
        car = &AddCar(CarID::car_004, 2);
        Price(*car, {{std::make_shared<CurrencyReq>(900, "car_004")}});
        car->carPrice->insideBundle = true;
        garage = &OpenGarage(CarID::car_001);
    }
    void ShowCarIn(std::vector<BundleID> packs)
    {
        car->carPrice->bundleIDs = std::move(packs);
        menu->SetSelectedCar(CarID::car_004, true);
        game->frames(2);
    }
    std::string Discount() { return garage->bundleBtn->lbDiscount->text(); }
    // A clock whose starter-pack offer opened today and has an hour left.
    TimeManagerImpl& StarterPackOfferClock(DAO_ApplicationData& application)
    {
        application.SetFirstOpenedDate(DateTime::Now());
        TimeManagerImpl& clock = engine().CreateGameObject("Clock").AddComponent<TimeManagerImpl>();
        clock.timeDataInfo = std::make_unique<TimeDataInfo>();
        clock.timeDataInfo->persistentData = &application;
        clock.timeDataInfo->seconds = 3600;
        return clock;
    }

    CarInfo* car = nullptr;
    UIGarage* garage = nullptr;
};
const BundleID kAbsentPack = static_cast<BundleID>(9);
}  // namespace

// The offer shows the first pack the configuration holds while none of the car's packs is had in full; a pack
// the configuration lacks is passed over, and a car only in such packs gets no offer.
TEST_F(CarPacks, TheOfferSkipsPacksTheConfigurationLacks)
{
    ShowCarIn({kAbsentPack, BundleID::bundle_pursuitmadness});
    EXPECT_TRUE(Shown("CarPackOfferButton"));
    EXPECT_EQ(Discount(), "20% str_garage_discount_tag");
    EXPECT_TRUE(HasBreadcrumbStartingWith("Error Garage"));
    ShowCarIn({kAbsentPack});
    EXPECT_FALSE(Shown("CarPackOfferButton"));
    ShowCarIn({BundleID::bundle_pursuitmadness, BundleID::bundle_spiritoffreedom});
    EXPECT_FALSE(Shown("CarPackOfferButton")) << "one of its packs is had in full";
    EXPECT_TRUE(Shown("BuySoftButton"));
}

// The offer shows the painted picture of the pack it offers, and changes with it.
TEST_F(CarPacks, TheOfferShowsThePicturesOfItsPack)
{
    CarBundleToast& toast = *garage->bundleBtn;
    const auto pictureOf = [&toast](BundleID pack) {
        for (const BundleSprite& entry : toast.bundleSprites)
            if (entry.bundleId == pack) return entry.sprite;
        return std::shared_ptr<Sprite>();
    };
    ASSERT_TRUE(pictureOf(BundleID::bundle_pursuitmadness));
    ASSERT_TRUE(pictureOf(BundleID::bundle_offroadoverland));
    ShowCarIn({BundleID::bundle_pursuitmadness});
    ASSERT_TRUE(toast.carPackImage);
    EXPECT_EQ(toast.carPackImage->sprite(), pictureOf(BundleID::bundle_pursuitmadness));
    ShowCarIn({BundleID::bundle_offroadoverland});
    EXPECT_EQ(toast.carPackImage->sprite(), pictureOf(BundleID::bundle_offroadoverland));
}

// Nothing had of any of the car's packs: the buy asks first; buying alone from the question then completes the
// purchase and closes it. Something had of a pack: the buy goes straight through.
TEST_F(CarPacks, ABuyOffersThePackFirstWhileNothingOfItIsHad)
{
    profile.SetTotalSoftCurrency(900);
    ShowCarIn({BundleID::bundle_offroadoverland});
    garage->interactionBtn->Buy();
    game->seconds(1.0);
    EXPECT_FALSE(car->IsOwned());
    ASSERT_NE(dynamic_cast<UIGarageCarAlsoInBundle*>(navigation->GetCurrentPopUp()), nullptr);
    engine().Find("AlsoInBundleBuyButton")->GetComponent<Button>()->onClick.Raise();
    game->seconds(1.0);
    EXPECT_TRUE(car->IsOwned());
    EXPECT_EQ(profile.selectedCar(), CarID::car_004);
    EXPECT_EQ(navigation->GetCurrentPopUp(), nullptr);
    EXPECT_EQ(CurrentScreen(), "UICameraCarPurchase");
}

// Only a pack's first item decides whether something of it is had: a car owned or ready to claim, a skin
// bought; a later item had while the first is not does not count, and an empty pack has nothing.
TEST_F(CarPacks, OnlyThePacksFirstItemCountsAsHad)
{
    CarInfo& other = AddCar(CarID::car_005, 3);
    const struct {
        std::vector<std::string> items;
        bool owned, ready;
        const char* skin;
        bool had;
    } cases[] = {
        {{"Car_005", "Car_004"}, true, false, "", true},
        {{"Car_005", "Car_004"}, false, true, "", true},
        {{"Car_005", "Car_004"}, false, false, "", false},
        {{"Car_004", "Car_005"}, true, false, "", false},
        {{"Car_005_Skin_02", "Car_004"}, false, false, "Car_005_Skin_02", true},
        {{"Car_005_Skin_02", "Car_004"}, true, false, "Car_005_Skin_03", false},
        {{}, true, false, "", false},
    };
    for (const auto& c : cases) {
        other.carPersistentData->SetOwned(c.owned);
        other.carPersistentData->SetReadyToClaim(c.ready);
        other.carPersistentData->SetPurchasedSkins({c.skin});
        EXPECT_EQ(CarPackOwnership::FirstItemHad(Pack("bundle_greenlight", c.items, 0)), c.had)
            << (c.items.empty() ? "empty" : c.items[0]) << " owned " << c.owned << " ready " << c.ready;
    }
}

TEST_F(CarPacks, ABuyGoesStraightThroughWhenThePacksFirstItemIsHad)
{
    profile.SetTotalSoftCurrency(900);
    RemoteConfig::instance()->inGameData->abtest_car_bundles.car_bundles.push_back(
        Pack("bundle_greenlight", {"Car_001", "Car_004"}, 10));
    ShowCarIn({BundleID::bundle_greenlight});
    garage->interactionBtn->Buy();
    EXPECT_TRUE(car->IsOwned());
}

// Short of credits, the buy from the question opens the shortfall popup over it with the packs that cover the
// part the balance lacks (900 - 300 = 600), not the full price.
TEST_F(CarPacks, ARefusedBuyOpensTheShortfallPopupForTheMissingPart)
{
    RegisterMainMenuScreens(engine());
    auto& soft = RemoteConfig::instance()->inGameData->abtest_store.soft_packs;
    soft.resize(3);
    soft[0].soft_currency = 500;
    soft[1].soft_currency = 1000;
    soft[2].soft_currency = 5000;
    profile.SetTotalSoftCurrency(300);
    ShowCarIn({BundleID::bundle_offroadoverland});
    garage->interactionBtn->Buy();
    game->seconds(1.0);
    engine().Find("AlsoInBundleBuyButton")->GetComponent<Button>()->onClick.Raise();
    game->seconds(1.0);
    auto* popup = dynamic_cast<NeedMoreCredits*>(navigation->GetCurrentPopUp());
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(car->IsOwned());
    EXPECT_EQ(popup->firstRecommendedPack.amount->text(), "1,000");
    EXPECT_EQ(popup->secondRecommendedPack.amount->text(), "5,000");
    navigation->Back();
    game->seconds(1.0);
    EXPECT_NE(dynamic_cast<UIGarageCarAlsoInBundle*>(navigation->GetCurrentPopUp()), nullptr) << "the question is back";
    navigation->Back();
    game->seconds(1.0);
    EXPECT_EQ(navigation->GetCurrentPopUp(), nullptr);
    EXPECT_EQ(CurrentScreen(), "UIGarage");
}

// A pack bought while its car is on the spot: the garage offers the claim at once and the car's card shows
// its ready-to-claim badge.
TEST_F(CarPacks, APackBoughtWithTheCarOnTheSpotOffersTheClaim)
{
    ManagerBundlesData& bundles = game->Spawn<ManagerBundlesData>();
    profile.SetTotalHardCurrency(500);
    ShowCarIn({BundleID::bundle_offroadoverland});
    EXPECT_FALSE(Shown("ClaimButton"));
    CarBundle pack = Pack("bundle_offroadoverland", {"Car_004", "Car_005"}, 30);
    pack.strPriceType = "currency";
    pack.standardDiscountedPrice = 300;
    bundles.PurchaseBundle(pack, false);
    game->frames(1);
    EXPECT_TRUE(car->IsReadyToClaim());
    EXPECT_TRUE(Shown("ClaimButton"));
    UIGarageScrollItem* card = nullptr;
    for (const Ref<UIGarageScrollItem>& item : garage->scroll->items) {
        if (item && item->carInfo == car) card = item.get();
    }
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(card->warningUnlockedParent->activeSelf());
}

// The car-added popup is followed by the rate-us popup while the player has neither rated nor been asked twice.
TEST_F(CarPacks, TheRateUsPopupFollowsTheCarAddedPopupWhileItIsDue)
{
    RegisterMainMenuScreens(engine());
    game->Spawn<ManagerPopups>();
    auto rule = std::make_shared<PopupBehaviour>();
    rule->popupType = ABTest_popups::PopupType::rate_us;
    RemoteConfig::instance()->inGameData->abtest_popups.popupBehaviours = {rule};
    const struct {
        bool clicked;
        int showed;
        bool asks;
    } cases[] = {{false, 0, true}, {false, 1, true}, {false, 2, false}, {true, 0, false}};
    for (const auto& c : cases) {
        profile.SetRateUsclicked(c.clicked);
        profile.SetRateUsShowedTimes(c.showed);
        navigation->ShowPopUp<UIGarageCarAdded>();
        game->seconds(1.0);
        navigation->Back();
        game->seconds(1.0);
        EXPECT_EQ(dynamic_cast<UIRateUs*>(navigation->GetCurrentPopUp()) != nullptr, c.asks)
            << "clicked " << c.clicked << ", asked " << c.showed;
        if (c.asks) navigation->Back();
        game->seconds(1.0);
    }
}

// The starter pack's own car, locked, while the offer runs: its button shows instead of the car-pack offer;
// for another car, or once the pack is bought, it does not.
TEST_F(CarPacks, TheStarterPackButtonShowsOnItsOwnCarWhileTheOfferRuns)
{
    InAppsManager& store = game->Spawn<InAppsManager>();
    auto starter = std::make_shared<InAppStarterPack>(StoreItem::starter_pack, ProductType::NonConsumable, "a", "i", "$4");
    starter->carID = CarID::car_004;
    store.inApps = {starter};
    DAO_ApplicationData application;
    TimeManagerImpl& clock = StarterPackOfferClock(application);
    menu->SetSelectedCar(CarID::car_001, true);
    game->frames(2);
    EXPECT_FALSE(Shown("StarterPackButton")) << "another car";
    ShowCarIn({BundleID::bundle_offroadoverland});
    EXPECT_TRUE(Shown("StarterPackButton"));
    EXPECT_FALSE(Shown("CarPackOfferButton")) << "the starter pack wins";
    profile.SetStarterPackConsumed(true);
    ShowCarIn({BundleID::bundle_offroadoverland});
    EXPECT_FALSE(Shown("StarterPackButton"));
    EXPECT_TRUE(Shown("CarPackOfferButton"));
    clock.timeDataInfo->persistentData = nullptr;
}

// The starter-pack button carries the pack's price beside its undiscounted price once the store is ready, and
// leaves both labels alone while the price text is unchanged.
TEST_F(CarPacks, TheStarterPackButtonShowsThePriceBesideTheUndiscountedOne)
{
    InAppsManager& store = game->Spawn<InAppsManager>();
    auto starter = std::make_shared<InAppStarterPack>(StoreItem::starter_pack, ProductType::NonConsumable, "a", "i", "$4");
    starter->carID = CarID::car_004;
    store.inApps = {starter, std::make_shared<InApp>(StoreItem::starter_no_discount, ProductType::NonConsumable, "b", "j", "$9")};
    DAO_ApplicationData application;
    TimeManagerImpl& clock = StarterPackOfferClock(application);
    ShowCarIn({BundleID::bundle_offroadoverland});
    ASSERT_TRUE(Shown("StarterPackButton"));
    auto* suggest = engine().FindObjectOfType<UIStarterPackSuggest>();
    ASSERT_NE(suggest, nullptr);
    InAppsManager::InAppsAreReady.Raise();
    EXPECT_EQ(suggest->lbPrice->text(), "$4");
    EXPECT_EQ(suggest->lbOldPrice->text(), "$9");
    suggest->lbOldPrice->SetText("kept");
    navigation->ShowScreen<UIGarage>();
    game->frames(2);
    EXPECT_EQ(suggest->lbOldPrice->text(), "kept") << "the same price: no rewrite";
    clock.timeDataInfo->persistentData = nullptr;
}

// A pack id without a colour (none, or past the list) keeps the images' colours.
TEST(CarBundleToastColours, OnlyPackIdsWithAColourTintTheImages)
{
    GameHarness game;
    CarBundleToast& toast = game->CreateGameObject("Toast").AddComponent<CarBundleToast>();
    Image& background = game->CreateGameObject("Background").AddComponent<Image>();
    background.SetColor(Color::black());
    toast.bgImages = {Ref<Image>(background)};
    toast.bundleColors = {Color::red()};
    toast.ConfigureToast(Pack("", {}, 0));
    toast.ConfigureToast(Pack("bundle_racingheroes", {}, 0));
    EXPECT_EQ(background.color(), Color::black());
    toast.ConfigureToast(Pack("bundle_greenlight", {}, 0));
    EXPECT_EQ(background.color(), Color::red());
}

TEST(GarageTexts, CountdownCarAddedAndPrices)
{
    EXPECT_EQ(CarBundleToast::TimeToMidnight(DateTime(2026, 3, 1, 18, 52, 51)), "05H:07M:09S");
    EXPECT_EQ(CarBundleToast::TimeToMidnight(DateTime(2026, 3, 1, 0, 0, 0)), "00H:00M:00S");
    EXPECT_EQ(CarBundleToast::TimeToMidnight(DateTime(2026, 3, 1, 23, 59, 59)), "00H:00M:01S");
    EXPECT_EQ(UIGarageCarAdded::CarAddedText("Car added", 7, 25), "Car added <b>7/25</b>");
    EXPECT_EQ(UIGarageInteractionBtn::PriceLabel(RequirementType::video_tokens, 3),
              "<sprite=\"SpriteAtlas2\" index=5 color=#25BEFF> 3");
    EXPECT_EQ(UIGarageInteractionBtn::PriceLabel(RequirementType::currency, 1234567),
              "<sprite=\"SpriteAtlas\" index=3> 1,234,567");
}

// A second slide-in while the first still runs starts from the first one's end, so the button comes to rest
// where it stands in the layout, not part way along.
TEST(GarageButtonSlide, ARepeatedSlideEndsWhereTheButtonBelongs)
{
    GameHarness game;
    GameObject& object = game->CreateGameObject("Button");
    RectTransform& rect = object.AddComponent<RectTransform>();
    rect.SetAnchoredPosition({100.0f, 40.0f});
    object.AddComponent<CanvasGroup>();
    UIGarageInteractionBtn& button = object.AddComponent<UIGarageInteractionBtn>();
    button.AnimateInteractionButton();
    game.seconds(0.2);
    EXPECT_GT(rect.anchoredPosition().x, 100.0f);
    button.AnimateInteractionButton();
    game.seconds(1.0);
    EXPECT_EQ(rect.anchoredPosition(), Vector2(100.0f, 40.0f));
}

TEST(AnchorWithBannerHeights, TheElementRisesWithTheBanner)
{
    GameHarness game;
    GameObject& object = game->CreateGameObject("Anchored");
    RectTransform& rect = object.AddComponent<RectTransform>();
    rect.SetAnchoredPosition({30.0f, 120.0f});
    AnchorWithBanner& anchor = object.AddComponent<AnchorWithBanner>();
    game.frames(1);
    EXPECT_EQ(rect.anchoredPosition(), Vector2(30.0f, 60.0f)) << "no banner yet";
    const struct { float banner; bool homeIndicator; float y; } cases[] = {
        {90.0f, false, 120.0f}, {90.0f, true, 84.0f}, {0.0f, true, 60.0f}, {-1.0f, false, 60.0f}};
    for (const auto& c : cases) {
        IphoneSafeArea::homeIndicatorPresent = c.homeIndicator;
        anchor.OnBannerSizeChanged(c.banner);
        EXPECT_FLOAT_EQ(rect.anchoredPosition().y, c.y);
        EXPECT_FLOAT_EQ(rect.anchoredPosition().x, 30.0f);
    }
    IphoneSafeArea::homeIndicatorPresent = false;
}

// A quarter of the way in, one end after 0.75 s of a 1 s sweep, then back: 25 degrees either side.
TEST(GaragePaintOrbitCamSweep, ItSwingsEitherSideAndTurnsAtTheEnds)
{
    GameHarness game;
    GaragePaintOrbitCam& swing = game->CreateGameObject("Swing").AddComponent<GaragePaintOrbitCam>();
    swing.curve = AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    game.frames(1);
    swing.Step(0.75f);
    EXPECT_FLOAT_EQ(swing.currentTime, 1.0f);
    EXPECT_NEAR(Quaternion::Angle(swing.transform().rotation(), Quaternion::AngleAxis(-25.0f, Vector3::up())), 0.0f, 0.1f);
    swing.Step(0.1f);
    EXPECT_EQ(swing.side, -1);
    swing.Step(0.5f);
    EXPECT_NEAR(swing.currentTime, 0.5f, 0.11f);
    EXPECT_NEAR(Quaternion::Angle(swing.startRot, swing.endRot), 50.0f, 0.1f);
}

// The garage shows before the purchase catalogue arrives: the starter-pack button is decided again when the
// catalogue is there, without waiting for another car on the spot.
TEST_F(CarPacks, TheStarterPackButtonComesBackWhenTheCatalogueArrivesAfterTheGarageShowed)
{
    InAppsManager& store = game->Spawn<InAppsManager>();
    DAO_ApplicationData application;
    TimeManagerImpl& clock = StarterPackOfferClock(application);
    ShowCarIn({BundleID::bundle_offroadoverland});
    ASSERT_FALSE(Shown("StarterPackButton")) << "no catalogue yet";
    auto starter = std::make_shared<InAppStarterPack>(StoreItem::starter_pack, ProductType::NonConsumable, "a", "i", "$4");
    starter->carID = CarID::car_004;
    store.inApps = {starter};
    InAppsManager::InAppsAreReady.Raise();
    game->frames(1);
    EXPECT_TRUE(Shown("StarterPackButton"));
    EXPECT_FALSE(Shown("CarPackOfferButton")) << "the starter pack wins";
    clock.timeDataInfo->persistentData = nullptr;
}
