// The trial challenges' memory of the last checkpoint passed, and the way back to it: a request offers an
// interstitial first and, once the ad has closed, failed or was not there, puts the car back at that
// checkpoint (or at the course's initial spawn when none was passed). A second request while one waits is
// ignored.
#pragma once

#include "frame/Singleton.h"
#include "platform/math.h"

class ActionPhaseLogic;

class ZAV_WayPointManager : public ZUNO::SceneSingleton<ZAV_WayPointManager> {
public:
    // The last checkpoint's pose, from its target transform.
    void SetLastCheckPoint(const Transform& targetPosition);
    void RestoreCarLastCheckPoint();
    bool hasLastWayPoint() const { return lastWayPointSet; }

    Vector3 last_checkPointPosition{};
    Quaternion last_checkPointRotation = Quaternion::identity();
    Ref<ActionPhaseLogic> actionPhaseLogic;
    Ref<GameObject> initSpawn;   // the course's pose before any checkpoint
    bool waitingForAd = false;

private:
    void OnInterstitialDone();

    bool lastWayPointSet = false;
};
