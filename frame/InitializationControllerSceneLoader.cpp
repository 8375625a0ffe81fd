/*
 * Once the pre-consent services report ready, this queues the garage scene load and raises the
 * start analytics event. The subscription lasts only while the component is enabled, and the
 * handler passes the overlay's text choice through static loading data.
 */
#include "frame/InitializationControllerSceneLoader.h"

#include "frame/InitializationController.h"
#include "frame/LV_LoadingManager.h"
#include "frame/analytics/ManagerAnalytics.h"
#include "frame/ManagerScenes.h"

void InitializationControllerSceneLoader::OnEnable()
{
    // Removing first keeps a repeated enable from leaving two subscriptions, which would load the
    // scene twice.
    InitializationController::PreCoppaServicesInitialized.Remove(
        this, &InitializationControllerSceneLoader::OnPreCoppaServicesInitialized);
    InitializationController::PreCoppaServicesInitialized.Add(
        this, &InitializationControllerSceneLoader::OnPreCoppaServicesInitialized);
}

void InitializationControllerSceneLoader::OnDisable()
{
    InitializationController::PreCoppaServicesInitialized.Remove(
        this, &InitializationControllerSceneLoader::OnPreCoppaServicesInitialized);
}

// The overlay stays up over the garage: the garage continuation hides it once the consent popup is ready.
void InitializationControllerSceneLoader::OnPreCoppaServicesInitialized()
{
    // Set before the load, because an overlay reads this option when it shows.
    LV_LoadingManager::loadingData.loadingTextEnabled = true;
    if (ManagerScenes* scenes = ManagerScenes::instance()) scenes->LoadSingleScene(Scenes::LA_01_GarageMenu_01, true);
    ManagerAnalytics::Analytic_MainMenu_Access.Raise("start_app");
}
