/*
 * Runs a sector swap as a chain of callbacks. Entering the volume starts a slowed transition,
 * which unloads the old sectors; the unload report starts the load, and the load report asks for
 * an interstitial. Whatever the ad's outcome, the chain ends in Finish, which undoes what the
 * start had set. The loadingPending flag spans the whole chain, so a swap can neither start twice
 * nor finish twice.
 */
#include "world/streaming/LoadAdditiveSceneTrigger.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "actionphase/driving/ActionPhaseLogic.h"
#include "actionphase/driving/PlayerTrigger.h"
#include "frame/analytics/ManagerAnalytics.h"
#include "frame/ManagerScenes.h"
#include "frame/TimeManager.h"
#include "monetization/ads/TorvaneAds.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/mesh_renderer.h"
#include "platform/physics_collider.h"
#include "ui/navigation/UINavigationManager.h"
#include "vehicle/physics/ZAV_VehicleControllerCustom.h"
#include "world/quality/PerformanceManager.h"

using Refactor::TorvaneAds;

namespace {
constexpr const char* kLoadingScreen = "UILoadMapSector";
// The sectors that count as loaded when deciding whether an unload has to be awaited.
constexpr Scenes kSectors[] = {Scenes::LA_02_SceneCITY, Scenes::LA_02_SceneAIRPORT, Scenes::LA_02_SceneOFFROAD};

std::string ZoneName(Zone zone)
{
    switch (zone) {
    case Zone::Forest: return "forest";
    case Zone::City: return "city";
    case Zone::Airport: return "airport";
    case Zone::Garage: return "garage";
    case Zone::garage_: return "garage_";
    case Zone::None: break;
    }
    return "none";
}
}  // namespace

void LoadAdditiveSceneTrigger::ResetForNewRun()
{
    // The events are static and outlive a scene, so listeners of the previous run are dropped
    // here.
    PreNewMapSectorLoaded.Clear();
    NewMapSectorLoaded.Clear();
}

void LoadAdditiveSceneTrigger::Start()
{
    // The mesh is hidden; entering the volume depends on the collider, not on the renderer.
    if (MeshRenderer* renderer = GetComponent<MeshRenderer>()) renderer->SetEnabled(false);
    gameObject().SetLayer(ActionPhaseLogic::detectPlayerLayer);
}

void LoadAdditiveSceneTrigger::OnDisable()
{
    ManagerScenes::AdditiveSyncScenesUnloaded.Remove(this, &LoadAdditiveSceneTrigger::OnSectorScenesUnloaded);
}

void LoadAdditiveSceneTrigger::OnTriggerEnter(Collider& other)
{
    if (ShouldSwap(other)) BeginSwap(other);
}

bool LoadAdditiveSceneTrigger::ShouldSwap(Collider& other) const
{
    // Ignores entries during a swap and anything but the player's trigger on the player layer.
    if (loadingPending || !other.GetComponent<PlayerTrigger>() || other.gameObject().layer() != kPlayerLayer) return false;
    const ManagerScenes* scenes = ManagerScenes::instance();
    if (!scenes) return false;
    // The sector must be absent both by its enum value and by its name, or it would be loaded a
    // second time.
    return !scenes->SceneIsLoaded(_sceneName) && !scenes->SceneIsLoaded(SceneName(_sceneName));
}

void LoadAdditiveSceneTrigger::BeginSwap(Collider& other)
{
    // Raised before anything changes, so listeners still find the old sector in place.
    PreNewMapSectorLoaded.Raise();
    loadingPending = true;
    // The slow motion and loading ahead would distort the frame-rate check; Finish resumes it.
    if (PerformanceManager* performance = PerformanceManager::instance()) performance->PausePerformanceChecker(true);
    currentVehicle = other.GetComponentInParent<Tarmic::ZAV_VehicleControllerCustom>();
    // Held through the swap and released in Finish, which uses the stored vehicle because the
    // collider is not kept.
    if (currentVehicle) currentVehicle->ForceStablePhysics(true);
    ManagerAnalytics::FireGenericEvent(ManagerAnalytics::EventType::zone_changed, {{"zone_to", ZoneName(zone)}});
    StartRoutine(SoftTransition());
}

Routine LoadAdditiveSceneTrigger::SoftTransition()
{
    if (TimeManager* time = TimeManager::instance()) time->PauseTime(kSwapTimeScale, false, 0.0f, false, 1.0f, false);
    if (UINavigationManager* navigation = UINavigationManager::instance()) navigation->ShowScreen(kLoadingScreen);
    // Counts real time, since the game runs at a tenth of its speed here: 0.3 scaled seconds would
    // last about 3 real ones.
    co_await WaitForSecondsRealtime{kRealSecondsBeforeUnload};
    ManagerScenes* scenes = ManagerScenes::instance();
    // With no sector loaded there is nothing to wait for: the scene manager would never report the unload.
    if (!scenes || !AnySectorLoaded()) {
        co_await NextFrame{};
        OnSectorScenesUnloaded();
        co_return;
    }
    // Subscribes before asking for the unload, so a report raised during that call is not missed;
    // the removal first prevents a double subscription.
    ManagerScenes::AdditiveSyncScenesUnloaded.Remove(this, &LoadAdditiveSceneTrigger::OnSectorScenesUnloaded);
    ManagerScenes::AdditiveSyncScenesUnloaded.Add(this, &LoadAdditiveSceneTrigger::OnSectorScenesUnloaded);
    scenes->UnloadSectorScenes();
}

