#include "actionphase/hud/UIShowVehicleToUnlock.h"

#include "platform/engine.h"

// Only a root object can outlive its scene; a carrier put under another object lives and dies with it.
void UIShowVehicleToUnlock::Awake()
{
    if (!transform().parent()) engine().DontDestroyOnLoad(gameObject());
}

void UIShowVehicleToUnlock::Init(CarID car, bool customize)
{
    carID = car;
    goToCustomize = customize;
}

void UIShowVehicleToUnlock::InitPurchase(CarID car, const std::string& boughtSkin, bool ownsCar, bool ownsSkin, int paid)
{
    carID = car;
    isPurchase = true;
    goToCustomize = true;
    skin = boughtSkin;
    hasCar = ownsCar;
    hasSkin = ownsSkin;
    price = paid;
}
