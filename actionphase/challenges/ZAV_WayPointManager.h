// The trial challenges' memory of the last checkpoint passed, and the way back to it: a request offers the
// "i_challenge_fail_retry" interstitial first and, once the ad has closed, failed or was not there, puts the car
// back at that checkpoint (or at the course's initial spawn when none was passed). A second request while one
// waits is ignored.
#pragma once

#include "actionphase/challenges/ZAV_WaypointElement.h"
#include "frame/Singleton.h"
#include "platform/math.h"

class ActionPhaseLogic;
struct AdError;

class ZAV_WayPointManager : public ZUNO::SceneSingleton<ZAV_WayPointManager> {
public:
    void SetLastCheckPoint(ZAV_WaypointElement& element);
    // The last checkpoint's pose, from its target transform.
    void SetLastCheckPoint(const Transform& targetPosition);
    void RestoreCarLastCheckPoint();
    bool hasLastWayPoint() const { return lastWayPointSet; }

    Ref<ZAV_WaypointElement> lastWayPoint;
    Vector3 last_checkPointPosition{};
    Quaternion last_checkPointRotation = Quaternion::identity();
    Ref<ActionPhaseLogic> actionPhaseLogic;
    Ref<GameObject> initSpawn;   // the course's pose before any checkpoint; else the scene's ZAV_WayPointInitSpawn
    bool waitingForAd = false;

protected:
    void OnDisable() override { ListenToInterstitial(false); }

private:
    void OnInterstitialDone();
    void OnInterstitialFailed(const AdError& error);
    void ListenToInterstitial(bool listen);
    const GameObject* InitialSpawn();

    bool lastWayPointSet = false;
};