bool LoadAdditiveSceneTrigger::AnySectorLoaded()
{
    const ManagerScenes* scenes = ManagerScenes::instance();
    return scenes && std::any_of(std::begin(kSectors), std::end(kSectors), [scenes](Scenes s) { return scenes->SceneIsLoaded(s); });
}

void LoadAdditiveSceneTrigger::OnSectorScenesUnloaded()
{
    // One report per swap: without this, a later unload started elsewhere would load this sector
    // again.
    ManagerScenes::AdditiveSyncScenesUnloaded.Remove(this, &LoadAdditiveSceneTrigger::OnSectorScenesUnloaded);
    ManagerScenes::AdditiveSyncSceneLoaded.Remove(this, &LoadAdditiveSceneTrigger::OnAdditiveSceneLoaded);
    // The listener has to be in place before the synchronous load below, which may report from
    // within the call.
    ManagerScenes::AdditiveSyncSceneLoaded.Add(this, &LoadAdditiveSceneTrigger::OnAdditiveSceneLoaded);
    if (ManagerScenes* scenes = ManagerScenes::instance()) scenes->LoadAdditiveSceneSync(_sceneName);
}

void LoadAdditiveSceneTrigger::OnAdditiveSceneLoaded(Scenes scene)
{
    // The event can report other scenes too, so the subscription stays until this trigger's own
    // sector arrives.
    if (scene != _sceneName) return;
    ManagerScenes::AdditiveSyncSceneLoaded.Remove(this, &LoadAdditiveSceneTrigger::OnAdditiveSceneLoaded);
    AskInterstitial();
}

void LoadAdditiveSceneTrigger::AskInterstitial()
{
    TorvaneAds* ads = TorvaneAds::instance();
    if (!ads) {
        // With no ads service there is no outcome to wait for, so the swap ends at once.
        Finish();
        return;
    }
    using Unit = InterstitialController::InterstitialAdUnit;
    // Both listeners are set before the ad is requested, so an immediate close or failure is still
    // heard.
    ads->SetSpecificListener_OnAdClosed(AdOrchestrator::AdType::interstitial, Unit::Common, this,
                                        &LoadAdditiveSceneTrigger::OnInterstitialClosed, false);
    ads->SetSpecificListener_OnAdFailedToShow(AdOrchestrator::AdType::interstitial, Unit::Common, this,
                                              &LoadAdditiveSceneTrigger::OnInterstitialFailed, false);
    // The callback is one more way to the end of the swap; it holds a Ref and tests it, as the
    // trigger may be gone by then.
    ads->ShowInterstitial(Unit::Common, Network_Analytic_Placement::i_v2_zone_changed,
                          [self = Ref<LoadAdditiveSceneTrigger>(this)] {
                              if (self) self->OnInterstitialClosed();
                          });
}

void LoadAdditiveSceneTrigger::OnInterstitialClosed()
{
    // Listeners go first, so ads shown later for other reasons do not reach this trigger.
    StopListeningToAds();
    Finish();
}

void LoadAdditiveSceneTrigger::OnInterstitialFailed(const AdError& error)
{
    (void)error;
    StopListeningToAds();
    Finish();
}

void LoadAdditiveSceneTrigger::StopListeningToAds()
{
    TorvaneAds* ads = TorvaneAds::instance();
    if (!ads) return;
    using Unit = InterstitialController::InterstitialAdUnit;
    // The arguments mirror those used in AskInterstitial, so the same registrations are matched.
    ads->RemoveSpecificListener_OnAdClosed(AdOrchestrator::AdType::interstitial, Unit::Common, this,
                                           &LoadAdditiveSceneTrigger::OnInterstitialClosed, false);
    ads->RemoveSpecificListener_OnAdFailedToShow(AdOrchestrator::AdType::interstitial, Unit::Common, this,
                                                 &LoadAdditiveSceneTrigger::OnInterstitialFailed, false);
}

void LoadAdditiveSceneTrigger::Finish()
{
    if (!loadingPending) return;   // one finish per swap, whichever ad outcome comes first
    if (TimeManager* time = TimeManager::instance()) time->ResumeTime(false, 0.0f, false);
    if (UINavigationManager* navigation = UINavigationManager::instance()) {
        // Removes the current screen only if it is the loading screen, leaving one opened over it
        // in the meantime alone.
        if (NavScreen* screen = navigation->GetCurrentScreen(); screen && TypeNameOf(*screen) == kLoadingScreen) {
            navigation->ForceUnstackScreen(screen);
        }
    }
    if (PerformanceManager* performance = PerformanceManager::instance()) performance->PausePerformanceChecker(false);
    if (currentVehicle) currentVehicle->ForceStablePhysics(false);
    // Cleared before the event, so a listener already sees the swap as over.
    loadingPending = false;
    NewMapSectorLoaded.Raise(_sceneName);
}
