// The garage scene in English with the home carousel's car pack of the day configured: the same pack every
// day, holding the owned car_001 and the locked car_004.
#pragma once

#include "EnglishGarageFixture.h"
#include "frame/InternetTimeUtility.h"
#include "frame/RemoteConfig.h"
#include "frame/TimeManagerImpl.h"
#include "frame/remote_config/RemoteData.h"
#include "frontend/menu/UIMainMenu.h"
#include "frontend/menu/UITLOCard.h"
#include "platform/ui_text.h"
#include "playerdata/ManagerBundlesData.h"

// SetUp configures everything but leaves the home screen closed, so a test can still change the
// pack, the rows or a car's ownership before it calls ShowHome.
struct HomeCards : EnglishGarage {
    void SetUp() override
    {
        EnglishGarage::SetUp();
        AddCar(CarID::car_001, 1, true);
        // Left locked, this car keeps the pack incomplete and the card visible; a test that sets
        // records[1] owned completes the pack and hides it.
        AddCar(CarID::car_004, 2);
        RemoteConfig& config = game->Spawn<RemoteConfig>();
        config.inGameData = std::make_shared<RemoteData>();
        config.isRemoteConfigReaded = true;
        CarBundle pack;
        pack.strBundleID = "bundle_offroadoverland";
        pack.strItems = {"Car_001", "Car_004"};
        pack.strPriceType = "currency";
        pack.basePrice = 6000;
        pack.standardDiscountedPrice = 4300;
        // The card's "40% OFF" is this number as given, not worked out from the prices: 4300
        // against 6000 would be about 28 % off.
        pack.limitedDiscountPercentage = 40;
        config.inGameData->abtest_car_bundles.car_bundles = {pack};
        game->Spawn<ManagerBundlesData>();
        GameObject& clock = engine().CreateGameObject("TimeManager");
        clock.AddComponent<TimeManagerImpl>().internetTimeUtiliy = clock.AddComponent<InternetTimeUtility>();
        profile.SetBundleOffersOrder(std::vector<int>{4, 4, 4});   // the same pack every day
        profile.SetSelectedCar(CarID::car_001);
        menu->Initialize();
        menu->SetSelectedCar(CarID::car_001, true);
        // Looked up before the screen is first shown, so tests hold the card even when it stays
        // inactive.
        card = engine().FindObjectOfType<UITLOCard>(true);
    }
    void ShowHome()
    {
        navigation->ShowScreen<UIMainMenu>();
        game->seconds(1.5);
    }
    // A missing label reads as empty text, so a comparison fails instead of dereferencing null.
    static std::string Label(const Ref<Text>& label) { return label ? label->text() : std::string(); }

    UITLOCard* card = nullptr;
};
