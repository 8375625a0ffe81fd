// One batch of crashable rocks of the rock-crashing mission. Its outer trigger volume shows the batch's 3D
// marker while the player's car is near, once the mission allows it; the crash trigger under it reports the
// batch when the car drives into it.
#pragma once

#include "platform/component.h"
#include "platform/object.h"

class Collider;
class GameObject;
class TriggerListener;
class ZAV_CrashableObject_MultipleParts;

namespace ZUNO::FTUE {

class Mission03RockBatch : public Component {
public:
    // The marker answers the outer volume from now on; a car already inside is reported at once.
    void AllowBeacon();
    void ActivateBeacon(Collider* other);
    void DeactivateBeacon(Collider* other);
    // The rock prop is put away and the batch leaves the world.
    void Deactivate();

    Ref<ZAV_CrashableObject_MultipleParts> crashableObject_MultipleParts;
    Ref<GameObject> beacon3D;
    bool destroyed = false;
    Ref<TriggerListener> trigger;
    int rock_id = -1;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void DetachMarker();
    void ShowMarker(bool show);
};

}  // namespace ZUNO::FTUE
