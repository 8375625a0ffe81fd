// The garage screen: the unlock decision for the car on the spot, buying and claiming, and which car the
// player drives when the screen is left.
#include "EnglishGarageFixture.h"

#include "LabelFit.h"
#include "actionphase/hud/UIShowVehicleToUnlock.h"
#include "frame/analytics/ManagerAnalytics.h"
#include "frontend/garage/CameraCarPurchase.h"
#include "monetization/store/ManagerPopups.h"
#include "frontend/garage/GarageHandOffs.h"
#include "frontend/garage/UIGarageInteractionBtn.h"
#include "frontend/garage/UIGarageRequirement.h"
#include "frontend/garage/UIGarageRequirements.h"
#include "playerdata/ChallengeReq.h"
#include "playerdata/CurrencyReq.h"
#include "playerdata/HardCurrencyReq.h"
#include "playerdata/MetersReq.h"
#include "playerdata/VideoTokenReq.h"

namespace {
using Alternatives = std::vector<std::vector<std::shared_ptr<Requirement>>>;

std::string Label(UIGarageInteractionBtn* button)
{
    return button && button->lbButton ? button->lbButton->text() : std::string();
}
}  // namespace

TEST_F(GarageScreenFixture, OpensOnTheSelectedCarWithTheCollectionCount)
{
    AddCar(CarID::car_001, 1, true);
    AddCar(CarID::car_004, 2);
    UIGarage& garage = OpenGarage(CarID::car_001);
    EXPECT_EQ(CurrentScreen(), "UIGarage");
    EXPECT_EQ(garage.lbCarCollection->text(), "1/2");
    EXPECT_TRUE(Shown("DriveButton"));
    EXPECT_TRUE(Shown("CustomizeButton"));
    EXPECT_EQ(Label(garage.playBtn.get()), "str_driveit");
    EXPECT_FALSE(Shown("BuySoftButton"));
    EXPECT_FALSE(Shown("RequirementsPanel"));
    EXPECT_EQ(garage.carIDWhenEnterGarage, CarID::car_001);
}

