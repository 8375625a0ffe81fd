/*
 * Builds the garage's cars and their pictures, sets up ads and puts the menu on screen, each stage
 * guarded by flags on the instance. PreInitialize finds the scene objects that the later stages
 * use, so Initialize calls it again in case nobody has. Run comes after Initialize, because
 * SetSelectedCar turns back until initialized is set and the first panel would then get no car.
 * Car changes pass through SetSelectedCar to SetCurrentSelectedCar, which raises CarSelected.
 */
#include "frontend/menu/MainMenuLogic.h"

#include "frame/ManagerErrors.h"
#include "frame/audio/Music_AudioEvent.h"
#include "frame/audio/ZAVAudioProxy.h"
#include "monetization/ads/TorvaneAds.h"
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

// Fills only the empty references, so one set beforehand is kept and a repeated call searches only
// for what is still absent. An object not found leaves its reference empty, which the callers test
// for.
void MainMenuLogic::GetReferences()
{
    if (!garageDummies) garageDummies = engine().FindObjectOfType<GarageDummiesReferences>();
    if (!showInitialPanels) showInitialPanels = engine().FindObjectOfType<ShowInitialPanels>();
    if (!customThumbnails) customThumbnails = engine().FindObjectOfType<CustomThumbnails>();
}

// Pre-initialisation completes when the miniature renderer has every garage miniature: within this call when
// none is missing, else frames later. A scene without a renderer has no miniatures to wait for.
void MainMenuLogic::PreInitialize()
{
    if (preInitialized || preInitializing) return;
    preInitializing = true;
    ManagerErrors::BreadcrumbMessage("Instancing cars and photos");
    time_photos = static_cast<float>(engine().time().time());
    GetReferences();
    if (GarageDummiesReferences* dummies = garageDummies.get()) dummies->InstanceAllCars();
    // Removing before adding keeps a single subscription. It has to be in place before
    // TakeAllGaragePhotos, which can raise the event within the call; a later subscription would
    // miss it and leave preInitializing set for good.
    CustomThumbnails::OnGarageMiniaturesReady.Remove(this, &MainMenuLogic::OnOnGarageMiniaturesReady);
    CustomThumbnails::OnGarageMiniaturesReady.Add(this, &MainMenuLogic::OnOnGarageMiniaturesReady);
    CustomThumbnails* thumbnails = customThumbnails.get();
    if (!thumbnails) {
        OnOnGarageMiniaturesReady();
        return;
    }
    thumbnails->TakeAllGaragePhotos(garageDummies.get());
}

// Reached through the event or, without a renderer, by a direct call from PreInitialize. Listeners
// of PreInitializationComplete run while preInitialized is still false and preInitializing still
// true, so a listener that calls PreInitialize again returns at once.
void MainMenuLogic::OnOnGarageMiniaturesReady()
{
    const float elapsed = static_cast<float>(engine().time().time()) - time_photos;
    ManagerErrors::BreadcrumbMessage("Instancing cars and photos FINISH " + DefaultFloatText(elapsed) + " seconds");
    CustomThumbnails::OnGarageMiniaturesReady.Remove(this, &MainMenuLogic::OnOnGarageMiniaturesReady);
    PreInitializationComplete.Raise();
    preInitialized = true;
    preInitializing = false;
}

void MainMenuLogic::Initialize()
{
    if (initialized) return;
    // Does nothing when the start-up phase already did this work; otherwise it also supplies
    // showInitialPanels for the call below.
    PreInitialize();
    SetupAds();
    initialized = true;
    if (ShowInitialPanels* panels = showInitialPanels.get()) panels->Init();
}

// The menu's ads: the first interstitial, the banner and a rewarded video.
void MainMenuLogic::SetupAds()
{
    Refactor::TorvaneAds* ads = Refactor::TorvaneAds::instance();
    if (!ads) return;
    ads->LoadInterstitial(InterstitialController::InterstitialAdUnit::First);
    ads->LoadBanner(BannerController::BannerAdUnit::Common);
    ads->LoadVideoReward(VRController::RewardedAdUnit::Common);
    // OnFirstInterstitialClosed removes this listener by the same ad type, unit, object and
    // method, so a change here must be made there too.
    ads->SetSpecificListener_OnAdClosed(AdOrchestrator::AdType::interstitial, InterstitialController::InterstitialAdUnit::First,
                                        this, &MainMenuLogic::OnFirstInterstitialClosed, false);
}

void MainMenuLogic::OnFirstInterstitialClosed()
{
    Refactor::TorvaneAds* ads = Refactor::TorvaneAds::instance();
    if (!ads) return;
    ads->LoadInterstitial(InterstitialController::InterstitialAdUnit::Common);
    ads->RemoveSpecificListener_OnAdClosed(AdOrchestrator::AdType::interstitial,
                                           InterstitialController::InterstitialAdUnit::First, this,
                                           &MainMenuLogic::OnFirstInterstitialClosed, true);
}

// Without a music event on this object the music stays as it is.
void MainMenuLogic::PlayMenuMusic()
{
    Music_AudioEvent* music = GetComponent<Music_AudioEvent>();
    if (!music) return;
    // The proxy is switched to menu audio before the music starts; without a proxy the music is
    // still started.
    if (ZAVAudioProxy* audio = ZAVAudioProxy::instance()) audio->SetAudioForMenu();
    music->PlayMusic(MUSIC_ZONE::Menu);
}

void MainMenuLogic::Run()
{
    PlayMenuMusic();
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
    // Stored before the event, so a listener that asks currentSelectedCar() gets the new car. Null
    // clears the current car without telling anyone.
    _currentSelectedCar = car;
    if (car) CarSelected.Raise(car);
}

void MainMenuLogic::SetSelectedCar(CarID carID, bool forceShowCar)
{
    if (!initialized) return;
    CarStatus* current = _currentSelectedCar.get();
    // A forced call for the current car goes on: the car is hidden, shown again and announced once
    // more on CarSelected.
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
    // Cars are initialised on their first showing, before ShowCarInGarage receives them.
    if (!car->inited()) car->Init();
    dummies->ShowCarInGarage(car, forceShowCar);
    SetCurrentSelectedCar(car);
}
