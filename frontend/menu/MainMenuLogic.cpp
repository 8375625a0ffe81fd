#include "frontend/menu/MainMenuLogic.h"

#include "frame/ManagerErrors.h"
#include "frame/TextForms.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/transform.h"
#include "playerdata/ManagerPlayerData.h"

void MainMenuLogic::ResetForNewRun()
{
    CarSelected.Clear();
    PreInitializationComplete.Clear();
    Analytics_PhotoTaken.Clear();
}

void MainMenuLogic::GetReferences()
{
    if (!garageDummies) garageDummies = engine().FindObjectOfType<GarageDummiesReferences>();
}

// The garage miniatures come with the miniature renderer; until then every miniature counts as there, and
// pre-initialisation completes within this call, as it does when none is missing. The display cars keep
// filling the pool over the next frames.
void MainMenuLogic::PreInitialize()
{
    if (preInitialized || preInitializing) return;
    preInitializing = true;
    ManagerErrors::BreadcrumbMessage("Instancing cars and photos");
    time_photos = static_cast<float>(engine().time().time());
    GetReferences();
    if (GarageDummiesReferences* dummies = garageDummies.get()) dummies->InstanceAllCars();
    OnOnGarageMiniaturesReady();
}

void MainMenuLogic::OnOnGarageMiniaturesReady()
{
    const float elapsed = static_cast<float>(engine().time().time()) - time_photos;
    ManagerErrors::BreadcrumbMessage("Instancing cars and photos FINISH " + DefaultFloatText(elapsed) + " seconds");
    PreInitializationComplete.Raise();
    preInitialized = true;
    preInitializing = false;
}

void MainMenuLogic::Initialize()
{
    if (initialized) return;
    PreInitialize();
    initialized = true;
    if (ShowInitialPanels* panels = showInitialPanels.get()) panels->Init();
}

// Menu music and the menu screen join with the audio and menu-screen work.
void MainMenuLogic::Run()
{
    SetupCarLights();
    running = true;
    if (ShowInitialPanels* panels = showInitialPanels.get()) panels->ShowInitialPanel();
    engine().log().Info("Main menu runs", "MainMenuLogic");
}

// A light mode chosen while driving does not survive a return to the menu.
void MainMenuLogic::SetupCarLights()
{
    if (ManagerPlayerData* playerData = ManagerPlayerData::instance()) playerData->SetCarLightsMode(CarLightsMode::lights_auto);
}

void MainMenuLogic::SetCurrentSelectedCar(CarStatus* car)
{
    _currentSelectedCar = car;
    if (car) CarSelected.Raise(car);
}

void MainMenuLogic::SetSelectedCar(CarID carID, bool forceShowCar)
{
    if (!initialized) return;
    CarStatus* current = _currentSelectedCar.get();
    if (current && current->carID == carID && !forceShowCar) return;
    GarageDummiesReferences* dummies = garageDummies.get();
    if (!dummies) return;
    if (current) {
        // Parked on the spot first, so it is not left at an odd place when shown again.
        if (GameObject* spot = dummies->carPosition.get()) current->transform().SetPosition(spot->transform().position());
        current->gameObject().SetActive(false);
    }
    CarStatus* car = dummies->GetCarStatusByID(carID);
    if (!car) return;
    if (!car->inited()) car->Init();
    dummies->ShowCarInGarage(car, forceShowCar);
    SetCurrentSelectedCar(car);
}
