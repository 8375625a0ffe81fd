/*
 * Takes the garage scene from its first frame to the menu or a tutorial, along two paths that meet
 * in StartMenuOrTutorial. The first arrival goes through consent and then the services; a later
 * one waits only for the menu's preparation. Each wait is a subscription to a static event, and
 * its handler unsubscribes before it moves on, so a step runs once per subscription.
 */
#include "frame/PostInitializationController.h"

#include "frame/InitializationController.h"
#include "frame/LV_LoadingManager.h"
#include "frontend/garagescene/GarageCamera.h"
#include "frontend/garagescene/GarageDummiesReferences.h"
#include "frontend/menu/MainMenuLogic.h"
#include "platform/engine.h"
#include "playerdata/ManagerPlayerData.h"
#include "tutorial/missions/ManagerFTUE.h"
#include "tutorial/missions/TutorialMissions.h"
#include "ui/navigation/UINavigationManager.h"

// On the run's first arrival the consent comes at once: the garage miniatures render behind it and the menu
// takes each one as it is done. A later arrival waits for them, which are all stored by then.
void PostInitializationController::Start()
{
    // Without a menu neither path starts: nothing is subscribed and no consent is shown.
    MainMenuLogic* menu = MainMenuLogic::instance();
    if (!menu) return;
    if (!InitializationController::Initialized()) {
        // The completion event is left unsubscribed here, because on this path the accepted
        // consent and the started services trigger the hand-over, not the miniatures.
        menu->PreInitialize();
        OpenGarageWithConsent();
        return;
    }
    MainMenuLogic::PreInitializationComplete.Remove(this, &PostInitializationController::OnPreInitializationComplete);
    // Subscribed before PreInitialize, so a completion raised during that call is not missed.
    MainMenuLogic::PreInitializationComplete.Add(this, &PostInitializationController::OnPreInitializationComplete);
    menu->PreInitialize();
}

// Drops all three subscriptions whichever path ran, since the events are static and outlive this
// component.
void PostInitializationController::OnDestroy()
{
    MainMenuLogic::PreInitializationComplete.Remove(this, &PostInitializationController::OnPreInitializationComplete);
    CoppaManager::CoppaAccepted.Remove(this, &PostInitializationController::OnCoppaAccepted);
    InitializationController::PostCoppaServicesInitialized.Remove(
        this, &PostInitializationController::OnPostCoppaServicesInitialized);
}

void PostInitializationController::OnPreInitializationComplete()
{
    MainMenuLogic::PreInitializationComplete.Remove(this, &PostInitializationController::OnPreInitializationComplete);
    // The first arrival initialises the camera in OpenGarageWithConsent instead, so each path does
    // it once.
    if (GarageCamera* camera = GarageCamera::instance()) camera->Init();
    StartMenuOrTutorial();
}

void PostInitializationController::OpenGarageWithConsent()
{
    if (GarageCamera* camera = GarageCamera::instance()) camera->Init();
    if (auto* dummies = engine().FindObjectOfType<GarageDummiesReferences>()) {
        dummies->ShowCarInGarage(ManagerPlayerData::PlayerSelectedCar());
    }
    ShowConsent();
}

void PostInitializationController::ShowConsent()
{
    // Removing before adding keeps a single subscription, so one acceptance starts the services
    // once. It also comes before the popup opens, so an early acceptance is still heard.
    CoppaManager::CoppaAccepted.Remove(this, &PostInitializationController::OnCoppaAccepted);
    CoppaManager::CoppaAccepted.Add(this, &PostInitializationController::OnCoppaAccepted);
    if (UINavigationManager* navigation = UINavigationManager::instance()) coppa = navigation->ShowPopUp<CoppaManager>();
    // The overlay's settings are static, so they are filled in before the call that lifts it and
    // stay in force until something writes them again.
    LV_LoadingManager::loadingData.extraFrames = 4;
    LV_LoadingManager::loadingData.withScreenshot = false;
    LV_LoadingManager::loadingData.loadingTextEnabled = true;
    if (LV_LoadingManager* overlay = LV_LoadingManager::instance()) overlay->ToggleLoading(false);
}

void PostInitializationController::OnCoppaAccepted()
{
    CoppaManager::CoppaAccepted.Remove(this, &PostInitializationController::OnCoppaAccepted);
    InitializationController::PostCoppaServicesInitialized.Remove(
        this, &PostInitializationController::OnPostCoppaServicesInitialized);
    // Subscribed before InitPostCoppaServices, so services that come up within that call still
    // lead to the hand-over.
    InitializationController::PostCoppaServicesInitialized.Add(
        this, &PostInitializationController::OnPostCoppaServicesInitialized);
    if (InitializationController* controller = InitializationController::instance()) controller->InitPostCoppaServices();
}

void PostInitializationController::OnPostCoppaServicesInitialized()
{
    InitializationController::PostCoppaServicesInitialized.Remove(
        this, &PostInitializationController::OnPostCoppaServicesInitialized);
    StartMenuOrTutorial();
}

// Only the missions tutorial runs in the menu; any other pending tutorial takes the game elsewhere.
void PostInitializationController::StartMenuOrTutorial()
{
    // On a later arrival no popup was opened, so the reference is empty and this is skipped.
    if (CoppaManager* popup = coppa.get()) popup->DisableCoppa();
    ManagerFTUE* tutorials = ManagerFTUE::instance();
    // Fetched before the menu and the tutorial start, so the choice below rests on what was
    // pending on arrival. A non-null result also implies that `tutorials` is non-null.
    ZUNO::FTUE::ITutorial* pending = tutorials ? tutorials->GetTutorialPending() : nullptr;
    MainMenuLogic* menu = MainMenuLogic::instance();
    if (menu) menu->Initialize();
    if (pending) tutorials->StartGameWithFTUE();
    // The cast of a null pointer gives null, so `!pending` has to cover the case without a
    // tutorial. With TutorialMissions pending, both StartGameWithFTUE and Run are called; with
    // another kind, only the former.
    const bool menuTutorial = dynamic_cast<ZUNO::FTUE::TutorialMissions*>(pending) != nullptr;
    if ((!pending || menuTutorial) && menu) menu->Run();
}
