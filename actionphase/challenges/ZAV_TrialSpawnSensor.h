// A volume along a trial course's verges: a car that drives into it while the run plays is sent back to the
// last checkpoint. One return at a time: the run's respawn flag is held until the car's fade respawn ends.
#pragma once

#include "platform/component.h"

class Collider;
class ZAV_CarInput;

class ZAV_TrialSpawnSensor : public Component {
public:
    int playerLayer = 13;
    Ref<ZAV_CarInput> carInput;   // the car last sent back

protected:
    void Start() override;
    void OnTriggerEnter(Collider& other) override;
};
