// Makes the car standing on its starting point stop hard for a while when something enters the volume: the
// car's driver is switched off and its controller gets a full brake, then the driver takes over again. Each
// entry looks at the starting point afresh, so the car braked is the one standing there then; an entry while a
// stop is under way changes nothing.
#pragma once

#include "world/traffic/TSEventTrigger.h"

class TSEventTriggerSuddenBrake : public TSEventTrigger {
public:
    float stopTime = 10.0f;   // s

    void InitializeMe() override;
    bool Stopping() const { return stopEndsAt >= 0.0; }

protected:
    void OnTriggerEnter(Collider& other) override;
    void Update() override;

private:
    double stopEndsAt = -1.0;   // s of game time; -1: no stop under way

    bool TakeCarOnStart();
    void BrakeHard();
};
