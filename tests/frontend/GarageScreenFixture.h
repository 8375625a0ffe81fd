// The garage scene with the garage screens, a small catalogue (its saved records and garage rows kept here),
// the player's profile and the ads facade without a network, so that every interstitial takes its not-loaded
// road at once and the facade remembers the last placement asked.
#pragma once

#include <memory>
#include <vector>

#include "GarageFixture.h"
#include "content/garage/GarageScreens.h"
#include "frontend/garage/UIGarage.h"
#include "monetization/ads/TorvaneAds.h"
#include "playerdata/CarConfig.h"
#include "playerdata/CarInfo.h"
#include "playerdata/CarInfo_DAO.h"
#include "playerdata/PlayerInfo.h"
#include "playerdata/PlayerInfo_DAO.h"
#include "ui/navigation/UINavigationManager.h"

struct GarageScreenFixture : GarageFixture {
    void SetUp() override
    {
        GarageFixture::SetUp();
        RegisterGarageScreens(engine());
        cars = &game->Spawn<ManagerCarInfo>();
        playerData = &game->Spawn<ManagerPlayerData>();
        playerData->GetDefaultPlayerInfo().playerPersistentData = &profile;
        ads = &game->Spawn<Refactor::TorvaneAds>();
        navigation = UINavigationManager::instance();
    }
    // A car of the garage list at that garage order (-1: not listed).
    CarInfo& AddCar(CarID id, int garageOrder, bool owned = false)
    {
        records.push_back(std::make_unique<CarInfo_DAO>());
        records.back()->SetOwned(owned);
        auto& car = cars->carInfoList.emplace_back(std::make_unique<CarInfo>(id, "Car"));
        car->carPrice = std::make_shared<CarConfig>();
        car->carPrice->car_id = id;
        car->carPrice->isActive = true;
        car->carPrice->garageOrder = garageOrder;
        car->carPersistentData = records.back().get();
        car->currentPlayerInfo = playerData->profilePlayerInfo;
        cars->GetOrderedActivesCarInfoList(true);
        return *car;
    }
    static void Price(CarInfo& car, std::vector<std::vector<std::shared_ptr<Requirement>>> alternatives)
    {
        car.carPrice->requirements = std::move(alternatives);
    }
    // The menu running with `selected` as the profile's car and on the spot, and the garage showing.
    UIGarage& OpenGarage(CarID selected)
    {
        profile.SetSelectedCar(selected);
        menu->Initialize();
        menu->SetSelectedCar(selected, true);
        UIGarage* garage = navigation->ShowScreen<UIGarage>();
        game->seconds(1.5);
        return *garage;
    }
    void ForgetPlacement() { ads->ShowInterstitial(InterstitialController::InterstitialAdUnit::Common, Network_Analytic_Placement::NONE, {}); }
    std::string CurrentScreen() const
    {
        const NavScreen* screen = navigation->GetCurrentScreen();
        return screen ? TypeNameOf(*screen) : std::string();
    }
    // Active objects only.
    bool Shown(const std::string& name) { return engine().Find(name) != nullptr; }

    PlayerInfo_DAO profile;
    std::vector<std::unique_ptr<CarInfo_DAO>> records;
    ManagerCarInfo* cars = nullptr;
    ManagerPlayerData* playerData = nullptr;
    Refactor::TorvaneAds* ads = nullptr;
    UINavigationManager* navigation = nullptr;
};