// Rows for distance and one challenge per alternative; a buy button per exact currency class; the claim
// button for a ready car (rows only when all read 100 %) and for a car sold only in its pack.
TEST_F(GarageScreenFixture, TheUnlockDecisionShowsRowsAndOneButtonPerCurrency)
{
    AddCar(CarID::car_001, 1, true);
    CarInfo& car = AddCar(CarID::car_004, 2);
    const auto meters = std::make_shared<MetersReq>(5000, "car_004");
    const auto radar = std::make_shared<ChallengeReq>(ChallengeID::radar_1, CarID::car_004);
    const auto radar2 = std::make_shared<ChallengeReq>(ChallengeID::radar_2, CarID::car_004);
    const auto soft = std::make_shared<CurrencyReq>(900, "car_004");
    const auto hard = std::make_shared<HardCurrencyReq>(12500, "car_004");
    UIGarage& garage = OpenGarage(CarID::car_001);
    struct Case {
        const char* name;
        Alternatives price;
        bool ready;
        float driven;
        bool insideBundle;
        int rows;
        bool panel, softButton, hardButton, claim;
    };
    const Case cases[] = {
        {"locked", {{meters, radar, radar2}, {soft}, {hard}}, false, 2340.5f, false, 2, true, true, true, false},
        {"ready, rows complete", {{meters}, {soft}}, true, 6000.0f, false, 1, true, false, false, true},
        {"ready by a reward", {{meters}, {soft}}, true, 100.0f, false, 1, false, false, false, true},
        {"pack only", {}, false, 0.0f, true, 0, false, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Price(car, c.price);
        car.carPrice->insideBundle = c.insideBundle;
        records[1]->SetReadyToClaim(c.ready);
        profile.SetTotalMetersDriven(c.driven);
        menu->SetSelectedCar(CarID::car_004, true);
        game->seconds(1.0);
        EXPECT_EQ(garage.requirements->currentIndex, c.rows);
        EXPECT_EQ(Shown("RequirementsPanel"), c.panel);
        EXPECT_EQ(Shown("BuySoftButton"), c.softButton);
        EXPECT_EQ(Shown("BuyHardButton"), c.hardButton);
        EXPECT_EQ(Shown("ClaimButton"), c.claim);
        EXPECT_FALSE(Shown("BuyVideoButton"));
        EXPECT_FALSE(Shown("DriveButton"));
        EXPECT_FALSE(Shown("CustomizeButton"));
    }
    Price(car, {{meters, radar}, {soft}, {hard}});
    records[1]->SetReadyToClaim(false);
    profile.SetTotalMetersDriven(2340.5f);
    garage.UpdateCarRequirements();
    EXPECT_EQ(Label(garage.interactionBtn.get()), "<sprite=\"SpriteAtlas\" index=3> 900");
    EXPECT_EQ(Label(garage.interactionBtn_hard.get()), "<sprite=\"SpriteAtlas2\" index=3 color=#041119> 12,500");
    EXPECT_EQ(garage.requirements->requirements[1]->lbConditionState->text(), "<COLOR=#5C717B>0</COLOR>/0")
        << "a challenge kind without challenges counts none of none";
    EXPECT_NEAR(garage.requirements->GetAverageCompletion(), 0.4681f / 2.0f * 100.0f, 0.01f);
}

// A good buy selects and saves the car, reports it and starts the celebration; a refused one changes nothing.
TEST_F(GarageScreenFixture, BuyingTheCarOnTheSpotSelectsItAndStartsTheCelebration)
{
    AddCar(CarID::car_001, 1, true);
    CarInfo& car = AddCar(CarID::car_004, 2);
    Price(car, {{std::make_shared<CurrencyReq>(900, "car_004")}});
    UIGarage& garage = OpenGarage(CarID::car_001);
    menu->SetSelectedCar(CarID::car_004, false);
    game->frames(2);
    profile.SetTotalSoftCurrency(899);
    garage.interactionBtn->interactionButton->onClick.Raise();
    EXPECT_FALSE(car.IsOwned());
    EXPECT_EQ(profile.selectedCar(), CarID::car_001);
    EXPECT_EQ(CurrentScreen(), "UIGarage");

    ManagerAnalytics::queuedEvents.clear();
    profile.SetTotalSoftCurrency(1000);
    garage.interactionBtn->interactionButton->onClick.Raise();
    EXPECT_TRUE(car.IsOwned());
    EXPECT_EQ(profile.totalSoftCurrency(), 100);
    EXPECT_EQ(profile.selectedCar(), CarID::car_004);
    ASSERT_FALSE(ManagerAnalytics::queuedEvents.empty());
    EXPECT_EQ(ManagerAnalytics::queuedEvents.back().type, ManagerAnalytics::EventType::car_ready_to_unlock);
    EXPECT_EQ(ManagerAnalytics::queuedEvents.back().parameters.at("unlock_type").text, "currency_car");
    EXPECT_TRUE(ManagerPopups::instance() == nullptr || ManagerPopups::instance()->dontShowNow);
    game->seconds(0.5);
    EXPECT_EQ(CurrentScreen(), "UICameraCarPurchase");
    ForgetPlacement();
    game->seconds(5.0);
    EXPECT_TRUE(Shown("CustomizationEntry"));
    engine().Find("CarUnlockedLaterButton")->GetComponent<Button>()->onClick.Raise();
    game->seconds(1.0);
    EXPECT_EQ(ads->lastPlacement(), Network_Analytic_Placement::i_v2_car_claimed);
    EXPECT_NE(CurrentScreen(), "UICameraCarPurchase");
}

// Short of video tokens the same button plays its hint, then opens the store's free tab, then the hint again.
TEST_F(GarageScreenFixture, AVideoTokenShortfallAlternatesHintAndStore)
{
    AddCar(CarID::car_001, 1, true);
    CarInfo& car = AddCar(CarID::car_004, 2);
    Price(car, {{std::make_shared<VideoTokenReq>(3, "car_004")}});
    UIGarage& garage = OpenGarage(CarID::car_001);
    menu->SetSelectedCar(CarID::car_004, false);
    game->frames(2);
    UIGarageInteractionBtn& button = *garage.interactionBtn_videoToken;
    button.Buy();
    game->seconds(1.0);
    EXPECT_EQ(CurrentScreen(), "UIGarage");
    button.Buy();
    game->seconds(1.0);
    EXPECT_EQ(CurrentScreen(), "UIStore");
    button.Buy();
    game->seconds(1.0);
    EXPECT_EQ(CurrentScreen(), "UIStore");
    EXPECT_EQ(button.aux, 3);
    EXPECT_FALSE(car.IsOwned());
}

TEST_F(GarageScreenFixture, DrivingOffWithAnotherOwnedCarAsksForTheInterstitialFirst)
{
    AddCar(CarID::car_001, 1, true);
    AddCar(CarID::car_004, 2, true);
    UIGarage& garage = OpenGarage(CarID::car_001);
    menu->SetSelectedCar(CarID::car_004, false);
    game->frames(2);
    ForgetPlacement();
    garage.DriveIt();
    game->seconds(1.5);
    EXPECT_EQ(profile.selectedCar(), CarID::car_004);
    EXPECT_EQ(ads->lastPlacement(), Network_Analytic_Placement::i_v2_gamemode_driveit);
    EXPECT_EQ(CurrentScreen(), "UIGameMode");
}

// Browsing a locked car never selects it: leaving puts the selected car back and asks for no interstitial. A
// trip to the store is part of the same visit and keeps the browsed car.
TEST_F(GarageScreenFixture, LeavingFromALockedCarPutsTheSelectedCarBack)
{
    AddCar(CarID::car_001, 1, true);
    AddCar(CarID::car_005, 2);
    UIGarage& garage = OpenGarage(CarID::car_001);
    menu->SetSelectedCar(CarID::car_005, false);
    game->frames(2);
    garage.GoToBundle();
    game->seconds(1.5);
    EXPECT_EQ(CurrentScreen(), "UIStore");
    EXPECT_EQ(menu->currentSelectedCar()->carID, CarID::car_005);
    navigation->ShowScreen<UIGarage>();
    game->seconds(1.5);
    EXPECT_EQ(garage.carIDWhenEnterGarage, CarID::car_001);
    ForgetPlacement();
    garage.GoToGameModes();
    game->seconds(1.5);
    EXPECT_EQ(CurrentScreen(), "UIGameMode");
    EXPECT_EQ(menu->currentSelectedCar()->carID, CarID::car_001);
    EXPECT_EQ(profile.selectedCar(), CarID::car_001);
    EXPECT_EQ(ads->lastPlacement(), Network_Analytic_Placement::NONE);
}

// A claim owns only a car that is ready; it keeps the reason recorded and starts the celebration.
TEST_F(GarageScreenFixture, ClaimingOwnsOnlyACarReadyToClaim)
{
    AddCar(CarID::car_001, 1, true);
    CarInfo& car = AddCar(CarID::car_004, 2);
    Price(car, {{std::make_shared<MetersReq>(5000, "car_004")}});
    UIGarage& garage = OpenGarage(CarID::car_001);
    menu->SetSelectedCar(CarID::car_004, false);
    game->frames(2);
    garage.ClaimCar();
    EXPECT_FALSE(car.IsOwned());
    EXPECT_EQ(CurrentScreen(), "UIGarage");
    records[1]->SetReadyToClaim(true);
    garage.UpdateCarRequirements();
    ASSERT_TRUE(Shown("ClaimButton"));
    garage.interactionBtn->interactionButton->onClick.Raise();
    EXPECT_TRUE(car.IsOwned());
    EXPECT_FALSE(car.IsReadyToClaim());
    EXPECT_EQ(garage.lbCarCollection->text(), "2/2");
    game->seconds(0.5);
    EXPECT_EQ(CurrentScreen(), "UICameraCarPurchase");
}

// Miniatures waiting for a re-render are redrawn at the next completed show, once each, while a renderer
// answers; without one they wait.
TEST_F(GarageScreenFixture, PendingMiniaturesAreRedrawnAtTheNextShowOnce)
{
    AddCar(CarID::car_001, 1, true);
    UIGarage::AddPendingThumbnail(CarID::car_004);
    UIGarage::AddPendingThumbnail(CarID::car_004);
    UIGarage& garage = OpenGarage(CarID::car_001);
    EXPECT_EQ(UIGarage::pendingThumbnails, std::vector<CarID>{CarID::car_004});
    std::vector<CarID> redrawn;
    GarageHandOffs::refreshGarageMiniature = [&redrawn](CarID car) { redrawn.push_back(car); };
    garage.GoToBundle();
    game->seconds(1.0);
    navigation->ShowScreen<UIGarage>();
    game->seconds(1.0);
    GarageHandOffs::refreshGarageMiniature = nullptr;
    EXPECT_EQ(redrawn, std::vector<CarID>{CarID::car_004});
    EXPECT_TRUE(UIGarage::pendingThumbnails.empty());
}

// At both screen sizes every label of the garage, its unlock panel and buttons, and the car-unlocked page fits
// its rectangle.
TEST_F(EnglishGarage, NoGarageLabelIsWiderThanItsRectangle)
{
    AddCar(CarID::car_001, 1, true);
    CarInfo& car = AddCar(CarID::car_004, 2);
    Price(car, {{std::make_shared<MetersReq>(125000, "car_004"), std::make_shared<ChallengeReq>(ChallengeID::radar_1, CarID::car_004)},
                {std::make_shared<CurrencyReq>(1250000, "car_004")},
                {std::make_shared<HardCurrencyReq>(12500, "car_004")},
                {std::make_shared<VideoTokenReq>(25, "car_004")}});
    profile.SetTotalMetersDriven(61234.5f);
    UIGarage& garage = OpenGarage(CarID::car_001);
    ASSERT_EQ(Label(garage.playBtn.get()), "DRIVE IT") << "the English texts are in";
    const auto check = [this](const char* what) {
        SCOPED_TRACE(what);
        for (const auto& [width, height] : {std::pair{1280, 720}, std::pair{1920, 1080}}) {
            std::vector<LabelOverflow> found = FindOverflowingLabels(engine(), *UiSystem::Of(engine()), width, height);
            // The garage's own pages; the home, game-mode and workshop pages of the same canvas have their own test.
            std::erase_if(found, [](const LabelOverflow& label) {
                return label.path.find("/UIGarage") == std::string::npos && label.path.find("/UICameraCarPurchase") == std::string::npos;
            });
            EXPECT_TRUE(found.empty()) << width << ": " << Describe(found);
        }
    };
    check("owned car");
    menu->SetSelectedCar(CarID::car_004, false);
    game->seconds(1.0);
    check("locked car");
    records[1]->SetOwned(true);
    CameraCarPurchase::ShowAnimation(nullptr, nullptr);
    game->seconds(5.0);
    check("car-unlocked page");
}

// A car handed over from a drive opens the garage over the home screen, and the garage skips its promotional
// popup check once by itself: the scheduler's own one-time skip, which a purchase sets, is not used up.
TEST_F(GarageScreenFixture, AHandedOverCarOpensTheGarageWithoutAPromotionalPopup)
{
    AddCar(CarID::car_001, 1, true);
    AddCar(CarID::car_004, 2);
    ManagerPopups& popups = game->Spawn<ManagerPopups>();
    profile.SetSelectedCar(CarID::car_001);
    menu->Initialize();
    engine().CreateGameObject("UIShowVehicleToUnlock").AddComponent<UIShowVehicleToUnlock>().Init(CarID::car_004, false);
    popups.dontShowNow = true;
    menu->Run();
    game->seconds(1.5);
    EXPECT_EQ(CurrentScreen(), "UIGarage");
    ASSERT_NE(navigation->GetPreviousScreen(), nullptr);
    EXPECT_EQ(TypeNameOf(*navigation->GetPreviousScreen()), "UIMainMenu") << "Back leads home";
    EXPECT_TRUE(popups.dontShowNow) << "the scheduler was not asked";
    EXPECT_FALSE(navigation->GetScreen<UIGarage>()->dontShowPopups) << "used up by the show";
}
