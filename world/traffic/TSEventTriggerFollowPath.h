// Gives its car a fixed route from the starting point, through lights, and can hold the car still until
// something enters the volume: then the car drives off and becomes ordinary traffic, optionally blind to the
// player for a while so it does not stop for the player's car at once.
#pragma once

#include "world/traffic/TSEventTrigger.h"

class TSEventTriggerFollowPath : public TSEventTrigger {
public:
    bool disableCarUntilTriggeredByPlayer = false;
    bool disableCarPlayerSensor = false;
    bool endEventWithEndingPoint = false;
    float playerSensorTempDisableTime = 10.0f;   // s

    void InitializeMe() override;
    void SetCar(TSTrafficAI* car) override;
    bool PlayerSensorOff() const { return sensorBackAt >= 0.0; }

protected:
    void OnTriggerEnter(Collider& other) override;
    void Update() override;

private:
    double sensorBackAt = -1.0;   // s of game time; -1: the sensor is not held off
    void SetPlayerSensor(bool on);
};
