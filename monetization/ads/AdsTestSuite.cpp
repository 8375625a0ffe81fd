/*
 * Both buttons are guarded: the suite waits for the initialization flag and the inspector for an
 * ads network, and without them a press does nothing. Init can be reached repeatedly but takes
 * effect once.
 */
#include "monetization/ads/AdsTestSuite.h"

#include "frame/GameHost.h"
#include "frame/InitializationController.h"
#include "platform/ads.h"
#include "platform/engine.h"
#include "platform/log.h"

void AdsTestSuite::Awake() { engine().DontDestroyOnLoad(gameObject()); }

void AdsTestSuite::ShowMediationTestSuite()
{
    if (!InitializationController::Initialized()) return;
    engine().log().Info("#ADS_TEST_SUITE# Showing test suite.");
    Init();
}

void AdsTestSuite::Init()
{
    if (initialized) return;
    InitializationController::PostCoppaServicesInitialized.Remove(this, &AdsTestSuite::Init);
    initialized = true;
}

void AdsTestSuite::HandleMediationTestSuiteDismissed()
{
    engine().log().Info("#ADS_TEST_SUITE# HandleMediationTestSuiteDismissed event received");
}

void AdsTestSuite::ShowAdInspector()
{
    AdsNetwork* network = GameHost::ads();
    if (!network) return;
    // The callback holds the engine's log and not this component, so a late answer from the
    // inspector never touches a destroyed component.
    if (!inspectorClosed) {
        Logger* log = &engine().log();
        inspectorClosed = [log](const AdError* error) {
            if (error) log->Error("Error opening AdInspector: " + error->message);
        };
    }
    network->OpenAdInspector(inspectorClosed);
}
