/*
 * Remembers a pose and brings the car back to it after an interstitial. RestoreCarLastCheckPoint
 * sets waitingForAd and asks for the ad; closing, failure, the request's own callback and a
 * missing ad service all end in OnInterstitialDone. That function clears the flag and respawns the
 * car, so it makes no difference which outcome arrives first.
 */
#include "actionphase/challenges/ZAV_WayPointManager.h"

#include "actionphase/challenges/ZAV_WayPointInitSpawn.h"
#include "actionphase/challenges/ZAV_WaypointElement.h"
#include "actionphase/driving/ActionPhaseLogic.h"
#include "monetization/ads/TorvaneAds.h"
#include "platform/game_object.h"

using Refactor::TorvaneAds;

void ZAV_WayPointManager::SetLastCheckPoint(ZAV_WaypointElement& element)
{
    // The checkpoint's own transform stands in when its target is not set or no longer exists.
    const GameObject* target = element.targetPosition.get();
    SetLastCheckPoint(target ? target->transform() : element.transform());
    // Only this overload records the checkpoint itself; the one taking a Transform leaves
    // lastWayPoint as it was.
    lastWayPoint = element;
}

void ZAV_WayPointManager::SetLastCheckPoint(const Transform& targetPosition)
{
    // The pose is kept by value, so it does not depend on the checkpoint still existing at the
    // respawn.
    last_checkPointPosition = targetPosition.position();
    last_checkPointRotation = targetPosition.rotation();
    lastWayPointSet = true;
}

void ZAV_WayPointManager::RestoreCarLastCheckPoint()
{
    if (waitingForAd) return;
    // Set before the ad is requested, because OnInterstitialDone does nothing when it finds the
    // flag down.
    waitingForAd = true;
    TorvaneAds* ads = TorvaneAds::instance();
    if (!ads) {
        OnInterstitialDone();
        return;
    }
    ListenToInterstitial(true);
    // The callback tests this reference when it runs, so a manager that is gone by then is not
    // called.
    const Ref<ZAV_WayPointManager> self(this);
    ads->ShowInterstitial(InterstitialController::InterstitialAdUnit::Common,
                          Network_Analytic_Placement::i_challenge_fail_retry, [self] {
                              if (self) self->OnInterstitialDone();
                          });
}

void ZAV_WayPointManager::ListenToInterstitial(bool listen)
{
    TorvaneAds* ads = TorvaneAds::instance();
    if (!ads) return;
    using Unit = InterstitialController::InterstitialAdUnit;
    constexpr auto kType = AdOrchestrator::AdType::interstitial;
    // Removal comes first in both directions: listening again replaces the listeners instead of
    // doubling them.
    ads->RemoveSpecificListener_OnAdClosed(kType, Unit::Common, this, &ZAV_WayPointManager::OnInterstitialDone, false);
    ads->RemoveSpecificListener_OnAdFailedToShow(kType, Unit::Common, this, &ZAV_WayPointManager::OnInterstitialFailed,
                                                 false);
    if (!listen) return;
    ads->SetSpecificListener_OnAdClosed(kType, Unit::Common, this, &ZAV_WayPointManager::OnInterstitialDone, false);
    ads->SetSpecificListener_OnAdFailedToShow(kType, Unit::Common, this, &ZAV_WayPointManager::OnInterstitialFailed,
                                              false);
}

void ZAV_WayPointManager::OnInterstitialFailed(const AdError&)
{
    OnInterstitialDone();
}

const GameObject* ZAV_WayPointManager::InitialSpawn()
{
    // The marker is looked up once and then kept; a spawn object assigned beforehand takes
    // precedence.
    if (!initSpawn) {
        if (const ZAV_WayPointInitSpawn* marker = engine().FindObjectOfType<ZAV_WayPointInitSpawn>())
            initSpawn = marker->gameObject();
    }
    return initSpawn.get();
}

// The callback of one request: a second outcome of the same ad finds nothing waiting and does nothing.
void ZAV_WayPointManager::OnInterstitialDone()
{
    // Done ahead of the flag check, so that even a late second outcome leaves no listener behind.
    ListenToInterstitial(false);
    if (!waitingForAd) return;
    // Lowered before the respawn, so the request is over even when no driver is found and a new
    // one can follow.
    waitingForAd = false;
    if (!actionPhaseLogic) actionPhaseLogic = ActionPhaseLogic::instance();
    ActionPhaseLogic* driver = actionPhaseLogic.get();
    if (!driver) return;
    if (lastWayPointSet) {
        driver->RespawnCar(last_checkPointPosition, last_checkPointRotation);
        return;
    }
    // With neither a checkpoint nor an initial spawn, the car stays where it is.
    if (const GameObject* start = InitialSpawn())
        driver->RespawnCar(start->transform().position(), start->transform().rotation());
}
