#include "actionphase/hud/UIShowVehicleToUnlock.h"

#include "platform/engine.h"

void UIShowVehicleToUnlock::Init(CarID car, bool customize)
{
    carID = car;
    goToCustomize = customize;
    if (!transform().parent()) engine().DontDestroyOnLoad(gameObject());
}
