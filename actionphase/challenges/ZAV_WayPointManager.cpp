#include "actionphase/challenges/ZAV_WayPointManager.h"

#include "actionphase/driving/ActionPhaseLogic.h"
#include "platform/game_object.h"

void ZAV_WayPointManager::SetLastCheckPoint(const Transform& targetPosition)
{
    last_checkPointPosition = targetPosition.position();
    last_checkPointRotation = targetPosition.rotation();
    lastWayPointSet = true;
}

// The ads facade shows no interstitial yet, so the request continues as for an ad that was not loaded.
void ZAV_WayPointManager::RestoreCarLastCheckPoint()
{
    if (waitingForAd) return;
    waitingForAd = true;
    OnInterstitialDone();
}

void ZAV_WayPointManager::OnInterstitialDone()
{
    waitingForAd = false;
    if (!actionPhaseLogic) actionPhaseLogic = ActionPhaseLogic::instance();
    ActionPhaseLogic* driver = actionPhaseLogic.get();
    if (!driver) return;
    if (lastWayPointSet) {
        driver->RespawnCar(last_checkPointPosition, last_checkPointRotation);
        return;
    }
    if (const GameObject* start = initSpawn.get())
        driver->RespawnCar(start->transform().position(), start->transform().rotation());
}
