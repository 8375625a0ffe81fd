#include "frontend/MainMenuLogic.h"

#include "frame/ManagerErrors.h"
#include "frame/TextForms.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/transform.h"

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

// The display cars of the whole catalogue and their miniatures come with the catalogue and the miniature
// renderer; until then every miniature counts as there, and pre-initialisation completes within this call as
// it does when none is missing.
void MainMenuLogic::PreInitialize()
{
    if (preInitialized || preInitializing) return;
    preInitializing = true;
    ManagerErrors::BreadcrumbMessage("Instancing cars and photos");
    time_photos = static_cast<float>(engine().time().time());
    GetReferences();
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
}

// Menu music, the player's light mode and the first screen join with the audio, player-data and first-panel
// work.
void MainMenuLogic::Run()
{
    running = true;
    engine().log().Info("Main menu runs", "MainMenuLogic");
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
