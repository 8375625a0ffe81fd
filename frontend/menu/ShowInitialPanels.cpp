#include "frontend/menu/ShowInitialPanels.h"

#include "actionphase/hud/UIShowVehicleToUnlock.h"
#include "frontend/menu/MainMenuLogic.h"
#include "platform/engine.h"

void ShowInitialPanels::ShowInitialPanel()
{
    showCar = engine().FindObjectOfType<UIShowVehicleToUnlock>();
    if (showCar) ShowGarageCar();
}

// The carrier is used up once its car stands on the spot, so a later load of the garage shows the menu again.
void ShowInitialPanels::ShowGarageCar()
{
    UIShowVehicleToUnlock& carrier = *showCar;
    if (MainMenuLogic* menu = MainMenuLogic::instance()) menu->SetSelectedCar(carrier.carID, true);
    engine().Destroy(carrier.gameObject());
}
