// The controller of the garage and menu scene, one per load of that scene. While the start-up services run it
// prepares the garage; once they are up it finishes the menu set-up and enters the menu. Screens put a car on
// the garage spot through SetSelectedCar, and every new current car is announced on CarSelected.
//
// Life cycle: created → pre-initialising → pre-initialised (PreInitializationComplete) → initialised →
// running. The static events outlive the scene; their listeners unsubscribe themselves.
#pragma once

#include <string>

#include "customization/thumbnails/CustomThumbnails.h"
#include "frame/Singleton.h"
#include "frontend/garagescene/GarageDummiesReferences.h"
#include "frontend/menu/ShowInitialPanels.h"
#include "platform/event.h"
#include "platform/run_wide_state.h"
#include "playerdata/CarID.h"
#include "vehicle/car/CarStatus.h"

class MainMenuLogic : public ZUNO::SceneSingleton<MainMenuLogic> {
public:
    static inline Event<CarStatus*> CarSelected;
    static inline Event<> PreInitializationComplete;
    static inline Event<std::string> Analytics_PhotoTaken;

    // Once; returns at once when done or under way.
    void PreInitialize();
    // Once, after every start-up service is up; does not wait for a pre-initialisation still under way.
    void Initialize();
    // Enters the menu: the scene's first panel (showInitialPanels, when set) chooses the car on the spot.
    void Run();
    // Ignored before Initialize; the car already current is shown again only when forced.
    void SetSelectedCar(CarID carID, bool forceShowCar);

    CarStatus* currentSelectedCar() const { return _currentSelectedCar.get(); }
    // A non-null car raises CarSelected.
    void SetCurrentSelectedCar(CarStatus* car);

    void SetupCarLights();
    void SetupAds();
    // After the first interstitial of the run has closed, the common unit is loaded once.
    void OnFirstInterstitialClosed();
    void PlayMenuMusic();
    void GetReferences();

    bool preInitialized = false;
    bool preInitializing = false;
    bool initialized = false;
    bool running = false;
    float time_photos = 0.0f;
    Ref<GarageDummiesReferences> garageDummies;
    Ref<ShowInitialPanels> showInitialPanels;
    Ref<CustomThumbnails> customThumbnails;

    // Back to the state of a fresh process, for tests.
    static void ResetForNewRun();
    TORVANE_RUN_WIDE_STATE(MainMenuLogic);

private:
    void OnOnGarageMiniaturesReady();

    Ref<CarStatus> _currentSelectedCar;
};
